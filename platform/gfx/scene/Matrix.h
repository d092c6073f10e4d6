#pragma once
#include "platform/gfx/scene/Geometry.h"

namespace platform::gfx {

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The inverse mapping; the identity's inverse when the matrix is singular.
    Point applyInverse(Point p) const {
        const float det = a * d - b * c;
        if (det == 0) return p;
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (a * y - b * x) / det};
    }

    // The inverse transform; the identity when the matrix is singular.
    Matrix inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    // parent * local: local coordinates first through this, then through parent.
    static Matrix multiply(const Matrix& parent, const Matrix& local) {
        return {local.a * parent.a + local.b * parent.c,   local.a * parent.b + local.b * parent.d,
                local.c * parent.a + local.d * parent.c,   local.c * parent.b + local.d * parent.d,
                local.tx * parent.a + local.ty * parent.c + parent.tx,
                local.tx * parent.b + local.ty * parent.d + parent.ty};
    }
};

}  // namespace platform::gfx
