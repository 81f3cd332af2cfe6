#pragma once

#include <string>

// Hands url to the system opener as its one argument, never through a shell. False (and a
// log line) when the opener cannot be started; the game goes on either way.
bool OpenUrl(const std::string& url);

// The opener program, looked up in PATH: "xdg-open" unless set (tests use a script).
void SetUrlOpener(std::string program);
