#include "engine/assets/clip_length.h"

// The page plays the clips through the browser's own decoder, and the web build takes their
// lengths from its asset index (asset_index.h) instead.
double OggSeconds(const std::filesystem::path&) {
    return 0;
}
