#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/HitArea.h"
#include "platform/gfx/scene/Matrix.h"
#include "platform/gfx/scene/PointerEvent.h"

namespace platform::gfx {

class DrawSink;
class Bounds;
class Filter;
struct PlaneProjection;

// A node of the retained scene graph, and the group that holds its children.
// Children are shared (game code keeps detached nodes alive and re-attaches them);
// the parent link does not own. Value setters only mark the node dirty: world
// transforms are recomputed during the renderer's walk, and only where something
// changed above or at the node. Main thread only.
class Container : public std::enable_shared_from_this<Container> {
public:
    static std::shared_ptr<Container> create() { return std::make_shared<Container>(); }
    Container() = default;
    virtual ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // A child already elsewhere in the tree is moved here. Adding a node to itself
    // or to one of its own descendants is refused (logged).
    void addChild(std::shared_ptr<Container> child);
    void addChildAt(std::shared_ptr<Container> child, std::size_t index);
    void removeChild(const Container& child);
    void removeChildren();
    void removeFromParent();
    const std::vector<std::shared_ptr<Container>>& children() const { return children_; }
    Container* parent() const { return parent_; }

    void setPosition(float x, float y);
    void setScale(float x, float y);
    void setPivot(float x, float y);
    void setSkew(float x, float y);
    void setRotation(float radians);
    Point position() const { return position_; }
    Point scale() const { return scale_; }
    Point pivot() const { return pivot_; }
    Point skew() const { return skew_; }
    float rotation() const { return rotation_; }

    // alpha multiplies down the tree. An invisible subtree is neither updated nor
    // drawn; a subtree that is not renderable keeps its transforms updated but is not drawn.
    void setAlpha(float alpha) { alpha_ = alpha; }
    void setVisible(bool visible);
    void setRenderable(bool renderable);
    float alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    bool renderable() const { return renderable_; }

    // With sortable children, children are ordered by z-index (ties keep their
    // order) before the next draw whenever a child's z-index or the child list changed.
    void setZIndex(int z);
    int zIndex() const { return zIndex_; }
    void setSortableChildren(bool sortable);
    // Reorders the children once with a caller's order (stable).
    void sortChildren(const std::function<bool(const Container&, const Container&)>& less);

    // Recomputes this subtree's world transforms and alphas where dirty, sorting
    // children where needed. The renderer calls it before drawing.
    void updateTransforms();
    // Brings this node's and its ancestors' transforms up to date, not the children's.
    void updateChain();
    const Matrix& worldTransform() const { return world_; }
    float worldAlpha() const { return worldAlpha_; }
    Point toGlobal(Point local) const { return world_.apply(local); }
    Point toLocal(Point global) const { return world_.applyInverse(global); }

    // Writes this node's own geometry into the sink; containers draw nothing.
    virtual void draw(DrawSink& sink) const {}

    // What this node itself draws, in its local coordinates; none for a plain
    // container. Each kind of node that draws overrides it.
    virtual std::optional<Rectangle> contentBounds() const { return std::nullopt; }
    // Whether a point in local coordinates falls on what this node draws.
    virtual bool containsLocal(Point local) const;

    // Bounding box of the visible subtree in scene coordinates (transforms brought
    // up to date first), and in this node's own coordinates. Empty (0 x 0 at the
    // origin) when nothing in it draws.
    Rectangle getBounds();
    Rectangle getLocalBounds();
    // Scene-coordinate bounds from the transforms as last updated (for the
    // renderer); asMask measures a mask as it draws when masking.
    void addSceneBounds(Bounds& bounds, bool asMask = false) const;
    // This node's clip rectangle as a box in scene coordinates (clipRect() set).
    Rectangle clipInScene() const;

    // Post-processing of the subtree, applied in order through framebuffers. The
    // subtree renders into a target covering its bounds (or the filter area, in
    // scene coordinates, when set), plus the largest filter padding.
    void setFilters(std::vector<std::shared_ptr<Filter>> filters);
    const std::vector<std::shared_ptr<Filter>>& filters() const { return filters_; }
    void setFilterArea(std::optional<Rectangle> area) { filterArea_ = area; }
    const std::optional<Rectangle>& filterArea() const { return filterArea_; }

    // Shows the subtree only where the mask draws, weighted by the mask's alpha.
    // The mask keeps its own place in the tree (or none) and is no longer drawn
    // there itself; nullptr removes it.
    void setMask(std::shared_ptr<Container> mask);
    const std::shared_ptr<Container>& mask() const { return mask_; }
    bool isMask() const { return maskUsers_ > 0; }

    // Clips the subtree to a rectangle given in local coordinates; with rotation
    // or skew the clip is its axis-aligned box in scene coordinates.
    void setClipRect(std::optional<Rectangle> rect);
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }

    // Pointer interaction (see Interaction). An interactive node receives pointer
    // events when it or something it holds is hit; the hit area, when set,
    // replaces the drawn content (and the children) for hit testing.
    void setInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }
    void setInteractiveChildren(bool enabled) { interactiveChildren_ = enabled; }
    bool interactiveChildren() const { return interactiveChildren_; }
    void setHitArea(std::optional<HitArea> area) { hitArea_ = std::move(area); }
    const std::optional<HitArea>& hitArea() const { return hitArea_; }
    // The system cursor wanted while this node is under the pointer ("pointer",
    // "default"...); empty leaves it to the ancestors.
    void setCursor(std::string cursor) { cursor_ = std::move(cursor); }
    const std::string& cursor() const { return cursor_; }
    // Listeners capture raw or weak pointers to their owners, never shared ones.
    std::uint32_t on(PointerEventType type, PointerListener listener);
    void off(std::uint32_t id);
    void emit(PointerEvent& event) const;

    // How the subtree's 2D coordinates reach the scene: through the parent's
    // space (plain nodes), projected from a plane in 3D, or as a flat picture
    // at a projected point (billboards).
    enum class Space : std::uint8_t { Parent, Plane, Flat };
    virtual Space space() const { return Space::Parent; }
    // The projection of this node's plane, when space() is Plane.
    virtual const PlaneProjection* plane() const { return nullptr; }
    // Out of view for now (behind a 3D camera): neither drawn nor hit.
    virtual bool culled() const { return false; }

    // Moves on every change anywhere to what trees draw or in which order: children
    // added, removed, reordered or destroyed, visibility, renderability, filters,
    // masks and clips. A renderer keeps its draw list while it stays the same;
    // value changes (transforms, alpha, tint, frames, text) leave it alone.
    static std::uint64_t structureVersion() { return structureVersion_; }

protected:
    // Called on every update after this node's world transform and alpha are set
    // (also when only its ancestor chain is brought up to date).
    virtual void afterWorldUpdate() {}
    // Called by a full subtree update, before the children are updated.
    virtual void beforeChildrenUpdate() {}
    static void structureChanged() { ++structureVersion_; }
    // Replaces the world transform computed from the parent (3D nodes).
    void overrideWorld(const Matrix& world);
    const Matrix& localTransform() const { return local_; }
    std::vector<std::shared_ptr<Container>>& childList() { return children_; }

private:
    void updateWorld(const Container* parent);
    void updateLocal();
    struct BoundsMapping;
    void addBounds(Bounds& bounds, const BoundsMapping& mapping, bool relative, bool asMask = false) const;
    void sortIfNeeded();
    void detach(Container& child);
    bool isAncestorOf(const Container* node) const;
    void markLocalDirty() { localDirty_ = true; }

    static inline std::uint64_t structureVersion_ = 0;
    Container* parent_ = nullptr;
    std::vector<std::shared_ptr<Container>> children_;
    Point position_, scale_{1, 1}, pivot_, skew_;
    float rotation_ = 0, alpha_ = 1, worldAlpha_ = 1;
    int zIndex_ = 0;
    bool visible_ = true, renderable_ = true, sortable_ = false, sortDirty_ = false, localDirty_ = true;
    bool interactive_ = false, interactiveChildren_ = true;
    int maskUsers_ = 0;
    std::vector<std::shared_ptr<Filter>> filters_;
    std::optional<Rectangle> filterArea_, clipRect_;
    std::shared_ptr<Container> mask_;
    std::optional<HitArea> hitArea_;
    std::string cursor_;
    struct Listener {
        std::uint32_t id;
        PointerEventType type;
        PointerListener call;
    };
    std::vector<Listener> listeners_;
    std::uint32_t nextListenerId_ = 1;
    Matrix local_, world_;
    // Versions let a child see that its parent's world transform moved without a walk down.
    std::uint32_t worldVersion_ = 0, parentVersionSeen_ = ~0u;
};

}  // namespace platform::gfx
