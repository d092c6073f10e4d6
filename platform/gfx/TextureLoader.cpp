/*
 * Starts an HTTP fetch for a URL and returns a texture whose source the answer later fills or
 * fails; the cache holds sources weakly, so a URL whose source has died is fetched anew.
 */
#include "platform/gfx/TextureLoader.h"

#include "platform/net/HttpClient.h"

namespace platform::gfx {

TextureLoader::TextureLoader(HttpClient& http) : http_(http) {}

Texture TextureLoader::load(const std::string& url) {
    if (auto cached = cache_[url].lock()) return Texture(cached);
    auto source = TextureSource::loading();
    // Stored before the request goes out, so a second load() while it is in flight shares this
    // source.
    cache_[url] = source;
    // Weak: a texture dropped before its answer arrives is simply not decoded.
    std::weak_ptr<TextureSource> weak = source;
    HttpClient::Options options;
    options.picture = true;
    http_.get(url, options, [weak, url](HttpResponse response) {
        auto s = weak.lock();
        if (!s) return;
        if (!response.ok())
            s->fail(url, response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error);
        else
            s->finish(response.body, url);
    });
    return Texture(source);
}

}  // namespace platform::gfx
