/*
 * Downloads a font and registers it in the library from the response callback. The callback holds
 * only a weak reference to alive_, so once the loader is destroyed it returns before touching a
 * member.
 */
#include "platform/gfx/text/FontLoader.h"

#include <spdlog/spdlog.h>

#include "platform/net/HttpClient.h"

namespace platform::text {

FontLoader::FontLoader(HttpClient& http, FontLibrary& fonts)
    : http_(http), fonts_(fonts), alive_(std::make_shared<bool>(true)) {}

FontLoader::~FontLoader() { *alive_ = false; }

void FontLoader::load(const Request& request, Done done) {
    std::weak_ptr<bool> alive = alive_;
    // request is captured by value because the caller's object may be gone when the response
    // arrives.
    http_.get(request.url, [this, alive, request, done = std::move(done)](HttpResponse response) {
        if (auto a = alive.lock(); !a || !*a) return;
        std::string error;
        if (!response.error.empty()) error = response.error;
        else if (!response.ok()) error = "HTTP status " + std::to_string(response.status);
        else if (fonts_.registerFont(request.family, std::move(response.body), request.weight, request.italic, error))
            error.clear();
        if (!error.empty()) spdlog::warn("[text] font {} from {} failed: {}", request.family, request.url, error);
        if (done) done(error.empty(), error);
    });
}

}  // namespace platform::text
