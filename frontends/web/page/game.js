// Starts the game's module, runs one engine frame per animation frame, draws what changed,
// stores the game when the page goes out of sight, and offers the automation's commands to
// scripts as window.ashenCommand(line) -> answer line (docs/automation.md).
import { PageAudio } from "./audio.js";
import { bindKeys, releaseAll } from "./input.js";
import { openSave } from "./save.js";
import { Keeping, takeImportNotice } from "./transfer.js";
import { View } from "./view.js";

const kWords = {
    RUS: { hold: "Удерживайте", failed: "Игру не удалось запустить." },
    ENG: { hold: "Hold", failed: "The game could not start." },
};

const status = document.getElementById("status");
const audio = new PageAudio();
let ready;
let failed = false;
window.ashenReady = new Promise((resolve) => (ready = resolve));
window.ashenCommand = () => '{"ok":false,"error":"the game has not started"}';

function fail(text) {
    failed = true;
    status.textContent = `${kWords.RUS.failed} · ${kWords.ENG.failed}\n${text}`;
}

if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(() => {});
}

// One tab at a time keeps the save: the lock is held for as long as the page lives.
function takeSaveLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
        navigator.locks.request("ashen.store", { ifAvailable: true }, (lock) => {
            resolve(lock !== null);
            return lock ? new Promise(() => {}) : undefined;
        });
    });
}

const storeInUse = !(await takeSaveLock());
const save = storeInUse ? null : await openSave();
const importNotice = takeImportNotice();
AshenModule({ audio, storeInUse, save, importNotice, onFailure: fail, onAbort: (why) => fail(String(why)) }).then((module) => {
    const call = (name, ...args) => module.ccall(name, null, args.map(() => "number"), args);
    // Text goes in through the heap: ccall would copy it onto the small stack, where a long
    // line (a pasted text, a bot's mistake) overruns it.
    const withText = (text, use) => {
        const size = module.lengthBytesUTF8(text) + 1;
        const at = module._malloc(size);
        try {
            module.stringToUTF8(text, at, size);
            return use(at);
        } finally {
            module._free(at);
        }
    };
    const keeping = new Keeping(module, withText);
    const game = {
        words: kWords.RUS,
        lastControl: null,
        press: (id) => call("ashen_press", id),
        release: (id) => call("ashen_release", id),
        click: (id) => call("ashen_click", id),
        type: (id, text, done) => withText(text, (at) => module._ashen_type(id, at, done ? 1 : 0)),
        accepted: (id, text) => withText(text, (at) => module.UTF8ToString(module._ashen_accepted(id, at))),
        sceneChanged() {
            const language = module.ccall("ashen_language", "string", [], []);
            this.words = kWords[language] || kWords.RUS;
            document.documentElement.lang = language === "ENG" ? "en" : "ru";
            view.rewordHints();
            keeping.sceneChanged(language, module.ccall("ashen_scene", "string", [], []));
        },
    };
    const view = new View(document.getElementById("screen"), document.getElementById("popups"), game);
    bindKeys(view);
    // The length goes along, so a NUL inside the line is seen and refused, not cut at.
    window.ashenCommand = (line) =>
        withText(String(line), (at) =>
            module.UTF8ToString(module._ashen_command(at, module.lengthBytesUTF8(String(line)))));

    const commit = () => {
        releaseAll();
        module.ccall("ashen_commit", null, [], []);
    };
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") commit();
    });
    window.addEventListener("pagehide", commit);
    window.addEventListener("blur", releaseAll);

    // The next frame is asked for first, so one bad change cannot stop the game.
    const frame = (now) => {
        if (failed) return;  // the game stopped, and the page says why
        requestAnimationFrame(frame);
        const changes = module.ccall("ashen_frame", "string", ["number"], [now]);
        if (changes) view.apply(JSON.parse(changes));
    };
    if (failed) return;
    frame(performance.now());
    status.textContent = "";
    ready();
}, (error) => fail(String(error)));
