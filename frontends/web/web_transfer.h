#pragma once

// The page's export and import of the save (page/transfer.js, docs/saves.md).

// After an import the page reloads: until then no frame runs, so nothing of the game that
// was replaced is written over the imported save.
bool SaveImported();

// What the page that imported a save asked to be told at this start (Module.importNotice),
// added to the store's notice so the start screen shows it.
void TellImportedSave();
