// The save in the browser: one whole record per tick that changed something, nothing
// written while the game stands still, an unreadable record kept aside.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, startBrowser } from "./phone.mjs";

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

test("idle play writes nothing, and every write is one whole record", async () => {
    const phone = await openPhone(run);
    await phone.page.evaluate(() => {
        window.recordWrites = [];
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
            if (key === "ashen.store") window.recordWrites.push(value);
            return setItem.call(this, key, value);
        };
    });
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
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
    await phone.page.evaluate(() => localStorage.setItem("ashen.store", "{broken"));
    await phone.reload();
    const popup = phone.page.getByRole("dialog");
    assert.match(await popup.innerText(), /could not be read/);
    const aside = await phone.page.evaluate(() =>
        Object.keys(localStorage).filter((key) => key.startsWith("ashen.store.unreadable.")));
    assert.equal(aside.length, 1);
    assert.equal(await phone.page.evaluate((key) => localStorage.getItem(key), aside[0]), "{broken");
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
