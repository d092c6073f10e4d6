#pragma once
#include <memory>
#include <optional>

#include "platform/gfx/scene/Container3d.h"

namespace platform::gfx {

// A perspective camera over a 3D scene: its 3D children are placed in the
// scene's space (x right, y towards the viewer on the ground, z up), its plain
// 2D children lie on the ground (z = 0). The camera's position3d is the point on
// the focal plane at the centre of the view, where one scene unit shows as one
// unit; the eye sits `focus` units behind it. Euler x tilts the view: pi/2 looks
// straight down on the ground, larger angles lean towards the horizon, which
// the view reaches at pi. Euler z turns the view about the vertical, euler y
// rolls the picture. The camera's own 2D transform places the projected picture
// (its 2D origin is where the view's centre shows).
class Camera3d : public Container3d {
public:
    static std::shared_ptr<Camera3d> create() { return std::make_shared<Camera3d>(); }

    // near and far are eye distances: nearer or farther geometry is not drawn.
    // An orthographic camera projects without perspective.
    void setPlanes(float focus, float near, float far, bool orthographic = false);
    float focus() const { return focus_; }
    float nearPlane() const { return nearPlane_; }
    float farPlane() const { return farPlane_; }
    bool orthographic() const { return orthographic_; }

    // Where a scene point shows, in scene (root) coordinates; none behind the
    // near plane. Brings the camera's transforms up to date first.
    std::optional<Point> project(Point3 point);
    // How much larger than at the focal plane a thing at that point shows.
    std::optional<float> scaleAt(Point3 point);
    // The ground point (z = 0) seen at a point in scene coordinates; none above the horizon.
    std::optional<Point3> groundAt(Point global);

protected:
    void computeView() override;

private:
    float focus_ = 1000, nearPlane_ = 10, farPlane_ = 10000;
    bool orthographic_ = false;
};

}  // namespace platform::gfx
