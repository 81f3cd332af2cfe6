// "Tap to act" is the game's own setting, kept in the save (its switch "TapToAct" is on the
// start screen and the hero's panel): with it on, a hold-to-act bar fills by itself after
// one tap, click or key press, and a second one stops it. The page once kept the setting in
// the browser: a value kept so is handed to the game once, by its switch, then forgotten.
const kPageKey = "ashen.tapToAct";

export const tapToAct = {
    game: null,
    get on() {
        return this.game?.tapToAct() ?? false;
    },
};

function keptByPage() {
    try {
        return localStorage.getItem(kPageKey);
    } catch {
        return null;  // a browser that keeps nothing
    }
}

function forgetKeptByPage() {
    try {
        localStorage.removeItem(kPageKey);
    } catch {
        // nothing was kept
    }
}

let carried = keptByPage() === null;
let pressedTo = null;  // the switch pressed for the page's old value, once

// After each batch the page draws: the switch says whether it is on, and the page's old
// value, if any, goes to the game.
export function followTapToAct(view, button) {
    tapToAct.game = view.game;
    if (!button?.el.isConnected) return;
    const on = tapToAct.on;
    if (button.el.getAttribute("aria-pressed") !== String(on)) button.el.setAttribute("aria-pressed", String(on));
    if (carried) return;
    // Forgotten only once the game holds it.
    if (keptByPage() !== "on" || on) {
        forgetKeptByPage();
        carried = true;
    } else if (pressedTo !== button.id) {
        pressedTo = button.id;
        view.game.press(button.id);
        view.game.release(button.id);
        view.game.click(button.id);
    }
}
