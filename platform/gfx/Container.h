#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Matrix.h"

namespace platform::gfx {

class Batcher;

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
    void setVisible(bool visible) { visible_ = visible; }
    void setRenderable(bool renderable) { renderable_ = renderable; }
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
    const Matrix& worldTransform() const { return world_; }
    float worldAlpha() const { return worldAlpha_; }
    Point toGlobal(Point local) const { return world_.apply(local); }
    Point toLocal(Point global) const { return world_.applyInverse(global); }

    // Writes this node's own geometry into the batcher; containers draw nothing.
    virtual void draw(Batcher& batcher) const {}

private:
    void updateWorld(const Container* parent);
    void sortIfNeeded();
    void detach(Container& child);
    bool isAncestorOf(const Container* node) const;
    void markLocalDirty() { localDirty_ = true; }

    Container* parent_ = nullptr;
    std::vector<std::shared_ptr<Container>> children_;
    Point position_, scale_{1, 1}, pivot_, skew_;
    float rotation_ = 0, alpha_ = 1, worldAlpha_ = 1;
    int zIndex_ = 0;
    bool visible_ = true, renderable_ = true, sortable_ = false, sortDirty_ = false, localDirty_ = true;
    Matrix local_, world_;
    // Versions let a child see that its parent's world transform moved without a walk down.
    std::uint32_t worldVersion_ = 0, parentVersionSeen_ = ~0u;
};

}  // namespace platform::gfx
