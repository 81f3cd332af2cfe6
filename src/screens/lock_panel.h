#pragma once

class EventJournal;
class LockBreak;

// The journal's lock-breaking panel "Lockbreak", hidden: the four pins Pin0 … Pin3 (each a
// marker, a name and its swaying bar), the window they must stand in, the attempts left and
// the Break button.
LockBreak& AddLockPanel(EventJournal& journal);
