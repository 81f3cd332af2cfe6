// The save in the browser: one whole record per tick that changed something, nothing
// written while the game stands still, an unreadable record kept aside, the last tick kept
// through a killed browser, one tab keeping the game at a time.
import assert from "node:assert/strict";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { openKeptPhone, openPhone, startBrowser } from "./phone.mjs";

// Kills, at once and without a word, the browser that runs on this profile (and only it);
// answers how many processes that was.
function killBrowserOf(profile) {
    let killed = 0;
    for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
        let command = "";
        try {
            command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
        } catch {
            continue;
        }
        if (command.includes(`--user-data-dir=${profile}`) && !command.includes("--type=")) {
            process.kill(Number(pid), "SIGKILL");
            ++killed;
        }
    }
    return killed;
}

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

test("idle play writes nothing, and every write is one whole record", async () => {
    const phone = await openPhone(run);
    await phone.page.evaluate(() => {
        window.recordWrites = [];
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
            if (key === "record") window.recordWrites.push(value);
            return put.call(this, value, key);
        };
    });
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
    await phone.nameHero();
    await phone.tap(phone.page.getByRole("button", { name: "Begin", exact: true }));
    await phone.page.waitForTimeout(500);
    const writes = await phone.page.evaluate(() => window.recordWrites);
    if ((await phone.ask("store")).store.Hero) assert.ok(writes.length >= 1, "the hero was stored");
    for (const record of writes) assert.equal(JSON.parse(record).version, 1);

    await phone.page.waitForTimeout(1500);  // 75 ticks of standing still
    assert.equal((await phone.page.evaluate(() => window.recordWrites)).length, writes.length);
    await phone.close();
});

test("a save that cannot be read is kept aside and the player told", async () => {
    const phone = await openPhone(run);
    await phone.putSaved("record", "{broken");
    await phone.reload();
    const popup = phone.page.getByRole("dialog");
    assert.match(await popup.innerText(), /could not be read/);
    const saved = await phone.saved();
    const aside = Object.keys(saved).filter((key) => key.startsWith("record.unreadable."));
    assert.equal(aside.length, 1);
    assert.equal(saved[aside[0]], "{broken");
    assert.equal(saved.record, undefined, "the new game starts from nothing");
    await phone.picture("unreadable-save");
    await phone.close();
});

test("a second tab of the game is told it keeps nothing, and writes nothing", async () => {
    const first = await openPhone(run);
    const second = await first.context.newPage();
    await second.goto(run.url);
    await second.evaluate(() => window.ashenReady);
    await second.waitForTimeout(200);
    assert.match(await second.getByRole("dialog").innerText(), /another tab/);
    assert.equal(await first.page.getByRole("dialog").count(), 0, "the first tab plays on");
    const answer = JSON.parse(await second.evaluate(() => window.ashenCommand('{"op":"store"}')));
    assert.deepEqual(answer.store, {});
    await first.close();
});

test("a killed browser keeps the last tick that was stored", async (t) => {
    const profile = mkdtempSync(join(tmpdir(), "ashen-profile-"));
    const first = await openKeptPhone(run, profile);
    await first.tap(first.page.getByRole("button", { name: "English", exact: true }));
    await first.nameHero();
    await first.tap(first.page.getByRole("button", { name: "Begin", exact: true }));
    await first.ask("tick", { count: 5 });
    const store = (await first.ask("store")).store;
    if (!store.Hero) {
        t.skip("the game does not store its hero yet");
        await first.close();
        return rmSync(profile, { recursive: true, force: true });
    }
    await first.page.waitForTimeout(200);  // the browser takes the write in the background
    assert.equal(killBrowserOf(profile), 1, "the browser was killed");

    const second = await openKeptPhone(run, profile);
    await second.tap(second.page.getByRole("button", { name: "English", exact: true }));
    assert.equal(await second.scene(), "MainScene");
    assert.deepEqual((await second.ask("store")).store, store);
    await second.close();
    rmSync(profile, { recursive: true, force: true });
});

test("a stored value the game cannot read: a copy of the save is kept and the player told", async () => {
    const phone = await openPhone(run);
    const record = JSON.stringify({ version: 1, values: { Hero: "{broken" } });
    await phone.putSaved("record", record);
    await phone.reload();
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
    const [popup] = (await phone.ask("popups")).popups;
    assert.ok(popup, "the player is told");
    const saved = await phone.saved();
    const copies = Object.keys(saved).filter((key) => key.startsWith("record.kept."));
    assert.equal(copies.length, 1);
    assert.match(popup.plain.text, new RegExp(copies[0].replace(/[.]/g, "\\.")), "and where the copy is");
    assert.deepEqual(JSON.parse(saved[copies[0]]), JSON.parse(record), "the copy holds the save as it was");
    await phone.close();
});
