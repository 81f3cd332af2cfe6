// "Tap to act": a hold-to-act bar fills by itself after one tap, click or key press, and a
// second one stops it, for a player who cannot hold. Kept by the page's browser.
const kKey = "ashen.tapToAct";

function stored() {
    try {
        return localStorage.getItem(kKey) === "on";
    } catch {
        return false;  // a browser that keeps nothing: the design's hold
    }
}

export const tapToAct = { on: stored() };

export function setTapToAct(on) {
    tapToAct.on = on;
    try {
        localStorage.setItem(kKey, on ? "on" : "off");
    } catch {
        // kept for this visit only
    }
}
