/*
 * Measures an Ogg Vorbis file through vorbisfile, opening and closing it within the call.
 */
#include <vorbis/vorbisfile.h>

#include "engine/assets/clip_length.h"

double OggSeconds(const std::filesystem::path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) return 0;
    // -1 totals all logical streams; an error comes back negative.
    double seconds = ov_time_total(&vorbis, -1);
    ov_clear(&vorbis);
    return seconds > 0 ? seconds : 0;
}
