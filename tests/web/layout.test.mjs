// The page on two phones, in both languages, after 30 turns of play: the tab bar stays in
// the thumb's reach, no two controls overlap, every control has a name that says what it
// does, axe-core finds no serious WCAG A/AA fault, the message log's Close is in sight, and
// each place's travel bar on the map is the one a finger on it holds.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { join } from "node:path";
import { exploreTurns, kMainScreens, openPhone, pictures, startBrowser } from "./phone.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const kPhones = [{ width: 390, height: 664 }, { width: 360, height: 640 }];
const kLanguages = [["English", "en"], ["Русский", "ru"]];
// What each screen of kMainScreens shows once its opener is tapped.
const kShows = {
    "journal": "MainScene/Journal/Entries", "radio": "MainScene/Journal/Radio",
    "inventory": "MainScene/Inventory/Slots", "map": "MainScene/Map/Board", "skills": "MainScene/Skills",
    "hero-panel": "MainScene/HeroPanel/Sheet", "trader": "MainScene/Town/Trader",
    "workbench": "MainScene/Town/Workbench", "services": "MainScene/Town/Services",
    "message-log": "MainScene/MessageLog",
};
const kTabs = ["JournalTab", "InventoryTab", "MapTab", "SkillsTab", "HeroTab", "TownTab"];

// A picture of the screen as the phone shows it, at one pixel to a CSS pixel.
async function picture(phone, name) {
    await phone.page.screenshot({ path: join(pictures, name + ".png"), scale: "css" });
}

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

// What a screen shows wrong: two visible controls over each other, a row that reads as one
// line broken onto two.
function layoutFaults() {
    const faults = [];
    if (document.documentElement.scrollWidth > innerWidth) faults.push("the page is wider than the screen");
    // Rows that read as one line: their parts side by side (a long name may take two lines
    // beside the others), and the labels that stay whole on one line.
    const kLines = [
        { row: '[data-name="Factions"] > *', whole: '[data-name="Value"]' },  // name, bar, standing
        { row: '.k-pin > [data-name="Actions"]', whole: ".k-label" },  // ?, Travel or "I am here"
        { row: '[data-name="Worn"] > .k-row', whole: null },  // the item and its wear
    ];
    const shown = (el) => !el.closest("[hidden]") && el.getClientRects().length > 0;
    const text = (el) => `"${el.innerText.replace(/\s+/g, " ").trim().slice(0, 40)}"`;
    for (const { row, whole } of kLines) {
        for (const el of [...document.querySelectorAll(row)].filter(shown)) {
            const parts = [...el.children].filter(shown).map((part) => part.getBoundingClientRect());
            const apart = parts.some((a) => parts.some((b) => a.bottom <= b.top + 1));
            if (apart) faults.push(`${el.dataset.name} ${text(el)} is broken onto two lines`);
            for (const label of whole ? [...el.querySelectorAll(whole)].filter(shown) : []) {
                // The text's own lines, whatever height its box is stretched to.
                const words = document.createRange();
                words.selectNodeContents(label);
                const lines = words.getBoundingClientRect().height / parseFloat(getComputedStyle(label).lineHeight);
                if (lines > 1.5) faults.push(`${text(label)} in ${el.dataset.name} wraps`);
            }
        }
    }
    // What is seen of a control: its box cut by every scrolling area it sits in.
    const seen = (el) => {
        let { left, top, right, bottom } = el.getBoundingClientRect();
        for (let up = el.parentElement; up; up = up.parentElement) {
            if (getComputedStyle(up).overflowY === "visible") continue;
            const clip = up.getBoundingClientRect();
            left = Math.max(left, clip.left);
            top = Math.max(top, clip.top);
            right = Math.min(right, clip.right);
            bottom = Math.min(bottom, clip.bottom);
        }
        return { left, top, right, bottom };
    };
    const all = [...document.querySelectorAll("button, [role=slider], input")]
        .filter((el) => !el.closest("[hidden], [inert]") && el.getClientRects().length)
        .map((el) => [el, seen(el)])
        .filter(([, box]) => box.right - box.left > 0 && box.bottom - box.top > 0);
    const controls = all.map(([el]) => el);
    const boxes = all.map(([, box]) => box);
    const describe = (el) => `${el.dataset.name || el.tagName} "${(el.textContent || "").trim().slice(0, 24)}"`;
    for (let i = 0; i < controls.length; ++i) {
        for (let j = i + 1; j < controls.length; ++j) {
            const [a, b] = [boxes[i], boxes[j]];
            const overlap = Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&
                            Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
            if (overlap && !controls[i].contains(controls[j]) && !controls[j].contains(controls[i])) {
                faults.push(`${describe(controls[i])} overlaps ${describe(controls[j])}`);
            }
        }
    }
    return { faults, controls: controls.length };
}

async function accessibleNames(page) {
    const snapshot = await page.locator("body").ariaSnapshot();
    const bad = [];
    for (const line of snapshot.split("\n")) {
        const match = /^\s*- (button|slider|meter|textbox)(?: "([^"]*)")?/.exec(line);
        if (!match) continue;
        const name = (match[2] || "").trim();
        if (["", "Slider", "Hold", "Travel", "Удерживайте"].includes(name)) bad.push(`${match[1]} named "${name}"`);
    }
    return bad;
}

async function axeFaults(page) {
    if (!(await page.evaluate(() => Boolean(window.axe)))) await page.addScriptTag({ content: axeSource });
    const result = await page.evaluate(() => window.axe.run(document, {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
    }));
    return result.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => `${v.id} (${v.impact}) ×${v.nodes.length}: ${v.nodes.slice(0, 2).map((n) => n.target.join(" ")).join(", ")}`);
}

async function checkScreen(phone, label, { tabs }) {
    const page = phone.page;
    const { faults } = await page.evaluate(layoutFaults);
    assert.deepEqual(faults, [], `${label}: controls overlap or a row breaks`);
    assert.deepEqual(await accessibleNames(page), [], `${label}: controls without a name`);
    assert.deepEqual(await axeFaults(page), [], `${label}: axe`);
    if (tabs) {
        // Scrolled to the end, the tabs are still in the bottom fifth.
        await page.evaluate(() => {
            for (const el of document.querySelectorAll("#screen > *")) el.scrollTop = el.scrollHeight;
            scrollTo(0, document.body.scrollHeight);
        });
        for (const tab of kTabs) {
            const box = await phone.node(`MainScene/Tabs/${tab}`).boundingBox();
            const height = page.viewportSize().height;
            assert.ok(box && box.y >= height * 0.8 && box.y + box.height <= height + 1,
                      `${label}: ${tab} at ${JSON.stringify(box)} is not in the bottom fifth of ${height}`);
        }
    }
}

// Every place on the map: its travel bar is what a finger on its middle touches, at every zoom.
async function checkMap(phone, label) {
    const page = phone.page;

    for (const zoom of ["ZoomOut", "ZoomOut", "ZoomIn", "ZoomIn", "ZoomIn", "ZoomIn"]) {
        const button = phone.node(`MainScene/Map/Zoom/${zoom}`);
        if (await button.isEnabled()) await phone.tap(button);
        const { faults } = await page.evaluate(layoutFaults);
        assert.deepEqual(faults, [], `${label} after ${zoom}: controls overlap or a row breaks`);
        const bars = page.locator('[data-name="Move"]:not([hidden]) > .k-slider[data-hold]');
        for (const bar of await bars.all()) {
            await bar.scrollIntoViewIfNeeded();
            const hit = await bar.evaluate((el) => {
                const box = el.getBoundingClientRect();
                const top = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
                return el.contains(top);
            });
            assert.ok(hit, `${label}: ${await bar.getAttribute("aria-labelledby")} is covered`);
        }
    }
    // The hero's place is in sight and marked.
    const here = page.locator('[data-name="PlayerHere"]:not([hidden])').first();
    assert.ok(await here.isVisible(), `${label}: the hero's place is marked`);
}

for (const viewport of kPhones) {
    for (const [language, lang] of kLanguages) {
        const label = `${viewport.width}×${viewport.height} ${lang}`;
        test(`${label}: every screen after 30 turns`, async () => {
            const phone = await openPhone(run, viewport);
            const page = phone.page;
            const name = (screen) => `layout-${viewport.width}-${lang}-${screen}`;
            await checkScreen(phone, `${label} start`, { tabs: false });
            await picture(phone, name("start"));
            await phone.tap(page.getByRole("button", { name: language, exact: true }));
            assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
            await checkScreen(phone, `${label} new hero`, { tabs: false });
            await picture(phone, name("new-hero"));
            await phone.nameHero();
            await phone.tap(phone.node("HeroScene/Choices/Begin"));
            await exploreTurns(phone, 30);
            const lost = phone.node("MainScene/LoseTab/Choices/Continue");
            for (const [screen, opener] of kMainScreens) {
                const where = `${label} ${screen}`;
                // Bleeding goes on between turns, so a defeat may come between two screens:
                // the player goes on as a new hero.
                if (await lost.isVisible()) {
                    await phone.tap(lost);
                    await phone.settle();
                }
                assert.ok(await phone.node(opener).isVisible(), `${where}: ${opener} is shown`);
                await phone.tap(phone.node(opener));
                // From the third day the first tab pressed may ask for a rating.
                const { modal } = await phone.ask("screen");
                if (modal && modal !== "MainScene/MessageLog") {
                    await picture(phone, name(`${screen}-prompt`));
                    await checkScreen(phone, `${where} prompt`, { tabs: false });
                    await phone.ask("close");
                    await phone.settle();
                }
                const shows = await phone.node(kShows[screen]).waitFor({ state: "visible", timeout: 3000 })
                    .then(() => true, () => false);
                assert.ok(shows, `${where}: ${opener} shows ${kShows[screen]}` +
                          ` (the game shows ${JSON.stringify((await phone.ask("screen")).nodes.map((node) => node.path).filter((path) => path.split("/").length <= 3))})`);
                if (screen === "message-log") {
                    const close = phone.node("MainScene/MessageLog/Close");
                    assert.ok(await close.evaluate((el) => {
                        const box = el.getBoundingClientRect();
                        return box.top >= 0 && box.bottom <= innerHeight;
                    }), `${where}: Close is on screen without scrolling`);
                    await checkScreen(phone, where, { tabs: false });
                    await picture(phone, name(screen));
                    await phone.tap(close);
                    continue;
                }
                if (screen === "map") await checkMap(phone, where);
                await checkScreen(phone, where, { tabs: true });
                await picture(phone, name(screen));
            }
            assert.deepEqual(phone.failures, []);
            await phone.close();
        });
    }
}

const chooseEnglish = (phone) => phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));

async function newHero(phone) {
    await chooseEnglish(phone);
    await phone.nameHero();
    await phone.tap(phone.node("HeroScene/Choices/Begin"));
}

// The page is told of popups only when the list changes, and a new screen has none: one the
// old screen showed as it went must not leave the new one deaf to taps.
test("after a defeat, the next screen takes taps though a popup was open as the last one went", async () => {
    const phone = await openPhone(run, kPhones[1]);
    await newHero(phone);
    await phone.changeSavedHero((hero) => (hero.health = 0));
    await chooseEnglish(phone);
    await phone.tap(phone.node("MainScene/Periphery/Strip/OpenLog"));
    assert.ok(await phone.node("MainScene/MessageLog/Close").isVisible(), "the message log is open");
    // Closed and gone on in one go, before the page draws again.
    await phone.page.evaluate(() => {
        window.ashenCommand(JSON.stringify({ op: "close" }));
        window.ashenCommand(JSON.stringify({ op: "click", path: "MainScene/LoseTab/Choices/Continue" }));
    });
    await phone.settle();
    await phone.tap(phone.node("MainScene/Tabs/InventoryTab"));
    assert.ok(await phone.node("MainScene/Inventory/Worn").isVisible(), "the inventory tab opens the inventory");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("a finger on a place's travel bar holds that bar and no other, at every zoom", async () => {
    const phone = await openPhone(run, kPhones[1]);
    const fetched = [];
    phone.page.on("request", (request) => fetched.push(decodeURIComponent(request.url())));
    const mapPicture = (url) => url.endsWith("Интерфейс/Карта.svg");
    await newHero(phone);
    await phone.learnEveryPlace();  // all eleven on the map
    await chooseEnglish(phone);
    assert.deepEqual(fetched.filter(mapPicture), [], "the map's picture waits for the map");
    await phone.tap(phone.node("MainScene/Tabs/MapTab"));
    // The country lies under the places, across the board.
    const country = phone.node("MainScene/Map/Board/Picture");
    await country.locator("img").evaluate((img) => img.decode());
    const [board, drawn] = [await phone.node("MainScene/Map/Board").boundingBox(), await country.boundingBox()];
    assert.ok(drawn.width > board.width * 0.9 && drawn.height > board.height * 0.8,
              `the picture ${JSON.stringify(drawn)} spans the board ${JSON.stringify(board)}`);
    assert.equal(fetched.filter(mapPicture).length, 1, "the map's picture is fetched as the map opens");
    const here = await phone.page.locator('[data-name="PlayerHere"]:not([hidden])').boundingBox();
    const tabs = await phone.node("MainScene/Tabs").boundingBox();
    assert.ok(here && here.y > 0 && here.y + here.height <= tabs.y, `the hero's place is in sight: ${JSON.stringify(here)}`);
    await picture(phone, "layout-360-en-map-every-place");
    const bars = (await phone.ask("screen")).nodes
        .filter((node) => /^MainScene\/Map\/Board\/Location\d+\/Actions\/Move\/Slider$/.test(node.path));
    assert.equal(bars.length, 10, "every place but the hero's own can be travelled to");
    for (const zoom of ["ZoomOut", "ZoomOut", "ZoomIn", "ZoomIn", "ZoomIn", "ZoomIn"]) {
        const button = phone.node(`MainScene/Map/Zoom/${zoom}`);
        if (await button.isEnabled()) await phone.tap(button);
        assert.deepEqual((await phone.page.evaluate(layoutFaults)).faults, [], `after ${zoom}: controls overlap or a row breaks`);
        for (const bar of bars) {
            await phone.press(phone.node(bar.path));
            const filling = (await phone.ask("screen")).nodes
                .filter((node) => node.kind === "slider" && node.value > 0 && node.path.includes("/Move/"))
                .map((node) => node.path);
            await phone.cancel();
            assert.deepEqual(filling, [bar.path], `after ${zoom}: a finger on ${bar.path}`);
            while ((await phone.ask("screen")).modal) await phone.ask("close");
        }
    }
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("Dismantle asks once more, and the focus goes from it to its confirm, to the message and back to the cell", async () => {
    const phone = await openPhone(run, kPhones[0]);
    const page = phone.page;
    await newHero(phone);
    await phone.changeSaved((values) => (values.Slot0 = values.Heroweapon));
    await chooseEnglish(phone);
    await phone.tap(phone.node("MainScene/Tabs/InventoryTab"));
    await phone.tap(phone.node("MainScene/Inventory/Cells/Slot0/Open"));
    await page.getByRole("dialog").locator('[data-name="Demount"]').focus();
    await page.keyboard.press("Enter");
    await phone.settle();
    assert.equal(await phone.focusedName(), "DemountConfirm", "the confirm has the focus");
    await page.keyboard.press("Enter");
    await phone.settle();
    // The item's popup is gone, and a message says what it gave.
    assert.equal((await phone.ask("screen")).modal, "MainScene/Message");
    assert.equal(await phone.focusedName(), "Close", "the message has the focus");
    await page.keyboard.press("Enter");
    await phone.settle();
    assert.equal((await phone.ask("screen")).modal, null);
    assert.equal(await phone.focusedName(), "Open", "the cell has the focus again");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("the phone's own bars take the colour of the status strip", async () => {
    const phone = await openPhone(run, kPhones[0]);
    await newHero(phone);
    const colours = await phone.page.evaluate(async () => {
        const hex = (rgb) => "#" + rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, "0")).join("");
        const manifest = await (await fetch("manifest.webmanifest")).json();
        let strip = document.querySelector('[data-name="Periphery"]');
        while (getComputedStyle(strip).backgroundColor === "rgba(0, 0, 0, 0)") strip = strip.parentElement;
        return { strip: hex(getComputedStyle(strip).backgroundColor), theme: manifest.theme_color,
                 meta: document.querySelector('meta[name="theme-color"]').content };
    });
    assert.deepEqual(colours, { strip: colours.theme, theme: colours.theme, meta: colours.theme });
    await phone.close();
});

// Counts the clips that start, each with whether it loops and whether the page was hidden;
// with `slowDecode`, every clip takes that many ms to decode, as on a slow phone.
function countStartedClips(page, slowDecode = 0) {
    return page.evaluate((slowDecode) => {
        window.started = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
            window.started.push({ loop: this.loop, hidden: document.hidden });
            return start.apply(this, args);
        };
        if (!slowDecode) return;
        const decode = BaseAudioContext.prototype.decodeAudioData;
        BaseAudioContext.prototype.decodeAudioData = function (bytes) {
            const decoding = decode.call(this, bytes);
            return new Promise((resolve) => setTimeout(resolve, slowDecode)).then(() => decoding);
        };
    }, slowDecode);
}

function setHidden(page, hidden) {
    return page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

const startedCount = (page) => page.evaluate(() => window.started.length);

// A clip is fetched and decoded before it starts: on a slow machine that takes a while.
const clipsStartedAfter = (page, count) =>
    page.waitForFunction((count) => window.started.length > count, count, { timeout: 10000 }).then(() => true, () => false);

test("a hidden page plays no sound, and goes on when shown again", async () => {
    const phone = await openPhone(run, kPhones[0]);
    const page = phone.page;
    await countStartedClips(page);
    await newHero(phone);
    await setHidden(page, true);
    await page.waitForTimeout(100);
    const before = await startedCount(page);
    // A turn plays its sounds while the page is out of sight.
    await phone.ask("hold", { path: "MainScene/Journal/Explore/ExploreSlider", ticks: 50 });
    await page.waitForTimeout(500);
    assert.ok((await phone.ask("sounds")).sounds.length > 0, "the game played sounds");
    assert.equal(await startedCount(page), before, "no sound started while hidden");
    await setHidden(page, false);
    await page.waitForTimeout(200);
    await phone.ask("hold", { path: "MainScene/Journal/Explore/ExploreSlider", ticks: 50 });
    assert.ok(await clipsStartedAfter(page, before), "sounds play again once shown");
    await phone.close();
});

test("a clip still on its way when the page hides starts only once it is shown, and only if it loops", async () => {
    const phone = await openPhone(run, kPhones[0]);
    const page = phone.page;
    await countStartedClips(page, 600);
    await newHero(phone);
    await setHidden(page, true);  // at once, while the main screen's clips are still decoding
    await page.waitForTimeout(1500);
    assert.deepEqual(await page.evaluate(() => window.started.filter((one) => one.hidden)), [], "nothing started while hidden");
    const shownBefore = await startedCount(page);
    await setHidden(page, false);
    assert.ok(await clipsStartedAfter(page, shownBefore), "the loop starts once shown");
    const late = await page.evaluate((before) => window.started.slice(before), shownBefore);
    assert.ok(late.every((one) => one.loop), "what starts once shown is a loop, not a moment gone by");
    await phone.close();
});
