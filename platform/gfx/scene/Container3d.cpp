/*
 * Places nodes in 3D and reduces each to something the 2D tree can use: a plane projection for its
 * children, or a flat 2D transform for a billboard. On each update computeView takes the view from
 * the parent, then afterWorldUpdate combines it with the node's placement. Parents must therefore
 * update first. Depth sorting follows, before the children are walked.
 */
#include "platform/gfx/scene/Container3d.h"

#include <cmath>

namespace platform::gfx {

Matrix4 Container3d::localMatrix() const {
    const float ca = std::cos(euler_.x), sa = std::sin(euler_.x);
    const float cb = std::cos(euler_.y), sb = std::sin(euler_.y);
    const float cg = std::cos(euler_.z), sg = std::sin(euler_.z);
    // Rz * Ry * Rx, columns scaled.
    const float r[9] = {cg * cb, cg * sb * sa - sg * ca, cg * sb * ca + sg * sa,
                        sg * cb, sg * sb * sa + cg * ca, sg * sb * ca - cg * sa,
                        -sb,     cb * sa,                cb * ca};
    const float s[3] = {scale3d_.x, scale3d_.y, scale3d_.z};
    const float t[3] = {position3d_.x, position3d_.y, position3d_.z};
    Matrix4 out;
    for (int row = 0; row < 3; ++row) {
        // Scaling whole columns applies the scale along the node's own axes, before the rotation.
        for (int col = 0; col < 3; ++col) out.m[row * 4 + col] = r[row * 3 + col] * s[col];
        out.m[row * 4 + 3] = t[row];
    }
    return out;
}

void Container3d::computeView() {
    if (const auto* parent3d = dynamic_cast<const Container3d*>(parent())) {
        screen_ = parent3d->screen_;
        projection_ = parent3d->projection_;
        near_ = parent3d->near_;
        far_ = parent3d->far_;
        world3d_ = Matrix4::multiply(parent3d->world3d_, localMatrix());
        return;
    }
    screen_ = parent() ? parent()->worldTransform() : Matrix{};
    projection_ = Matrix4{};
    projection_.m[10] = 0, projection_.m[11] = 1;  // a constant eye distance: nothing is culled
    near_ = 0;
    far_ = 1e30f;
    world3d_ = localMatrix();
}

void Container3d::afterWorldUpdate() {
    computeView();
    const Matrix4 full = Matrix4::multiply(projection_, world3d_);
    const Matrix& a = screen_;
    // Points on the plane have local z = 0, so column 2 drops out and x, y and the translation
    // remain.
    const int cols[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const float x = full.at(0, cols[i]), y = full.at(1, cols[i]), w = full.at(3, cols[i]);
        // The screen offset is multiplied by w because the division comes later: x = 20, w = 2 and
        // an offset of 5 give 30 / 2 = 15, which is 20 / 2 + 5.
        plane_.m[i] = a.a * x + a.c * y + a.tx * w;
        plane_.m[3 + i] = a.b * x + a.d * y + a.ty * w;
        plane_.m[6 + i] = w;
        plane_.depth[i] = full.at(2, cols[i]);
    }
    plane_.near = near_;
    plane_.far = far_;
    depth_ = full.at(2, 3);
    culled_ = false;
    if (billboard_) {
        const float x = full.at(0, 3), y = full.at(1, 3), w = full.at(3, 3);
        // Testing w first also keeps the divisions below away from zero.
        culled_ = w <= 0 || depth_ < near_ || depth_ > far_;
        const auto length = [&](int col) {
            return std::hypot(world3d_.at(0, col), world3d_.at(1, col), world3d_.at(2, col));
        };
        // Column lengths keep the accumulated scale but drop the rotation, so the picture stays
        // upright; a scale of 2 at w = 4 draws at 0.5.
        if (!culled_) overrideWorld(Matrix::multiply(a, {length(0) / w, 0, 0, length(1) / w, x / w, y / w}));
    } else {
        // With identity here, the children's world transforms stay in plane coordinates, and
        // plane_ carries them to the screen.
        overrideWorld(Matrix{});
    }
}

void Container3d::beforeChildrenUpdate() {
    // Not on chain updates: projecting a point must not re-sort a large layer.
    if (depthSort_) sortByDepth();
}

void Container3d::sortByDepth() {
    auto& children = childList();
    depthKeys_.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto* child = dynamic_cast<const Container3d*>(children[i].get());
        // The children have not been updated yet, so their own depth_ would be stale; the key
        // comes from their position instead. Children that are not 3D use this node's depth.
        depthKeys_[i] = child ? projection_.row(2, world3d_.apply(child->position3d_)) : depth_;
    }
    // Insertion sort: stable, and near-linear on last frame's order.
    bool moved = false;
    for (std::size_t i = 1; i < children.size(); ++i)
        for (std::size_t j = i; j > 0 && depthKeys_[j - 1] < depthKeys_[j]; --j) {
            // Keys and children swap together to stay paired. Larger depths move forward: 3, 5, 4
            // ends as 5, 4, 3.
            std::swap(depthKeys_[j - 1], depthKeys_[j]);
            std::swap(children[j - 1], children[j]);
            moved = true;
        }
    if (moved) structureChanged();
}

}  // namespace platform::gfx
