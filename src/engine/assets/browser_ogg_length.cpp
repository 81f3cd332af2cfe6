#include "engine/assets/clip_length.h"

// The page plays the clips through the browser's own decoder; here they have no length.
double OggSeconds(const std::filesystem::path&) {
    return 0;
}
