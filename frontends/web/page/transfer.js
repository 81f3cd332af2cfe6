// Keeping the game: asks the browser to keep the page's storage when a hero is made or
// restored, says whether it does, tells the player once when it may not, and moves the
// save in and out as a file (the same file `ashen --export` writes, docs/saves.md). An
// import keeps a copy of the save it replaces beside it, then reloads, so the game's usual
// start-up reads what came in and tells what it could not take.
const kWords = {
    RUS: {
        open: "Сохранение: экспорт и импорт",
        title: "Сохранение",
        kept: "Браузер хранит игру надёжно.",
        mayClear: "Браузер может стереть игру: когда мало места или после нескольких дней " +
            "без посещения. Чтобы она не пропала, добавьте страницу на главный экран и время " +
            "от времени сохраняйте файл сохранения («Экспорт»).",
        exportFile: "Экспорт в файл",
        copyText: "Показать как текст",
        copied: "Текст сохранения скопирован.",
        selectToCopy: "Выделите текст и скопируйте его.",
        text: "Сохранение текстом",
        importFile: "Импорт из файла",
        importText: "Импорт вставленного текста",
        nothingPasted: "Вставьте текст сохранения в поле выше.",
        replace: (from, to) => `Импорт заменит героя ${from} героем ${to}. ` +
            "Копия нынешнего сохранения останется в браузере.",
        yes: "Заменить",
        no: "Отмена",
        close: "Закрыть",
        notKept: "Копию нынешнего сохранения сохранить не удалось, поэтому ничего не изменилось.",
        pasted: "вставленного текста",
        unnamed: "без имени",
    },
    ENG: {
        open: "Saved game: export and import",
        title: "Saved game",
        kept: "This browser keeps the game for sure.",
        mayClear: "This browser may clear the game: when space runs short, or after some days " +
            "without a visit. To keep it, add the page to the home screen, and now and then " +
            "export the save to a file (“Export”).",
        exportFile: "Export to a file",
        copyText: "Show as text",
        copied: "The save's text is copied.",
        selectToCopy: "Select the text and copy it.",
        text: "The save as text",
        importFile: "Import from a file",
        importText: "Import the pasted text",
        nothingPasted: "Paste a save's text into the box above.",
        replace: (from, to) => `Importing replaces the hero ${from} with ${to}. ` +
            "A copy of the save it replaces stays in this browser.",
        yes: "Replace",
        no: "Cancel",
        close: "Close",
        notKept: "No copy of the save could be kept, so nothing was changed.",
        pasted: "pasted text",
        unnamed: "without a name",
    },
};

const kNoticeKey = "ashen.importNotice";
const kToldKey = "ashen.toldMayClear";
const kWarnAfterMs = 600;

// What the page that imported a save asked to tell at this start (once).
export function takeImportNotice() {
    try {
        const notice = sessionStorage.getItem(kNoticeKey);
        sessionStorage.removeItem(kNoticeKey);
        return notice;
    } catch {
        return null;
    }
}

async function browserKeeps(ask) {
    try {
        return Boolean(await (ask ? navigator.storage.persist() : navigator.storage.persisted()));
    } catch {
        return false;
    }
}

function element(tag, className, text) {
    const el = document.createElement(tag);
    if (className) el.className = className;
    if (text !== undefined) el.textContent = text;
    return el;
}

export class Keeping {
    // module: the game's module; withText(text, use): text on the module's heap.
    constructor(module, withText) {
        this.module = module;
        this.withText = withText;
        this.language = "RUS";
        this.asked = false;
        this.build();
        // The opener follows the screens: a hero can come in before one is made.
        new MutationObserver(() => this.placeOpener()).observe(document.getElementById("screen"),
                                                               { childList: true });
    }

    get words() {
        return kWords[this.language] || kWords.RUS;
    }

    build() {
        this.opener = element("button", "keeping-open");
        this.opener.type = "button";
        this.opener.addEventListener("click", () => this.open(false));

        const sheet = (this.sheet = element("dialog", "keeping"));
        // Named by its title and described by what the browser keeps: said once as the focus
        // goes in (as an alert dialog it was said three times over).
        sheet.setAttribute("aria-labelledby", "keeping-title");
        sheet.setAttribute("aria-describedby", "keeping-state");
        // The game's keys stay with the game: the sheet's typing and Esc are its own.
        sheet.addEventListener("keydown", (event) => event.stopPropagation());
        this.title = element("h2", "keeping-title");
        this.title.id = "keeping-title";
        this.state = element("p", "keeping-state");
        this.state.id = "keeping-state";
        this.exportButton = this.button(() => this.exportFile());
        this.copyButton = this.button(() => this.showText());
        this.textLabel = element("label", "keeping-text");
        this.textName = element("span");
        this.textArea = element("textarea");
        this.textArea.rows = 3;
        this.textArea.spellcheck = false;
        this.textLabel.append(this.textName, this.textArea);
        this.fileLabel = element("label", "keeping-button keeping-file");
        this.fileName = element("span");
        this.fileInput = element("input");
        this.fileInput.type = "file";
        this.fileInput.accept = ".json,application/json,text/plain";
        this.fileInput.addEventListener("change", () => this.importChosenFile());
        this.fileLabel.append(this.fileName, this.fileInput);
        this.pasteButton = this.button(() => this.importPasted());
        this.message = element("p", "keeping-message");
        this.message.setAttribute("role", "alert");
        this.confirm = element("div", "keeping-confirm");
        this.confirm.hidden = true;
        this.confirmText = element("p");
        this.yesButton = this.button(() => this.answer(true));
        this.noButton = this.button(() => this.answer(false));
        const choices = element("div", "keeping-row");
        choices.append(this.yesButton, this.noButton);
        this.confirm.append(this.confirmText, choices);
        this.closeButton = this.button(() => sheet.close());
        const out = element("div", "keeping-row");
        out.append(this.exportButton, this.copyButton);
        const into = element("div", "keeping-row");
        into.append(this.fileLabel, this.pasteButton);
        sheet.append(this.title, this.state, out, this.textLabel, into, this.message, this.confirm,
                     this.closeButton);
        document.body.append(sheet);
        this.reword();
    }

    button(act) {
        const button = element("button", "keeping-button");
        button.type = "button";
        button.addEventListener("click", act);
        return button;
    }

    // Only a text that changed is set: a reader says an open sheet again when its texts are.
    reword() {
        const w = this.words;
        const texts = [
            [this.opener, w.open], [this.title, w.title], [this.exportButton, w.exportFile],
            [this.copyButton, w.copyText], [this.textName, w.text], [this.fileName, w.importFile],
            [this.pasteButton, w.importText], [this.yesButton, w.yes], [this.noButton, w.no],
            [this.closeButton, w.close],
        ];
        for (const [el, text] of texts) if (el.textContent !== text) el.textContent = text;
    }

    // Where the language is known: below the new-hero screen's choices, and at the head of
    // the hero's panel.
    placeOpener() {
        const screen = document.getElementById("screen");
        if (this.scene === "HeroScene") {
            if (screen.lastElementChild !== this.opener) screen.append(this.opener);
            return;
        }
        const panel = this.scene === "MainScene" && screen.querySelector(':scope > [data-name="HeroPanel"]');
        if (panel && panel.firstElementChild !== this.opener) panel.prepend(this.opener);
        else if (!panel) this.opener.remove();
    }

    // The game showed another screen, in its language.
    sceneChanged(language, scene) {
        this.language = language;
        this.scene = scene;
        this.reword();
        this.placeOpener();
        if (scene === "MainScene" && !this.asked) {
            this.asked = true;
            this.askToKeep();
        }
    }

    async askToKeep() {
        if (await browserKeeps(true)) return;
        let told = false;
        try {
            told = localStorage.getItem(kToldKey) === "yes";
            localStorage.setItem(kToldKey, "yes");
        } catch {}
        if (told) return;
        // A moment after the main screen is drawn: a reader that was still taking in the new
        // screen as the sheet took the focus said nothing of it.
        await new Promise((resolve) => setTimeout(resolve, kWarnAfterMs));
        this.open(true);
    }

    async open(warning) {
        this.message.textContent = "";
        this.confirm.hidden = true;
        const keeps = await browserKeeps(false);
        this.state.textContent = keeps ? this.words.kept : this.words.mayClear;
        this.state.classList.toggle("warning", !keeps);
        if (!this.sheet.open) this.sheet.showModal();
        (warning ? this.exportButton : this.closeButton).focus();
    }

    saveText() {
        return this.module.UTF8ToString(this.module._ashen_export_save());
    }

    exportFile() {
        const text = this.saveText();
        const link = element("a");
        link.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
        link.download = `ashen-save-${new Date().toISOString().slice(0, 10)}.json`;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    async showText() {
        this.textArea.value = this.saveText();
        this.textArea.select();
        try {
            await navigator.clipboard.writeText(this.textArea.value);
            this.message.textContent = this.words.copied;
        } catch {
            this.message.textContent = this.words.selectToCopy;
        }
    }

    async importChosenFile() {
        const file = this.fileInput.files[0];
        this.fileInput.value = "";
        if (file) this.check(await file.text(), file.name);
    }

    importPasted() {
        const text = this.textArea.value;
        if (!text.trim()) {
            this.message.textContent = this.words.nothingPasted;
            return;
        }
        this.check(text, this.words.pasted);
    }

    // Nothing changes until the file reads as a save and the player agreed to replace a hero.
    check(text, from) {
        const english = this.language === "ENG" ? 1 : 0;
        const reply = JSON.parse(this.withText(text, (at) =>
            this.module.UTF8ToString(this.module._ashen_read_save(at, english))));
        this.message.textContent = "";
        if (!reply.ok) {
            this.message.textContent = reply.problem;
            return;
        }
        this.pending = { text, from };
        if (reply.replaces === null) return this.take();
        const name = (hero) => (hero ? `«${hero}»` : this.words.unnamed);
        this.confirmText.textContent = this.words.replace(name(reply.replaces), name(reply.hero));
        this.confirm.hidden = false;
        this.noButton.focus();
    }

    answer(yes) {
        this.confirm.hidden = true;
        if (yes) this.take();
        else this.pending = null;
    }

    async take() {
        const { text, from } = this.pending;
        this.pending = null;
        const db = this.module.save?.db;
        let keptAs = "";
        try {
            if (db && this.hasValues()) keptAs = await this.keepCopy(db, this.saveText());
        } catch {
            this.message.textContent = this.words.notKept;
            return;
        }
        const notice = this.withText(text, (at) => this.withText(from, (fromAt) =>
            this.withText(keptAs, (keptAt) =>
                this.module.UTF8ToString(this.module._ashen_import_save(at, fromAt, keptAt)))));
        if (!notice) return;
        // Transactions on one table run in order: this read waits for the import's write.
        if (db) await new Promise((resolve) => {
            const read = db.transaction("save").objectStore("save").get("record");
            read.onsuccess = read.onerror = resolve;
        });
        try {
            sessionStorage.setItem(kNoticeKey, notice);
        } catch {}
        location.reload();
    }

    hasValues() {
        return Object.keys(JSON.parse(this.saveText()).values).length > 0;
    }

    keepCopy(db, text) {
        const name = "record.replaced." + new Date().toISOString();
        return new Promise((resolve, reject) => {
            const transaction = db.transaction("save", "readwrite");
            transaction.objectStore("save").put(text, name);
            transaction.oncomplete = () => resolve(name);
            transaction.onabort = transaction.onerror = () => reject(transaction.error);
        });
    }
}
