// Makes the site folder anew: the page, the compiled game and its content under names that
// carry a hash of what they hold (so a server may let browsers keep them for a year), the
// assets, the service worker's list of files with a version that changes whenever any of
// them does, and a brotli and a gzip copy of every file that packs, for any static server.
// Usage: node stage.mjs PAGE_DIR MODULE_DIR CONTENT_DIR ASSET_INDEX ASSETS_DIR SITE_DIR GAME_VERSION
import { createHash } from "node:crypto";
import { cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { extname, join, relative } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [pageDir, moduleDir, contentDir, assetIndex, assetsDir, siteDir, gameVersion] = process.argv.slice(2);
if (!gameVersion) {
    console.error("usage: node stage.mjs PAGE_DIR MODULE_DIR CONTENT_DIR ASSET_INDEX ASSETS_DIR SITE_DIR GAME_VERSION");
    process.exit(2);
}

function filesBelow(dir) {
    if (!existsSync(dir)) return [];
    return readdirSync(dir, { recursive: true })
        .map((name) => join(dir, name))
        .filter((file) => statSync(file).isFile())
        .sort();
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const hashedName = (name, bytes) => name.replace(/(\.[a-z]+)$/, `.${hashOf(bytes)}$1`);

rmSync(siteDir, { recursive: true, force: true });
mkdirSync(siteDir, { recursive: true });

// The content goes as one file the page fetches while the module compiles: every JSON file
// below the content folder by its path there, and the asset index (docs/web.md).
const bundle = { content: {}, assetIndex: readFileSync(assetIndex, "utf8") };
for (const file of filesBelow(contentDir).filter((file) => file.endsWith(".json"))) {
    bundle.content[relative(contentDir, file)] = readFileSync(file, "utf8");
}
const hashed = new Map();  // the name the page asks for -> the name it is staged under
const put = (name, bytes) => {
    const staged = hashedName(name, bytes);
    writeFileSync(join(siteDir, staged), bytes);
    hashed.set(name, staged);
};
put("content.json", Buffer.from(JSON.stringify(bundle)));
put("ashen.wasm", readFileSync(join(moduleDir, "ashen.wasm")));
put("ashen.js", readFileSync(join(moduleDir, "ashen.js")));

// The page's own files keep their names; the names above are written into them. The page's
// style sheets go into index.html, so the first paint waits for no other file.
const inlined = new Set();
const inlineStyles = (html) => html.replace(/<link rel="stylesheet" href="([^"]+)">/g, (link, name) => {
    inlined.add(name);
    return `<style>\n${readFileSync(join(pageDir, name), "utf8")}</style>`;
});
let pageFiles = filesBelow(pageDir).map((file) => relative(pageDir, file)).filter((file) => file !== "sw.js");
const pageText = new Map();
for (const file of pageFiles.filter((name) => /\.(html|js)$/.test(name))) {
    let text = readFileSync(join(pageDir, file), "utf8");
    // The page says which version of the game it is, as ashen -V does.
    if (file.endsWith(".html")) text = inlineStyles(text).replace("__GAME_VERSION__", gameVersion);
    for (const [name, staged] of hashed) text = text.replaceAll(`"${name}"`, `"${staged}"`);
    pageText.set(file, text);
}
pageFiles = pageFiles.filter((file) => !inlined.has(file));
for (const file of pageFiles) {
    const bytes = pageText.has(file) ? Buffer.from(pageText.get(file)) : readFileSync(join(pageDir, file));
    mkdirSync(join(siteDir, file, ".."), { recursive: true });
    writeFileSync(join(siteDir, file), bytes);
}
if (existsSync(assetsDir)) cpSync(assetsDir, join(siteDir, "assets"), { recursive: true });

const shell = ["./", ...pageFiles, ...hashed.values()];
const assets = filesBelow(join(siteDir, "assets")).map((file) => relative(siteDir, file));
const version = createHash("sha256");
for (const file of [...shell.slice(1), ...assets]) version.update(file).update(readFileSync(join(siteDir, file)));
const worker = readFileSync(join(pageDir, "sw.js"), "utf8")
    .replace("__VERSION__", version.digest("hex").slice(0, 16))
    .replace("__SHELL__", JSON.stringify(shell))
    .replace("__ASSETS__", JSON.stringify(assets));
writeFileSync(join(siteDir, "sw.js"), worker);

// Sounds come packed already; a copy is kept only where it saves something.
const kPacks = new Set([".html", ".js", ".css", ".wasm", ".json", ".svg", ".webmanifest", ".txt"]);
for (const file of filesBelow(siteDir).filter((file) => kPacks.has(extname(file)))) {
    const raw = readFileSync(file);
    const brotli = brotliCompressSync(raw, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
            [constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
            [constants.BROTLI_PARAM_MODE]: file.endsWith(".wasm") ? constants.BROTLI_MODE_GENERIC
                                                                  : constants.BROTLI_MODE_TEXT,
        },
    });
    const gzip = gzipSync(raw, { level: 9 });
    if (brotli.length < raw.length) writeFileSync(file + ".br", brotli);
    if (gzip.length < raw.length) writeFileSync(file + ".gz", gzip);
}
