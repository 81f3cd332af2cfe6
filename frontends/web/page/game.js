// Starts the game's module, runs one engine frame per animation frame, draws what changed,
// stores the game when the page goes out of sight, and offers the automation's commands to
// scripts as window.ashenCommand(line) -> answer line (docs/automation.md).
//
// Loading, in order: the page's shell (index.html) draws the start screen at once, then asks
// for this script; the module compiles while it downloads, and the content and the runtime
// (ashen.js) download beside it; the module starts, is told which assets exist and builds its
// start screen, which it draws in place of the shell; only then is the content handed over
// and loaded. Each step is a task of its own, so the page answers a tap between any two.
import { PageAudio } from "./audio.js";
import { bindKeys, releaseAll } from "./input.js";
import { openSave } from "./save.js";
import { Keeping, takeImportNotice } from "./transfer.js";
import { View } from "./view.js";

const kWords = {
    RUS: { hold: "Удерживайте", failed: "Игру не удалось запустить." },
    ENG: { hold: "Hold", failed: "The game could not start." },
};

// Both downloads start before anything waits on the save.
const compiling = WebAssembly.compileStreaming(fetch("ashen.wasm")).catch(
    // A server that does not send the type application/wasm: compiled once it has come.
    () => fetch("ashen.wasm").then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
const content = fetch("content.json").then((response) => {
    if (!response.ok) throw new Error(`content.json: ${response.status} ${response.statusText}`);
    return response.json();
});
const runtime = new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = "ashen.js";
    script.onload = resolve;
    script.onerror = () => reject(new Error("ashen.js could not be loaded"));
    document.head.append(script);
});
for (const loading of [compiling, content, runtime]) loading.catch(() => {});  // awaited below

const status = document.getElementById("status");
const audio = new PageAudio();
let failed = false;
// index.html offers window.ashenReady from the start, and this resolves it.
const ready = window.ashenStarted;
delete window.ashenStarted;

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
try {
    await runtime;
} catch (error) {
    fail(String(error));
    throw error;
}
// A turn for the browser between two steps of the start: a message, as a timer set from a
// timer waits 4 ms once a few are nested.
const turns = new MessageChannel();
const waitingForTurn = [];
turns.port1.onmessage = () => waitingForTurn.shift()();
const nextTask = () => new Promise((resolve) => {
    waitingForTurn.push(resolve);
    turns.port2.postMessage(null);
});
const afterPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
// The module starts (its runtime, then main) in a task after the one that made it.
const instantiateWasm = (imports, done) => {
    compiling.then((compiled) => WebAssembly.instantiate(compiled, imports)
        .then((instance) => nextTask().then(() => done(instance, compiled))))
        .catch((error) => fail(String(error)));
    return {};
};
// A screen where nothing has changed for a second and nobody touches it is run five times a
// second instead of at the display's rate; a touch, a key or a change brings the full rate
// back at once. A hidden page gets no animation frames, so it does nothing at all.
const kCalmAfterMs = 1000;
const kCalmFrameMs = 200;
let lastBusyMs = 0;
let calmWait = null;
let frame = null;
function wake() {
    lastBusyMs = performance.now();
    if (calmWait === null) return;
    clearTimeout(calmWait);
    calmWait = null;
    if (frame) requestAnimationFrame(frame);
}
for (const type of ["pointerdown", "keydown", "wheel"]) {
    document.addEventListener(type, wake, { capture: true, passive: true });
}

const importNotice = takeImportNotice();
// Lines of the asset index handed to the game in one task.
const kAssetLinesPerTask = 40;
// The game is told of the assets before it builds its first screen; the content is handed over
// after that screen's first frame.
let bundle;
try {
    bundle = await content;
} catch (error) {
    fail(String(error));
    throw error;
}
await nextTask();  // every download may have come in this task
AshenModule({ audio, storeInUse, save, importNotice, instantiateWasm, onFailure: fail, onAbort: (why) => fail(String(why)) }).then(async (module) => {
    await nextTask();  // after the task that ran main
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
    window.ashenCommand = (line) => {
        wake();
        return withText(String(line), (at) =>
            module.UTF8ToString(module._ashen_command(at, module.lengthBytesUTF8(String(line)))));
    };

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
    frame = (now) => {
        if (failed) return;  // the game stopped, and the page says why
        if (now - lastBusyMs < kCalmAfterMs) requestAnimationFrame(frame);
        else calmWait = setTimeout(() => {
            calmWait = null;
            requestAnimationFrame(frame);
        }, kCalmFrameMs);
        const changes = module.ccall("ashen_frame", "string", ["number"], [now]);
        if (!changes) return;
        lastBusyMs = now;
        view.apply(JSON.parse(changes));
    };
    if (failed) return;
    const assetLines = (bundle.assetIndex ?? "").split("\n");
    for (let at = 0; at < assetLines.length; at += kAssetLinesPerTask) {
        await nextTask();
        withText(assetLines.slice(at, at + kAssetLinesPerTask).join("\n"), (text) => module._ashen_list_assets(text));
    }
    await nextTask();
    call("ashen_start");
    await nextTask();
    const drawn = module.ccall("ashen_frame", "string", ["number"], [performance.now()]);
    await nextTask();
    // The game's start screen takes the shell's place in one go.
    const shell = document.getElementById("shell");
    shell?.remove();
    status.textContent = "";
    if (drawn) view.apply(JSON.parse(drawn));
    await afterPaint();
    for (const [path, text] of Object.entries(bundle.content ?? {})) {
        await nextTask();
        withText(path, (at) => withText(text, (textAt) => module._ashen_content_file(at, textAt)));
    }
    let loading = 2;
    while (loading === 2 && !failed) {
        await nextTask();
        loading = module._ashen_load_content();
    }
    if (failed || loading !== 1) return;
    requestAnimationFrame(frame);
    ready();
    // A language tapped on the shell is chosen now.
    if (shell?.dataset.chosen) {
        window.ashenCommand(JSON.stringify({ op: "click", path: `StartScene/Languages/${shell.dataset.chosen}` }));
    }
}, (error) => fail(String(error)));
