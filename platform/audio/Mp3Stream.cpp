/*
 * Feeds mpg123 from a byte vector through read and seek callbacks, and hands out decoded stereo
 * frames on request. The constructor settles the output format and length before any read; after a
 * failure handle_ is null, which turns reading and seeking into no-ops. mpg123 keeps a pointer to
 * cursor_, so the object must stay where it was built.
 */
#include "platform/audio/Mp3Stream.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <mpg123.h>

namespace platform {
namespace {

ssize_t readMemory(void* handle, void* out, size_t size) {
    auto* cursor = static_cast<Mp3Stream::Cursor*>(handle);
    // Cannot wrap below zero, as seekMemory() keeps the offset within the data. At the end the
    // count is 0, which mpg123 takes as end of file.
    size_t left = cursor->bytes->size() - cursor->offset;
    size_t n = std::min(size, left);
    std::memcpy(out, cursor->bytes->data() + cursor->offset, n);
    cursor->offset += n;
    return static_cast<ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* cursor = static_cast<Mp3Stream::Cursor*>(handle);
    off_t base = whence == SEEK_SET ? 0
               : whence == SEEK_CUR ? static_cast<off_t>(cursor->offset)
                                    : static_cast<off_t>(cursor->bytes->size());
    off_t target = base + offset;
    // The position just past the last byte is allowed; a refused seek leaves the offset unchanged.
    if (target < 0 || target > static_cast<off_t>(cursor->bytes->size())) return -1;
    cursor->offset = static_cast<size_t>(target);
    return target;
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

Mp3Stream::Mp3Stream(AudioBytes bytes) : cursor_{std::move(bytes), 0} {
    initialiseOnce();
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) {
        fail("mpg123 cannot start");
        return;
    }
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    // Clears the default formats, then allows only 16-bit stereo at each supported rate, so that
    // the file's own rate is picked without a change of sample type.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(handle_, readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, &cursor_) != MPG123_OK) {
        fail(std::string("not an mp3: ") + mpg123_strerror(handle_));
        return;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        fail("not an mp3: no audio frame found");
        return;
    }
    // Only the rate just found stays allowed, so later frames cannot switch to a rate other than
    // the one reported.
    mpg123_format_none(handle_);
    mpg123_format(handle_, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_scan(handle_);
    rate_ = static_cast<int>(rate);
    // mpg123 reports a failure as a negative length, which ends up here as no samples.
    length_ = std::max<off_t>(mpg123_length(handle_), 0);
    if (length_ == 0) fail("not an mp3: no samples");
}

Mp3Stream::~Mp3Stream() {
    if (handle_) mpg123_delete(handle_);
}

void Mp3Stream::fail(std::string why) {
    error_ = std::move(why);
    if (handle_) mpg123_delete(handle_);
    handle_ = nullptr;
}

std::size_t Mp3Stream::read(std::int16_t* out, std::size_t frames) {
    if (!handle_) return 0;
    std::size_t want = frames * 2 * sizeof(std::int16_t);
    std::size_t got = 0;
    while (got < want) {
        size_t done = 0;
        int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out) + got, want - got, &done);
        got += done;
        // A new format is a notice, not an error; mpg123 typically gives it before the first
        // samples.
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK || done == 0) break;
    }
    // Bytes become whole frames of 4 bytes each, so 8192 bytes are 2048 frames.
    return got / (2 * sizeof(std::int16_t));
}

void Mp3Stream::seekFrame(std::int64_t frame) {
    if (handle_) mpg123_seek(handle_, static_cast<off_t>(std::clamp<std::int64_t>(frame, 0, length_)), SEEK_SET);
}

}  // namespace platform
