#pragma once

class EventJournal;

// The special events of the content as hidden panels under the journal's "SpecialEvents",
// each named by its id: a framed situation "Text" and one button per choice, "Choice0" …,
// each carrying a copy of its SpecialEventOption. They become the journal's specialEvent.
void AddSpecialEventPanels(EventJournal& journal);
