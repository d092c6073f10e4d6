/*
 * Keeps a tree of 2D nodes in which parents own children through shared pointers and children hold
 * a plain back pointer. Setters only mark the local transform dirty. A later updateTransforms()
 * walks down from its node, rebuilding matrices where the node or its parent changed, multiplying
 * alpha and sorting children by z-index where that is enabled.
 */
#include "platform/gfx/Container.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace platform::gfx {

// Children held elsewhere outlive this node, so their back pointers must be cleared.
Container::~Container() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Container::addChild(std::shared_ptr<Container> child) {
    addChildAt(std::move(child), children_.size());
}

void Container::addChildAt(std::shared_ptr<Container> child, std::size_t index) {
    if (!child) return;
    if (child.get() == this || child->isAncestorOf(this)) {
        spdlog::error("[gfx] a container cannot hold itself or one of its ancestors");
        return;
    }
    // Detaching comes before clamping because the old parent may be this node: moving A to index 3
    // in [A, B, C] leaves two children, so the index becomes 2 and the result is [B, C, A].
    if (child->parent_) child->parent_->detach(*child);
    child->parent_ = this;
    // Version numbers of different parents can coincide, so this forces a new world matrix.
    child->parentVersionSeen_ = ~0u;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    sortDirty_ = true;
}

void Container::removeChild(const Container& child) {
    if (child.parent_ == this) detach(const_cast<Container&>(child));
}

void Container::removeChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

void Container::removeFromParent() {
    if (parent_) parent_->detach(*this);
}

void Container::detach(Container& child) {
    // Must precede the erase, which may drop the last reference and destroy the child.
    child.parent_ = nullptr;
    std::erase_if(children_, [&](const std::shared_ptr<Container>& c) { return c.get() == &child; });
}

bool Container::isAncestorOf(const Container* node) const {
    for (const Container* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Container::setPosition(float x, float y) { position_ = {x, y}, markLocalDirty(); }
void Container::setScale(float x, float y) { scale_ = {x, y}, markLocalDirty(); }
void Container::setPivot(float x, float y) { pivot_ = {x, y}, markLocalDirty(); }
void Container::setSkew(float x, float y) { skew_ = {x, y}, markLocalDirty(); }
void Container::setRotation(float radians) { rotation_ = radians, markLocalDirty(); }

void Container::setZIndex(int z) {
    if (z == zIndex_) return;
    zIndex_ = z;
    if (parent_) parent_->sortDirty_ = true;
}

void Container::setSortableChildren(bool sortable) {
    sortable_ = sortable;
    sortDirty_ = true;
}

void Container::sortChildren(const std::function<bool(const Container&, const Container&)>& less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const std::shared_ptr<Container>& a, const std::shared_ptr<Container>& b) { return less(*a, *b); });
}

void Container::sortIfNeeded() {
    if (!sortable_ || !sortDirty_) return;
    sortDirty_ = false;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const std::shared_ptr<Container>& a, const std::shared_ptr<Container>& b) {
                         return a->zIndex_ < b->zIndex_;
                     });
}

void Container::updateTransforms() {
    // Uses the parent's world values as last computed; ancestors are not refreshed.
    updateWorld(parent_);
}

void Container::updateWorld(const Container* parent) {
    if (localDirty_) {
        const float cx = std::cos(rotation_ + skew_.y), sx = std::sin(rotation_ + skew_.y);
        const float cy = -std::sin(rotation_ - skew_.x), sy = std::cos(rotation_ - skew_.x);
        local_ = {cx * scale_.x, sx * scale_.x, cy * scale_.y, sy * scale_.y, 0, 0};
        // Places the pivot at the position: with position 100, pivot 10, scale 2 and no rotation,
        // tx is 80, and local 10 maps to 100.
        local_.tx = position_.x - (pivot_.x * local_.a + pivot_.y * local_.c);
        local_.ty = position_.y - (pivot_.x * local_.b + pivot_.y * local_.d);
    }
    const std::uint32_t parentVersion = parent ? parent->worldVersion_ : 0;
    if (localDirty_ || parentVersion != parentVersionSeen_) {
        world_ = parent ? Matrix::multiply(parent->world_, local_) : local_;
        parentVersionSeen_ = parentVersion;
        localDirty_ = false;
        // Tells children that their world matrices are out of date; a hidden child catches up once
        // visible.
        ++worldVersion_;
    }
    // Recomputed on every visit, since the version tracks only the matrix.
    worldAlpha_ = alpha_ * (parent ? parent->worldAlpha_ : 1.f);
    sortIfNeeded();
    for (auto& c : children_)
        if (c->visible_) c->updateWorld(this);
}

}  // namespace platform::gfx
