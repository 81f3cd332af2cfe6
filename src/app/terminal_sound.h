#pragma once

// The terminal's sound: the system's audio device through SDL_mixer, or silence when sound
// is off or no device opens (said once in the log). Set before the first screen is built;
// the device opens on a thread of its own meanwhile (voices wait for it), so the first frame
// does not wait for it, and SDL is loaded only then. Put back to silence after the engine
// is gone.
class TerminalSound {
public:
    explicit TerminalSound(bool wanted);
    ~TerminalSound();
    TerminalSound(const TerminalSound&) = delete;
    TerminalSound& operator=(const TerminalSound&) = delete;
};
