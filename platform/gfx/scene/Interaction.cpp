/*
 * Turns pointer input into events on scene nodes. Moves and buttons hit test the tree, collect the
 * interactive nodes from the target up to the root, send hover changes, and then dispatch the
 * event along that path. refresh() repeats only the hit test and hover steps at the last known
 * position. Paths hold shared pointers, so a node detached by a handler is not destroyed in
 * mid-event, while presses are remembered weakly between down and up.
 */
#include "platform/gfx/scene/Interaction.h"

#include <algorithm>

#include "platform/gfx/scene/PlaneProjection.h"

namespace platform::gfx {
namespace {

// The point in the coordinates that node's world transform maps to: the plane
// of its nearest projected ancestor, or the scene.
bool spacePoint(const Container& node, Point scene, Point& out) {
    for (const Container* p = &node; p; p = p->parent()) {
        // The nearest ancestor that is Flat or a Plane decides, the node itself included. A point
        // that cannot be unprojected onto the plane makes the node a miss.
        if (p->space() == Container::Space::Flat) break;
        if (p->space() == Container::Space::Plane) {
            const auto onPlane = p->plane()->unproject(scene);
            if (!onPlane) return false;
            out = *onPlane;
            return true;
        }
    }
    out = scene;
    return true;
}

bool contains(const std::vector<std::shared_ptr<Container>>& path, const Container* node) {
    return std::any_of(path.begin(), path.end(), [&](const auto& p) { return p.get() == node; });
}

}  // namespace

Interaction::Interaction(Container& root) : root_(root) {
    path_.reserve(32);
    hovered_.reserve(32);
    scratch_.reserve(32);
}

bool Interaction::handle(const InputEvent& event) {
    if (const auto* move = std::get_if<PointerMove>(&event)) return pointerMove({move->x, move->y});
    if (const auto* b = std::get_if<PointerButtonEvent>(&event)) return pointerButton({b->x, b->y}, b->button, b->down);
    if (const auto* t = std::get_if<TouchEvent>(&event)) {
        if (t->phase == TouchPhase::Move) return pointerMove({t->x, t->y});
        const bool hit = pointerButton({t->x, t->y}, PointerButton::Left, t->phase == TouchPhase::Down);
        if (t->phase == TouchPhase::Up) pointerLeave();  // a lifted finger hovers nothing
        return hit;
    }
    return false;
}

Container* Interaction::hitTest(Point scene) {
    root_.updateTransforms();
    bool contentHit = false;
    return hit(root_, scene, contentHit);
}

// Returns the topmost interactive node under the point. When that is nullptr, contentHit tells the
// caller whether non-interactive content was hit, so that an interactive ancestor can claim it.
// With asMask a mask node can itself be tested, and no target is returned.
Container* Interaction::hit(Container& node, Point scene, bool& contentHit, bool asMask) {
    contentHit = false;
    if (!node.visible() || node.culled() || (node.isMask() && !asMask)) return nullptr;
    Point point;
    if (!spacePoint(node, scene, point)) return nullptr;
    if (node.clipRect() && !contains(node.clipInScene(), scene)) return nullptr;
    if (const auto& mask = node.mask()) {
        bool onMask = false;
        // Nothing here ties the mask to the tree that hitTest() updated, so its transforms are
        // refreshed before it is tested.
        mask->updateChain();
        mask->updateTransforms();
        hit(*mask, scene, onMask, true);
        if (!onMask) return nullptr;
    }
    const Point local = node.worldTransform().applyInverse(point);
    // A hit area replaces both the node's content and its children, which are not visited.
    if (node.hitArea()) {
        contentHit = contains(*node.hitArea(), local);
        return contentHit && node.interactive() && !asMask ? &node : nullptr;
    }
    if (node.interactiveChildren() || asMask) {
        const auto& children = node.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            bool childHit = false;
            if (Container* target = hit(**it, scene, childHit, false); target && !asMask) return target;
            contentHit = contentHit || childHit;
        }
    }
    // A plain label inside an interactive button returns nullptr with childHit set, so the button
    // itself becomes the target here.
    if (!contentHit) contentHit = node.containsLocal(local);
    return contentHit && node.interactive() && !asMask ? &node : nullptr;
}

// The path runs from the target outwards and is empty for a null target. A node not owned by a
// shared_ptr has nothing to lock and is left out.
void Interaction::pathOf(Container* target, Path& path) const {
    path.clear();
    for (Container* n = target; n; n = n->parent())
        if (n->interactive())
            if (auto shared = n->weak_from_this().lock()) path.push_back(std::move(shared));
}

bool Interaction::pointerMove(Point scene) {
    pointer_ = scene;
    pathOf(hitTest(scene), path_);
    hover(path_, scene);
    dispatch(PointerEventType::Move, path_, scene, PointerButton::Left);
    return !path_.empty();
}

bool Interaction::pointerButton(Point scene, PointerButton button, bool down) {
    pointer_ = scene;
    pathOf(hitTest(scene), path_);
    hover(path_, scene);
    auto& pressed = pressed_[std::size_t(button)];
    if (down) {
        pressed.clear();
        for (const auto& n : path_) pressed.push_back(n);
        dispatch(PointerEventType::Down, path_, scene, button);
        return !path_.empty();
    }
    dispatch(PointerEventType::Up, path_, scene, button);
    // Taps go where both the down and the up landed; the rest of the down's path hears of the up outside.
    scratch_.clear();
    // Pressing a button in a panel and releasing on the panel beside it gives the panel the up and
    // the tap, and the button an UpOutside.
    for (const auto& weak : pressed)
        if (auto n = weak.lock(); n && !contains(path_, n.get())) scratch_.push_back(std::move(n));
    // Keeps the order of path_, so the innermost node that was also pressed becomes the tap's
    // target.
    Path taps;
    for (const auto& n : path_)
        if (std::any_of(pressed.begin(), pressed.end(), [&](const auto& w) { return w.lock() == n; }))
            taps.push_back(n);
    // Both lists are complete by now, so the press is forgotten before the tap handlers run.
    pressed.clear();
    dispatch(PointerEventType::Tap, taps, scene, button);
    for (const auto& n : scratch_) emitTo(*n, PointerEventType::UpOutside, n.get(), scene, button);
    return !path_.empty();
}

void Interaction::pointerLeave() {
    // With no position stored, refresh() does nothing until the next move or button.
    pointer_.reset();
    path_.clear();
    hover(path_, {});
}

void Interaction::refresh() {
    if (!pointer_) return;
    pathOf(hitTest(*pointer_), path_);
    hover(path_, *pointer_);
}

void Interaction::hover(const Path& path, Point scene) {
    // Only differences are sent, outs before overs: moving between two buttons of one panel sends
    // an Out and an Over, and nothing to the panel. Each event goes to its node alone, without
    // propagating.
    for (const auto& n : hovered_)
        if (!contains(path, n.get())) emitTo(*n, PointerEventType::Out, n.get(), scene, PointerButton::Left);
    for (const auto& n : path)
        if (!contains(hovered_, n.get())) emitTo(*n, PointerEventType::Over, n.get(), scene, PointerButton::Left);
    hovered_ = path;
    updateCursor(path);
}

void Interaction::dispatch(PointerEventType type, const Path& path, Point scene, PointerButton button) {
    if (path.empty()) return;
    PointerEvent event{type, scene, button, path.front().get()};
    for (const auto& n : path) {
        event.currentTarget = n.get();
        n->emit(event);
        if (event.propagationStopped) break;
    }
}

void Interaction::emitTo(Container& node, PointerEventType type, Container* target, Point scene, PointerButton button) {
    PointerEvent event{type, scene, button, target, &node};
    node.emit(event);
}

void Interaction::updateCursor(const Path& path) {
    // The innermost node that names a cursor wins, and the listener hears only of changes.
    std::string_view wanted = "default";
    for (const auto& n : path)
        if (!n->cursor().empty()) {
            wanted = n->cursor();
            break;
        }
    if (wanted == cursor_) return;
    cursor_ = wanted;
    if (cursorListener_) cursorListener_(cursor_);
}

}  // namespace platform::gfx
