// Keeping the game and moving it: the page asks the browser to keep its storage and tells
// the player once when it will not; the save goes out as a file and comes back in, from the
// page and from the terminal game, a fight in progress and all; a file that is no whole save
// changes nothing; a replaced hero is kept as a copy first.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { openPhone, startBrowser } from "./phone.mjs";

const kFight = JSON.stringify({
    names: "Rabid Mongrel", nameRus: "Бешеная дворняга", nameEng: "Rabid Mongrel", health: 11,
    maxHealth: 18, minDamage: 2, maxDamage: 5, quality: "common", loot: ["Жареная крыса", "Бинт"],
});

let run;
let folder;
before(async () => {
    run = await startBrowser();
    folder = mkdtempSync(join(tmpdir(), "ashen-transfer-"));
});
after(async () => {
    await run.close();
    rmSync(folder, { recursive: true, force: true });
});

const sheet = (phone) => phone.page.locator("dialog.keeping");
const named = (phone, name) => phone.page.getByRole("button", { name, exact: true });

async function makeHero(phone, name) {
    await phone.tap(named(phone, "English"));
    await phone.ask("type", { path: "HeroScene/NameRow/Name", text: name });
    await phone.tap(named(phone, "Begin"));
    assert.equal(await phone.scene(), "MainScene");
}

async function openSheet(phone) {
    const scene = await phone.scene();
    if (scene === "StartScene") await phone.tap(named(phone, "English"));
    if (scene === "MainScene") await phone.tap(phone.node("MainScene/Tabs/HeroTab"));
    await phone.tap(named(phone, "Saved game: export and import"));
    assert.ok(await sheet(phone).isVisible(), "the sheet opens");
}

// The store and the hero once the game has started on its save and played a few ticks.
async function played(phone) {
    await phone.ask("tick", { count: 3 });
    return { store: (await phone.ask("store")).store, hero: (await phone.ask("hero")).hero };
}

async function exportFile(phone, name) {
    await openSheet(phone);
    const [download] = await Promise.all([phone.page.waitForEvent("download"),
                                          phone.tap(named(phone, "Export to a file"))]);
    const file = join(folder, name);
    await download.saveAs(file);
    await phone.tap(named(phone, "Close"));
    return file;
}

// Imports a file through the sheet; the page reloads with it, then the start screen tells
// what came in. Answers what it told.
async function importFile(phone, file, { replace = false } = {}) {
    await openSheet(phone);
    const reloaded = phone.page.waitForEvent("load");
    await sheet(phone).locator('input[type="file"]').setInputFiles(file);
    // The page reloads at once, so this tap waits for no frames of the page it leaves.
    if (replace) await named(phone, "Replace").click();
    await reloaded;
    await phone.page.evaluate(() => window.ashenReady);
    await phone.settle();
    const [told] = (await phone.ask("popups")).popups;
    assert.ok(told, "the start screen tells what was imported");
    await phone.ask("close");
    await phone.tap(named(phone, "English"));
    return told.plain.text;
}

// The terminal game on a data folder: its answers to command lines, after the options.
function terminal(dir, options, lines) {
    const out = execFileSync(process.env.ASHEN_BINARY, ["--headless", "--data-dir", dir, ...options],
                             { input: lines.map((line) => JSON.stringify(line)).join("\n") + "\n",
                               stdio: ["pipe", "pipe", "pipe"] });
    return out.toString().trim().split("\n").map((line) => JSON.parse(line));
}

function terminalPlayed(dir, options = []) {
    const answers = terminal(dir, options, [
        { op: "popups" }, { op: "close" }, { op: "click", path: "StartScene/Languages/English" },
        { op: "tick", count: 3 }, { op: "store" }, { op: "hero" }, { op: "screen" }]);
    const enemy = answers[6].nodes.find((node) => node.path.endsWith("Battle/Enemy/EnemyName"));
    return { told: answers[0].popups, store: answers[4].store, hero: answers[5].hero, enemy: enemy?.text };
}

test("the page asks the browser to keep the game, and tells the player once when it will not", async () => {
    const phone = await openPhone(run, { width: 360, height: 640 }, { keeps: false });
    await phone.context.addInitScript(() => {
        window.keepAsked = 0;
        navigator.storage.persist = () => (++window.keepAsked, Promise.resolve(false));
        navigator.storage.persisted = () => Promise.resolve(false);
    });
    await phone.reload();
    await phone.tap(named(phone, "English"));
    assert.equal(await phone.page.evaluate(() => window.keepAsked), 0, "not before there is a hero");
    await phone.nameHero();
    await phone.tap(named(phone, "Begin"));
    await sheet(phone).waitFor();  // a moment after the main screen shows
    assert.equal(await phone.page.evaluate(() => window.keepAsked), 1, "asked when the hero is made");
    // A dialog described by the warning, which a reader says with its name as the focus goes in.
    assert.equal(await phone.page.getByRole("dialog", { name: "Saved game" }).count(), 1);
    assert.match(await sheet(phone).evaluate((el) => document.getElementById(el.getAttribute("aria-describedby")).textContent),
                 /may clear the game.*home screen.*export/s);
    assert.equal(await sheet(phone).evaluate((el) => el.contains(document.activeElement)), true);
    await phone.picture("keeping-warning");
    await phone.tap(named(phone, "Close"));
    assert.equal(await sheet(phone).isVisible(), false);

    await phone.reload();
    await phone.tap(named(phone, "English"));
    await phone.settle();
    assert.equal(await phone.page.evaluate(() => window.keepAsked), 1, "asked again when restored");
    assert.equal(await sheet(phone).isVisible(), false, "but told only once");
    await openSheet(phone);
    assert.match(await sheet(phone).innerText(), /may clear the game/, "the hero's panel says so");
    await phone.close();

    const keeping = await openPhone(run);
    await makeHero(keeping, "Vera");
    assert.equal(await sheet(keeping).isVisible(), false, "a browser that keeps the game says nothing");
    await openSheet(keeping);
    assert.match(await sheet(keeping).innerText(), /keeps the game for sure/);
    await keeping.picture("keeping-sheet");
    await keeping.close();
});

test("a hero exported from the page plays on in another browser and in the terminal, and back", async (t) => {
    const first = await openPhone(run);
    await makeHero(first, "Vera");
    await first.ask("click", { path: "MainScene/Tabs/SkillsTab" });
    await first.ask("click", { path: "MainScene/Skills/List/Strength/Plus" });
    const was = await played(first);
    const file = await exportFile(first, "page.json");
    await first.close();
    const saved = JSON.parse(readFileSync(file, "utf8"));
    assert.equal(saved.format, "ashen-save");
    assert.equal(saved.formatVersion, 1);
    assert.deepEqual(saved.values, was.store);

    const second = await openPhone(run);
    assert.match(await importFile(second, file), /The hero "Vera" was imported from page\.json/);
    assert.deepEqual(await played(second), was, "the same game in an empty browser");
    await second.close();

    if (!process.env.ASHEN_BINARY) return t.skip("ASHEN_BINARY names no terminal game to move to");
    // Into the terminal, with a fight started there for the way back.
    saved.values["ЖурналСобытийenemy"] = kFight;
    const fought = join(folder, "fought.json");
    writeFileSync(fought, JSON.stringify(saved));
    const dir = join(folder, "terminal");
    const there = terminalPlayed(dir, ["--import", fought]);
    assert.match(there.told[0].plain.text, /The hero "Vera" was imported/);
    assert.equal(there.enemy, "Rabid Mongrel(11/18)", "the fight goes on in the terminal");
    assert.deepEqual(there.hero, was.hero);

    const back = join(folder, "terminal.json");
    execFileSync(process.env.ASHEN_BINARY, ["--export", back, "--data-dir", dir], { stdio: "pipe" });
    const third = await openPhone(run);
    await importFile(third, back);
    assert.deepEqual(await played(third), { store: there.store, hero: there.hero });
    const enemy = await third.page.locator('[data-name="EnemyName"]').innerText();
    assert.equal(enemy, "Rabid Mongrel(11/18)", "and on the page again");
    await third.close();
});

test("a file that is no whole save changes nothing, and a replaced hero is kept first", async () => {
    const phone = await openPhone(run);
    await makeHero(phone, "Old");
    const old = await played(phone);
    const whole = readFileSync(join(folder, "page.json"), "utf8");
    const refused = [
        ["notes.txt", "a shopping list", /not a saved game of Ashen/],
        ["cut.json", whole.slice(0, whole.length / 2), /cut short/],
        ["newer.json", JSON.stringify({ format: "ashen-save", formatVersion: 2, gameVersion: "3.0.0", values: {} }),
         /format 2 \(made by Ashen 3\.0\.0\)/],
        ["damaged.json", JSON.stringify({ format: "ashen-save", formatVersion: 1, values: { Hero: "{}", rubles: [] } }),
         /damaged: "rubles"/],
    ];
    await openSheet(phone);
    for (const [name, text, why] of refused) {
        const file = join(folder, name);
        writeFileSync(file, text);
        await sheet(phone).locator('input[type="file"]').setInputFiles(file);
        await phone.settle();
        assert.match(await sheet(phone).locator('[role="alert"]').innerText(), why, name);
    }
    await sheet(phone).locator("textarea").fill("{\"format\":\"ashen-save\"");
    await phone.tap(named(phone, "Import the pasted text"));
    assert.match(await sheet(phone).locator('[role="alert"]').innerText(), /cut short/);
    await phone.picture("keeping-refused");
    await phone.tap(named(phone, "Close"));
    assert.deepEqual((await played(phone)).store.Hero, (await phone.ask("store")).store.Hero);
    assert.equal(JSON.parse(old.store.Hero).player_name, "Old", "the game plays on, unchanged");

    await openSheet(phone);
    await sheet(phone).locator('input[type="file"]').setInputFiles(join(folder, "page.json"));
    await phone.settle();
    assert.match(await sheet(phone).innerText(), /replaces the hero «Old» with «Vera»/);
    await phone.tap(named(phone, "Cancel"));
    await phone.tap(named(phone, "Close"));
    assert.equal(JSON.parse((await phone.ask("store")).store.Hero).player_name, "Old");

    // A second tab keeps nothing, so it takes nothing in either.
    const tab = await phone.context.newPage();
    await tab.goto(run.url);
    await tab.evaluate(() => window.ashenReady);
    await tab.evaluate(() => window.ashenCommand('{"op":"close"}'));
    await tab.getByRole("button", { name: "English", exact: true }).click();
    await tab.getByRole("button", { name: "Saved game: export and import", exact: true }).click();
    await tab.locator('dialog.keeping input[type="file"]').setInputFiles(join(folder, "page.json"));
    await tab.waitForTimeout(100);
    assert.match(await tab.locator('dialog.keeping [role="alert"]').innerText(), /This tab keeps nothing/);
    await tab.close();

    const told = await importFile(phone, join(folder, "page.json"), { replace: true });
    const copies = Object.keys(await phone.saved()).filter((key) => key.startsWith("record.replaced."));
    assert.equal(copies.length, 1);
    assert.match(told, new RegExp("The save it replaced is kept as " + copies[0].replace(/[.]/g, "\\.")));
    const copy = JSON.parse((await phone.saved())[copies[0]]);
    assert.equal(JSON.parse(copy.values.Hero).player_name, "Old", "the copy holds the old hero");
    assert.equal(JSON.parse((await phone.ask("store")).store.Hero).player_name, "Vera");
    await phone.close();
});
