// Draws the game's node tree as page elements, from the changes the game reports each frame
// (see frontends/web/page_view.h): an element is touched only when its node changed.
import { Announcer } from "./announce.js";
import { FocusKeeper } from "./focus.js";
import { bindButton, bindInput, bindSlider } from "./input.js";
import { markAfterBatch, markChosen, markLandmark } from "./landmarks.js";

const kContainerClass = {
    node: "k-node", column: "k-column", row: "k-row", grid: "k-grid", overlay: "k-overlay",
    board: "k-board", pin: "k-pin",
};

// Batches that a map shown keeps its hero's place in sight while its places come in.
const kHeroInSightBatches = 30;
// A held bar's value is told to a reader once it has rested this long: a reader says every
// change of the focused control's value, and a held bar changes fifty times a second.
const kValueRestMs = 300;

function tellValue(el, value, said) {
    el.setAttribute("aria-valuenow", value);
    el.setAttribute("aria-valuetext", said);
}

export function assetUrl(file) {
    return "assets/" + file.split("/").map(encodeURIComponent).join("/");
}

// A small written tag: what a colour shows, in words.
function sign(text) {
    const tag = document.createElement("span");
    tag.className = "k-sign";
    tag.textContent = text;
    return tag;
}

function humanName(name) {
    return name.replace(/([a-z])([A-Z])/g, "$1 $2");
}

// Names for controls that show only a picture, counted from 1 as a player counts.
const kPictureNames = { Portrait: { RUS: "Портрет", ENG: "Portrait" } };
const kCraft = { RUS: "Создать", ENG: "Craft" };

function pictureName(name, language) {
    const [, base, number] = /^(.*?)(\d*)$/.exec(name);
    const word = kPictureNames[base]?.[language] || humanName(base);
    return number ? `${word} ${Number(number) + 1}` : word;
}

function labelText(node) {
    return node.el.textContent.trim();
}

// Places measured pins ({pin, x, w, h}, from the top down) at their rows of `row` pixels,
// each moved down below any placed before it that it would cover; answers how far down the
// lowest one reaches.
function placePins(pins, row) {
    const taken = [];
    let bottom = 0;
    for (const at of pins) {
        at.y = Math.max(at.pin.at[1] * row, 0);
        for (let moved = true; moved;) {
            moved = false;
            for (const other of taken) {
                const across = at.x <= other.x + other.w && other.x <= at.x + at.w;
                const down = at.y < other.y + other.h && other.y < at.y + at.h;
                if (!across || !down) continue;
                at.y = other.y + other.h;
                moved = true;
            }
        }
        taken.push(at);
        bottom = Math.max(bottom, at.y + at.h);
    }
    return bottom;
}

export class View {
    constructor(screen, popupLayer, game) {
        this.screen = screen;
        this.popupLayer = popupLayer;
        this.game = game;
        this.nodes = new Map();  // id -> {id, kind, name, el, box, parent, children, on}
        this.popupOrder = [];
        this.namesDue = false;
        this.boardsDue = new Set();
        this.batch = 0;  // counts the batches of changes: a node made in this one is news to no one
        this.focus = new FocusKeeper(this);
        this.announcer = new Announcer(this);
        addEventListener("resize", () => this.layBoards(this.boards()));
    }

    apply(ops) {
        ++this.batch;
        this.focus.batchStarts();
        for (const [what, ...args] of ops) this[what](...args);
        this.focus.batchEnds();
        this.announcer.flush();
        markAfterBatch(this);
        if (this.namesDue) this.nameControls();
        if (this.boardsDue.size) this.layBoards([...this.boardsDue]);
    }

    reset(rootId) {
        this.nodes.clear();
        this.screen.replaceChildren();
        this.popupLayer.replaceChildren();
        // A new scene starts with no popup, and the game sends the list only once one opens:
        // a popup the old scene showed last must not leave the new one inert.
        this.popupOrder = [];
        this.screen.inert = false;
        this.focus.reset();
        this.nodes.set(rootId, { id: rootId, kind: "scene", name: "", el: this.screen,
                                 box: this.screen, parent: 0, children: [], on: true });
        this.game.sceneChanged();
    }

    make(id, parent, kind, name, tag) {
        const node = { id, kind, name, tag, parent, children: [], on: true, batch: this.batch };
        const el = this.element(node);
        el.dataset.name = name;
        node.el = el;
        node.box = node.box || el;
        // A map is made as it first shows: its hero's place comes into sight.
        if (kind === "board") el.showHeroUntil = this.batch + kHeroInSightBatches;
        this.nodes.set(id, node);
        markLandmark(node, this.nodes.get(parent));
    }

    element(node) {
        const { id, kind } = node;
        switch (kind) {
            case "label": {
                const el = document.createElement("span");
                el.className = "k-label";
                el.id = "n" + id;
                return el;
            }
            case "button": {
                const el = document.createElement("button");
                el.type = "button";
                el.className = "k-button";
                bindButton(el, id, this.game);
                return el;
            }
            case "slider": {
                const el = document.createElement("div");
                el.className = "k-slider";
                el.setAttribute("role", "slider");
                el.tabIndex = 0;
                el.innerHTML = '<span class="fill"></span><span class="hint" aria-hidden="true"></span>';
                el.querySelector(".hint").textContent = this.game.words.hold;
                bindSlider(el, id, this.game);
                return el;
            }
            case "input": {
                const el = document.createElement("label");
                el.className = "k-input";
                const field = document.createElement("input");
                field.type = "text";
                field.autocomplete = "off";
                el.append(field);
                node.field = field;
                bindInput(field, id, this.game);
                return el;
            }
            case "image":
            case "swing":
            case "background": {
                const el = document.createElement(kind === "background" ? "div" : "span");
                el.className = "k-" + kind;
                el.setAttribute("aria-hidden", "true");
                if (kind === "swing") el.innerHTML = '<span class="marker"></span>';
                return el;
            }
            case "popup": {
                const el = document.createElement("div");
                el.className = "k-popup";
                el.setAttribute("role", "dialog");
                el.setAttribute("aria-modal", "true");
                el.hidden = true;
                const box = document.createElement("div");
                box.className = "popup-box";
                box.tabIndex = -1;
                el.append(box);
                node.box = box;
                return el;
            }
            default: {
                const el = document.createElement("div");
                el.className = kContainerClass[kind] || "k-node";
                return el;
            }
        }
    }

    order(parentId, ids) {
        const parent = this.nodes.get(parentId);
        if (!parent) return;
        // A child moved elsewhere leaves now; its new parent places it.
        for (const id of parent.children) {
            if (!ids.includes(id)) this.nodes.get(id)?.el.remove();
        }
        parent.children = ids;
        for (const id of ids) {
            const child = this.nodes.get(id);
            if (!child) continue;
            // Popups draw above the screen, so they live in their own layer.
            if (child.kind === "popup") {
                if (child.el.parentNode !== this.popupLayer) this.popupLayer.append(child.el);
                continue;
            }
            parent.box.append(child.el);
            // The message log's text scrolls on its own, so the keyboard can reach it.
            if (parent.name === "MessageLog" && child.name === "Text") child.el.tabIndex = 0;
            if (parent.kind === "popup" && child.kind === "label" && child.name === "Title") {
                child.el.classList.add("popup-title");
                parent.el.setAttribute("aria-labelledby", child.el.id);
            }
        }
        // A button's key hint stays after its labels.
        const hint = parent.kind === "button" && parent.el.querySelector(":scope > kbd");
        if (hint) parent.el.append(hint);
        this.namesDue = true;
    }

    drop(id) {
        const node = this.nodes.get(id);
        if (!node) return;
        for (const child of node.children) this.drop(child);
        node.el.remove();
        this.nodes.delete(id);
    }

    set(id, state) {
        const node = this.nodes.get(id);
        if (!node) return;
        const el = node.el;
        const shows = state.on && !node.on;
        node.on = state.on;
        node.main = Boolean(state.main);  // a main action takes the focus its screen lost
        // A map that comes into sight is laid out again and brings the hero's place in view.
        if (shows) {
            for (const board of el.matches(".k-board") ? [el] : el.querySelectorAll(".k-board")) {
                this.boardsDue.add(board);
                board.showHeroUntil = this.batch + kHeroInSightBatches;
                board.heroShown = null;
            }
        }
        // A panel made as it shows (its children come after it in the batch) is news too.
        if (shows || (state.on && node.batch === this.batch)) this.announcer.shown(node);
        if (node.kind === "popup") {
            this.showPopup(node);
        } else {
            if (!state.on) this.focus.hides(node);
            el.hidden = !state.on;
        }
        if (node.kind === "board") {
            node.zoom = state.scale || [1, 1];  // a board's scale is its zoom, not its size
        } else {
            el.style.transform = state.scale ? `scale(${state.scale[0]}, ${state.scale[1]})` : "";
        }
        const board = el.closest(".k-board");
        if (board) this.boardsDue.add(board);
        switch (node.kind) {
            case "label": {
                const before = el.textContent;
                const runs = state.spans.map(([text, color]) => {
                    if (!color) return document.createTextNode(text);
                    const span = document.createElement("span");
                    span.style.color = color;
                    span.textContent = text;
                    return span;
                });
                // What the colour shows is written too, and is part of the control's name.
                if (state.description) runs.push(document.createTextNode(" "), sign(state.description));
                el.replaceChildren(...runs);
                el.style.color = state.color || "";
                this.announcer.labelSet(node, before, node.batch === this.batch);
                if (node.names) this.namesDue = true;
                break;
            }
            case "button":
                el.disabled = !state.enabled;
                this.drawKeys(node, state.keys || []);
                this.namesDue = true;
                break;
            case "slider": {
                const span = state.max - state.min;
                const fill = span > 0 ? (state.value - state.min) / span : 0;
                el.querySelector(".fill").style.transform = `scaleX(${fill})`;
                el.setAttribute("aria-valuemin", state.min);
                el.setAttribute("aria-valuemax", state.max);
                el.heardValue?.(state.value);
                // A bar the player cannot hold only shows a value (a foe's health, a lock's
                // pin, the radio's dial, which has buttons of its own): a meter, which a
                // reader tells when asked, not every few seconds as it would a progress bar.
                const held = state.enabled && state.holds;
                const said = `${Math.round(fill * 100)} %`;
                clearTimeout(el.valueTimer);
                if (held && el.hasAttribute("aria-valuenow")) {
                    el.valueTimer = setTimeout(tellValue, kValueRestMs, el, state.value, said);
                } else {
                    tellValue(el, state.value, said);
                }
                el.setAttribute("role", held ? "slider" : "meter");
                el.tabIndex = held ? 0 : -1;
                if (el.hasAttribute("data-hold") !== state.holds) this.namesDue = true;
                el.toggleAttribute("data-hold", state.holds);
                el.setAttribute("aria-disabled", String(!state.enabled));
                break;
            }
            case "input": {
                const field = node.field;
                if (document.activeElement !== field) field.value = state.text;
                field.placeholder = state.placeholder;
                if (state.limit > 0) field.maxLength = state.limit;
                else field.removeAttribute("maxlength");
                field.disabled = !state.enabled;
                break;
            }
            case "image":
                this.drawImage(node, state);
                break;
            case "background":
                el.style.backgroundImage = state.file ? `url("${assetUrl(state.file)}")` : "";
                el.style.backgroundPosition = `${-state.offset[0] * 100}% ${-state.offset[1] * 100}%`;
                el.style.zIndex = state.order < 0 ? -1 : state.order;
                break;
            case "swing":
                el.firstChild.style.left = `${state.position * 100}%`;
                break;
            case "board":
                node.board = state;
                el.classList.toggle("ground", state.ground !== "");
                this.drawFrame(node, state);
                this.boardsDue.add(el);
                break;
            case "pin":
                node.at = [state.x, state.y];
                break;
            case "grid":
                el.style.setProperty("--columns", state.columns);
            // fall through
            case "row":
            case "column":
                this.drawFrame(node, state);
                break;
        }
    }

    drawImage(node, state) {
        const el = node.el;
        const color = state.color;
        el.classList.toggle("backing", !state.picture);
        el.classList.toggle("missing", Boolean(state.picture) && !state.found);
        if (!state.picture) {
            // A plain backing: a coloured bar, the colour of a slider's fill, or inside a
            // button the mark of the open tab.
            el.replaceChildren();
            el.style.background = color || "";
            const slider = el.closest(".k-slider");
            if (slider) slider.style.setProperty("--fill", color || "");
            // A half-transparent backing marks the open tab or the chosen choice.
            const button = el.closest(".k-button");
            if (button) {
                const chosen = /,0?\.\d+\)$/.test(color || "");
                button.classList.toggle("current", chosen);
                markChosen(button, chosen);
            }
            return;
        }
        if (!state.found) {
            el.textContent = "?";
            el.style.color = "";
            return;
        }
        const url = assetUrl(state.file);
        const img = document.createElement("img");
        img.alt = "";
        img.src = url;
        img.decoding = "async";
        const parts = [img];
        if (color) {
            const tint = document.createElement("span");
            tint.className = "tint";
            tint.style.background = color;
            tint.style.maskImage = tint.style.webkitMaskImage = `url("${url}")`;
            parts.push(tint);
        }
        el.replaceChildren(...parts);
        const alpha = /,([\d.]+)\)$/.exec(color || "");
        el.style.opacity = alpha ? alpha[1] : "";
    }

    drawFrame(node, state) {
        const el = node.el;
        if (state.spacing !== undefined) {
            const gap = node.kind === "row" ? 0.5 * Math.max(state.spacing, 1) : 0.25 + 0.5 * state.spacing;
            el.style.gap = `${gap}rem`;
        }
        el.classList.toggle("framed", state.framed);
        let title = node.title;
        if (state.framed && state.title) {
            if (!title) {
                title = node.title = document.createElement("h2");
                title.className = "frame-title";
                el.prepend(title);
            }
            title.textContent = state.title;
            el.setAttribute("role", "group");
            title.id = "t" + node.id;
            el.setAttribute("aria-labelledby", title.id);
        } else if (title) {
            title.remove();
            node.title = null;
            el.removeAttribute("role");
            el.removeAttribute("aria-labelledby");
        }
    }

    showPopup(node) {
        node.el.hidden = !(node.on && this.popupOrder.includes(node.id));
    }

    // The shown popups in drawing order: the topmost takes the focus and is modal.
    popups(ids) {
        const before = this.popupOrder;
        const opener = this.focus.opener(before, ids);
        this.popupOrder = ids;
        for (const node of this.nodes.values()) if (node.kind === "popup") this.showPopup(node);
        ids.forEach((id, i) => {
            const node = this.nodes.get(id);
            node.el.style.zIndex = 10 + i;
            const covered = i < ids.length - 1;
            node.el.classList.toggle("covered", covered);
            node.el.inert = covered;
            node.el.setAttribute("aria-modal", String(!covered));
        });
        this.focus.popupsChanged(before, ids, opener);
    }

    // Every control says what it does. A field is named by the label just before it, as it
    // reads on screen. A hold-to-act bar carries its action written on it, and is named by
    // the action and the thing it acts on ("Explore", "Set off Old Motor Depot", "Craft" and
    // the recipe, "Motel, 400₽: …"). A button that shows only a picture is named by its node.
    nameControls() {
        this.namesDue = false;
        const language = document.documentElement.lang === "en" ? "ENG" : "RUS";
        for (const node of this.nodes.values()) {
            if (node.kind === "button") this.nameButton(node, language);
            else if (node.kind === "input") this.nameByLabel(node.field, this.labelBefore(node), node);
            else if (node.kind === "slider" && node.el.hasAttribute("data-hold")) this.nameHoldBar(node, language);
            else if (node.kind === "slider") this.nameByLabel(node.el, this.labelBefore(node), node);
        }
    }

    nameButton(node, language) {
        const el = node.el;
        const blank = ![...el.querySelectorAll(".k-label")].some((label) => label.textContent.trim());
        if (blank) el.setAttribute("aria-label", pictureName(node.name, language));
        else el.removeAttribute("aria-label");
    }

    nameByLabel(target, label, node) {
        if (label) {
            label.names = true;
            target.setAttribute("aria-labelledby", label.el.id);
            target.removeAttribute("aria-label");
        } else {
            target.removeAttribute("aria-labelledby");
            target.setAttribute("aria-label", humanName(node.name));
        }
    }

    nameHoldBar(node, language) {
        const el = node.el;
        const hint = el.querySelector(".hint");
        hint.id = "h" + node.id;
        const before = this.labelBefore(node);
        const after = this.labelAfter(node);
        const crafts = this.siblings(node).some((sibling) => sibling.name === "Craft");
        const pinName = el.closest(".k-pin")?.querySelector('.k-label[data-name="Name"]');
        const thing = pinName && this.nodes.get(Number(pinName.id.slice(1)));
        for (const source of [before, after, thing]) if (source) source.names = true;
        let names = [hint.id];
        if (before) {
            hint.textContent = labelText(before);
            if (thing) names.push(thing.el.id);
        } else if (crafts && after) {
            hint.textContent = kCraft[language];
            names.push(after.el.id);
        } else if (after) {
            hint.textContent = labelText(after).split(":")[0];
            names = [after.el.id];
        } else {
            hint.textContent = this.game.words.hold;
        }
        // The label the bar now carries is not shown twice.
        before?.el.classList.add("on-bar");
        el.setAttribute("aria-labelledby", names.join(" "));
        el.removeAttribute("aria-label");
    }

    siblings(node) {
        return (this.nodes.get(node.parent)?.children || []).map((id) => this.nodes.get(id)).filter(Boolean);
    }

    labelBefore(node) {
        const siblings = this.siblings(node);
        return siblings.slice(0, siblings.indexOf(node)).reverse().find((sibling) => sibling.kind === "label");
    }

    labelAfter(node) {
        const siblings = this.siblings(node);
        return siblings.slice(siblings.indexOf(node) + 1).find((sibling) => sibling.kind === "label");
    }

    // The first of a button's keys, shown where there is a keyboard; all of them named.
    drawKeys(node, keys) {
        const el = node.el;
        if (keys.length) el.setAttribute("aria-keyshortcuts", keys.join(" "));
        else el.removeAttribute("aria-keyshortcuts");
        node.keys = keys;
        let hint = el.querySelector(":scope > kbd");
        if (!keys.length) return hint?.remove();
        if (!hint) {
            hint = document.createElement("kbd");
            hint.setAttribute("aria-hidden", "true");
        }
        hint.textContent = keys[0];
        el.append(hint);  // after the labels, as it reads
    }

    // The shown, enabled button of the topmost layer that a typed key presses.
    buttonForKey(key) {
        const top = this.nodes.get(this.popupOrder.at(-1));
        const layer = top ? top.box : this.screen;
        for (const button of layer.querySelectorAll("button[aria-keyshortcuts]:not(:disabled)")) {
            if (!button.closest("[hidden]") && button.getAttribute("aria-keyshortcuts").split(" ").includes(key)) {
                return button;
            }
        }
        return null;
    }

    boards() {
        return [...this.screen.querySelectorAll(".k-board"), ...this.popupLayer.querySelectorAll(".k-board")];
    }

    // Pins at their zoomed places, in cells of the board (at zoom 1 the board's width fills
    // the width it has), each kept inside the width; a pin that would cover one placed
    // before it (from the top down) moves down below it, so nothing on a board is hidden.
    // Where that pushes pins past the board's height, its rows are made taller until they
    // fit, so the places keep their order and spacing, and the picture under them (a
    // board's image child, spanning its width × height at the zoom) stays true to them.
    layBoards(elements) {
        this.boardsDue.clear();
        for (const el of elements) {
            const board = [...this.nodes.values()].find((node) => node.el === el);
            if (!board || !board.board || el.hidden || !el.isConnected) continue;
            const [zoomX, zoomY] = (board.zoom || [1, 1]).map((zoom) => Math.max(zoom, 0.1));
            const pad = parseFloat(getComputedStyle(el).paddingLeft || 0);
            const room = el.clientWidth - 2 * pad;
            const cell = room / Math.max(board.board.width, 1);
            // Below the title, which stands in the board's padding.
            const title = el.querySelector(":scope > .frame-title");
            const top = title ? title.offsetTop + title.offsetHeight : 0;
            const pins = [];
            for (const id of board.children) {
                const pin = this.nodes.get(id);
                if (!pin || pin.kind !== "pin" || pin.el.hidden) continue;
                pin.el.style.maxWidth = `${Math.max(board.board.pinWidth * cell, 136)}px`;
                // Measured at the left edge: near the right one a pin would measure narrower
                // (and taller) than it is once moved.
                pin.el.style.left = "0px";
                const w = pin.el.offsetWidth;
                pins.push({ pin, w, h: pin.el.offsetHeight,
                            x: Math.min(Math.max(pin.at[0] * zoomX * cell, 0), Math.max(room - w, 0)) });
            }
            pins.sort((a, b) => a.pin.at[1] - b.pin.at[1] || a.pin.at[0] - b.pin.at[0]);
            const rows = Math.max(board.board.height * zoomY, 1);
            let row = parseFloat(getComputedStyle(document.documentElement).fontSize) * 1.5;
            let bottom = placePins(pins, zoomY * row);
            for (let tries = 0; tries < 4 && bottom > rows * row + 1; ++tries) {
                row *= bottom / (rows * row);
                bottom = placePins(pins, zoomY * row);
            }
            for (const { pin, x, y } of pins) {
                pin.el.style.left = `${pad + x}px`;
                pin.el.style.top = `${top + y}px`;
            }
            const height = Math.max(bottom, rows * row);
            el.style.height = `${top + height + parseFloat(getComputedStyle(el).paddingBottom || 0)}px`;
            for (const id of board.children) {
                const picture = this.nodes.get(id);
                if (picture?.kind !== "image") continue;
                picture.el.style.left = `${pad}px`;
                picture.el.style.top = `${top}px`;
                picture.el.style.width = `${room * zoomX}px`;
                picture.el.style.height = `${rows * row}px`;
            }
            // The places that come in the batches after it shows move the hero's own.
            if (this.batch <= (el.showHeroUntil || 0)) this.showHero(el);
        }
    }

    // The hero's place in the middle of what is in sight (the board clips, it does not
    // scroll, so only the areas around it move).
    showHero(board) {
        const here = board.querySelector('[data-name="PlayerHere"]:not([hidden])')?.closest(".k-pin");
        if (!here || (here === board.heroShown && here.style.top === board.heroShownAt)) return;
        board.heroShown = here;
        board.heroShownAt = here.style.top;
        here.scrollIntoView({ block: "center", inline: "nearest" });
    }

    // The topmost popup's Close button, for the Escape key.
    topCloseButton() {
        const top = this.nodes.get(this.popupOrder.at(-1));
        return top ? top.box.querySelector(':scope button[data-name="Close"]:not(:disabled)') : null;
    }

    rewordHints() {
        this.nameControls();
    }
}
