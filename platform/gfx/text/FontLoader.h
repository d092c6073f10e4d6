#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/text/FontLibrary.h"

namespace platform {
class HttpClient;
}

namespace platform::text {

// Fonts from URLs (TrueType, OpenType), registered in the library under a family
// name once they arrive, so that texts naming that family switch to it. The
// answer comes on the loop thread, exactly once per load: true when the font is
// usable, false (logged, with the reason) when the transfer failed or the bytes
// are not a font; texts then keep their fallback. The loader may be destroyed
// with loads pending: their answers are then dropped.
class FontLoader {
public:
    struct Request {
        std::string family, url;
        int weight = 400;
        bool italic = false;
    };
    using Done = std::function<void(bool loaded, const std::string& error)>;

    FontLoader(HttpClient& http, FontLibrary& fonts);
    ~FontLoader();

    void load(const Request& request, Done done = {});

private:
    HttpClient& http_;
    FontLibrary& fonts_;
    std::shared_ptr<bool> alive_;
};

}  // namespace platform::text
