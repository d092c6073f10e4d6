#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// OpenAL Soft's "wave" backend as the output device: it writes what it mixes,
// in real time, to a file that is complete once the device closes. The settings
// are read once per process, so every device of the process writes to the same
// per-process file, rewritten at each open.
class WaveOutput {
public:
    static constexpr int RATE = 44100;

    // Points OpenAL at the file; call before the first device opens.
    static void install();

    struct Capture {
        std::vector<std::int16_t> left, right;
        // First and last sample index where |sample| exceeds threshold; {-1,-1} if none.
        std::pair<long, long> span(int threshold = 300) const;
        double spanSeconds(int threshold = 300) const;
        int peak(const std::vector<std::int16_t>& channel, double fromS, double toS) const;
    };
    // Reads the file written by the last closed device (stereo 16-bit).
    static Capture read();

private:
    static std::filesystem::path file();
};
