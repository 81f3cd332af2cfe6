// A life played by ear on a 390×664 phone, in a seeded game (?seed=N) so that its fight
// comes: only roles, accessible names and the keyboard (getByRole, focus, keys), and what
// happened learnt only from the live regions and the accessibility tree. Purchases and a
// refusal, 20 turns with a fight, a night at the motel and a journey; each turn's diary entry
// is said exactly once, with what it cost, nothing is said while a key is held
// (a key press silences a reader), every popup takes the focus and gives it back, the focus
// is never left to the page, <html lang> follows the language, axe-core finds no serious
// fault with a popup open, and with "Tap to act" on no key is held. A lock says its rules.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { openPhone, startBrowser } from "./phone.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const kPhone = { width: 390, height: 664 };
const kWords = {
    en: { language: "English", begin: "Begin", explore: "Explore", attack: "Attack", pick: "Pick",
          dead: "Continue", trade: "Trade", services: "Services", trader: "Trader", motel: /^Motel/, map: "Map",
          travel: /^Travel /, places: "Map", here: "I am here", ration: "MRE", arrived: "Success", journal: "Journal", tabs: "Tabs", goods: "Goods", buy: /^Buy/, purse: "I have:", diary: "Diary",
          cost: /\.? (?:(?:Health|Energy|Satiety|Water|Radiation) (?:minus|plus) \d+(?:, |$))+$/, lock: /^A locked box\. Press Pick/ },
    ru: { language: "Русский", begin: "Начать", explore: "Исследовать", attack: "Атаковать", pick: "Взломать",
          dead: "Продолжить", trade: "Торг", services: "Услуги", trader: "Торговец", motel: /^Мотель/, map: "Карта",
          travel: /^В путь /, places: "Карта", here: "Я здесь", ration: "Сухпаек", arrived: "Успешно", journal: "Журнал", tabs: "Вкладки", goods: "Товары", buy: /^Купить/, purse: "У меня:",
          diary: "Дневник", cost: /\.? (?:(?:Здоровье|Энергия|Сытость|Вода|Радиация) (?:минус|плюс) \d+(?:, |$))+$/,
          lock: /^Запертый ящик\. Жми «Взломать»/ },
};
// A game in which 20 turns bring a fight and the trader offers a ration.
const kSeed = 2;
// A game in which a locked box comes within a few turns, and one whose first turn is a fight.
const kLockSeed = 8;
const kFightSeed = 9;
const kTapSwitch = /^Касанием \/ Tap to act/;
// The strip's own buttons, which no turn asks for.
const kStrip = /^(Sound off|Sound on|Messages|Выключить звук|Включить звук|Сообщения|Радио|Radio)$/;

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

function snapshotLines(snapshot, role) {
    const pattern = new RegExp(`^\\s*- ${role}(?: "((?:[^"\\\\]|\\\\.)*)")?:? ?"?(.*?)"?$`);
    return snapshot.split("\n").map((line) => pattern.exec(line)).filter(Boolean)
        .map((match) => (match[2] || match[1] || "").replace(/\\"/g, '"'));
}

class Ear {
    constructor(phone, words) {
        Object.assign(this, { phone, page: phone.page, words });
        this.heard = [];   // every line the log said, in order
        this.alerts = [];
        this.shownLines = {};  // each region's lines as last read
        this.popups = 0;
        this.axed = new Set();
        this.faults = [];
        this.lost = [];  // popups that did not give the focus back
        this.locks = 0;
        this.dropped = [];  // what left the focus to the page
        this.lastAction = null;
    }

    role(role, name) {
        return this.page.getByRole(role, { name, exact: typeof name === "string" });
    }

    async press(locator) {
        await locator.focus();
        this.lastAction = await this.nameOf(locator);
        await this.page.keyboard.press("Enter");
        await this.listen();
    }

    async nameOf(locator) {
        return (await locator.ariaSnapshot()).split("\n")[0].replace(/^- /, "");
    }

    // Once the player has acted, the focus is on some control (in a moment, when what had it
    // went), never left to the page.
    async checkFocusKept() {
        if (this.lastAction === null || (await this.dialogOpen())) return;
        const onPage = () => this.page.evaluate(() => !document.activeElement || document.activeElement === document.body);
        for (let waited = 0; waited < 1000 && (await onPage()); waited += 100) await this.page.waitForTimeout(100);
        if (await onPage()) this.dropped.push(`after ${this.lastAction}`);
    }

    // What the regions said since last time: their lines after the last one heard.
    async listen() {
        await this.phone.settle();
        const take = async (role, into) => {
            const lines = snapshotLines(await this.page.getByRole(role).ariaSnapshot(), "paragraph");
            // The region lets its oldest lines go past a few hundred: what is new is what
            // follows the longest run of the lines it showed last time.
            const before = this.shownLines[role] || [];
            let gone = 0;
            while (gone < before.length &&
                   !before.slice(gone).every((line, i) => lines[i] === line)) ++gone;
            const fresh = lines.slice(before.length - gone);
            this.shownLines[role] = lines;
            into.push(...fresh);
            return fresh;
        };
        await take("alert", this.alerts);
        return take("log", this.heard);
    }

    async shown(role, name) {
        const found = this.role(role, name);
        return (await found.count()) > 0 && (await found.first().isVisible());
    }

    // Holds the bar with Space until it acts (or, with tap to act, taps it once and waits).
    // A key press silences a reader, so nothing is said while the key is still down.
    async act(bar, { tap }) {
        await bar.focus();
        this.lastAction = await this.nameOf(bar);
        const main = async () => this.page.getByRole("main").ariaSnapshot();
        const before = await main();
        const alertsBefore = this.alerts.length;
        if (tap) await this.page.keyboard.press(" ");
        else await this.page.keyboard.down(" ");
        let said = [];
        for (let waited = 0; waited < 6000 && !said.length && !(await this.dialogOpen()); waited += 100) {
            await this.page.waitForTimeout(100);
            said = await this.listen();
            if (!tap && (await main()) !== before) break;
        }
        if (!tap) {
            assert.deepEqual([...said, ...this.alerts.slice(alertsBefore)], [], "nothing is said while the key is held");
            await this.page.keyboard.up(" ");
        }
        said.push(...(await this.listen()));
        return said;
    }

    // A blow's words come a moment after the key.
    async listenAWhile() {
        let said = [];
        for (let waited = 0; waited < 3000 && !said.length; waited += 100) {
            said = await this.listen();
            if (!said.length) await this.page.waitForTimeout(100);
        }
        return said;
    }

    async dialogOpen() {
        return (await this.page.getByRole("dialog").count()) > 0;
    }

    // A popup holds the focus and is described; Escape (or its only way out) closes it, and
    // the focus goes back to what opened it when that is still there.
    async closePopups(opener) {
        // Only a control in sight and usable when the popup came can have opened it.
        const opened = (await this.dialogOpen()) && opener && (await opener.count()) &&
            (await opener.first().evaluate((el) => el.getClientRects().length > 0 && !el.disabled &&
                                                    el.getAttribute("aria-disabled") !== "true"));
        const titles = [];
        for (let tries = 0; await this.dialogOpen(); ++tries) {
            if (tries > 10) assert.fail("a popup would not close:\n" + (await this.page.locator("body").ariaSnapshot()));
            // This popup, not whichever is last once it has closed.
            const dialog = await this.page.getByRole("dialog").last().elementHandle();
            ++this.popups;
            assert.ok(await dialog.evaluate((el) => el.contains(document.activeElement)), "the popup has the focus");
            const title = await dialog.evaluate((el) => el.getAttribute("aria-labelledby") &&
                document.getElementById(el.getAttribute("aria-labelledby"))?.textContent);
            assert.ok(title, "the popup is named by its title");
            titles.push(title);
            if (!this.axed.has(title)) {
                this.axed.add(title);
                this.faults.push(...(await this.axe()).map((fault) => `${title}: ${fault}`));
            }
            await this.page.keyboard.press("Escape");
            await this.listen();
            if (await dialog.evaluate((el) => el.isConnected && !el.hidden && el.contains(document.activeElement))) {
                await this.page.keyboard.press("Enter");  // a popup without Close: its first choice
                await this.listen();
            }
        }
        if (opened && (await opener.first().isVisible())) {
            const back = await opener.first().evaluate((el) => el === document.activeElement ||
                `${el.dataset.name} lost it to ${document.activeElement?.dataset?.name || document.activeElement?.tagName}`);
            if (back !== true) this.lost.push(`${titles.join(", ")}: ${back}`);
        }
        return titles;
    }

    async axe() {
        if (!(await this.page.evaluate(() => Boolean(window.axe)))) await this.page.addScriptTag({ content: axeSource });
        const result = await this.page.evaluate(() => window.axe.run(document, {
            runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } }));
        return result.violations.filter((v) => ["serious", "critical"].includes(v.impact))
            .map((v) => `${v.id}: ${v.nodes.map((node) => node.html.slice(0, 80)).join(" | ")}`);
    }

    // One step of a patient player: what the screen offers, done.
    async step({ tap }) {
        const w = this.words;
        await this.checkFocusKept();
        if (await this.dialogOpen()) return this.closePopups(null);
        if (await this.shown("button", w.dead)) return this.press(this.role("button", w.dead));
        for (const name of [w.attack, w.pick]) {
            if (await this.shown("button", name)) {
                const button = this.role("button", name);
                const entriesBefore = await this.diaryEntries();
                // A lock that opens says its rules, and Pick takes the focus Explore had.
                if (name === w.pick && !this.locks++) {
                    assert.ok(this.heard.some((line) => w.lock.test(line)), "the lock's rules were said");
                    assert.equal(await button.evaluate((el) => el === document.activeElement), true, "Pick has the focus");
                }
                await button.focus();
                this.lastAction = name;
                await this.page.keyboard.press("Enter");
                const said = await this.listenAWhile();
                // Each blow is said (a picked pin only moves the lock's marks), and so is
                // every entry it wrote: the last blow and the fight's end come together.
                if (name === w.attack) {
                    assert.ok(said.length || (await this.dialogOpen()), "the blow was said");
                    this.blows = (this.blows || 0) + 1;
                    const unsaid = async () => (await this.diaryEntries()).filter((entry) => !entriesBefore.includes(entry))
                        .filter((entry) => !said.some((line) => this.isEntry(line, entry)));
                    if ((await unsaid()).length) {
                        await this.page.waitForTimeout(500);
                        said.push(...(await this.listen()));
                    }
                    assert.deepEqual(await unsaid(), [], "every entry of the blow was said");
                }
                return this.closePopups(button);
            }
        }
        const explore = this.role("slider", w.explore);
        if (await this.shown("slider", w.explore)) {
            const diaryBefore = await this.diary();
            const said = await this.act(explore, { tap });
            const entry = said.find((line) => line.startsWith("["));
            if (entry) {
                this.turns = (this.turns || 0) + 1;
                assert.ok(this.isEntry(entry, await this.diary()) || (await this.dialogOpen()),
                          `the diary's new entry was said: ${entry}`);
                assert.notEqual(await this.diary(), diaryBefore);
                // What the turn cost is said with its entry, in one line.
                assert.match(entry, w.cost, "the turn's cost was said");
            }
            return this.closePopups(explore);
        }
        // An event's choices: its last one (the way out), or the first button of the screen
        // that is not the strip's.
        const events = this.page.getByRole("main").getByRole("group").filter({ hasNotText: w.diary });
        if (await events.count()) {
            const choices = events.last().getByRole("button");
            if (await choices.count()) {
                await this.press(choices.last());
                return this.closePopups(null);
            }
        }
        const buttons = this.page.getByRole("main").getByRole("button");
        for (let i = 0; i < (await buttons.count()); ++i) {
            const button = buttons.nth(i);
            const name = (await button.textContent()).trim();
            if (!kStrip.test(name) && (await button.isVisible()) && (await button.isEnabled())) {
                await this.press(button);
                return this.closePopups(null);
            }
        }
        await this.page.waitForTimeout(200);
        await this.listen();
    }

    // A said line is the diary's entry, with what it cost after it (and a stop before that).
    isEntry(line, entry) {
        const said = line.replace(this.words.cost, "").replace(/×/g, "х");
        return said.length > 0 && entry.startsWith(said);
    }

    async diary() {
        return (await this.diaryEntries())[0] || "";
    }

    // The diary reads as one text: its entries, newest first, each from its clock stamp.
    async diaryEntries() {
        if (!(await this.shown("group", this.words.diary))) return [];  // a lock stands in its place
        const text = snapshotLines(await this.role("group", this.words.diary).ariaSnapshot(), "text").join(" ");
        return text.split(/(?=\[\d{1,2}:\d{2}\] )/).map((entry) => entry.trim()).filter(Boolean);
    }

    async openTab(name) {
        const tab = this.role("tab", name);
        await this.press(tab);
        assert.equal(await tab.getAttribute("aria-selected"), "true");
    }
}

async function begin(phone, language, { tap }) {
    const page = phone.page;
    const words = kWords[language];
    const ear = new Ear(phone, words);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "ru", "before a choice the page is Russian");
    // ...and not offered for a browser's translation: the game has both languages itself.
    assert.equal(await page.evaluate(() => document.documentElement.translate), false);
    // The game's own switch, offered before a language is chosen and kept in the save.
    const tapSwitch = page.getByRole("button", { name: kTapSwitch });
    assert.equal(await tapSwitch.getAttribute("aria-pressed"), "false");
    if (tap) {
        await ear.press(tapSwitch);
        assert.equal(await tapSwitch.getAttribute("aria-pressed"), "true");
    }
    await ear.press(page.getByRole("button", { name: words.language, exact: true }));
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    await page.getByRole("textbox").first().focus();  // Begin needs a name
    await page.keyboard.type(language === "en" ? "Vera" : "Вера");
    await ear.press(page.getByRole("button", { name: words.begin, exact: true }));
    assert.ok(await ear.shown("tablist"));
    assert.ok(await ear.shown("banner"));
    return ear;
}

// The hero has heard of every place (20 turns seldom find one), and the page opens again:
// the switch is as it was left, kept in the save.
async function comeBackKnowingEveryPlace(ear, language, { tap }) {
    await ear.phone.learnEveryPlace();
    const tapSwitch = ear.page.getByRole("button", { name: kTapSwitch });
    assert.equal(await tapSwitch.getAttribute("aria-pressed"), String(tap));
    await ear.press(ear.page.getByRole("button", { name: ear.words.language, exact: true }));
    assert.ok(await ear.shown("navigation", ear.words.tabs));
}

async function playTurns(ear, turns, options) {
    for (let steps = 0; (ear.turns || 0) < turns && steps < turns * 6; ++steps) await ear.step(options);
    assert.ok(ear.turns >= turns, `played ${ear.turns} turns, stopped at:\n` +
              (await ear.page.locator("body").ariaSnapshot()));
    // Every diary entry was said exactly once.
    const entries = ear.heard.filter((line) => line.startsWith("["));
    assert.equal(new Set(entries).size, entries.length, "no entry said twice");
}

async function livesALife(language, { tap, turns, seed }) {
    const phone = await openPhone(run, kPhone, { seed });
    const ear = await begin(phone, language, { tap });
    const w = ear.words;
    const page = phone.page;
    // Arrow keys move between tabs.
    await ear.role("tab", w.journal).focus();
    await page.keyboard.press("ArrowRight");
    await phone.settle();
    assert.equal(await page.getByRole("tab", { selected: true }).count(), 1);
    assert.notEqual(await page.getByRole("tab", { selected: true }).textContent(), w.journal);
    await ear.openTab(w.journal);
    // Trades, while the trader is awake: a ration for the road, then the dearest offers until
    // one is refused. Each purchase says the money; the refusal is a popup over the offer's,
    // Escape closes one, then the other, and the focus is back on the offer.
    await ear.openTab(w.trade);
    const goods = ear.role("group", w.goods).getByRole("button");
    let bought = 0;
    let refused = false;
    const buy = async (offer) => {
        const heard = ear.heard.length;
        await ear.press(offer);
        assert.ok(await ear.dialogOpen(), "the offer's popup opened");
        await ear.press(ear.role("button", w.buy));
        refused = (await page.getByRole("dialog").count()) > 1;
        if (!refused) {
            assert.ok(ear.heard.slice(heard).some((line) => line.startsWith(w.purse)), "the money after the trade was said");
            ++bought;
        }
        await ear.closePopups(offer);
    };
    if (await goods.filter({ hasText: w.ration }).count()) await buy(goods.filter({ hasText: w.ration }).first());
    for (let tries = 0; tries < 6 && !refused; ++tries) await buy(goods.last());
    assert.ok(bought > 0 && refused, `bought ${bought}, then refused: ${refused}`);

    await ear.openTab(w.journal);
    await playTurns(ear, turns, { tap });
    assert.ok(ear.blows > 0, "a fight was fought");
    await comeBackKnowingEveryPlace(ear, language, { tap });

    // A night at the motel (after which the trader is awake).
    await ear.openTab(w.trade);
    await ear.press(ear.role("button", w.services));
    const motel = ear.role("slider", w.motel);
    const before = ear.heard.length + ear.popups;
    await ear.act(motel, { tap });
    await ear.closePopups(null);
    assert.ok(ear.heard.length + ear.popups > before, "the rest was said");

    // The map is a list of its places, in map order: the hero's own says so, each other
    // has its travel bar. A journey to the next one.
    await ear.openTab(w.map);
    const map = ear.role("list", w.places);
    const here = async () => {
        const places = (await map.ariaSnapshot()).split(/\n\s*- listitem:/).slice(1);
        assert.equal(places.length, 11, "every place is listed");
        const mine = places.filter((place) => place.includes(w.here));
        assert.equal(mine.length, 1, "one place is the hero's");
        return mine[0];
    };
    const travel = ear.role("slider", w.travel);
    assert.equal(await travel.count(), 10);
    const [, to] = /slider "(?:Travel|В путь) (.*)"/.exec(await travel.first().ariaSnapshot());
    assert.ok(!(await here()).includes(to));
    // The bar is gone once the hero is there: its place has none.
    const bar = ear.role("slider", new RegExp(`${to}$`));
    await ear.act(bar, { tap });
    assert.deepEqual(await ear.closePopups(bar), [w.arrived], "the journey was told");
    assert.ok((await here()).includes(to), `the hero is at ${to} now`);
    await ear.checkFocusKept();
    assert.deepEqual(ear.dropped, [], "the focus was never left to the page");
    assert.deepEqual(ear.faults, [], "axe-core finds no serious fault with a popup open");
    assert.deepEqual(ear.lost, [], "every popup gave the focus back");
    assert.ok(ear.popups > 0, "some popups were opened and closed");
    assert.deepEqual(phone.failures, []);
    await phone.picture(`screen-reader-${language}${tap ? "-tap" : ""}`);
    await phone.close();
    return ear;
}

test("a life by ear in English, holding Space", async () => {
    await livesALife("en", { tap: false, turns: 20, seed: kSeed });
});

test("a life by ear in Russian, with Tap to act: no key is held", async () => {
    await livesALife("ru", { tap: true, turns: 20, seed: kSeed });
});

test("Tap to act that the page once kept in the browser goes to the game's save, once", async () => {
    const phone = await openPhone(run, kPhone);
    const page = phone.page;
    await page.evaluate(() => localStorage.setItem("ashen.tapToAct", "on"));
    await phone.reload();
    const tapSwitch = page.getByRole("button", { name: kTapSwitch });
    await phone.settle();
    assert.equal(await tapSwitch.getAttribute("aria-pressed"), "true");
    assert.equal(await page.evaluate(() => localStorage.getItem("ashen.tapToAct")), null);
    // Turned off in the game, it stays off.
    await tapSwitch.focus();
    await page.keyboard.press("Enter");
    await phone.settle();
    await phone.reload();
    assert.equal(await tapSwitch.getAttribute("aria-pressed"), "false");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("a lock by ear: its rules are said as it opens, Pick has the focus, and Explore after it", async () => {
    const phone = await openPhone(run, kPhone, { seed: kLockSeed });
    const ear = await begin(phone, "en", { tap: false });
    for (let steps = 0; !ear.locks && steps < 60; ++steps) await ear.step({ tap: false });
    assert.ok(ear.locks > 0, `no lock in ${ear.turns} turns`);
    for (let steps = 0; (await ear.shown("button", ear.words.pick)) && steps < 10; ++steps) await ear.step({ tap: false });
    assert.ok(!(await ear.shown("button", ear.words.pick)), "the lock is over");
    await ear.closePopups(null);
    const explore = ear.role("slider", ear.words.explore);
    await explore.waitFor();
    await ear.page.waitForFunction((el) => el === document.activeElement, await explore.elementHandle(), { timeout: 2000 });
    await ear.checkFocusKept();
    assert.deepEqual(ear.dropped, [], "the focus was never left to the page");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("Space held on Explore as a fight begins, repeating and let go on Attack, does not attack", async () => {
    const phone = await openPhone(run, kPhone, { seed: kFightSeed });
    const ear = await begin(phone, "en", { tap: false });
    const page = phone.page;
    await ear.closePopups(null);
    const explore = ear.role("slider", ear.words.explore);
    const attack = ear.role("button", ear.words.attack);
    await explore.focus();
    await page.keyboard.down(" ");
    for (let waited = 0; waited < 5000 && !(await attack.isVisible()); waited += 50) {
        await page.waitForTimeout(50);
        await page.keyboard.down(" ");  // the key's repeats
    }
    assert.ok(await attack.isVisible(), "the first turn is a fight");
    await page.waitForFunction((el) => el === document.activeElement, await attack.elementHandle(), { timeout: 2000 });
    for (let i = 0; i < 3; ++i) await page.keyboard.down(" ");
    await page.keyboard.up(" ");
    await page.waitForTimeout(500);
    await ear.listen();
    assert.deepEqual(ear.heard.filter((line) => /I attack/.test(line)), [], "no blow was struck");
    // A key pressed on Attack itself still attacks.
    await page.keyboard.press(" ");
    assert.ok((await ear.listenAWhile()).some((line) => /I attack/.test(line)), "a press on Attack attacks");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});
