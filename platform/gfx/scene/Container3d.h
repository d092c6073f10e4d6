#pragma once
#include <memory>

#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Matrix.h"
#include "platform/gfx/scene/Matrix4.h"
#include "platform/gfx/scene/PlaneProjection.h"

namespace platform::gfx {

class Camera3d;

// A node placed in 3D under a Camera3d (or under another 3D node): position
// (x, y on the ground, z the height above it), Euler rotation (about x, then y,
// then z) and scale. Its 2D position, scale and rotation are not used. Children
// lie flat in its local x-y plane and are projected with perspective, so plain
// sprites and shapes inside lie on the ground; as a billboard, its children
// instead face the camera, drawn flat at its projected point and scaled by its
// distance. A 3D node with no camera above it draws with its parent's 2D
// transform and no perspective.
class Container3d : public Container {
public:
    static std::shared_ptr<Container3d> create() { return std::make_shared<Container3d>(); }

    void setPosition3d(float x, float y, float z) { position3d_ = {x, y, z}; }
    void setEuler(float x, float y, float z) { euler_ = {x, y, z}; }
    void setScale3d(float x, float y, float z) { scale3d_ = {x, y, z}; }
    Point3 position3d() const { return position3d_; }
    Point3 euler() const { return euler_; }
    Point3 scale3d() const { return scale3d_; }

    void setBillboard(bool billboard) { billboard_ = billboard; }
    bool billboard() const { return billboard_; }
    // Draws the 3D children farthest first, re-ordered at each update (stable for equal depths).
    void setDepthSort(bool sort) { depthSort_ = sort; }

    // Eye distance of this node's origin at the last update.
    float depth() const { return depth_; }

    Space space() const override { return billboard_ ? Space::Flat : Space::Plane; }
    const PlaneProjection* plane() const override { return &plane_; }
    bool culled() const override { return culled_; }

protected:
    void afterWorldUpdate() override;
    void beforeChildrenUpdate() override;
    // Sets screen_, projection_, world3d_, near_ and far_ for this update: by
    // default taken from the 3D parent, or from the 2D parent without a camera.
    virtual void computeView();
    Matrix4 localMatrix() const;

    Point3 position3d_, euler_, scale3d_{1, 1, 1};
    // The 2D transform applied after projection (the camera's own).
    Matrix screen_;
    // Camera-free 3D points to rows X, Y, eye distance, W (projected point X/W, Y/W).
    Matrix4 projection_;
    // This node's placement among the camera's 3D points.
    Matrix4 world3d_;
    PlaneProjection plane_;
    float near_ = 0, far_ = 1e30f;

private:
    void sortByDepth();

    std::vector<float> depthKeys_;
    float depth_ = 0;
    bool billboard_ = false, depthSort_ = false, culled_ = false;
};

}  // namespace platform::gfx
