// The page's parts as a screen reader tells them apart: the top strip is the banner, the
// tab bar a list of tabs (the open one selected, arrow keys move between them), and the
// "Tap to act" setting the page keeps beside the game's own controls.
import { setTapToAct, tapToAct } from "./tap_to_act.js";

const kTabsLabel = { RUS: "Вкладки", ENG: "Tabs" };
const kTapToAct = { RUS: "Касание вместо удержания", ENG: "Tap to act" };

function language() {
    return document.documentElement.lang === "en" ? "ENG" : "RUS";
}

// Called as each node's element is made, with its parent node.
export function markLandmark(node, parent) {
    if (parent?.kind === "scene" && node.name === "Periphery") node.el.setAttribute("role", "banner");
    if (parent?.kind === "scene" && node.name === "Tabs") {
        node.el.setAttribute("role", "tablist");
        node.el.setAttribute("aria-label", kTabsLabel[language()]);
        node.el.addEventListener("keydown", moveBetweenTabs);
    }
    if (parent?.name === "Tabs" && parent.el.getAttribute("role") === "tablist" && node.kind === "button") {
        node.el.setAttribute("role", "tab");
        node.el.setAttribute("aria-selected", "false");
        node.el.tabIndex = -1;
    }
}

// The open tab, or the chosen choice of a row of them.
export function markChosen(button, chosen) {
    if (button.getAttribute("role") === "tab") {
        button.setAttribute("aria-selected", String(chosen));
        button.tabIndex = chosen ? 0 : -1;
        return;
    }
    if (chosen) button.setAttribute("aria-current", "true");
    else button.removeAttribute("aria-current");
}

function moveBetweenTabs(event) {
    const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
    const ends = { Home: 0, End: -1 }[event.key];
    if (step === undefined && ends === undefined) return;
    const tabs = [...event.currentTarget.querySelectorAll(':scope > [role="tab"]:not([hidden]):not(:disabled)')];
    const at = tabs.indexOf(document.activeElement);
    if (at < 0 || !tabs.length) return;
    event.preventDefault();
    const next = ends !== undefined ? tabs.at(ends) : tabs[(at + step + tabs.length) % tabs.length];
    next.focus();
    next.click();
}

// The setting stands at the end of the hero's panel, or of the screen where there is none
// (the start screen).
let control = null;
export function placeTapToAct(view) {
    if (!control) {
        control = document.createElement("label");
        control.className = "k-button tap-to-act";
        const box = document.createElement("input");
        box.type = "checkbox";
        box.addEventListener("change", () => setTapToAct(box.checked));
        control.append(box, document.createElement("span"));
    }
    const words = " " + kTapToAct[language()];
    if (control.lastChild.textContent !== words) control.lastChild.textContent = words;
    if (control.isConnected) return;
    control.firstChild.checked = tapToAct.on;
    const panel = [...view.nodes.values()].find((node) => node.name === "HeroPanel");
    if (panel) panel.box.append(control);
    else if (!view.screen.querySelector(':scope > [data-name="Tabs"]')) view.screen.append(control);
}
