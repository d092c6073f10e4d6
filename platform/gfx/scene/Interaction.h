#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/InputEvent.h"
#include "platform/gfx/scene/Container.h"

namespace platform::gfx {

// Delivers pointer input to the interactive nodes of a scene (see Container's
// interaction settings and PointerEventType for who gets what). Hit testing
// follows drawing order (z-index sorting included), top first; it skips hidden
// and culled nodes, the subtrees of nodes with interactiveChildren off, points
// outside a node's mask or clip; content that is not interactive does not hide
// interactive nodes below it, and counts as a hit of its interactive ancestors.
// Positions are in scene units. Main thread only; the root must outlive this.
class Interaction {
public:
    // Called with the cursor the pointer should show ("default" when no node asks for one).
    using CursorListener = std::function<void(const std::string& cursor)>;

    explicit Interaction(Container& root);
    void setCursorListener(CursorListener listener) { cursorListener_ = std::move(listener); }

    // Each returns whether the pointer is over an interactive node.
    bool pointerMove(Point scene);
    bool pointerButton(Point scene, PointerButton button, bool down);
    // Pointer moves and buttons of an input event, and touches as a left button;
    // false for any other event.
    bool handle(const InputEvent& event);
    // The pointer left the scene: everything hovered gets its out.
    void pointerLeave();
    // Hover again where the pointer last was, for a scene that moved under a
    // still pointer (call once a frame); no move event is sent.
    void refresh();

    // The interactive node that would receive an event at that point, or nullptr.
    Container* hitTest(Point scene);
    const std::string& cursor() const { return cursor_; }

private:
    using Path = std::vector<std::shared_ptr<Container>>;
    Container* hit(Container& node, Point scene, bool& contentHit, bool asMask = false);
    void pathOf(Container* target, Path& path) const;
    void hover(const Path& path, Point scene);
    void dispatch(PointerEventType type, const Path& path, Point scene, PointerButton button);
    void emitTo(Container& node, PointerEventType type, Container* target, Point scene, PointerButton button);
    void updateCursor(const Path& path);

    Container& root_;
    CursorListener cursorListener_;
    std::string cursor_ = "default";
    std::optional<Point> pointer_;
    Path path_, hovered_, scratch_;
    std::array<std::vector<std::weak_ptr<Container>>, 4> pressed_;
};

}  // namespace platform::gfx
