// Prints what the page costs to download, compressed as a server would send it (gzip), and
// fails when the game's code and page (wasm, JavaScript, HTML, CSS) pass the budget.
// Usage: node size.mjs SITE_DIR
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

const kBudget = 600 * 1024;
const siteDir = process.argv[2];
let total = 0;
for (const name of readdirSync(siteDir).sort()) {
    if (!/\.(wasm|js|html|css)$/.test(name)) continue;
    const raw = readFileSync(join(siteDir, name));
    const packed = gzipSync(raw, { level: 9 }).length;
    total += packed;
    console.log(`${name.padEnd(16)} ${String(raw.length).padStart(9)} B  ${String(packed).padStart(8)} B gzip`);
}
console.log(`page total: ${(total / 1024).toFixed(1)} KB gzip (budget ${kBudget / 1024} KB)`);
if (total > kBudget) {
    console.error("The page is over its size budget.");
    process.exit(1);
}
