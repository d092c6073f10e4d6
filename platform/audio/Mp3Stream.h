#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace platform {

using AudioBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One mpg123 decoder reading an mp3 held in memory, giving 16-bit interleaved
// stereo (mono files are doubled) at the file's own rate. Each playing instance
// owns one, so long music is decoded a little at a time, never whole.
class Mp3Stream {
public:
    // Scans the whole file for its exact length. On failure valid() is false and
    // error() says why.
    explicit Mp3Stream(AudioBytes bytes);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    bool valid() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }
    int rate() const { return rate_; }
    std::int64_t lengthFrames() const { return length_; }

    // Fills up to `frames` stereo frames; returns how many, 0 at the end or on error.
    std::size_t read(std::int16_t* out, std::size_t frames);
    void seekFrame(std::int64_t frame);

    struct Cursor {
        AudioBytes bytes;
        std::size_t offset = 0;
    };

private:
    void fail(std::string why);

    Cursor cursor_;
    ::mpg123_handle_struct* handle_ = nullptr;
    std::string error_;
    int rate_ = 0;
    std::int64_t length_ = 0;
};

}  // namespace platform
