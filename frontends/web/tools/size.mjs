// Prints what the page's code and content cost to download, as the packed copies staged
// beside them are sent (brotli, or gzip to a browser that takes only that), and fails when
// the module or the whole pass their budgets.
// Usage: node size.mjs SITE_DIR
import { existsSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";

// The module's goal, which make web-speed holds it to as well: a change that brings back the
// streams or a second JSON reader passes it.
const kWasmBudget = 600 * 1024;
const kWasmBrotliBudget = 200 * 1024;
const kPageBrotliBudget = 400 * 1024;
const siteDir = process.argv[2];
const sizeOf = (file) => (existsSync(file) ? statSync(file).size : null);
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

const total = { raw: 0, br: 0, gz: 0 };
let wasm = null;
for (const name of readdirSync(siteDir).sort()) {
    if (!/\.(wasm|js|html|css|json)$/.test(name)) continue;
    const file = join(siteDir, name);
    const raw = sizeOf(file);
    const br = sizeOf(file + ".br") ?? raw;
    const gz = sizeOf(file + ".gz") ?? raw;
    total.raw += raw;
    total.br += br;
    total.gz += gz;
    if (name.endsWith(".wasm")) wasm = { raw, br };
    console.log(`${name.padEnd(28)} ${kb(raw).padStart(10)} ${kb(br).padStart(10)} brotli ${kb(gz).padStart(10)} gzip`);
}
console.log(`${"page total".padEnd(28)} ${kb(total.raw).padStart(10)} ${kb(total.br).padStart(10)} brotli ` +
            `${kb(total.gz).padStart(10)} gzip`);
const over = [];
if (!wasm) over.push("the site has no module");
else if (wasm.raw > kWasmBudget) over.push(`the module is ${kb(wasm.raw)}, over ${kb(kWasmBudget)}`);
else if (wasm.br > kWasmBrotliBudget) over.push(`the module packs to ${kb(wasm.br)}, over ${kb(kWasmBrotliBudget)}`);
if (total.br > kPageBrotliBudget) over.push(`the page packs to ${kb(total.br)}, over ${kb(kPageBrotliBudget)}`);
for (const why of over) console.error(`Over the size budget: ${why}.`);
process.exit(over.length ? 1 : 0);
