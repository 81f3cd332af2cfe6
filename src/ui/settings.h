#pragma once

#include <string>

// Settings that come with the content (settings.json).
struct Settings {
    // The game's page in the store, opened by the start screen's link and the rating prompt.
    std::string storePage;

    static Settings& Current();
};
