// Puts the page, the assets and the compiled game into one folder and writes the service
// worker's list of files, with a version that changes whenever any of them does.
// Usage: node stage.mjs PAGE_DIR ASSETS_DIR SITE_DIR GAME_VERSION
import { createHash } from "node:crypto";
import { cpSync, existsSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";

const [pageDir, assetsDir, siteDir, gameVersion] = process.argv.slice(2);
if (!gameVersion) {
    console.error("usage: node stage.mjs PAGE_DIR ASSETS_DIR SITE_DIR GAME_VERSION");
    process.exit(2);
}

function filesBelow(dir) {
    if (!existsSync(dir)) return [];
    return readdirSync(dir, { recursive: true })
        .map((name) => join(dir, name))
        .filter((file) => statSync(file).isFile())
        .sort();
}

for (const file of filesBelow(pageDir)) cpSync(file, join(siteDir, relative(pageDir, file)));
// The page says which version of the game it is, as ashen -V does.
const index = join(siteDir, "index.html");
writeFileSync(index, readFileSync(index, "utf8").replace("__GAME_VERSION__", gameVersion));
rmSync(join(siteDir, "assets"), { recursive: true, force: true });
if (existsSync(assetsDir)) cpSync(assetsDir, join(siteDir, "assets"), { recursive: true });

const shell = ["./", ...filesBelow(pageDir).map((file) => relative(pageDir, file)), "ashen.js",
               "ashen.wasm"].filter((file) => file !== "sw.js");
const assets = filesBelow(join(siteDir, "assets")).map((file) => relative(siteDir, file));
const version = createHash("sha256");
for (const file of [...shell.slice(1), ...assets]) version.update(file).update(readFileSync(join(siteDir, file)));

const worker = readFileSync(join(pageDir, "sw.js"), "utf8")
    .replace("__VERSION__", version.digest("hex").slice(0, 16))
    .replace("__SHELL__", JSON.stringify(shell))
    .replace("__ASSETS__", JSON.stringify(assets));
writeFileSync(join(siteDir, "sw.js"), worker);
