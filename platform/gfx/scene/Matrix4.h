#pragma once

namespace platform::gfx {

struct Point3 {
    float x = 0, y = 0, z = 0;
};

// A 4 x 4 matrix, row-major, acting on column vectors (x, y, z, 1): 3D placement
// and the camera's projection.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float at(int row, int col) const { return m[row * 4 + col]; }
    // One row times (x, y, z, 1).
    float row(int r, Point3 p) const { return m[r * 4] * p.x + m[r * 4 + 1] * p.y + m[r * 4 + 2] * p.z + m[r * 4 + 3]; }
    Point3 apply(Point3 p) const { return {row(0, p), row(1, p), row(2, p)}; }

    static Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
        Matrix4 out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a.m[r * 4 + k] * b.m[k * 4 + c];
                out.m[r * 4 + c] = sum;
            }
        return out;
    }
};

}  // namespace platform::gfx
