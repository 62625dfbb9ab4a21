/*
 * Encodes interleaved stereo floats into a complete Ogg Vorbis file in memory. Samples go block by
 * block into libvorbis, the packets it gives back go into an Ogg stream, and finished pages are
 * appended to the byte vector. The headers must leave first, and an empty write at the end tells
 * the encoder to finish.
 */
#include "tools/make_music/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace music {
namespace {

constexpr int kSerial = 0x474C4255;
// Frames handed to the encoder at a time.
constexpr size_t kBlock = 4096;

// Copies the page at once, since its pointers lead into the stream's own buffers, which later
// libogg calls reuse.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggWriter::Encode(std::span<const float> stereo, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis refuses this rate or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers get pages of their own, so audio starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    // An odd last sample is dropped. With 10000 frames the rounds below take 4096, 4096 and 1808,
    // then a count of 0.
    size_t frames = stereo.size() / 2;
    size_t at = 0;
    bool done = false;
    while (!done) {
        size_t count = std::min(kBlock, frames - at);
        if (count == 0) {
            // Zero frames mark the end of the input, so the encoder releases what it still holds
            // and flags the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                buffer[0][i] = stereo[2 * (at + i)];
                buffer[1][i] = stereo[2 * (at + i) + 1];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) {
                        done = true;
                    }
                }
            }
        }
        if (count == 0) {
            done = true;
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }
    // The block is cleared before the dsp state it belongs to, and the info that state refers to
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace music
