// What every browser test needs: the built page served on 127.0.0.1, Debian's Chromium
// driven by Playwright as a phone (390×844, touch), a finger, the automation's commands and
// pictures of the screens kept with the test output.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { chromium, devices } from "playwright-core";
import { serve } from "../../frontends/web/tools/serve.mjs";

const site = process.env.ASHEN_SITE;
if (!site) throw new Error("ASHEN_SITE must name the built site folder (make web-test sets it)");
export const pictures = join(dirname(site), "test-pictures");
mkdirSync(pictures, { recursive: true });

const kPhone = devices["iPhone 13"];  // 390×844, touch, a mobile viewport

function launchOptions() {
    const executablePath = process.env.CHROMIUM || "/usr/bin/chromium";
    const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--no-first-run"];
    // Chromium will not start as root without it; Playwright passes it itself anyway.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    return { executablePath, args };
}

// One browser and one server for a test file; each test opens its own profile.
export async function startBrowser() {
    const server = await serve(site, 0);
    const browser = await chromium.launch(launchOptions());
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        browser,
        async close() {
            await browser.close();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

// `viewport` makes it another phone's screen, such as { width: 360, height: 640 }. The
// phone's browser keeps the page's storage for sure unless `keeps` is false, as a browser
// does for a page on the home screen; a test browser otherwise refuses, and the page says so.
// `seed` makes the game repeatable (the page's ?seed=N).
export async function openPhone(run, viewport = kPhone.viewport, { keeps = true, seed } = {}) {
    const context = await run.browser.newContext({ ...kPhone, viewport, serviceWorkers: "allow" });
    if (keeps) await context.addInitScript(keepsStorage);
    return phoneIn(seed === undefined ? run : { ...run, url: `${run.url}?seed=${seed}` }, context);
}

function keepsStorage() {
    if (!navigator.storage) return;
    navigator.storage.persist = navigator.storage.persisted = () => Promise.resolve(true);
}

// A browser of its own on a profile kept in a folder, as a player's browser keeps it.
export async function openKeptPhone(run, profile) {
    const context = await chromium.launchPersistentContext(profile, { ...launchOptions(), ...kPhone });
    await context.addInitScript(keepsStorage);
    return phoneIn(run, context);
}

async function phoneIn(run, context) {
    const page = context.pages()[0] || (await context.newPage());
    const failures = [];
    page.on("pageerror", (error) => failures.push(error.message));
    const phone = new Phone(run, context, page, failures);
    await phone.load();
    return phone;
}

export class Phone {
    constructor(run, context, page, failures) {
        Object.assign(this, { run, context, page, failures });
    }

    async load() {
        await this.page.goto(this.run.url);
        await this.page.evaluate(() => window.ashenReady);
        await this.settle();
    }

    async reload() {
        await this.page.reload();
        await this.page.evaluate(() => window.ashenReady);
        await this.settle();
    }

    // A few animation frames, so what the game did shows.
    async settle() {
        await this.page.evaluate(() => new Promise((resolve) => {
            let frames = 4;
            const next = () => (--frames ? requestAnimationFrame(next) : resolve());
            requestAnimationFrame(next);
        }));
    }

    // One automation command; the answer, parsed.
    async ask(op, members = {}) {
        const line = JSON.stringify({ op, ...members });
        return JSON.parse(await this.page.evaluate((text) => window.ashenCommand(text), line));
    }

    async scene() {
        return (await this.ask("screen")).scene;
    }

    // The new hero's name, typed by finger and keyboard: Begin needs one.
    async nameHero(name = "Vera") {
        await this.tap(this.page.getByRole("textbox").first());
        await this.page.keyboard.type(name);
    }

    // The finger: touches through Chromium's own input, so the page sees real touch pointers.
    async finger() {
        if (!this.cdp) this.cdp = await this.context.newCDPSession(this.page);
        return this.cdp;
    }

    async centre(locator) {
        const box = await locator.boundingBox();
        if (!box) throw new Error("not on screen: " + locator);
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }

    async touch(type, point) {
        const cdp = await this.finger();
        await cdp.send("Input.dispatchTouchEvent",
                       { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
    }

    async tap(locator) {
        await locator.scrollIntoViewIfNeeded();
        const point = await this.centre(locator);
        await this.touch("touchStart", point);
        await this.touch("touchEnd");
        await this.settle();
    }

    // Puts a finger down on the control and leaves it there; answers the point.
    async press(locator) {
        await locator.scrollIntoViewIfNeeded();
        const point = await this.centre(locator);
        await this.touch("touchStart", point);
        await this.settle();
        return point;
    }

    async lift() {
        await this.touch("touchEnd");
        await this.settle();
    }

    async cancel() {
        await this.touch("touchCancel");
        await this.settle();
    }

    // The element of the node at an automation path ("MainScene/Inventory/Worn/Weapon");
    // shown popups sit in their own layer above the screen.
    node(path) {
        const names = path.split("/").slice(1);
        return this.page.locator(names.map((name) => `[data-name="${name}"]`).join(" ")).first();
    }

    // Everything the page's save holds (IndexedDB "ashen", table "save"), by key.
    async saved() {
        return this.page.evaluate(() => new Promise((resolve, reject) => {
            const opening = indexedDB.open("ashen", 1);
            opening.onupgradeneeded = () => opening.result.createObjectStore("save");
            opening.onerror = () => reject(opening.error);
            opening.onsuccess = () => {
                const table = opening.result.transaction("save").objectStore("save");
                const keys = table.getAllKeys();
                const values = table.getAll();
                values.onsuccess = () => {
                    opening.result.close();
                    resolve(Object.fromEntries(keys.result.map((key, i) => [key, values.result[i]])));
                };
            };
        }));
    }

    async putSaved(key, value) {
        await this.page.evaluate(([key, value]) => new Promise((resolve, reject) => {
            const opening = indexedDB.open("ashen", 1);
            opening.onupgradeneeded = () => opening.result.createObjectStore("save");
            opening.onsuccess = () => {
                const transaction = opening.result.transaction("save", "readwrite");
                transaction.objectStore("save").put(value, key);
                transaction.oncomplete = () => resolve(opening.result.close());
                transaction.onerror = () => reject(transaction.error);
            };
        }), [key, value]);
    }

    // The save's hero has heard of every place, as after a long life: the stored hero is
    // changed and the page opened again, on its start screen.
    // The stored values (by store key) changed by `change`, and the page opened on them again.
    async changeSaved(change) {
        await this.ask("tick", { count: 2 });  // what changed is stored by the ticks
        await this.settle();
        const saved = JSON.parse((await this.saved()).record);
        change(saved.values);
        await this.putSaved("record", JSON.stringify(saved));
        await this.reload();
    }

    async changeSavedHero(change) {
        await this.changeSaved((values) => {
            const hero = JSON.parse(values.Hero);
            change(hero);
            values.Hero = JSON.stringify(hero);
        });
    }

    async learnEveryPlace() {
        await this.changeSavedHero((hero) => (hero.locationList = hero.locationList.map(() => true)));
    }

    async focusedName() {
        return this.page.evaluate(() => document.activeElement?.dataset?.name ?? null);
    }

    async picture(name) {
        await this.page.screenshot({ path: join(pictures, name + ".png"), fullPage: true });
    }

    async close() {
        await this.context.close();
    }
}

// The inventory, behind its tab where the main screen has tabs.
export async function showInventory(phone) {
    const shown = (await phone.ask("screen")).nodes.some((node) => node.path === "MainScene/Inventory/Worn");
    if (!shown) await phone.tap(phone.node("MainScene/Tabs/InventoryTab"));
}

// Plays turns of exploration through the automation, as a patient player would: closes what
// pops up, fights a fight to its end, tries a lock until it is done, takes an event's last
// choice, and goes on after a defeat; it ends where the journal can explore again. Answers
// how many turns it took.
export async function exploreTurns(phone, turns) {
    const explore = "MainScene/Journal/Explore/ExploreSlider";
    let taken = 0;
    // The last turn's fight or lock is seen to its end, so the journal can explore again.
    for (let step = 0, ready = false; step < turns * 20; ++step) {
        await phone.ask("tick", { count: 2 });  // what a turn brings shows on the next ticks
        const screen = await phone.ask("screen");
        const shown = new Map(screen.nodes.map((node) => [node.path, node]));
        const press = (path) => phone.ask("click", { path });
        // Ready twice, half a second of the game apart: some outcomes open a moment later.
        const readyNow = !screen.modal && Boolean(shown.get(explore)?.interactable);
        if (taken >= turns && readyNow && ready) break;
        ready = readyNow;
        if (taken >= turns && ready) {
            await phone.ask("tick", { count: 25 });
            continue;
        }
        if (screen.modal) {
            const closed = await phone.ask("close");
            if (!closed.ok) await press(screen.nodes.find((node) => node.kind === "button" && node.path.startsWith(screen.modal + "/")).path);
        } else if (shown.has("MainScene/LoseTab/Choices/Continue")) {
            await press("MainScene/LoseTab/Choices/Continue");
        } else if (shown.get(explore)?.interactable) {
            await phone.ask("hold", { path: explore, ticks: 50 });
            ++taken;
        } else if (shown.has("MainScene/Journal/Battle/Actions/Attack")) {
            await press("MainScene/Journal/Battle/Actions/Attack");
        } else if (shown.has("MainScene/Journal/Lockbreak/Box/Break")) {
            await press("MainScene/Journal/Lockbreak/Box/Break");
        } else {
            // The last choice, which never asks for an item.
            const choice = screen.nodes.findLast((node) => /^MainScene\/Journal\/SpecialEvents\/[^/]+\/Choice\d$/.test(node.path));
            if (choice) await press(choice.path);
        }
    }
    await phone.settle();
    return taken;
}

// Every tab and sub-tab of the main screen, each with the control that opens it from the one
// before it in the list.
export const kMainScreens = [
    ["journal", "MainScene/Tabs/JournalTab"],
    ["radio", "MainScene/Journal/Explore/RadioButton"],
    ["inventory", "MainScene/Tabs/InventoryTab"],
    ["map", "MainScene/Tabs/MapTab"],
    ["skills", "MainScene/Tabs/SkillsTab"],
    ["hero-panel", "MainScene/Tabs/HeroTab"],
    ["trader", "MainScene/Tabs/TownTab"],
    ["workbench", "MainScene/Town/TownTabs/WorkbenchTab"],
    ["services", "MainScene/Town/TownTabs/ServicesTab"],
    ["message-log", "MainScene/Periphery/Strip/OpenLog"],
];
