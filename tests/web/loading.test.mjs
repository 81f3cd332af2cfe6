// How the page arrives: packed files with the headers a browser and a cache need, and the
// start screen drawn by the page's own HTML before the game's module has even come.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { get } from "node:http";
import { spawnSync } from "node:child_process";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { devices } from "playwright-core";
import { startBrowser } from "./phone.mjs";

const site = process.env.ASHEN_SITE;
let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

function ask(path, headers = {}) {
    return new Promise((resolve, reject) => {
        get(new URL(path, run.url), { headers }, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                               body: Buffer.concat(chunks) }));
        }).on("error", reject);
    });
}

const unpack = { br: brotliDecompressSync, gzip: gunzipSync, none: (bytes) => bytes };
const wasmName = () => readdirSync(site).find((name) => name.endsWith(".wasm"));

test("the server sends the packed copy the browser takes, with headers for caches", async () => {
    const wasm = wasmName();
    const cases = [
        // path, Accept-Encoding, encoding sent, cache
        [wasm, "gzip, deflate, br", "br", /immutable/],
        [wasm, "gzip", "gzip", /max-age=31536000/],
        [wasm, "br;q=0, gzip", "gzip", /immutable/],
        [wasm, "", "none", /immutable/],
        ["/", "br", "br", /^no-cache$/],
        ["sw.js", "gzip, br", "br", /^no-cache$/],
        ["game.js", "identity", "none", /^no-cache$/],
    ];
    for (const [path, accepts, encoding, cache] of cases) {
        const what = `${path} for "${accepts}"`;
        const answer = await ask(path, accepts ? { "Accept-Encoding": accepts } : {});
        assert.equal(answer.status, 200, what);
        assert.equal(answer.headers["content-encoding"] ?? "none", encoding, what);
        assert.equal(answer.headers.vary, "Accept-Encoding", what);
        assert.match(answer.headers["cache-control"], cache, what);
        const file = path === "/" ? "index.html" : path;
        assert.deepEqual(unpack[encoding](answer.body), readFileSync(join(site, file)), `${what}: the same bytes`);
    }
    const wasmAnswer = await ask(wasm, { "Accept-Encoding": "br" });
    assert.equal(wasmAnswer.headers["content-type"], "application/wasm", "streaming compilation needs the type");
    assert.ok(wasmAnswer.body.length < readFileSync(join(site, wasm)).length / 2, "the module packs to less than half");

    // A browser that has the file asks again and is told it has not changed; a packed copy
    // is another file to a cache, with a tag of its own.
    const page = await ask("/", { "Accept-Encoding": "br" });
    const again = await ask("/", { "Accept-Encoding": "br", "If-None-Match": page.headers.etag });
    assert.equal(again.status, 304);
    assert.notEqual((await ask("/", { "Accept-Encoding": "gzip" })).headers.etag, page.headers.etag);
    assert.equal((await ask("../../etc/passwd")).status, 404, "nothing outside the site");
});

test("the start screen is there before the module runs, and the game takes it over without a jump", async () => {
    const context = await run.browser.newContext({ ...devices["iPhone 13"], serviceWorkers: "block" });
    const page = await context.newPage();
    const failures = [];
    page.on("pageerror", (error) => failures.push(error.message));
    await page.addInitScript(() => {
        window.shifts = 0;
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.shifts += entry.value;
        }).observe({ type: "layout-shift", buffered: true });
    });
    // The module is held back until the shell has been looked at.
    let letModuleGo;
    const moduleHeld = new Promise((resolve) => (letModuleGo = resolve));
    await page.route("**/*.wasm", async (route) => {
        await moduleHeld;
        await route.continue();
    });
    await page.goto(run.url);
    assert.equal(await page.title(), "Ashen");
    const shell = page.locator("#shell");
    for (const [name, lang] of [["Русский", "ru"], ["English", "en"]]) {
        const button = shell.getByRole("button", { name, exact: true });
        assert.ok(await button.isVisible(), `${name} is shown before the game has loaded`);
        assert.equal(await button.getAttribute("lang"), lang);
    }
    assert.match(await shell.innerText(), /Выберите язык \/ Choose the language/);
    assert.equal(await page.evaluate(() => typeof window.ashenCommand("{}")), "string");
    assert.match(await page.evaluate(() => window.ashenCommand('{"op":"screen"}')), /has not started/);
    // A language tapped now is chosen once the game runs.
    await shell.getByRole("button", { name: "English", exact: true }).tap();

    letModuleGo();
    await page.evaluate(() => window.ashenReady);
    await page.waitForFunction(() => JSON.parse(window.ashenCommand('{"op":"screen"}')).scene === "HeroScene");
    assert.equal(await shell.count(), 0, "the game's screen took the shell's place");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    assert.equal(await page.evaluate(() => window.shifts), 0, "nothing on the page moved");
    assert.deepEqual(failures, []);
    await context.close();
});

test("content that cannot be had or played stops the game with the reason on the page", async () => {
    const cases = [
        // how content.json is answered, what the page then says
        [{ status: 404, body: "not found" }, /content\.json: 404/],
        [{ status: 200, contentType: "application/json", body: '{"content": {"weapons.json": "[1,"}}' },
         /The game's content cannot be played:\n.*weapons\.json/],
    ];
    for (const [answer, said] of cases) {
        const context = await run.browser.newContext({ ...devices["iPhone 13"], serviceWorkers: "block" });
        const page = await context.newPage();
        await page.route("**/content.*.json", (route) => route.fulfill(answer));
        await page.goto(run.url);
        const status = page.locator("#status");
        await status.filter({ hasText: "The game could not start." }).waitFor();
        assert.match(await status.innerText(), said, `content.json answered ${answer.status} ${answer.body}`);
        await context.close();
    }
});

test("the server's command line: help, and what it cannot serve, said before it listens", () => {
    const server = new URL("../../frontends/web/tools/serve.mjs", import.meta.url).pathname;
    const cases = [
        [["--help"], 0, /^Usage: node serve\.mjs SITE_DIR/],
        [[site, "--port", "80"], 2, /^Usage:/],
        [[], 2, /^Usage:/],
        [[site, "70000"], 2, /^Usage:/],
        [[join(site, "index.html")], 1, /is not a folder/],
    ];
    for (const [args, status, said] of cases) {
        const ran = spawnSync(process.execPath, [server, ...args], { encoding: "utf8", timeout: 10000 });
        assert.equal(ran.status, status, `serve.mjs ${args.join(" ")}`);
        assert.match(ran.stdout + ran.stderr, said, `serve.mjs ${args.join(" ")}`);
    }
});
