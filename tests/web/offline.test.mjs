// A second visit plays with the network gone: the service worker keeps every file.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, startBrowser } from "./phone.mjs";

let run;
before(async () => (run = await startBrowser()));
after(() => run.close());

test("the page works offline on a second visit", async () => {
    const phone = await openPhone(run);
    await phone.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
    });
    await phone.context.setOffline(true);
    await phone.reload();
    assert.equal(await phone.scene(), "StartScene");
    await phone.tap(phone.page.getByRole("button", { name: "English", exact: true }));
    assert.equal(await phone.scene(), "HeroScene");
    assert.deepEqual(phone.failures, []);
    await phone.close();
});

test("the browser can add the game to the home screen", async () => {
    const phone = await openPhone(run);
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await phone.context.newCDPSession(phone.page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    // A test's browser profile is a private one, which never installs anything.
    const errors = installabilityErrors.map((error) => error.errorId).filter((id) => id !== "in-incognito");
    assert.deepEqual(errors, []);
    const { errors: manifestErrors } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifestErrors, []);
    await phone.close();
});
