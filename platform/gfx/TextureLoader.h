#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/Texture.h"

namespace platform {
class HttpClient;
}

namespace platform::gfx {

// Textures from URLs, fetched through the HTTP service and decoded on the loop
// thread when the answer arrives. A URL asked for again while its source is alive
// shares that source. Failures (transport, status, decoding) are logged once per
// URL and leave a failed, empty source. The HTTP client must outlive the loader.
class TextureLoader {
public:
    explicit TextureLoader(HttpClient& http);

    // Returns at once with a loading texture; use its source's onSettled() to learn the outcome.
    Texture load(const std::string& url);

private:
    HttpClient& http_;
    std::unordered_map<std::string, std::weak_ptr<TextureSource>> cache_;
};

}  // namespace platform::gfx
