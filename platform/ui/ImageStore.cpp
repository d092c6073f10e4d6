/*
 * Keeps one entry per picture address and moves it between states as requests, loader answers and
 * direct puts come in. The first request creates the entry and calls the loader, or queues the
 * address until a loader is set. Paths that alter an entry end in changed(), which raises the
 * generation before calling the listeners.
 */
#include "platform/ui/ImageStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/ui/Warnings.h"

namespace platform::ui {

void ImageStore::setLoader(Loader loader) {
    loader_ = std::move(loader);
    if (!loader_) return;
    // Swapped out first, so the queue is empty while the loader runs and a later setLoader()
    // doesn't fetch these addresses again.
    std::vector<std::string> waiting;
    waiting.swap(waiting_);
    for (const std::string& address : waiting) loader_(address);
}

const ImageStore::Entry* ImageStore::request(const std::string& address) {
    if (address.empty()) return nullptr;
    if (auto it = entries_.find(address); it != entries_.end()) return &it->second;
    // Created before the loader runs, so an immediate answer finds it. References into an
    // unordered_map survive insertions, so `entry` holds even if the loader requests more
    // addresses.
    Entry& entry = entries_[address];
    if (loader_) loader_(address);
    else waiting_.push_back(address);
    return &entry;  // the loader may have answered already: the entry is current
}

const ImageStore::Entry* ImageStore::find(std::string_view address) const {
    auto it = entries_.find(std::string(address));
    return it == entries_.end() ? nullptr : &it->second;
}

void ImageStore::loaded(const std::string& address, int width, int height) {
    Entry& entry = entries_[address];
    entry.state = State::Loaded;
    entry.kind = Kind::Fetched;
    entry.width = std::max(width, 0);
    entry.height = std::max(height, 0);
    ++entry.version;
    changed(address);
}

void ImageStore::failed(const std::string& address, std::string_view why) {
    Entry& entry = entries_[address];
    // A repeated failure neither bumps the version nor wakes listeners.
    if (entry.state == State::Failed) return;
    warnOnce(fmt::format("picture {} not shown: {}", address, why));
    entry = Entry{State::Failed, Kind::Fetched, 0, 0, entry.version + 1, {}};
    changed(address);
}

bool ImageStore::putPixels(const std::string& address, int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        warnOnce(fmt::format("pixels for {} refused: {} bytes for {} x {}", address, rgba.size(), width, height));
        return false;
    }
    Entry& entry = entries_[address];
    // The old version is read before the entry is overwritten, so the count goes on across
    // replacements.
    entry = Entry{State::Loaded, Kind::Pixels, width, height, entry.version + 1, std::move(rgba)};
    changed(address);
    return true;
}

void ImageStore::putSurface(const std::string& address, int width, int height) {
    Entry& entry = entries_[address];
    entry = Entry{State::Loaded, Kind::Surface, std::max(width, 0), std::max(height, 0), entry.version + 1, {}};
    changed(address);
}

void ImageStore::remove(const std::string& address) {
    if (entries_.erase(address) > 0) changed(address);
}

void ImageStore::changed(const std::string& address) {
    ++generation_;
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](address);
}

}  // namespace platform::ui
