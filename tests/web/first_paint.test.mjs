// No scene is painted before its start steps have run: an English player never sees a
// Russian word, not even for one frame of a new screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, startBrowser } from "./phone.mjs";

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

test("an English player's new screens are never painted in Russian first", async () => {
    const phone = await openPhone(run);
    // Every text the page ever puts on screen from here on, frame by frame.
    await phone.page.evaluate(() => {
        window.paintedRussian = [];
        const cyrillic = /[\u0400-\u04ff]/;
        const note = (text) => {
            if (text && cyrillic.test(text)) window.paintedRussian.push(text.slice(0, 80));
        };
        new MutationObserver((changes) => {
            for (const change of changes) {
                if (change.type === "characterData") note(change.target.data);
                for (const added of change.addedNodes) note(added.textContent);
            }
        }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
    assert.equal(await phone.scene(), "HeroScene");
    await phone.nameHero();
    await phone.tap(phone.page.getByRole("button", { name: "Begin", exact: true }));
    assert.equal(await phone.scene(), "MainScene");
    assert.deepEqual(await phone.page.evaluate(() => window.paintedRussian), []);
    assert.deepEqual(phone.failures, []);
    await phone.close();
});
