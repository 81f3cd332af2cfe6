// What a sighted player sees change after an action, said to a screen reader once, in order:
// the diary's new entry (each turn, each blow of a fight) and what it cost of the vitals, the
// foe's state, a lock's rules and attempts, in a polite log; a vital that turns low in an
// assertive alert. Popups speak for themselves: they are dialogs described by their text. All
// of it is read from the nodes the page mirrors, by their names.
import { keyHeld, whenKeysUp } from "./input.js";

const kKeptLines = 200;  // the log's older lines leave; a reader has said them already

// Labels whose new text is news, by their node's name and its parent's; a purse is said
// with its caption ("I have: 400₽").
const kNews = [
    ["Entries", "Entry0"],
    ["Entries", "Entry1"],  // moved down from the top: the top one is new, whatever it says
    ["Enemy", "EnemyName"],
    ["Box", "Attempts"],
    ["Purses", "MyRubles", "captioned"],
];

// Words for the pictures the game draws as letters.
const kIconWords = {
    RedCommitteIcon: { RUS: "Красный комитет", ENG: "Red Committee" },
    ConsignmentIcon: { RUS: "Консигнация", ENG: "Consignment" },
    CommuneIcon: { RUS: "Коммуна", ENG: "Commune" },
    RadiationIcon: { RUS: "радиация", ENG: "radiation" },
    Star: { RUS: "звезда", ENG: "star" },
};
const kDecorative = /^[◉►·▔\s]+/;
const kOf = { RUS: "из", ENG: "of" };
// A vital's change after an entry, in words: a voice reads "-5" in Russian as "5".
const kChange = { RUS: ["минус", "плюс"], ENG: ["minus", "plus"] };
// How long an entry waits for the vitals it cost, which change on the game's next ticks. It is
// said with them in one line: a reader's queue put two lines of one turn out of order.
const kCostWaitMs = 100;
// A panel that comes into sight says these of its parts: who a fight is with, a lock's rules.
const kShownNews = {
    Battle: ['[data-name="EnemyName"]'],
    Lockbreak: [".frame-title", '[data-name="Hint"]'],
};
const kTopEntry = Symbol("the diary's top entry");

export function hideVisually(el) {
    Object.assign(el.style, {
        position: "absolute", width: "1px", height: "1px", margin: "-1px", padding: "0",
        overflow: "hidden", clip: "rect(0 0 0 0)", whiteSpace: "nowrap", border: "0",
    });
    return el;
}

function region(role) {
    const el = document.createElement("div");
    el.setAttribute("role", role);
    el.setAttribute("aria-live", role === "alert" ? "assertive" : "polite");
    el.setAttribute("aria-relevant", "additions");
    return hideVisually(el);
}

// "Energy 12/100 low" -> { name: "Energy", value: 12, said: "Energy 12 of 100, low", warning: "low" }
function vital(part, language) {
    const match = /^(\D+?)\s+(-?\d+)(?:\/(\d+))?\s*(.*)$/.exec(part.trim());
    if (!match) return { name: part, value: NaN, said: part, warning: "" };
    const [, name, value, max, warning] = match;
    const amount = max ? `${value} ${kOf[language]} ${max}` : value;
    return { name, value: Number(value), said: warning ? `${name} ${amount}, ${warning}` : `${name} ${amount}`, warning };
}

// "Energy minus 5, Satiety minus 1": what changed between two readings of the vitals.
function cost(from, to, language) {
    const [down, up] = kChange[language];
    return to.map((now) => {
        const then = from.find((value) => value.name === now.name);
        const change = then ? now.value - then.value : 0;
        return change ? `${now.name} ${change < 0 ? down : up} ${Math.abs(change)}` : "";
    }).filter(Boolean).join(", ");
}

// A blow's "6х2" is written with a Cyrillic letter, which a voice spells out.
const spoken = (text) => text.replace(/(\d)х(\d)/g, "$1×$2");

export class Announcer {
    constructor(view) {
        this.view = view;
        this.log = region("log");
        this.alert = region("alert");
        document.body.append(this.log, this.alert);
        this.lines = [];
        this.warnings = [];
        this.warned = new Map();  // a vital's name -> its warning word
        this.vitalsNow = [];  // the vitals as last drawn
        this.vitalsBefore = [];  // as they stood when the last batch ended
        this.vitalsChanged = false;
        this.costFrom = null;  // the vitals before an entry that has yet to say what it cost
        this.costAt = -1;  // that entry's place among the waiting lines
        this.costTimer = null;
        this.waiting = [];  // lines that wait, in order, for an entry's cost
        // A key press silences a reader: what comes while a key is down (Space held on a bar,
        // repeating) waits until it is let go.
        this.held = { log: [], alert: [] };
        whenKeysUp(() => this.sayHeld());
    }

    language() {
        return document.documentElement.lang === "en" ? "ENG" : "RUS";
    }

    // A label's text was set; `before` is what it read. A node made in this batch is the
    // screen being drawn, not news.
    labelSet(node, before, fresh) {
        const parent = this.view.nodes.get(node.parent);
        if (node.name === "Vitals" && parent?.kind === "scene") return this.vitals(node, fresh);
        if (kIconWords[node.name]) return this.iconWords(node);
        if (kDecorative.test(node.el.textContent)) this.hideGlyphs(node);
        const text = node.el.textContent.trim();
        if (fresh || !text || text === before.trim() || !node.on) return;
        const news = kNews.find(([up, name]) => name === node.name && parent?.name === up);
        if (!news) return;
        const [up] = news;
        if (up === "Entries") {
            // Said as the batch ends, when both entries have their new text.
            this.diary = parent.el;
            if (node.name === "Entry0") this.topBefore ??= before.trim();
            if (!this.lines.includes(kTopEntry)) this.lines.push(kTopEntry);
            return;
        }
        const caption = news[2] && node.el.previousElementSibling?.textContent.trim();
        this.news(caption ? `${caption} ${text}` : text);
    }

    // A panel that comes into sight: a fight beginning says who it is with, a lock its rules,
    // read as the batch ends, when the panel has its texts.
    shown(node) {
        if (kShownNews[node.name] && !this.lines.includes(node)) this.lines.push(node);
    }

    panelNews(node) {
        if (!node.el.isConnected || node.el.hidden) return "";
        return kShownNews[node.name].map((part) => node.el.querySelector(part)?.textContent.trim()).filter(Boolean).join(". ");
    }

    news(text) {
        if (text && !this.lines.includes(text)) this.lines.push(text);
    }

    iconWords(node) {
        for (const child of node.el.children) child.setAttribute("aria-hidden", "true");
        const said = document.createElement("span");
        said.textContent = " " + kIconWords[node.name][this.language()];
        node.el.append(hideVisually(said));
    }

    // A leading mark (◉ before "I am here", the lock's pointers) is decoration.
    hideGlyphs(node) {
        const first = node.el.firstChild;
        if (first?.nodeType === Node.ELEMENT_NODE && kDecorative.test(first.textContent)) {
            const [glyph] = kDecorative.exec(first.textContent);
            if (glyph.trim() === first.textContent.trim()) first.setAttribute("aria-hidden", "true");
            else {
                const mark = document.createElement("span");
                mark.setAttribute("aria-hidden", "true");
                mark.textContent = glyph;
                first.textContent = first.textContent.slice(glyph.length);
                first.prepend(mark);
            }
        }
    }

    // The vitals line is drawn as it is, and read as a list of named values; a value that
    // turns to a warning is said at once.
    vitals(node, fresh) {
        const language = this.language();
        const parts = node.el.textContent.split(/\s{2,}/).filter((part) => part.trim());
        const values = parts.map((part) => vital(part, language));
        const seen = document.createElement("span");
        seen.setAttribute("aria-hidden", "true");
        seen.append(...node.el.childNodes);
        const list = document.createElement("span");
        list.setAttribute("role", "list");
        list.setAttribute("aria-label", language === "ENG" ? "Vitals" : "Состояние");
        for (const value of values) {
            const item = document.createElement("span");
            item.setAttribute("role", "listitem");
            item.textContent = value.said;
            list.append(item);
        }
        node.el.replaceChildren(seen, hideVisually(list));
        this.vitalsNow = values;
        this.vitalsChanged = true;
        if (!fresh) {
            for (const value of values) {
                if (value.warning && this.warned.get(value.name) !== value.warning) this.warnings.push(value.said);
            }
        }
        this.warned = new Map(values.map((value) => [value.name, value.warning]));
    }

    // Said at the end of each batch of changes, in the order they came.
    flush() {
        // The diary says what happened first, then what stands now (the foe a fight began with).
        if (this.lines.includes(kTopEntry)) this.lines.sort((a, b) => (b === kTopEntry) - (a === kTopEntry));
        for (const line of this.lines) {
            if (line === kTopEntry && this.costFrom) this.sayWaiting();  // the entry before cost nothing
            const texts = line === kTopEntry ? this.newEntries() : [typeof line === "string" ? line : this.panelNews(line)];
            for (const text of texts) if (text && !this.waiting.includes(text)) this.waiting.push(text);
            if (line === kTopEntry) [this.costFrom, this.costAt] = [this.vitalsBefore, this.waiting.length - 1];
        }
        if (!this.costFrom || this.vitalsChanged) this.sayWaiting();
        else this.costTimer ??= setTimeout(() => this.sayWaiting(), kCostWaitMs);
        if (this.warnings.length) this.say("alert", this.warnings);
        this.lines.length = 0;
        this.warnings.length = 0;
        this.topBefore = undefined;
        this.vitalsBefore = this.vitalsNow;
        this.vitalsChanged = false;
    }

    // The waiting lines, the entry with what it cost: "… [Bottle of Water]. Energy minus 4".
    sayWaiting() {
        clearTimeout(this.costTimer);
        this.costTimer = null;
        const paid = this.costFrom && cost(this.costFrom, this.vitalsNow, this.language());
        const entry = this.waiting[this.costAt];
        if (paid && entry) this.waiting[this.costAt] = `${entry}${/[.!?…]$/.test(entry) ? "" : "."} ${paid}`;
        this.costFrom = null;
        if (this.waiting.length) this.say("log", this.waiting.splice(0).map(spoken));
    }

    // The diary's new entries, oldest first: two written in one go (a fight's last blow and
    // its end) push the old top entry out, and the one below it is news too.
    newEntries() {
        const entry = (name) => this.diary.querySelector(`:scope > [data-name="${name}"]`)?.textContent.trim() || "";
        const [top, below] = [entry("Entry0"), entry("Entry1")];
        return this.topBefore !== undefined && below && below !== this.topBefore ? [below, top] : [top];
    }

    say(region, texts) {
        if (keyHeld()) return this.held[region].push(...texts);
        const target = this[region];
        for (const text of texts) {
            const line = document.createElement("p");
            line.textContent = text;
            target.append(line);
        }
        while (target.childElementCount > kKeptLines) target.firstElementChild.remove();
    }

    sayHeld() {
        for (const region of ["log", "alert"]) {
            const texts = this.held[region].splice(0);
            if (texts.length) this.say(region, texts);
        }
    }

    // A popup is a dialog named by its title and described by the rest of its text, which
    // a reader says as the focus moves into it.
    describePopup(popup) {
        const ids = [...popup.box.querySelectorAll(":scope > .k-label")]
            .filter((label) => !label.classList.contains("popup-title") && label.textContent.trim() && !label.hidden)
            .map((label) => label.id);
        if (ids.length) popup.el.setAttribute("aria-describedby", ids.join(" "));
        else popup.el.removeAttribute("aria-describedby");
    }
}
