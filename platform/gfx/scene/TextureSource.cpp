/*
 * Holds a texture's pixels and tracks them from loading to upload. A loading source settles once,
 * through finish() or fail(), and later calls are ignored; other factories create sources that are
 * settled from the start. After upload, ordinary pixels are dropped and only their size remains,
 * while updatable sources keep theirs and collect changes in one dirty rectangle.
 */
#include "platform/gfx/scene/TextureSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform::gfx {

std::shared_ptr<TextureSource> TextureSource::fromImage(Image image) {
    auto source = std::shared_ptr<TextureSource>(new TextureSource());
    image.premultiply();
    source->image_ = std::move(image);
    // Set directly, without settle(), because no listener can be registered yet.
    source->state_ = source->image_.empty() ? State::Failed : State::Ready;
    return source;
}

std::shared_ptr<TextureSource> TextureSource::fromEncoded(std::span<const std::uint8_t> bytes,
                                                          const std::string& what) {
    auto source = loading();
    source->finish(bytes, what);
    return source;
}

std::shared_ptr<TextureSource> TextureSource::loading() {
    return std::shared_ptr<TextureSource>(new TextureSource());
}

std::shared_ptr<TextureSource> TextureSource::blank(int width, int height) {
    auto source = loading();
    // Has a size but no pixel data.
    source->image_ = Image(width, height, {});
    source->state_ = State::Ready;
    return source;
}

std::shared_ptr<TextureSource> TextureSource::updatable(int width, int height) {
    auto source = blank(width, height);
    // Zeroed bytes, four per pixel, are transparent: 64 x 64 takes 16384.
    source->image_ = Image(width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4));
    source->updatable_ = true;
    return source;
}

void TextureSource::releasePixels() {
    if (!updatable_) {
        // The visible area has to be worked out before the next line drops the pixels; a blank
        // source has none to scan.
        if (!image_.rgba().empty()) visible_ = VisibleTexels(image_);
        image_ = Image(image_.width(), image_.height(), {});
    }
    dirty_ = {};
}

void TextureSource::markDirty(Region r) {
    // Clips to the source, so the upload never reads outside the pixels.
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width()), std::min(r.y1, height())};
    if (r.empty()) return;
    // Grows to the box around both: (0,0)-(10,10) and (20,5)-(30,15) become (0,0)-(30,15),
    // including untouched texels between them.
    dirty_ = dirty_.empty() ? r
                            : Region{std::min(dirty_.x0, r.x0), std::min(dirty_.y0, r.y0), std::max(dirty_.x1, r.x1),
                                     std::max(dirty_.y1, r.y1)};
}

void TextureSource::finish(std::span<const std::uint8_t> bytes, const std::string& what) {
    // Checked here as well as in the overload below, to avoid decoding for a settled source.
    if (state_ != State::Loading) return;
    std::string error;
    auto image = Image::decode(bytes, error);
    if (!image) return fail(what, error);
    finish(std::move(*image));
}

void TextureSource::finish(Image image) {
    if (state_ != State::Loading) return;
    image.premultiply();
    image_ = std::move(image);
    settle(true);
}

void TextureSource::fail(const std::string& what, const std::string& why) {
    if (state_ != State::Loading) return;
    spdlog::warn("[gfx] texture {} failed: {}", what, why);
    settle(false);
}

void TextureSource::onSettled(SettledListener listener) {
    if (state_ == State::Loading) listeners_.push_back(std::move(listener));
    else listener(state_ == State::Ready);
}

void TextureSource::settle(bool loaded) {
    // The state changes before the listeners run, so one that calls onSettled() again is answered
    // at once instead of being queued.
    state_ = loaded ? State::Ready : State::Failed;
    // Moved to a local, which leaves the member list out of the loop and frees the listeners on
    // return.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners) l(loaded);
}

}  // namespace platform::gfx
