// Where the keyboard's focus goes as the game's screens change, never to the page: a popup
// takes it and gives it back to what opened it; a control that hides hands it to one beside
// it; what leaves with its screen (Explore as a fight begins, Attack as it ends) hands it to
// the screen's main action, else to the open tab.

const kControls = "button:not(:disabled), [role=slider], input:not(:disabled)";
// Batches, and at most a time, a closed popup's opener has to show again and take the focus
// back (the game may hide a panel under a popup and show it again a moment later).
const kOpenerBatches = 30;
const kOpenerWaitMs = 250;

// The element is gone from sight (or from the page), or is the page itself.
export function focusLost(el) {
    return !el || el === document.body || !el.isConnected || Boolean(el.closest("[hidden], [inert]"));
}

function restore(back) {
    if (focusLost(back) || back.disabled) return false;
    back.focus({ preventScroll: true });
    return true;
}

export class FocusKeeper {
    constructor(view) {
        this.view = view;
        this.openers = new Map();  // popup id -> what had the focus when it opened
        this.later = null;  // a closed popup's opener, waited for: { back, batches }
        this.gone = null;  // a node that hid with the focus in it, in this batch
        this.due = null;  // where the focus goes once a batch that opened or closed a popup is drawn
        this.hadFocus = false;
    }

    reset() {
        this.openers.clear();
        this.due = null;
        this.later = null;
    }

    batchStarts() {
        this.hadFocus = !focusLost(document.activeElement);
    }

    // A control that hides itself (Dismantle making room for its confirm) hands the focus to
    // one beside it once the batch is drawn. (A panel that goes with the focus in it leaves it
    // to the popups' memory of what was pressed, or to the main action.)
    hides(node) {
        if (node.el === document.activeElement) this.gone = node;
    }

    batchEnds() {
        if (this.due) {
            this.later = null;
            this.due();
            this.due = null;
        } else if (this.later && document.activeElement === document.body) {
            if (restore(this.later.back)) {
                this.later = null;
            } else if (--this.later.batches <= 0) {
                this.later = null;
                this.focusMain();
            }
        } else if (this.gone) {
            this.focusBeside(this.gone);
        }
        this.gone = null;
        const lost = this.hadFocus && focusLost(document.activeElement);
        if (lost && !this.later && !this.view.popupOrder.length) this.focusMain();
    }

    // What had the focus before the popups change (a tap does not always focus what it
    // pressed, so the pressed control counts); a popup that closes as another opens hands on
    // what opened it, also when it went (and its elements with it) earlier in the batch.
    // Taken before the screen turns inert, which takes the focus away.
    opener(before, ids) {
        let active = document.activeElement;
        if (!active || active === document.body) active = this.view.game.lastControl;
        for (const id of before) {
            if (ids.includes(id)) continue;
            const el = this.view.nodes.get(id)?.el;
            if (el ? el.contains(active) : active && !active.isConnected) active = this.openers.get(id);
        }
        return active;
    }

    // The shown popups changed from `before` to `ids`; `active` is what opened the new ones.
    popupsChanged(before, ids, active) {
        const view = this.view;
        const top = ids.at(-1);
        const oldTop = before.at(-1);
        const opening = top !== undefined && !before.includes(top);
        // A new popup takes the focus a frame before the screen turns inert: an inert screen
        // leaves the accessibility tree, and a reader that saw the focused control go with it
        // before the focus moved said the popup's button alone, not the dialog and its text.
        if (!opening) view.screen.inert = ids.length > 0;
        if (top === oldTop) return this.forgetClosed(ids);
        if (opening) {
            // Popups that open together (a turn's thirst and exhaustion) all give it back.
            for (const id of ids) if (!before.includes(id)) this.openers.set(id, active);
            const popup = view.nodes.get(top);
            this.due = () => {
                view.announcer.describePopup(popup);
                this.focusInto(popup);
                requestAnimationFrame(() => (view.screen.inert = view.popupOrder.length > 0));
            };
        } else {
            // Once the batch has drawn what the popup covered, which may only now show again.
            const back = this.openers.get(oldTop);
            const popup = top !== undefined && view.nodes.get(top);
            this.due = () => {
                if (restore(back)) return;
                if (popup) this.focusInto(popup);
                else this.waitForOpener(back);
            };
        }
        this.forgetClosed(ids);
    }

    // The first shown control after the node among its siblings, else the last before it.
    focusBeside(node) {
        if (!focusLost(document.activeElement)) return;  // it went somewhere
        const siblings = this.view.siblings(node);
        const at = siblings.indexOf(node);
        const control = (sibling) => {
            if (sibling.el.closest("[hidden], [inert]")) return null;
            return sibling.el.matches(kControls) ? sibling.el : sibling.el.querySelector(kControls);
        };
        for (const sibling of [...siblings.slice(at + 1), ...siblings.slice(0, at).reverse()]) {
            const found = control(sibling);
            if (found) return found.focus({ preventScroll: true });
        }
    }

    // Closed popups are forgotten; one that opened from inside a closed one goes back to
    // what opened that one.
    forgetClosed(ids) {
        for (const [id, back] of this.openers) {
            if (ids.includes(id)) continue;
            const closed = this.view.nodes.get(id)?.el;
            for (const [other, otherBack] of this.openers) {
                const inside = otherBack && (closed ? closed.contains(otherBack) : !otherBack.isConnected);
                if (ids.includes(other) && inside) this.openers.set(other, back);
            }
            this.openers.delete(id);
        }
    }

    // What opened a closed popup may show again in a moment; if it does not, the focus goes
    // to the main action rather than stay with the page.
    waitForOpener(back) {
        const later = { back, batches: kOpenerBatches };
        this.later = later;
        setTimeout(() => {
            if (this.later !== later) return;
            this.later = null;
            if (focusLost(document.activeElement)) this.focusMain();
        }, kOpenerWaitMs);
    }

    // The shown main action (Explore, Attack, Pick), else the open tab.
    focusMain() {
        const shown = (el) => !el.disabled && !focusLost(el) && el.getClientRects().length > 0;
        for (const node of this.view.nodes.values()) {
            if (node.main && shown(node.el)) return node.el.focus({ preventScroll: true });
        }
        const tab = this.view.screen.querySelector('[role="tab"][aria-selected="true"]');
        if (tab && shown(tab)) tab.focus({ preventScroll: true });
    }

    focusInto(popup) {
        const control = popup.box.querySelector(kControls);
        (control || popup.box).focus({ preventScroll: true });
    }
}
