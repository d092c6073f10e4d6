/*
 * Turns one block of mono samples into a complete mp3 in memory. encodeMp3 opens a configured LAME
 * handle, encodes the input in a single call, flushes what the encoder still holds, then writes
 * the tag over the start of the output. The handle is owned by a smart pointer, so it is closed on
 * the error paths too.
 */
#include "tools/sounds/Mp3Encoder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <lame/lame.h>

namespace {

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

Lame openEncoder(int sampleRate, int kbps) {
    Lame lame(lame_init());
    if (!lame) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(lame.get(), 1);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    // Must follow the setters, since this call checks and applies them.
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("LAME refused the settings");
    return lame;
}

}  // namespace

std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& mono, int sampleRate, int kbps) {
    Lame lame = openEncoder(sampleRate, kbps);
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush needs room as well:
    // 44100 samples reserve 70517 bytes.
    std::vector<std::uint8_t> out(mono.size() * 5 / 4 + 7200 + 8192);
    auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(mono.data()));
    int n = lame_encode_buffer(lame.get(), pcm, pcm, static_cast<int>(mono.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("LAME encoding failed");
    int tail = lame_encode_flush(lame.get(), out.data() + n, static_cast<int>(out.size()) - n);
    if (tail < 0) throw std::runtime_error("LAME flush failed");
    out.resize(static_cast<std::size_t>(n + tail));
    // The first frame was left blank for the tag that gives the exact length.
    std::vector<std::uint8_t> tag(2880);
    // The tag depends on the finished stream, so it is fetched after the flush. A size of zero
    // leaves the output as it is.
    std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) std::copy_n(tag.begin(), tagSize, out.begin());
    return out;
}
