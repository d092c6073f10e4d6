#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/scene/PictureDecoder.h"
#include "platform/gfx/scene/Texture.h"

namespace platform {
class EventLoop;
class HttpClient;
}  // namespace platform

namespace platform::gfx {

// Textures from URLs, fetched through the HTTP service and decoded off the loop
// by the loader's picture decoder; the outcome arrives on the loop's thread. A URL
// asked for again while its source is alive shares that source. Failures
// (transport, status, decoding) are logged once per URL and leave a failed,
// empty source. The loop and the HTTP client must outlive the loader; answers
// that arrive after it is gone are dropped.
class TextureLoader {
public:
    TextureLoader(EventLoop& loop, HttpClient& http);

    // Returns at once with a loading texture; use its source's onSettled() to learn the outcome.
    Texture load(const std::string& url);
    // The loader's decoding thread, for pictures fetched apart.
    PictureDecoder& decoder() { return *decoder_; }

private:
    HttpClient& http_;
    // Shared only so that HTTP answers, which can outlive the loader, hold it weakly.
    std::shared_ptr<PictureDecoder> decoder_;
    std::unordered_map<std::string, std::weak_ptr<TextureSource>> cache_;
};

}  // namespace platform::gfx
