/*
 * Keeps a tree of nodes and derives world transforms, child order, bounds and event delivery from
 * it. Setters only record a value and flag it; updateTransforms then walks from parent to child,
 * recomputing matrices where a flag or a version number shows a change. Bounds are read from those
 * results, so the transforms have to be current before addSceneBounds or clipInScene is called.
 * Changes to what is drawn, or in which order, also move a structure version shared by all nodes.
 */
#include "platform/gfx/scene/Container.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/scene/Bounds.h"
#include "platform/gfx/scene/PlaneProjection.h"

namespace platform::gfx {

// How a node's local points reach the space bounds are measured in: through
// `pre`, then the plane's projection when there is one, then `post` when given.
struct Container::BoundsMapping {
    Matrix pre;
    const PlaneProjection* plane = nullptr;
    const Matrix* post = nullptr;
    // From scene coordinates to the measuring space, for projected children; nullptr: the scene itself.
    const Matrix* sceneToTarget = nullptr;

    bool map(Point p, Point& out) const {
        out = pre.apply(p);
        if (plane) {
            const PlaneProjection::Projected q = plane->apply(out);
            // A point the plane cannot show has no usable quotient below. out has already been
            // overwritten by then, so callers must ignore it when this returns false.
            if (!plane->inFront(q)) return false;
            out = {q.x / q.w, q.y / q.w};
        }
        if (post) out = post->apply(out);
        return true;
    }
};

Container::~Container() {
    structureChanged();
    // Children may outlive this node through other owners, so their plain pointers back to it are
    // cleared.
    for (auto& c : children_) c->parent_ = nullptr;
    if (mask_) --mask_->maskUsers_;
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
    // Detaching comes before the index is clamped, so for a move within the same parent the index
    // counts the list without the child: moving A to 2 in A, B, C gives B, C, A.
    if (child->parent_) child->parent_->detach(*child);
    child->parent_ = this;
    // Version numbers of different parents are unrelated and could match by chance; this value
    // forces the world transform to be recomputed under the new parent.
    child->parentVersionSeen_ = ~0u;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    sortDirty_ = true;
    structureChanged();
}

void Container::removeChild(const Container& child) {
    if (child.parent_ == this) detach(const_cast<Container&>(child));
}

void Container::removeChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
    structureChanged();
}

void Container::removeFromParent() {
    if (parent_) parent_->detach(*this);
}

void Container::detach(Container& child) {
    // The erase below may release the last reference and destroy the child, so its link is cleared
    // first and the node is not touched afterwards.
    child.parent_ = nullptr;
    std::erase_if(children_, [&](const std::shared_ptr<Container>& c) { return c.get() == &child; });
    structureChanged();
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

void Container::setVisible(bool visible) {
    // Bumped only on a real change, so repeating the same value every frame does not invalidate a
    // renderer's draw list.
    if (visible != visible_) structureChanged();
    visible_ = visible;
}

void Container::setRenderable(bool renderable) {
    if (renderable != renderable_) structureChanged();
    renderable_ = renderable;
}

void Container::setFilters(std::vector<std::shared_ptr<Filter>> filters) {
    filters_ = std::move(filters);
    structureChanged();
}

void Container::setClipRect(std::optional<Rectangle> rect) {
    clipRect_ = rect;
    structureChanged();
}

void Container::setZIndex(int z) {
    if (z == zIndex_) return;
    zIndex_ = z;
    // The structure version is left alone here; it moves in sortIfNeeded, and only if the parent
    // sorts its children.
    if (parent_) parent_->sortDirty_ = true;
}

void Container::setSortableChildren(bool sortable) {
    sortable_ = sortable;
    sortDirty_ = true;
}

void Container::sortChildren(const std::function<bool(const Container&, const Container&)>& less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const std::shared_ptr<Container>& a, const std::shared_ptr<Container>& b) { return less(*a, *b); });
    structureChanged();
}

void Container::sortIfNeeded() {
    if (!sortable_ || !sortDirty_) return;
    sortDirty_ = false;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const std::shared_ptr<Container>& a, const std::shared_ptr<Container>& b) {
                         return a->zIndex_ < b->zIndex_;
                     });
    structureChanged();
}

void Container::updateTransforms() {
    // Uses the parent's world transform as it stands, so the ancestors must already be up to date;
    // getBounds calls updateChain first for this reason.
    updateWorld(parent_);
    beforeChildrenUpdate();
    // Hidden children are skipped and keep stale transforms. Their dirty flag and the parent
    // version they last saw make them catch up once shown.
    for (auto& c : children_)
        if (c->visible_) c->updateTransforms();
}

void Container::updateChain() {
    if (parent_) parent_->updateChain();
    updateWorld(parent_);
}

void Container::updateLocal() {
    // Most nodes never turn: their matrix needs no trigonometry, and equals what it would give.
    if (rotation_ == 0 && skew_.x == 0 && skew_.y == 0) {
        // The translation places the pivot at the position: with scale 2, pivot 10 and position
        // 100, tx is 80, and local 10 lands on 2 * 10 + 80 = 100.
        local_ = {scale_.x, 0, 0, scale_.y, position_.x - pivot_.x * scale_.x, position_.y - pivot_.y * scale_.y};
        return;
    }
    const float cx = std::cos(rotation_ + skew_.y), sx = std::sin(rotation_ + skew_.y);
    const float cy = -std::sin(rotation_ - skew_.x), sy = std::cos(rotation_ - skew_.x);
    local_ = {cx * scale_.x, sx * scale_.x, cy * scale_.y, sy * scale_.y, 0, 0};
    local_.tx = position_.x - (pivot_.x * local_.a + pivot_.y * local_.c);
    local_.ty = position_.y - (pivot_.x * local_.b + pivot_.y * local_.d);
}

void Container::updateWorld(const Container* parent) {
    if (localDirty_) updateLocal();
    const std::uint32_t parentVersion = parent ? parent->worldVersion_ : 0;
    // A parent whose world transform changed has a new version, which each child compares with the
    // one it last used. A recomputed child raises its own version in turn, so the change travels
    // down level by level.
    if (localDirty_ || parentVersion != parentVersionSeen_) {
        world_ = parent ? Matrix::multiply(parent->world_, local_) : local_;
        parentVersionSeen_ = parentVersion;
        localDirty_ = false;
        ++worldVersion_;
    }
    // Computed on every update because setAlpha sets no flag.
    worldAlpha_ = alpha_ * (parent ? parent->worldAlpha_ : 1.f);
    afterWorldUpdate();
    sortIfNeeded();
}

void Container::overrideWorld(const Matrix& world) {
    // Keeping the version for an identical matrix spares the descendants a recompute.
    if (std::memcmp(&world, &world_, sizeof(Matrix)) == 0) return;
    world_ = world;
    ++worldVersion_;
}

bool Container::containsLocal(Point local) const {
    const auto content = contentBounds();
    return content && contains(*content, local);
}

void Container::setMask(std::shared_ptr<Container> mask) {
    if (mask.get() == this) {
        spdlog::error("[gfx] a container cannot mask itself");
        return;
    }
    // The count is released before mask_ is reassigned, since that may destroy the old mask.
    // Setting the same mask again goes from 1 to 0 and back to 1.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUsers_;
    structureChanged();
}

Rectangle Container::getBounds() {
    updateChain();
    updateTransforms();
    Bounds bounds;
    addSceneBounds(bounds);
    return bounds.rectangle();
}

Rectangle Container::getLocalBounds() {
    updateChain();
    updateTransforms();
    Bounds bounds;
    const Matrix inverse = world_.inverse();
    // Starting from identity leaves out this node's own transform. Projected descendants arrive in
    // scene coordinates and return through the inverse. The relative flag turns off masks and
    // clips, which are measured in the scene.
    addBounds(bounds, BoundsMapping{Matrix{}, nullptr, nullptr, &inverse}, true);
    return bounds.rectangle();
}

void Container::addSceneBounds(Bounds& bounds, bool asMask) const {
    BoundsMapping mapping{world_};
    // The nearest projected ancestor, or this node itself, decides how world_ reaches the scene. A
    // plane still needs its projection applied, while a flat node's world transform already ends
    // in the scene, so the search stops there.
    for (const Container* p = this; p; p = p->parent_) {
        if (p->space() == Space::Flat) break;
        if (p->space() == Space::Plane) {
            mapping.plane = p->plane();
            break;
        }
    }
    addBounds(bounds, mapping, false, asMask);
}

Rectangle Container::clipInScene() const {
    const Rectangle& r = *clipRect_;
    Bounds box;
    for (Point corner : {Point{r.x, r.y}, Point{r.x + r.width, r.y}, Point{r.x, r.y + r.height},
                         Point{r.x + r.width, r.y + r.height}})
        box.add(world_.apply(corner));
    return box.rectangle();
}

void Container::addBounds(Bounds& bounds, const BoundsMapping& mapping, bool relative, bool asMask) const {
    if (!visible_ || culled() || (isMask() && !asMask)) return;
    if (const auto content = contentBounds()) {
        const Rectangle& r = *content;
        for (Point corner : {Point{r.x, r.y}, Point{r.x + r.width, r.y}, Point{r.x, r.y + r.height},
                             Point{r.x + r.width, r.y + r.height}}) {
            Point p;
            if (mapping.map(corner, p)) bounds.add(p);
        }
    }
    Bounds own;
    Bounds& target = (mask_ || clipRect_) && !relative ? own : bounds;
    for (const auto& c : children_) {
        BoundsMapping child = mapping;
        switch (c->space()) {
            case Space::Parent: child.pre = Matrix::multiply(mapping.pre, c->local_); break;
            // A projection leads straight to the scene, so the mapping gathered so far is dropped
            // and only the step from scene to target follows. When measuring in the scene that
            // step is null.
            case Space::Plane: child = {Matrix{}, c->plane(), mapping.sceneToTarget, mapping.sceneToTarget}; break;
            case Space::Flat: child = {c->world_, nullptr, mapping.sceneToTarget, mapping.sceneToTarget}; break;
        }
        c->addBounds(target, child, relative);
    }
    if (&target == &bounds) return;
    Rectangle kept = own.rectangle();
    if (mask_) {
        Bounds maskBounds;
        // Without asMask the mask would measure as empty, because addBounds passes over nodes in
        // use as masks. The flag is not handed down, so masks nested inside it are still skipped.
        mask_->addSceneBounds(maskBounds, true);
        kept = intersect(kept, maskBounds.rectangle());
    }
    if (clipRect_) kept = intersect(kept, clipInScene());
    bounds.add(kept);
}

}  // namespace platform::gfx

namespace platform::gfx {

std::uint32_t Container::on(PointerEventType type, PointerListener listener) {
    const std::uint32_t id = nextListenerId_++;
    // Emptied slots are reused first, so listeners run in slot order, which need not be the order
    // they were added.
    for (Listener& l : listeners_)
        if (!l.call) {
            l = {id, type, std::move(listener)};
            return id;
        }
    listeners_.push_back({id, type, std::move(listener)});
    return id;
}

void Container::off(std::uint32_t id) {
    // Slots are emptied, not erased, so that a listener may remove itself while events run.
    for (Listener& l : listeners_)
        if (l.id == id) l = {0, l.type, nullptr};
}

void Container::emit(PointerEvent& event) const {
    // Indexed, with the size read again each time, because a listener may grow the vector. One
    // appended during the event is reached in the same pass.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].type != event.type || !listeners_[i].call) continue;
        // A copy: the listener may add listeners, which can move the one running.
        const PointerListener call = listeners_[i].call;
        call(event);
    }
}

}  // namespace platform::gfx
