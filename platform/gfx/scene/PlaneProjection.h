#pragma once
#include <optional>

#include "platform/gfx/scene/Geometry.h"

namespace platform::gfx {

// How a flat 2D plane placed in 3D appears through a perspective camera: a
// projective map from plane coordinates to scene coordinates, plus the eye
// distance of each plane point for near/far culling.
struct PlaneProjection {
    // Rows X, Y, W of a 3 x 3 matrix: (x, y, 1) -> (X, Y, W); the scene point is (X/W, Y/W).
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Eye distance as an affine function of plane coordinates.
    float depth[3] = {0, 0, 1};
    float near = 0, far = 1e30f;

    struct Projected {
        float x, y, w, depth;
    };
    Projected apply(Point p) const {
        return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5], m[6] * p.x + m[7] * p.y + m[8],
                depth[0] * p.x + depth[1] * p.y + depth[2]};
    }
    bool inFront(const Projected& p) const { return p.w > 0 && p.depth >= near; }

    // The plane point seen at a scene point; none when that line of sight
    // meets the plane behind the eye or nearer than the near plane.
    std::optional<Point> unproject(Point scene) const {
        const float a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
        const float A = e * i - f * h, B = c * h - b * i, C = b * f - c * e;
        const float D = f * g - d * i, E = a * i - c * g, F = c * d - a * f;
        const float G = d * h - e * g, H = b * g - a * h, I = a * e - b * d;
        const float det = a * A + b * D + c * G;
        if (det == 0) return std::nullopt;
        const float x = A * scene.x + B * scene.y + C, y = D * scene.x + E * scene.y + F,
                    w = G * scene.x + H * scene.y + I;
        if (w == 0) return std::nullopt;
        const Point p{x / w, y / w};
        if (!inFront(apply(p))) return std::nullopt;
        return p;
    }
};

}  // namespace platform::gfx
