#pragma once

#include <string>

// Opens the game's page in the player's browser. Where nothing opens it (no opener, or one
// that fails), a popup on the screen then showing gives the address to copy.
void OpenGamePage(const std::string& page);
