// Touch first: a finger (or mouse) held on a hold-to-act bar holds it; lifting, sliding
// off, or the browser taking the pointer (pointercancel) lets it go. Keys do the same:
// Space or Enter held on a focused bar, Enter or Space on a button, Escape for Close.

const holds = new Set();  // the let-go of every hold in progress

export function releaseAll() {
    for (const letGo of [...holds]) letGo();
}

function firstButton(event) {
    return event.isPrimary && event.button <= 0;
}

// A touch keeps its pointer on the element it began on unless let go, and then no
// pointerleave would come when the finger slides off.
function uncapture(el, event) {
    if (el.hasPointerCapture(event.pointerId)) el.releasePointerCapture(event.pointerId);
}

export function bindButton(el, id, game) {
    let pointer = null;
    const letGo = () => {
        pointer = null;
        holds.delete(letGo);
        el.classList.remove("pressed");
        game.release(id);
    };
    el.addEventListener("pointerdown", (event) => {
        if (!firstButton(event) || el.disabled) return;
        uncapture(el, event);
        game.lastControl = el;
        pointer = event.pointerId;
        holds.add(letGo);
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
    let holder = null;  // a pointer id, or "key"
    const letGo = () => {
        holder = null;
        holds.delete(letGo);
        el.classList.remove("held");
        game.release(id);
    };
    const hold = (by) => {
        holder = by;
        holds.add(letGo);
        el.classList.add("held");
        game.press(id);
    };
    el.addEventListener("pointerdown", (event) => {
        if (!firstButton(event) || holder !== null || el.getAttribute("aria-disabled") === "true") return;
        event.preventDefault();
        uncapture(el, event);
        el.focus({ preventScroll: true });
        hold(event.pointerId);
    });
    for (const type of ["pointerup", "pointerleave", "pointercancel"]) {
        el.addEventListener(type, (event) => {
            if (holder === event.pointerId) letGo();
        });
    }
    el.addEventListener("contextmenu", (event) => event.preventDefault());
    el.addEventListener("keydown", (event) => {
        if (event.key !== " " && event.key !== "Enter") return;
        event.preventDefault();
        if (!event.repeat && holder === null && el.getAttribute("aria-disabled") !== "true") hold("key");
    });
    el.addEventListener("keyup", (event) => {
        if ((event.key === " " || event.key === "Enter") && holder === "key") letGo();
    });
    el.addEventListener("blur", () => {
        if (holder !== null) letGo();
    });
}

export function bindInput(field, id, game) {
    field.addEventListener("input", () => game.type(id, field.value, false));
    field.addEventListener("change", () => game.type(id, field.value, true));
    field.addEventListener("keydown", (event) => {
        if (event.key === "Enter") field.blur();
    });
}

export function bindKeys(view) {
    document.addEventListener("keydown", (event) => {
        if (event.key !== "Escape") return;
        const close = view.topCloseButton();
        if (close) {
            event.preventDefault();
            close.click();
        }
    });
}
