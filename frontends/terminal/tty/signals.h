#pragma once

#include <string>

// Signals while the terminal is ours. Quit signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT) and
// resizes wake the loop through a pipe; a crash signal puts the terminal back as it was
// before the process dies. Only async-signal-safe calls run in the handlers.
namespace TerminalSignals {

// Saves the terminal's settings and installs the handlers. `restore` is written to the
// terminal before a crash takes the process down.
void Install(const std::string& restore);
void Uninstall();

// Becomes readable when a signal arrived.
int WakeFd();
// The quit signal that arrived, or 0.
int StopSignal();
// Empties the wake-up pipe once it has woken the loop.
void DrainWake();
bool TakeResize();
// A stop asked from outside (kill -TSTP) is taken by the loop, which puts the terminal back
// first.
bool TakeSuspend();
// Stops the process as the shell's job control expects; returns once it is continued.
void StopUntilContinued();
// Puts the terminal's settings back and writes the restore sequence; safe in a handler.
void RestoreNow();

}  // namespace TerminalSignals
