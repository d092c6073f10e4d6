#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ui {

// The pictures the overlay shows, by address: fetched ones (an img's src, a
// background-image url) in the states loading, loaded (with their natural
// size) or failed; pixels that code puts under an address (canvases, still
// pictures, generated gradients); and surfaces drawn elsewhere each frame
// (a live render shown in an element), whose pixels only the painter holds.
// Layout reads natural sizes here; the painter injects the loader that
// fetches and turns addresses into textures. Main thread only: the loader
// answers through loaded() or failed() later, from the loop.
class ImageStore {
public:
    enum class State : std::uint8_t { Loading, Loaded, Failed };
    enum class Kind : std::uint8_t { Fetched, Pixels, Surface };
    struct Entry {
        State state = State::Loading;
        Kind kind = Kind::Fetched;
        int width = 0, height = 0;   // natural size in px once loaded
        std::uint32_t version = 0;   // bumped whenever the picture changes
        std::vector<std::uint8_t> pixels;  // Kind::Pixels: straight RGBA, top row first
    };
    // Starts fetching an address; must answer once through loaded() or failed().
    using Loader = std::function<void(const std::string& address)>;
    // Told the address of an entry that settled or changed.
    using Listener = std::function<void(const std::string& address)>;

    ImageStore() = default;
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    // Addresses asked for before a loader is set are fetched when it arrives.
    void setLoader(Loader loader);
    // The entry for an address, asking the loader on the first request. An
    // empty address has no picture: nullptr.
    const Entry* request(const std::string& address);
    // The entry if known, without fetching.
    const Entry* find(std::string_view address) const;

    // Loader answers. A failure is logged once per address and leaves no picture.
    void loaded(const std::string& address, int width, int height);
    void failed(const std::string& address, std::string_view why);

    // Pixels put by code under an address, replacing what was there. False
    // (logged, nothing changed) when the size does not match the bytes.
    bool putPixels(const std::string& address, int width, int height, std::vector<std::uint8_t> rgba);
    // A surface of that size drawn elsewhere (the painter shows its texture).
    void putSurface(const std::string& address, int width, int height);
    void remove(const std::string& address);

    // Changes whenever any entry settles or changes, so layout and painting can
    // notice in one comparison.
    std::uint32_t generation() const { return generation_; }
    // Listeners live as long as the store; they run after the entry changed.
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    void changed(const std::string& address);

    Loader loader_;
    std::vector<std::string> waiting_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<Listener> listeners_;
    std::uint32_t generation_ = 0;
};

}  // namespace platform::ui
