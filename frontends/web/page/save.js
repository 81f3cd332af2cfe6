// Where the game is kept in the browser: one record in IndexedDB, rewritten whole after each
// tick that changed something. One record is written or not, so a reload, a closed tab or a
// killed browser leaves the last whole tick. The engine's store (browser_store.cpp) calls
// record, write, keepAside and keepCopy; failed tells it that a write did not land.
const kDatabase = "ashen";
const kTable = "save";
const kRecord = "record";

function done(request) {
    return new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

class PageSave {
    constructor(db, record) {
        this.db = db;
        this.record = typeof record === "string" ? record : record === undefined ? null : String(record);
        this.failed = false;
        this.writes = 0;
    }

    write(text) {
        const number = ++this.writes;
        const transaction = this.db.transaction(kTable, "readwrite");
        transaction.objectStore(kTable).put(text, kRecord);
        transaction.oncomplete = () => {
            if (number === this.writes) this.failed = false;
        };
        transaction.onabort = transaction.onerror = () => {
            this.failed = true;
        };
    }

    // Keeps a copy of a record's text beside the save, and answers its name.
    keepCopy(text) {
        const name = kRecord + ".kept." + new Date().toISOString();
        this.db.transaction(kTable, "readwrite").objectStore(kTable).put(text, name);
        return name;
    }

    // Keeps the record under a name with the time in it, and answers the name.
    keepAside() {
        const name = kRecord + ".unreadable." + new Date().toISOString();
        const transaction = this.db.transaction(kTable, "readwrite");
        transaction.objectStore(kTable).put(this.record, name);
        transaction.objectStore(kTable).delete(kRecord);
        return name;
    }
}

// The save, or null when this browser keeps nothing for the page.
export async function openSave() {
    try {
        const opening = indexedDB.open(kDatabase, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(kTable);
        const db = await done(opening);
        const record = await done(db.transaction(kTable).objectStore(kTable).get(kRecord));
        return new PageSave(db, record);
    } catch {
        return null;
    }
}
