/*
 * Sends OpenAL Soft's output to a wave file and measures that file. install() writes a
 * configuration and points the library at it through the environment, so it has to come before the
 * first device opens. Once a device has closed, read() finds the audio data in the file and splits
 * it into left and right samples. The Capture methods then work on those samples, turning seconds
 * into indices and back with the same RATE that the configuration asked for.
 */
#include "platform/audio/WaveOutput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

std::filesystem::path WaveOutput::file() {
    // The process id keeps test programs that run at the same time from writing to each other's
    // files.
    return std::filesystem::temp_directory_path() / ("brl-audio-" + std::to_string(getpid()) + ".wav");
}

void WaveOutput::install() {
    auto conf = std::filesystem::temp_directory_path() / ("brl-audio-" + std::to_string(getpid()) + ".conf");
    std::ofstream out(conf, std::ios::trunc);
    // Stereo and int16 must match the four-byte frames that read() expects. HRTF is off because
    // its filtering would alter the levels of the two channels. The text is sure to be on disk
    // when the stream closes, at the end of this function.
    out << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = " << RATE
        << "\nhrtf = false\n[wave]\nfile = " << file().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

namespace {

// Reads four bytes, lowest first, by starting from the last: 44 AC 00 00 gives 0x0000AC44 = 44100.
// The cast stops bytes from 0x80 up being sign-extended, and at() throws if the number runs past
// the end.
std::uint32_t le32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b.at(at + i));
    return v;
}

}  // namespace

WaveOutput::Capture WaveOutput::read() {
    std::ifstream in(file(), std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) throw std::runtime_error("no wave file written");
    // The RIFF header takes 12 bytes, and the chunks follow, each with a 4-byte name and a 4-byte
    // size. The search steps over a chunk by 8 plus its size: a 16-byte format chunk at 12 puts
    // the next one at 36.
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && std::memcmp(bytes.data() + at, "data", 4) != 0) at += 8 + le32(bytes, at + 4);
    if (at + 8 > bytes.size()) throw std::runtime_error("wave file without data");
    // The declared size is cut to the bytes really present, so a header that promises too much
    // cannot lead past the end.
    std::size_t size = std::min<std::size_t>(le32(bytes, at + 4), bytes.size() - at - 8);
    Capture capture;
    // One frame is two left bytes and two right bytes; an incomplete frame at the end is dropped.
    for (std::size_t i = at + 8; i + 4 <= at + 8 + size; i += 4) {
        std::int16_t l, r;
        std::memcpy(&l, bytes.data() + i, 2);
        std::memcpy(&r, bytes.data() + i + 2, 2);
        capture.left.push_back(l);
        capture.right.push_back(r);
    }
    return capture;
}

std::pair<long, long> WaveOutput::Capture::span(int threshold) const {
    long first = -1, last = -1;
    for (std::size_t i = 0; i < left.size(); ++i) {
        // A frame is skipped only if both channels are quiet, so sound on one side counts. Quiet
        // stretches between the first and last loud frame remain part of the span.
        if (std::abs(left[i]) <= threshold && std::abs(right[i]) <= threshold) continue;
        if (first < 0) first = static_cast<long>(i);
        last = static_cast<long>(i);
    }
    return {first, last};
}

double WaveOutput::Capture::spanSeconds(int threshold) const {
    auto [first, last] = span(threshold);
    // Both ends belong to the span, hence the + 1: indices 0 to 22049 are 22050 samples, or 0.5 s.
    // Silence gives 0.
    return first < 0 ? 0 : static_cast<double>(last - first + 1) / RATE;
}

int WaveOutput::Capture::peak(const std::vector<std::int16_t>& channel, double fromS, double toS) const {
    // Both ends are clamped to the channel and `to` cannot fall below `from`, so a window outside
    // the recording is empty and gives a peak of 0.
    auto from = std::clamp<long>(static_cast<long>(fromS * RATE), 0, static_cast<long>(channel.size()));
    auto to = std::clamp<long>(static_cast<long>(toS * RATE), from, static_cast<long>(channel.size()));
    int best = 0;
    for (long i = from; i < to; ++i) best = std::max(best, std::abs(static_cast<int>(channel[i])));
    return best;
}
