// Browsers let a page make sound only after a touch: the page waits for the first one, and
// then plays what the game plays, fetching each clip's file when first played.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { openPhone, showInventory, startBrowser } from "./phone.mjs";

// The lengths the build measured, in seconds by asset file, from the index it gave the game.
function clipLengths() {
    const index = readFileSync(join(dirname(process.env.ASHEN_SITE), "asset-index.txt"), "utf8");
    return new Map(index.split("\n").filter(Boolean).map((line) => {
        const [file, milliseconds] = line.split("\t");
        return [file, Number(milliseconds) / 1000];
    }));
}

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

test("sound starts with the first touch and clips are fetched as they play", async () => {
    const phone = await openPhone(run);
    const page = phone.page;
    const fetched = [];
    page.on("request", (request) => {
        const path = decodeURIComponent(new URL(request.url()).pathname);
        if (path.includes("/assets/GameSounds/")) fetched.push(path);
    });
    await page.evaluate(() => {
        window.audioContexts = 0;
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
            constructor(...args) {
                super(...args);
                ++window.audioContexts;
            }
        };
    });
    await phone.ask("sounds");  // what played before the test looked
    assert.equal(await page.evaluate(() => window.audioContexts), 0, "no sound before a touch");

    await phone.tap(page.getByRole("button", { name: "English", exact: true }));
    assert.equal(await page.evaluate(() => window.audioContexts), 1, "the first touch starts it");
    await page.waitForTimeout(300);
    await phone.ask("sounds");  // some of these began before the touch, and stay silent
    // A refusal, with the popup's sound.
    await phone.nameHero();
    await phone.tap(page.getByRole("button", { name: "Begin", exact: true }));
    await showInventory(phone);
    await phone.tap(phone.node("MainScene/Inventory/Worn/Weapon"));
    await phone.tap(page.getByRole("dialog").locator('[data-name="Demount"]'));
    await page.waitForTimeout(500);
    const played = (await phone.ask("sounds")).sounds.map((sound) => sound.clip);
    for (const clip of played) {
        assert.ok(fetched.some((path) => path.includes(clip)), `${clip} was fetched to play`);
    }
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("a sound's voice ends when its clip has played, as on a desktop", async () => {
    const phone = await openPhone(run);
    const seconds = clipLengths().get("GameSounds/Sounds/Загрузка.ogg");
    assert.ok(seconds > 1, "the start screen's sound has its length in the index");
    const voice = "StartScene/SoundManager/Sound: Загрузка";
    const playing = async () => (await phone.ask("screen")).nodes.some((node) => node.path === voice);
    // The game's clock steps at once; the page's real time adds a little to it.
    assert.ok(await playing(), "the start screen plays its sound");
    await phone.ask("seconds", { seconds: seconds - 0.8 });
    assert.ok(await playing(), "still playing before its end");
    await phone.ask("seconds", { seconds: 1.3 });
    assert.ok(!(await playing()), "gone once its length has passed");
    await phone.close();
});
