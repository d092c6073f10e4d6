/*
 * Connects an image store to the textures that back it. The constructor installs fetch() as the
 * store's loader; get() requests an address from the store and returns a texture from entries_
 * once the state is Loaded. fetch() reports back to the store when the texture's source settles,
 * while show() registers a finished texture directly.
 */
#include "platform/ui/paint/TextureCache.h"

namespace platform::ui::paint {

TextureCache::TextureCache(ImageStore& store, Fetch fetch)
    : store_(store), fetch_(std::move(fetch)), alive_(std::make_shared<TextureCache*>(this)) {
    store_.setLoader([this](const std::string& address) { this->fetch(address); });
}

// The loader captures this, so it must be removed before the object goes.
TextureCache::~TextureCache() { store_.setLoader(nullptr); }

void TextureCache::fetch(const std::string& address) {
    gfx::Texture texture = fetch_ ? fetch_(address) : gfx::Texture{};
    if (!texture.source()) {
        store_.failed(address, "no loader for it");
        return;
    }
    entries_[address].texture = texture;
    // The callback holds weak references only: a strong one to the source would let the source
    // keep itself alive through its own callback, and a failed lock on alive tells that the cache
    // is gone.
    std::weak_ptr<TextureCache*> alive = alive_;
    std::weak_ptr<gfx::TextureSource> source = texture.source();
    texture.source()->onSettled([alive, source, address](bool loaded) {
        auto self = alive.lock();
        auto pixels = source.lock();
        if (!self) return;
        if (loaded && pixels) (*self)->store_.loaded(address, pixels->width(), pixels->height());
        else (*self)->store_.failed(address, "could not be loaded");
    });
}

gfx::Texture TextureCache::get(const std::string& address) {
    const ImageStore::Entry* entry = store_.request(address);
    if (!entry || entry->state != ImageStore::State::Loaded) return {};
    Entry& mine = entries_[address];
    // The stored version starts at ~0u, so a first version of 0 counts as a change; afterwards the
    // texture is reused until the version differs.
    if (entry->kind == ImageStore::Kind::Pixels && mine.version != entry->version) {
        mine.texture = gfx::Texture(gfx::TextureSource::fromImage(gfx::Image(entry->width, entry->height, entry->pixels)));
        mine.version = entry->version;
    }
    return mine.texture;
}

void TextureCache::show(const std::string& address, gfx::Texture texture) {
    const int w = int(texture.width()), h = int(texture.height());
    entries_[address].texture = std::move(texture);
    store_.putSurface(address, w, h);
}

}  // namespace platform::ui::paint
