/*
 * Builds the matrix that projects a 3D scene and answers where its points show. computeView() puts
 * the camera's turn, position and focus into projection_, and its 2D placement into screen_. The
 * three queries call updateChain() before they read those.
 */
#include "platform/gfx/scene/Camera3d.h"

#include <cmath>

namespace platform::gfx {
namespace {

// Rows of a 3 x 3 matrix times another.
void multiply3(const float (&a)[9], const float (&b)[9], float (&out)[9]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r * 3 + c] = a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
}

}  // namespace

void Camera3d::setPlanes(float focus, float near, float far, bool orthographic) {
    // The focus is a divisor in computeView(), so 0 or less becomes 1.
    focus_ = focus > 0 ? focus : 1;
    nearPlane_ = near;
    farPlane_ = far;
    orthographic_ = orthographic;
}

void Camera3d::computeView() {
    screen_ = parent() ? Matrix::multiply(parent()->worldTransform(), localTransform()) : localTransform();
    const float cz = std::cos(euler_.z), sz = std::sin(euler_.z);
    const float s = std::sin(euler_.x), c = std::cos(euler_.x);
    const float cy = std::cos(euler_.y), sy = std::sin(euler_.y);
    // Turn about the vertical, then tilt (which also turns z up into screen up),
    // then roll in the picture.
    const float yaw[9] = {cz, sz, 0, -sz, cz, 0, 0, 0, 1};
    // At euler x = pi/2, s is 1 and c is 0: ground y maps straight to screen y, and height reduces
    // the depth.
    const float tilt[9] = {1, 0, 0, 0, s, c, 0, c, -s};
    const float roll[9] = {cy, sy, 0, -sy, cy, 0, 0, 0, 1};
    float tiltYaw[9], view[9];
    multiply3(tilt, yaw, tiltYaw);
    multiply3(roll, tiltYaw, view);
    const float p[3] = {position3d_.x, position3d_.y, position3d_.z};
    projection_ = Matrix4{};
    for (int r = 0; r < 3; ++r) {
        float t = 0;
        for (int k = 0; k < 3; ++k) {
            projection_.m[r * 4 + k] = view[r * 3 + k];
            // Moves position3d to the origin before the turn.
            t -= view[r * 3 + k] * p[k];
        }
        projection_.m[r * 4 + 3] = t;
    }
    projection_.m[11] += focus_;  // eye distance = focal plane depth + focus
    // In perspective w is depth / focus: with focus 1000, a point 1000 behind the focal plane has
    // depth 2000 and w = 2, so it shows at half size. Orthographic w stays 1.
    for (int k = 0; k < 4; ++k)
        projection_.m[12 + k] = orthographic_ ? (k == 3 ? 1.f : 0.f) : projection_.m[8 + k] / focus_;
    near_ = nearPlane_;
    far_ = farPlane_;
    world3d_ = Matrix4{};
}

std::optional<Point> Camera3d::project(Point3 point) {
    updateChain();
    const float x = projection_.row(0, point), y = projection_.row(1, point), d = projection_.row(2, point),
                w = projection_.row(3, point);
    // Dividing by a w of 0 or less would mirror points behind the eye into view.
    if (w <= 0 || d < near_) return std::nullopt;
    return screen_.apply({x / w, y / w});
}

std::optional<float> Camera3d::scaleAt(Point3 point) {
    updateChain();
    const float w = projection_.row(3, point);
    if (w <= 0 || projection_.row(2, point) < near_) return std::nullopt;
    return 1 / w;
}

std::optional<Point3> Camera3d::groundAt(Point global) {
    updateChain();
    const auto p = plane_.unproject(global);
    if (!p) return std::nullopt;
    return Point3{p->x, p->y, 0};
}

}  // namespace platform::gfx
