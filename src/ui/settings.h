#pragma once

// The game's page in the store, opened by the start screen's link and the rating prompt.
inline constexpr const char* kStorePageUrl = "https://example.com/ashen";
