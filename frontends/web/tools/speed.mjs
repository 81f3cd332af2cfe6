// Measures the page as `make serve` serves it and prints the figures against their goals:
// Lighthouse's mobile preset (simulated throttling, median of three runs) on Debian's
// Chromium, with the longest main-thread task of the page's own scripts, the wasm's size, and the main thread's work while the page idles on the main
// screen and while it is hidden (the DevTools protocol's TaskDuration). Exits 1 when a goal
// is missed. A measurement, not a test: `make web-speed` runs it, `make test` does not.
// Usage: node speed.mjs SITE_DIR [RUNS]   (CHROMIUM=… for another browser; REPORT=FILE keeps
// the last run's whole Lighthouse report there)
import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync } from "node:zlib";
import * as chromeLauncher from "chrome-launcher";
import lighthouse from "lighthouse";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const [siteDir, runsText = "3"] = process.argv.slice(2);
const kIdleSeconds = 30;
const kHiddenSeconds = 10;
const chromePath = process.env.CHROMIUM || "/usr/bin/chromium";
const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) flags.push("--no-sandbox");

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function lighthouseRuns(url, port, runs) {
    const found = [];
    for (let run = 0; run < runs; ++run) {
        const { lhr } = await lighthouse(url, {
            port, output: "json", logLevel: "error",
            onlyCategories: ["performance", "accessibility", "best-practices"],
        });
        if (process.env.REPORT) writeFileSync(process.env.REPORT, JSON.stringify(lhr, null, 1));
        const audit = (name) => lhr.audits[name].numericValue;
        found.push({
            performance: lhr.categories.performance.score * 100,
            fcp: audit("first-contentful-paint") / 1000,
            lcp: audit("largest-contentful-paint") / 1000,
            tbt: audit("total-blocking-time"),
            cls: audit("cumulative-layout-shift"),
            bytes: audit("total-byte-weight") / 1024,
            accessibility: lhr.categories.accessibility.score * 100,
            practices: lhr.categories["best-practices"].score * 100,
            // Tasks of 50 ms or more, as slowed; the browser's own (its navigation) are
            // "Unattributable".
            longest: Math.max(0, ...(lhr.audits["long-tasks"]?.details?.items ?? [])
                .filter((task) => task.url.startsWith(url)).map((task) => task.duration)),
        });
        process.stderr.write(`lighthouse run ${run + 1}/${runs} done\n`);
    }
    const medians = Object.fromEntries(Object.keys(found[0]).map((key) => [key, median(found.map((one) => one[key]))]));
    return { ...medians, longestOfAll: Math.max(...found.map((one) => one.longest)) };
}

// Seconds of main-thread work per second of wall time, over the given seconds.
async function busyShare(page, seconds) {
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    const taskSeconds = async () =>
        (await cdp.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
    const before = await taskSeconds();
    const start = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    return (await taskSeconds() - before) / ((Date.now() - start) / 1000);
}

async function idleShares(url, port) {
    const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}` });
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await page.goto(url);
    await page.evaluate(() => window.ashenReady);
    const command = (line) => page.evaluate((text) => JSON.parse(window.ashenCommand(text)), JSON.stringify(line));
    await command({ op: "click", path: "StartScene/Languages/English" });
    await command({ op: "tick", count: 5 });
    if ((await command({ op: "screen" })).scene === "HeroScene") {
        await page.locator("input").click();  // a new hero is named first
        await page.keyboard.type("Vera");
        await page.locator("button ::-p-text(Begin)").click();
    }
    await new Promise((resolve) => setTimeout(resolve, 3000));  // the input's busy frames pass
    const scene = (await command({ op: "screen" })).scene;
    const shown = await busyShare(page, kIdleSeconds);
    // Another tab in front hides this one. The browser keeps a little work of its own going
    // in a hidden page, so what the page itself runs is counted too: its frames and timers.
    await page.evaluate(() => {
        window.ranWhileHidden = 0;
        for (const name of ["requestAnimationFrame", "setTimeout", "setInterval"]) {
            const original = window[name];
            window[name] = (callback, ...rest) => original((...args) => {
                if (document.hidden) ++window.ranWhileHidden;
                return callback(...args);
            }, ...rest);
        }
    });
    const other = await context.newPage();
    await other.bringToFront();
    await new Promise((resolve) => setTimeout(resolve, 500));  // a calm frame due as it hid
    const visibility = await page.evaluate(() => document.visibilityState);
    await page.evaluate(() => (window.ranWhileHidden = 0));
    const hidden = visibility === "hidden" ? await busyShare(page, kHiddenSeconds) : null;
    const ranWhileHidden = await page.evaluate(() => window.ranWhileHidden);
    await context.close();
    await browser.disconnect();
    return { scene, shown, hidden, ranWhileHidden };
}

function wasmSizes() {
    const name = readdirSync(siteDir).find((file) => file.endsWith(".wasm"));
    const raw = readFileSync(join(siteDir, name));
    const packed = existsSync(join(siteDir, name + ".br")) ? readFileSync(join(siteDir, name + ".br"))
                                                           : brotliCompressSync(raw);
    return { raw: raw.length / 1024, brotli: packed.length / 1024 };
}

const server = await serve(siteDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: flags });
let failed = false;
try {
    const figures = await lighthouseRuns(url, chrome.port, Number(runsText));
    const idle = await idleShares(url, chrome.port);
    const wasm = wasmSizes();
    const rows = [
        ["Performance score", figures.performance.toFixed(0), figures.performance >= 95, "≥ 95"],
        ["First contentful paint", `${figures.fcp.toFixed(2)} s`, figures.fcp <= 1.0, "≤ 1.0 s"],
        ["Largest contentful paint", `${figures.lcp.toFixed(2)} s`, figures.lcp <= 1.5, "≤ 1.5 s"],
        ["Total blocking time", `${figures.tbt.toFixed(0)} ms`, figures.tbt <= 150, "≤ 150 ms"],
        ["Longest task of the page's scripts", figures.longest === 0 && figures.longestOfAll === 0 ? "none of 50 ms"
             : `${figures.longest.toFixed(0)} ms (at most ${figures.longestOfAll.toFixed(0)} ms in ${runsText} runs)`,
         figures.longest <= 50, "≤ 50 ms"],
        ["Layout shift", figures.cls.toFixed(3), figures.cls === 0, "0"],
        ["Bytes sent on a first visit", `${figures.bytes.toFixed(0)} KB`, figures.bytes <= 400, "≤ 400 KB"],
        ["Accessibility, best practices", `${figures.accessibility}, ${figures.practices}`,
         figures.accessibility === 100 && figures.practices === 100, "100, 100"],
        ["Wasm unpacked, brotli", `${wasm.raw.toFixed(0)} KB, ${wasm.brotli.toFixed(0)} KB`,
         wasm.raw <= 600 && wasm.brotli <= 200, "≤ 600 KB, ≤ 200 KB"],
        [`Idle on the ${idle.scene} (${kIdleSeconds} s)`, `${(idle.shown * 100).toFixed(2)} % of a core`,
         idle.scene === "MainScene" && idle.shown <= 0.01, "≤ 1 %"],
        ["Idle while hidden", idle.hidden === null ? "not measured (the tab stayed visible)"
             : `${idle.ranWhileHidden} frames or timers run; the browser's own work ${(idle.hidden * 100).toFixed(2)} % of a core`,
         idle.hidden !== null && idle.ranWhileHidden === 0, "nothing run"],
    ];
    console.log(`Measured at ${url} (Lighthouse 12.2.3, mobile, simulated throttling, median of ${runsText})\n`);
    console.log("| | Measured | Goal | |\n|---|---|---|---|");
    for (const [what, value, met, goal] of rows) {
        console.log(`| ${what} | ${value} | ${goal} | ${met ? "met" : "MISSED"} |`);
        failed ||= !met;
    }
} finally {
    await chrome.kill();
    await new Promise((resolve) => server.close(resolve));
}
process.exit(failed ? 1 : 0);
