// A new player on a phone: every gesture is a finger on the page, every check reads the
// game through the automation's commands or the page as a screen reader sees it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, showInventory, startBrowser } from "./phone.mjs";

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

// A phone on the main screen and the first hold-to-act bar the player can reach there
// (other sliders, such as the map's zoom, are set by dragging).
async function phoneOnHoldBar() {
    const phone = await openPhone(run);
    await reachMainScreen(phone);
    for (const node of (await phone.ask("screen")).nodes) {
        if (node.kind !== "slider" || !node.interactable || node.blocked) continue;
        const slider = phone.node(node.path);
        if (await slider.evaluate((el) => el.hasAttribute("data-hold"))) return { phone, slider, bar: node };
    }
    assert.fail("the main screen has no hold-to-act bar");
}

async function waitFor(phone, check, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
        if (await check()) return true;
        await phone.page.waitForTimeout(50);
    }
    return false;
}

async function reachMainScreen(phone) {
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
    if ((await phone.scene()) === "HeroScene") {
        await phone.nameHero();
        await phone.tap(phone.page.getByRole("button", { name: "Begin", exact: true }));
    }
    assert.equal(await phone.scene(), "MainScene");
}

test("choosing a language, making a hero and using an item popup by finger", async () => {
    const phone = await openPhone(run);
    const page = phone.page;
    await phone.picture("start-screen");
    assert.equal(await phone.scene(), "StartScene");

    await phone.tap(page.getByRole("button", { name: "English", exact: true }));
    assert.equal(await phone.scene(), "HeroScene");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    // The new hero's name, where the screen asks for one.
    const nameField = page.getByRole("textbox");
    const named = (await nameField.count()) > 0;
    if (named) {
        await phone.tap(nameField.first());
        await page.keyboard.type("Mira!@#");
        assert.equal(await nameField.first().inputValue(), "Mira", "only a name's characters");
    }
    await phone.picture("hero-screen");

    await phone.tap(page.getByRole("button", { name: "Begin", exact: true }));
    assert.equal(await phone.scene(), "MainScene");
    if (named) assert.equal((await phone.ask("hero")).hero.player_name, "Mira");
    await phone.picture("main-screen");

    await showInventory(phone);
    const worn = phone.node("MainScene/Inventory/Worn/Weapon");
    // Not by colour alone: the quality is written on the control and is part of its name.
    const label = (await phone.ask("screen")).nodes.find((node) => node.path === "MainScene/Inventory/Worn/Weapon/Name");
    assert.equal(label.description, "Common item", "the automation reports the sign");
    const sign = worn.locator(".k-sign");
    assert.equal(await sign.textContent(), "Common item");
    assert.ok(await sign.isVisible(), "the quality is written beside the coloured name");
    assert.equal(await page.getByRole("button", { name: `${label.plain} Common item`, exact: true }).count(), 1,
                 "the written quality is part of the control's accessible name");
    await phone.tap(worn);
    const popup = page.getByRole("dialog");
    assert.equal(await popup.count(), 1, "the item's popup is a dialog");
    const weapon = (await phone.ask("hero")).hero;
    assert.ok(await popup.getByText("Common item").isVisible(), "the quality is written");
    assert.equal(await page.locator("#screen").getAttribute("inert"), "", "the screen under it is inert");
    assert.equal(await phone.focusedName(), "Close", "the popup took the focus");
    await phone.picture("item-popup");

    // The held weapon's Demount refuses with a popup of its own, above the item's.
    await phone.tap(popup.locator('[data-name="Demount"]'));
    const popups = (await phone.ask("popups")).popups;
    assert.equal(popups.length, 2);
    assert.equal(popups[0].plain.title, "Error");
    const top = page.getByRole("dialog", { name: "Error" });
    assert.ok(await top.isVisible());
    assert.ok(await top.evaluate((el) => el.contains(document.activeElement)), "the refusal has the focus");
    await phone.picture("refusal-over-item-popup");

    await phone.tap(top.locator('[data-name="Close"]'));
    assert.equal((await phone.ask("popups")).popups.length, 1);
    await phone.tap(page.getByRole("dialog").locator('[data-name="Close"]'));
    assert.equal((await phone.ask("popups")).popups.length, 0);
    assert.equal(await phone.focusedName(), "Weapon", "the focus went back to the worn weapon");
    assert.deepEqual((await phone.ask("hero")).hero, weapon, "the refusal changed nothing");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("a reload finds the same hero and the same items", async (t) => {
    const phone = await openPhone(run);
    await reachMainScreen(phone);
    await phone.ask("tick", { count: 5 });
    const hero = (await phone.ask("hero")).hero;
    const store = (await phone.ask("store")).store;
    if (!store.Hero) {
        t.skip("the game does not store its hero yet");
        return phone.close();
    }
    const items = await phone.page.locator("#screen button").allInnerTexts();

    await phone.reload();
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
    assert.equal(await phone.scene(), "MainScene", "a stored hero goes straight to the main screen");
    assert.deepEqual((await phone.ask("hero")).hero, hero);
    assert.deepEqual((await phone.ask("store")).store, store);
    assert.deepEqual(await phone.page.locator("#screen button").allInnerTexts(), items);
    await phone.close();
});

test("a finger that is taken away or slides off does not press", async () => {
    const phone = await openPhone(run);
    const english = phone.node("StartScene/Languages/English");
    const scale = () => english.evaluate((el) => el.style.transform);

    await phone.press(english);
    assert.match(await scale(), /scale\(0\.9/, "a held button shrinks");
    await phone.cancel();
    assert.equal(await scale(), "", "pointercancel lets it go");
    assert.equal(await phone.scene(), "StartScene", "and nothing was pressed");

    const point = await phone.press(english);
    await phone.touch("touchMove", { x: point.x, y: point.y + 300 });
    await phone.settle();
    assert.equal(await scale(), "", "sliding off lets it go");
    await phone.lift();
    assert.equal(await phone.scene(), "StartScene");

    // A popup opening under the finger covers the screen and makes it inert, as here:
    // lifting still lets go.
    await phone.press(english);
    await phone.page.evaluate(() => {
        document.getElementById("screen").inert = true;
        const cover = document.body.appendChild(document.createElement("div"));
        cover.style.cssText = "position: fixed; inset: 0; z-index: 10";
    });
    await phone.lift();
    assert.equal(await scale(), "", "the finger came up under a popup");
    assert.equal(await phone.scene(), "StartScene");
    await phone.close();
});

// How full a bar is drawn. A held bar tells a screen reader its value only once it rests.
const drawnFill = (slider) => slider.evaluate((el) => Number(/scaleX\(([\d.]+)\)/.exec(el.querySelector(".fill").style.transform)?.[1] ?? 0));

test("a finger held on a hold-to-act bar acts once per hold, turn after turn", async () => {
    const { phone, slider } = await phoneOnHoldBar();
    assert.equal(await slider.getAttribute("role"), "slider");
    assert.ok(await slider.getAttribute("aria-labelledby") || await slider.getAttribute("aria-label"),
              "the bar has a name");
    const hero = async () => JSON.stringify((await phone.ask("hero")).hero);
    const value = () => drawnFill(slider);
    for (let turn = 1; turn <= 3; ++turn) {
        // A turn may end in a popup in front of the bar (a find, a level): read, it goes.
        while ((await phone.ask("close")).ok) {}
        if (!(await slider.isVisible())) break;
        const before = await hero();
        await phone.press(slider);
        assert.ok(await waitFor(phone, async () => (await value()) > 0, 2), `turn ${turn}: the bar fills`);
        assert.equal(await slider.getAttribute("aria-valuetext"), "0 %", "a reader is not told each step of the fill");
        if (turn === 1) await phone.picture("hold-to-act");
        assert.ok(await waitFor(phone, async () => (await hero()) !== before, 10), `turn ${turn}: it acted`);
        await phone.lift();
        // A turn may open a fight, a lock or an event in place of the bar's panel.
        if (!(await slider.isVisible())) break;
        assert.ok(await waitFor(phone, async () => (await value()) === 0, 1), `turn ${turn}: lifting empties it`);
    }
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("a hold that the browser takes away (pointercancel) does not act", async () => {
    const { phone, slider, bar } = await phoneOnHoldBar();
    const before = JSON.stringify((await phone.ask("hero")).hero);
    await phone.press(slider);
    assert.ok(await waitFor(phone, async () => (await drawnFill(slider)) > 0, 2));
    await phone.cancel();
    await phone.page.waitForTimeout(200);
    assert.equal(await drawnFill(slider), 0);
    await phone.page.waitForTimeout(bar.max * 20 + 500);  // longer than a whole fill would take
    assert.equal(JSON.stringify((await phone.ask("hero")).hero), before, "nothing happened");
    await phone.close();
});

test("the map's pins sit inside the board without covering each other; a typed key opens it", async () => {
    const phone = await openPhone(run);
    await reachMainScreen(phone);
    const page = phone.page;
    const shown = async (path) =>
        (await phone.ask("screen")).nodes.some((node) => node.path === path);
    await page.keyboard.press("m");  // the Map tab's key, as a desktop player types it
    await phone.settle();
    assert.ok(await shown("MainScene/Map/Board"), "a typed key pressed its tab");
    await phone.picture("map");

    const board = await phone.node("MainScene/Map/Board").boundingBox();
    const pins = await page.locator(".k-pin:not([hidden])").evaluateAll((els) =>
        els.map((el) => el.getBoundingClientRect().toJSON()));
    assert.ok(pins.length >= 1);
    for (const [i, pin] of pins.entries()) {
        assert.ok(pin.left >= board.x - 1 && pin.right <= board.x + board.width + 1, `pin ${i} across`);
        assert.ok(pin.top >= board.y - 1 && pin.bottom <= board.y + board.height + 1, `pin ${i} down`);
        for (const other of pins.slice(0, i)) {
            const overlap = pin.left < other.right && other.left < pin.right &&
                            pin.top < other.bottom && other.top < pin.bottom;
            assert.ok(!overlap, `pin ${i} covers another`);
        }
    }

    // The zoom bar only shows the zoom; + raises it.
    const zoom = phone.node("MainScene/Map/Zoom/ScaleSlider");
    assert.equal(await zoom.evaluate((el) => el.hasAttribute("data-hold")), false);
    const before = Number(await zoom.getAttribute("aria-valuenow"));
    await phone.tap(phone.node("MainScene/Map/Zoom/ZoomIn"));
    assert.ok(Number(await zoom.getAttribute("aria-valuenow")) > before);
    assert.deepEqual(phone.failures, []);
    await phone.close();
});
