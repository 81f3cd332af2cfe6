// The page's parts as a screen reader tells them apart: the top strip is the banner, the
// tab bar a list of tabs (the open one selected, arrow keys move between them) in a
// navigation landmark, and the game's "Tap to act" switch a toggle button.
import { followTapToAct } from "./tap_to_act.js";

const kTabsLabel = { RUS: "Вкладки", ENG: "Tabs" };
let tapSwitch = null;  // the node of the switch on the screen
const boards = new Set();  // the maps on the screen
const kPlaces = { RUS: "Места на карте", ENG: "Places on the map" };

function language() {
    return document.documentElement.lang === "en" ? "ENG" : "RUS";
}

// Called as each node's element is made, with its parent node.
export function markLandmark(node, parent) {
    if (node.name === "TapToAct" && node.kind === "button") tapSwitch = node;
    if (parent?.kind === "scene" && node.name === "Periphery") node.el.setAttribute("role", "banner");
    if (parent?.kind === "scene" && node.name === "Tabs") markTabBar(node);
    if (parent?.name === "Tabs" && parent.box.getAttribute("role") === "tablist" && node.kind === "button") {
        node.el.setAttribute("role", "tab");
        node.el.setAttribute("aria-selected", "false");
        node.el.tabIndex = -1;
    }
    // The map reads as a list of its places in map order; a hidden (unknown) one is not said.
    if (node.kind === "board") boards.add(node);
    if (node.kind === "pin" && parent?.kind === "board") node.el.setAttribute("role", "listitem");
}

// The tab bar is a navigation landmark holding the tab list. The list lays out as if it were
// not there, and bears the bar's name too, so the bar's tabs stay its children to the eye.
function markTabBar(node) {
    node.el.setAttribute("role", "navigation");
    node.el.setAttribute("aria-label", kTabsLabel[language()]);
    const list = document.createElement("div");
    list.dataset.name = node.name;
    list.style.display = "contents";
    list.setAttribute("role", "tablist");
    list.setAttribute("aria-label", kTabsLabel[language()]);
    list.addEventListener("keydown", moveBetweenTabs);
    node.el.append(list);
    node.box = list;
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

// After each batch the page draws. The game's "Tap to act" switch is a toggle button. A map
// drawn in a frame is a group named by its title: it is the list instead, named so, and the
// title, a child a list may not have, is only seen.
export function markAfterBatch(view) {
    followTapToAct(view, tapSwitch);
    for (const board of boards) {
        if (!board.el.isConnected) boards.delete(board);
        else if (board.el.getAttribute("role") !== "list") markPlaces(board);
    }
}

function markPlaces(board) {
    board.el.setAttribute("role", "list");
    board.title?.setAttribute("aria-hidden", "true");
    if (!board.el.hasAttribute("aria-labelledby")) board.el.setAttribute("aria-label", kPlaces[language()]);
}
