/*
 * Keeps the node tree, the style sheets and the viewport together and recomputes what depends on
 * them on demand. Setters only mark nodes dirty; update() then resolves styles before it lays out,
 * since layout reads the computed styles. Hit testing works on the tree as the last update() left
 * it.
 */
#include "platform/ui/Document.h"

#include "platform/ui/HitTester.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/StyleResolver.h"

namespace platform::ui {

Document::Document(const TextMeasurer& measurer, DocumentOptions options)
    : measurer_(measurer), options_(options), root_(Node::create("body")) {
    root_->rootDocument_ = this;
}

// The root is shared and can outlive the document through rootPtr(), so its back pointer must not
// be left dangling.
Document::~Document() { root_->rootDocument_ = nullptr; }

void Document::addStyleSheet(StyleSheet sheet) {
    sheets_.push_back(std::make_unique<StyleSheet>(std::move(sheet)));
    root_->markStyleDirty();
}

void Document::setViewport(float width, float height) {
    if (width == options_.viewportWidth && height == options_.viewportHeight) return;
    options_.viewportWidth = width;
    options_.viewportHeight = height;
    root_->markStyleDirty();  // vw and vh are resolved when styles are computed
}

void Document::setImageStore(ImageStore* images) {
    images_ = images;
    // Recording the current generation keeps the next update() from marking the same pictures
    // again.
    imagesSeen_ = images ? images->generation() : 0;
    markPictures(*root_);
}

void Document::markPictures(Node& node) {
    if (node.tag() == "img") node.markLayoutDirty();
    for (auto& c : node.children_) markPictures(*c);
}

void Document::update() {
    // Comes before the style and layout passes, so that img nodes marked here are laid out in this
    // same call.
    if (images_ && images_->generation() != imagesSeen_) {
        imagesSeen_ = images_->generation();
        markPictures(*root_);
    }
    std::vector<const StyleSheet*> sheets;
    // Insertion order is kept, as it is the cascade order.
    for (const auto& s : sheets_) sheets.push_back(s.get());
    LengthContext base{options_.rootFontSize, options_.rootFontSize, options_.viewportWidth, options_.viewportHeight};
    StyleResolver(std::move(sheets), base).resolve(*root_);
    if (!root_->layoutDirty_) return;
    LayoutEngine(measurer_, {options_.viewportWidth, options_.viewportHeight, options_.scrollbarWidth, images_}).layout(*root_);
}

std::vector<Node*> Document::nodesAt(float x, float y) {
    // Nothing is hit outside the viewport, not even overflowing boxes.
    if (!(x >= 0.f && y >= 0.f && x < options_.viewportWidth && y < options_.viewportHeight)) return {};
    return HitTester::hitAll(*root_, x, y);
}

Node* Document::nodeAt(float x, float y) { return HitTester::hit(*root_, x, y); }

}  // namespace platform::ui
