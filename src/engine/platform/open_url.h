#pragma once

#include <functional>
#include <string>
#include <vector>

// Hands url to the system opener as its one argument, never through a shell. failed runs,
// on the frame loop, when the opener cannot be started (at once: then this returns false) or
// when it later exits with a failure; the opener is waited for in the background, checked a
// few times a second, so it never lingers as a zombie and the frame never waits on it.
bool OpenUrl(const std::string& url, std::function<void()> failed = {});

// The opener program, looked up in PATH: "xdg-open" unless set (tests use a script). Where no
// outside program may ever start (automation), "" starts none: each address is only kept,
// to be told, and counts as opened.
void SetUrlOpener(std::string program);

// The addresses kept since the last call, oldest first.
std::vector<std::string> TakeKeptUrls();
