/*
 * Hands out a texture at once and fills its source later, first fetching the bytes and then
 * decoding them. The callbacks and the cache hold sources weakly, so only the users of a texture
 * keep it alive.
 */
#include "platform/gfx/scene/TextureLoader.h"

#include "platform/net/HttpClient.h"

namespace platform::gfx {

TextureLoader::TextureLoader(EventLoop& loop, HttpClient& http)
    : http_(http), decoder_(std::make_shared<PictureDecoder>(loop)) {}

Texture TextureLoader::load(const std::string& url) {
    // A failed source that is still held is returned too, so the URL is not fetched again until
    // its users let go.
    if (auto cached = cache_[url].lock()) return Texture(cached);
    auto source = TextureSource::loading();
    // Stored before the request, so repeated loads share one fetch.
    cache_[url] = source;
    // Weak: a texture dropped before its answer arrives is simply not kept.
    std::weak_ptr<TextureSource> weak = source;
    std::weak_ptr<PictureDecoder> decoder = decoder_;
    HttpClient::Options options;
    options.picture = true;
    http_.get(url, options, [weak, decoder, url](HttpResponse response) {
        auto s = weak.lock();
        auto d = decoder.lock();
        if (!s || !d) return;
        if (!response.ok())
            return s->fail(url, response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error);
        d->decode(std::move(response.body), [weak, url](PictureDecoder::Result result) {
            // Locked afresh, since the source may have gone during decoding.
            auto s = weak.lock();
            if (!s) return;
            if (result.image) s->finish(std::move(*result.image));
            else s->fail(url, result.error);
        });
    });
    return Texture(source);
}

}  // namespace platform::gfx
