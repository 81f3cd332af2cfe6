// Touch first: a finger (or mouse) held on a hold-to-act bar holds it; lifting, sliding
// off, or the browser taking the pointer (pointercancel) lets it go. Keys do the same:
// Space or Enter held on a focused bar, Enter or Space on a button, Escape for Close.
// With "Tap to act" on, one tap or key press sets a bar filling until it acts or is
// tapped again; so does a screen reader's activation, which cannot hold.
import { tapToAct } from "./tap_to_act.js";

const holds = new Set();  // the let-go of every hold in progress
const pointerHolds = new Map();  // pointer id -> the let-go of what it holds

export function releaseAll() {
    for (const letGo of [...holds]) letGo();
}

// A popup can open under a held finger and make the held control inert, and an inert
// element hears nothing more: the finger still comes up, here (after the control's own
// handlers, which have let go already when they heard it).
for (const type of ["pointerup", "pointercancel"]) {
    document.addEventListener(type, (event) => pointerHolds.get(event.pointerId)?.());
}

// The keys down now, each with the element it went down on. A key held on one control acts
// on nothing the focus moves to meanwhile: Space held on Explore as a fight begins,
// repeating and then let go on Attack, which has the focus now, would attack; a popup's
// Close would close it unread. A screen reader falls silent at each key press, so what the
// page says waits until every key is up (`whenKeysUp`).
const keysDown = new Map();
const keysUpListeners = [];

export const keyHeld = () => keysDown.size > 0;

export function whenKeysUp(listener) {
    keysUpListeners.push(listener);
}

function keysUp() {
    for (const listener of keysUpListeners) listener();
}

addEventListener("keydown", (event) => {
    const downOn = keysDown.get(event.code);
    if (!event.repeat || !downOn) keysDown.set(event.code, event.target);
    else if (downOn !== event.target) event.preventDefault();
}, true);
addEventListener("keyup", (event) => {
    const downOn = keysDown.get(event.code);
    if (downOn && downOn !== event.target) event.preventDefault();
    keysDown.delete(event.code);
    if (!keysDown.size) keysUp();
}, true);
addEventListener("blur", () => {
    keysDown.clear();
    keysUp();
});

function holdBy(pointerId, letGo) {
    holds.add(letGo);
    if (pointerId !== null) pointerHolds.set(pointerId, letGo);
}

function letGoOf(letGo) {
    holds.delete(letGo);
    for (const [pointerId, held] of pointerHolds) if (held === letGo) pointerHolds.delete(pointerId);
}

function firstButton(event) {
    return event.isPrimary && event.button <= 0;
}

// A touch keeps its pointer on the element it began on (the control or a part inside it)
// unless let go, and then no pointerleave would come when the finger slides off.
function uncapture(event) {
    const target = event.target;
    if (target.hasPointerCapture?.(event.pointerId)) target.releasePointerCapture(event.pointerId);
}

export function bindButton(el, id, game) {
    let pointer = null;
    const letGo = () => {
        pointer = null;
        letGoOf(letGo);
        el.classList.remove("pressed");
        game.release(id);
    };
    el.addEventListener("pointerdown", (event) => {
        if (!firstButton(event) || el.disabled) return;
        uncapture(event);
        game.lastControl = el;
        pointer = event.pointerId;
        holdBy(event.pointerId, letGo);
        el.classList.add("pressed");
        game.press(id);
    });
    el.addEventListener("pointerup", (event) => {
        if (pointer !== event.pointerId) return;
        letGo();
        game.click(id);
    });
    for (const type of ["pointerleave", "pointercancel"]) {
        el.addEventListener(type, (event) => {
            if (pointer === event.pointerId) letGo();
        });
    }
    // A click from the keyboard or a screen reader (a pointer's was handled above).
    el.addEventListener("click", (event) => {
        if (event.detail !== 0) return;
        game.lastControl = el;
        game.press(id);
        game.release(id);
        game.click(id);
    });
}

export function bindSlider(el, id, game) {
    let holder = null;  // a pointer id, "key", or "tap" (filling by itself)
    let lastValue = 0;
    const letGo = () => {
        holder = null;
        letGoOf(letGo);
        el.classList.remove("held");
        game.release(id);
    };
    const hold = (by) => {
        holder = by;
        holdBy(typeof by === "number" ? by : null, letGo);
        game.lastControl = el;  // what a popup its action opens gives the focus back to
        el.classList.add("held");
        game.press(id);
    };
    const usable = () => el.hasAttribute("data-hold") && el.getAttribute("aria-disabled") !== "true";
    const toggle = () => {
        if (holder === "tap") letGo();
        else if (holder === null && usable()) hold("tap");
    };
    // The action empties the bar: a tap's hold ends with it.
    el.heardValue = (value) => {
        if (holder === "tap" && value < lastValue) letGo();
        lastValue = value;
    };
    el.addEventListener("pointerdown", (event) => {
        if (!firstButton(event) || !usable() && holder !== "tap") return;
        event.preventDefault();
        uncapture(event);
        el.focus({ preventScroll: true });
        if (tapToAct.on) toggle();
        else if (holder === null) hold(event.pointerId);
    });
    el.addEventListener("click", (event) => {
        if (event.detail === 0 && !tapToAct.on) toggle();
    });
    for (const type of ["pointerup", "pointerleave", "pointercancel"]) {
        el.addEventListener(type, (event) => {
            if (holder === event.pointerId) letGo();
        });
    }
    el.addEventListener("contextmenu", (event) => event.preventDefault());
    el.addEventListener("keydown", (event) => {
        if (!el.hasAttribute("data-hold") || (event.key !== " " && event.key !== "Enter")) return;
        event.preventDefault();
        if (event.repeat) return;
        if (tapToAct.on) toggle();
        else if (holder === null && usable()) hold("key");
    });
    el.addEventListener("keyup", (event) => {
        if ((event.key === " " || event.key === "Enter") && holder === "key") letGo();
    });
    el.addEventListener("blur", () => {
        if (holder !== null) letGo();
    });
}

export function bindInput(field, id, game) {
    // The field shows only what the game's field takes (a name's letters, say).
    const typed = (done) => {
        const kept = game.accepted(id, field.value);
        if (kept !== field.value) field.value = kept;
        game.type(id, kept, done);
    };
    field.addEventListener("input", () => typed(false));
    field.addEventListener("change", () => typed(true));
    field.addEventListener("keydown", (event) => {
        if (event.key === "Enter") field.blur();
    });
}

// Escape closes the topmost popup; a button's own keys press it while it can be reached.
export function bindKeys(view) {
    document.addEventListener("keydown", (event) => {
        if (event.key === "Escape") {
            const close = view.topCloseButton();
            if (close) {
                event.preventDefault();
                close.click();
            }
            return;
        }
        if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return;
        if (event.target.closest?.("input, textarea")) return;  // typing is typing
        const button = view.buttonForKey(event.key);
        if (button) {
            event.preventDefault();
            button.click();
        }
    });
}
