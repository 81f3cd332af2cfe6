/*
 * Feeds samples in chunks through the Vorbis encoder, packs the resulting packets into Ogg pages
 * and writes each page to the file. Inside the loop, data moves from analysis buffer to block,
 * then packet, then page, and each inner loop drains its stage before more input goes in. The
 * three header packets must come before any audio.
 */
#include "tools/assetgen/vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples,
                    float quality, int serial) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        // Only info exists at this point, so it is the only encoder object to clear.
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "ashen assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out even though the page is not full, so audio begins on a fresh
    // page as the format requires.
    while (ogg_stream_flush(&stream, &page))
        WritePage(out, page);

    constexpr size_t kChunk = 4096;
    size_t at = 0;
    bool ended = false;
    while (!ended) {
        // For 10000 samples the counts are 4096, 4096, 1808 and then 0. Empty input goes straight
        // to the 0 round and still gives a finished stream.
        size_t count = std::min(kChunk, samples.size() - at);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + count), buffer[0]);
            at += count;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0 marks the end
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager receives the block and hands
            // packets out in the loop below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    WritePage(out, page);
                if (ogg_page_eos(&page)) ended = true;
            }
        }
        if (count == 0) {
            // Pageout releases only pages it deems full, so the remainder has to be flushed.
            while (ogg_stream_flush(&stream, &page))
                WritePage(out, page);
            ended = true;
        }
    }
    // Teardown runs in reverse order of setup, since the block depends on dsp and dsp on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // A stream's error state persists, so a failure met in an earlier WritePage still shows here.
    return static_cast<bool>(out);
}

}  // namespace assetgen
