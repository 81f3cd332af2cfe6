// The game's voices on Web Audio. Browsers let a page make sound only after the player
// has touched it, so nothing plays before the first touch or key; clips are fetched by
// their file when first played, and one that is missing or unreadable plays nothing.
import { assetUrl } from "./view.js";

function whenShown() {
    return new Promise((resolve) => {
        const shown = () => {
            if (document.hidden) return;
            document.removeEventListener("visibilitychange", shown);
            resolve();
        };
        document.addEventListener("visibilitychange", shown);
    });
}

export class PageAudio {
    constructor() {
        this.context = null;
        this.listener = null;
        this.listenerVolume = 1;
        this.voices = new Map();
        this.clips = new Map();  // file -> Promise of an AudioBuffer, or of null
        const start = () => this.start();
        for (const type of ["pointerdown", "keydown"]) document.addEventListener(type, start, { once: true, capture: true });
        // A page out of sight is silent: the music stops where it is and goes on when shown.
        document.addEventListener("visibilitychange", () => {
            if (!this.context) return;
            if (document.hidden) this.context.suspend();
            else this.context.resume();
        });
    }

    start() {
        if (this.context) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context();
        this.listener = this.context.createGain();
        this.listener.gain.value = this.listenerVolume;
        this.listener.connect(this.context.destination);
        for (const voice of this.voices.values()) voice.gain = null;
    }

    // The game's calls, as the engine's audio backend makes them.
    call(what, id, text, number) {
        if (what === "open") {
            this.voices.set(id, { file: "", volume: 1, mute: false, loop: false, source: null, gain: null });
            return;
        }
        if (what === "listener") {
            this.listenerVolume = number;
            if (this.listener) this.listener.gain.value = number;
            return;
        }
        const voice = this.voices.get(id);
        if (!voice) return;
        switch (what) {
            case "clip": voice.file = text; break;
            case "volume": voice.volume = number; break;
            case "mute": voice.mute = number !== 0; break;
            case "loop":
                voice.loop = number !== 0;
                if (voice.source) voice.source.loop = voice.loop;
                break;
            case "play": this.play(voice); return;
            case "stop": this.stop(voice); return;
            case "close":
                this.stop(voice);
                this.voices.delete(id);
                return;
        }
        if (voice.gain) voice.gain.gain.value = voice.mute ? 0 : voice.volume;
    }

    clip(file) {
        if (!this.clips.has(file)) {
            const loading = fetch(assetUrl(file))
                .then((response) => (response.ok ? response.arrayBuffer() : null))
                .then((bytes) => (bytes ? this.context.decodeAudioData(bytes) : null))
                .catch(() => null);
            this.clips.set(file, loading);
        }
        return this.clips.get(file);
    }

    play(voice) {
        this.stop(voice);
        if (!this.context || !voice.file) return;
        // Nothing starts out of sight: a sound of a moment is not kept to be heard later, a
        // loop starts once the page is shown (also when the page hides while it is fetched).
        if (document.hidden && !voice.loop) return;
        if (this.context.state === "suspended" && !document.hidden) this.context.resume();
        const started = {};
        voice.source = started;
        const shown = (buffer) => {
            if (!buffer || !document.hidden) return buffer;
            return voice.loop ? whenShown().then(() => buffer) : null;
        };
        this.clip(voice.file).then(shown).then((buffer) => {
            if (!buffer || voice.source !== started) return;
            const source = this.context.createBufferSource();
            source.buffer = buffer;
            source.loop = voice.loop;
            if (!voice.gain) {
                voice.gain = this.context.createGain();
                voice.gain.connect(this.listener);
            }
            voice.gain.gain.value = voice.mute ? 0 : voice.volume;
            source.connect(voice.gain);
            source.start();
            voice.source = source;
        });
    }

    stop(voice) {
        if (voice.source && voice.source.stop) voice.source.stop();
        voice.source = null;
    }
}
