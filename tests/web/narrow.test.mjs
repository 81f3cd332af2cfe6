// The smallest phone the page is made for, 360×640, in Russian (the longer words): every
// screen fits its width, and every control is a thumb's size.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { kMainScreens, openPhone, startBrowser } from "./phone.mjs";

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

// What does not fit: the page wider than the screen, a control smaller than a thumb, a
// grid's cell narrower than its names need.
function misfits() {
    const found = [];
    const name = (el) => `${el.dataset.name || el.className} "${el.textContent.trim().slice(0, 30)}"`;
    if (document.documentElement.scrollWidth > innerWidth) found.push("the page is wider than the screen");
    const shown = (el) => !el.closest("[hidden]") && el.getClientRects().length > 0;
    for (const el of document.querySelectorAll("button, [role=slider]")) {
        const box = el.getBoundingClientRect();
        if (shown(el) && (box.width < 40 || box.height < 40)) found.push(`${name(el)} is ${box.width}×${box.height}`);
    }
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
    for (const cell of document.querySelectorAll(".k-grid > *")) {
        const box = cell.getBoundingClientRect();
        if (shown(cell) && box.width < 6.5 * rem - 1) found.push(`${name(cell)} is ${box.width} wide`);
    }
    return found;
}

test("at 360×640 every screen fits the width and every control a thumb", async () => {
    const phone = await openPhone(run, { width: 360, height: 640 });
    const screens = [
        ["start", null],
        ["hero", "StartScene/Languages/Russian"],
        ["journal", "HeroScene/Choices/Begin"],
        ...kMainScreens.slice(1),
    ];
    for (const [screen, opener] of screens) {
        if (screen === "journal") await phone.nameHero();
        if (opener) await phone.tap(phone.node(opener));
        assert.deepEqual(await phone.page.evaluate(misfits), [], screen);
        await phone.picture(`narrow-${screen}`);
    }
    assert.deepEqual(phone.failures, []);
    await phone.close();
});
