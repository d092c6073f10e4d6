#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/scene/Texture.h"
#include "platform/ui/ImageStore.h"

namespace platform::ui::paint {

// The textures behind the overlay's picture store: fetched addresses through
// an injected fetch (the renderer's TextureLoader in the client), pixels put
// by code made into textures when their version changes, and surfaces shown
// with show(). Becomes the store's loader; must outlive the store's use of it
// only while alive: answers arriving after it is gone are dropped.
class TextureCache {
public:
    // Starts loading an address; the texture's source tells when it settles.
    using Fetch = std::function<gfx::Texture(const std::string& address)>;

    TextureCache(ImageStore& store, Fetch fetch);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for an address, asking for it on first use; empty until loaded.
    gfx::Texture get(const std::string& address);
    // Shows a texture drawn elsewhere (a render texture updated each frame) under an address.
    void show(const std::string& address, gfx::Texture texture);
    ImageStore& store() { return store_; }

private:
    struct Entry {
        gfx::Texture texture;
        std::uint32_t version = ~0u;
    };
    void fetch(const std::string& address);

    ImageStore& store_;
    Fetch fetch_;
    std::unordered_map<std::string, Entry> entries_;
    std::shared_ptr<TextureCache*> alive_;
};

}  // namespace platform::ui::paint
