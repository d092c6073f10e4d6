/*
 * Collects textured quads and plain triangles into one vertex and one index array and draws them
 * with as few GL calls as it can. A draw places its corners, calls prepare() for blend mode, room
 * and pixels, then slotFor() for a texture unit, and appends its vertices. flush() sends the
 * batch, and is forced by a change of blend mode or projection, full arrays or units, or new
 * pixels for a collected source. A frame runs from begin() to end(); resume() restores the GL
 * state that flush() relies on.
 */
#include "platform/gfx/gl/Batcher.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gfx/gl/ShaderProgram.h"

namespace platform::gfx {
namespace {

// aPosition is homogeneous. GL divides by aW afterwards, so the offset uProjection.zw is
// multiplied by aW to come out of that divide unchanged, while the position itself is meant to be
// divided.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aUnit;
layout(location = 4) in float aW;
uniform vec4 uProjection;
out vec2 vUV;
out vec4 vColor;
out float vUnit;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw * aW, 0.0, aW);
    vUV = aUV;
    vColor = aColor;
    vUnit = aUnit;
}
)";

// GLSL 3.30 indexes sampler arrays by constants only, hence branches on the
// unit. Software rasterisers run every branch of a fragment, so each batch is
// drawn by the variant with just as many units as it uses.
void appendSelect(std::string& s, int first, int count, const std::string& indent) {
    if (count == 1) {
        s += indent + "c = texture(uSamplers[" + std::to_string(first) + "], vUV);\n";
        return;
    }
    // Halving keeps the number of tests low: 16 units need four comparisons per fragment. For
    // units 0 to 3 the first test is vUnit < 2.0 - 0.5, and the half lies midway between units 1
    // and 2, so small interpolation errors do not pick the wrong texture.
    const int half = count / 2;
    s += indent + "if (vUnit < " + std::to_string(first + half) + ".0 - 0.5) {\n";
    appendSelect(s, first, half, indent + "    ");
    s += indent + "} else {\n";
    appendSelect(s, first + half, count - half, indent + "    ");
    s += indent + "}\n";
}

// llvmpipe shades one primitive at a time, and the unit is the same at every
// vertex of a primitive, so it is the same in every lane and may index the
// samplers directly (GLSL 4.00): one texture fetch per fragment instead of a
// branch per unit. Elsewhere such an index is not uniform. The unit is not a
// flat varying: llvmpipe bins a quad as one rectangle only without flat inputs.
bool indexesSamplersByPrimitive() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return epoxy_gl_version() >= 40 && renderer && std::strstr(renderer, "llvmpipe");
}

// An untinted batch leaves out the colour: on a software rasteriser that is one
// interpolant and one multiply less per pixel.
std::string fragmentShader(int units, bool indexed, bool tinted) {
    std::string s = indexed ? "#version 400 core\n" : "#version 330 core\n";
    s += "in vec2 vUV;\nin vec4 vColor;\nin float vUnit;\n";
    s += "uniform sampler2D uSamplers[" + std::to_string(units) + "];\nout vec4 fragColor;\n";
    s += "void main() {\n    vec4 c;\n";
    // The 0.5 rounds the interpolated unit to the nearest integer, since int() alone would turn
    // 2.9999 into 2. With a single unit, appendSelect() writes a constant index and no test.
    if (indexed && units > 1) s += "    c = texture(uSamplers[int(vUnit + 0.5)], vUV);\n";
    else appendSelect(s, 0, units, "    ");
    s += tinted ? "    fragColor = c * vColor;\n}\n" : "    fragColor = c;\n}\n";
    return s;
}

// Multiplying by this colour changes nothing, so a batch in which every colour equals it can use
// the untinted shader.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Turns 0xRRGGBB into the byte order R, G, B, A that the colour attribute reads on a little-endian
// machine, premultiplied by alpha to match the blend functions. 0xFF8000 at alpha 0.5 has red 128,
// green 64, blue 0 and alpha 128, packed as 0x80004080.
std::uint32_t packColor(std::uint32_t rgb, float alpha) {
    // Opaque: the channels stay as they are (the common case, without rounding).
    if (alpha >= 1) return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16 | 0xFF000000u;
    const float a = std::clamp(alpha, 0.f, 1.f);
    const auto channel = [a](std::uint32_t v) { return std::uint32_t(std::lround(float(v & 0xFF) * a)); };
    return channel(rgb >> 16) | channel(rgb >> 8) << 8 | channel(rgb) << 16 | std::uint32_t(std::lround(a * 255)) << 24;
}

// Narrows a quad to the part of its frame that can show anything. A pixel reads
// the texel under its sample point, and with linear filtering also the texels
// within one texel of it (those just outside the frame too); when all of them
// are fully transparent, it changes nothing under any blend mode. False when
// nothing is left.
bool trimToVisible(const TextureSource& source, Rectangle& frame, Rectangle& local) {
    // A repeating texture is not trimmed, because its frame may run past the picture and wrap
    // round; only an empty frame is refused.
    if (source.repeat || frame.width <= 0 || frame.height <= 0) return frame.width > 0 && frame.height > 0;
    const int spread = source.linearFiltering ? 1 : 0;
    const TextureSource::Region v = source.visibleIn(
        {int(std::floor(frame.x)) - spread, int(std::floor(frame.y)) - spread,
         int(std::ceil(frame.x + frame.width)) + spread, int(std::ceil(frame.y + frame.height)) + spread});
    if (v.empty()) return false;
    // Linear filtering lets a texel show up to half a texel beyond its edge. With a frame from 0
    // to 100 and visible texels from 20 to 40, the frame shrinks to 19.5 to 40.5.
    const float reach = source.linearFiltering ? 0.5f : 0.f;
    const float x0 = std::max(frame.x, float(v.x0) - reach), y0 = std::max(frame.y, float(v.y0) - reach);
    const float x1 = std::min(frame.x + frame.width, float(v.x1) + reach);
    const float y1 = std::min(frame.y + frame.height, float(v.y1) + reach);
    if (x1 <= x0 || y1 <= y0) return false;
    const float sx = local.width / frame.width, sy = local.height / frame.height;
    // Must come before frame is overwritten, as it measures from the old origin. In the example
    // above, a local width of 200 gives sx = 2, so the quad moves right by 39 and becomes 42 wide.
    local = {local.x + (x0 - frame.x) * sx, local.y + (y0 - frame.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy};
    frame = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

Batcher::Batcher(std::shared_ptr<GpuReleaseQueue> releases)
    : releases_(std::move(releases)), vertices_(kMaxVertices), indices_(kMaxIndices) {
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // A batch uses no more units than slots_ can record. Both this and indexedUnits_ must be set
    // before the first variant is built, since they decide its shader source.
    units_ = std::clamp(units, 1, int(slots_.size()));
    indexedUnits_ = indexesSamplersByPrimitive();
    // Plain triangles sample this one white pixel, so they go through the same shaders as quads
    // and can share a batch with them.
    white_ = TextureSource::fromImage(Image(1, 1, {255, 255, 255, 255}));
    // The widest variant is built now: it tells whether the context can draw at all.
    if (!variantFor(units_, true).program->valid()) return;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array object remembers the index buffer and the attribute layout set below, so
    // both have to be set up while it is bound.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kMaxIndices * sizeof(std::uint16_t)), nullptr, GL_STREAM_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0 to 255 to 0.0 to 1.0, which lets the shader multiply by the
    // colour directly.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, unit)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, w)));
    glBindVertexArray(0);
}

// The names are 0 when the constructor stopped early. Deleting them needs the GL context to be
// current.
Batcher::~Batcher() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// vao_ is created only after the widest shader has built, so it stands for the whole setup;
// without it the draw methods return at once.
bool Batcher::valid() const { return vao_ != 0; }

int Batcher::variantUnits(std::size_t index) const {
    return index + 1 < variants_.size() ? std::min(1 << int(index), units_) : units_;
}

// Picks the first variant with at least the wanted number of units. The search ends because the
// last index gives units_, and slotFor() never lets a batch hold more slots than that.
Batcher::Variant& Batcher::variantFor(int slots, bool tinted) {
    std::size_t index = 0;
    while (variantUnits(index) < slots) ++index;
    Variant& v = variants_[tinted][index];
    const int units = variantUnits(index);
    if (!v.program) build(v, units, tinted);
    // Any other variant that fails falls back to the widest tinted one, known to work.
    return v.program->valid() || (units == units_ && tinted) ? v : variantFor(units_, true);
}

void Batcher::build(Variant& v, int units, bool tinted) {
    v.program = std::make_unique<ShaderProgram>(kVertexShader, fragmentShader(units, indexedUnits_, tinted), "batch");
    if (!v.program->valid()) return;
    // glUniform1i sets uniforms of the program in use, so this comes first. Sampler i reads unit
    // i, the same pairing flush() makes when it binds the slots.
    glUseProgram(v.program->id());
    for (int i = 0; i < units; ++i)
        glUniform1i(v.program->uniform(("uSamplers[" + std::to_string(i) + "]").c_str()), i);
    v.projectionLocation = v.program->uniform("uProjection");
}

void Batcher::useVariant(int slots, bool tinted) {
    Variant& v = variantFor(std::max(slots, 1), tinted);
    glUseProgram(v.program->id());
    // Uniforms belong to a program, so each variant remembers the projection it last received.
    // After setProjection() a variant gets the new values at its next use, and one that is not
    // used costs nothing.
    if (v.projectionSeen == projectionVersion_) return;
    glUniform4fv(v.projectionLocation, 1, projection_);
    v.projectionSeen = projectionVersion_;
}

// The blend mode is reset before resume(), which applies it to GL. Any plane from an earlier frame
// is dropped, so one has to be set again after this call.
void Batcher::begin(float width, float height, bool flipY, bool roundPixels) {
    drawCalls_ = 0;
    slotCount_ = 0;
    roundPixels_ = roundPixels;
    plane_ = nullptr;
    blend_ = BlendMode::Normal;
    setProjection({0, 0, width, height}, flipY);
    resume();
}

void Batcher::setProjection(Rectangle area, bool flipY) {
    // Vertices already collected belong to the old projection and must be drawn before it changes.
    flush();
    // Maps the area to clip space from -1 to 1, so its width and height must not be 0. For 800 by
    // 600 at the origin without flipY, x = 800 gives 800 * 0.0025 - 1 = 1, while y = 0 gives 1,
    // the top, and y = 600 gives -1. With flipY, y = 0 gives -1 instead.
    const float sx = 2.f / area.width, sy = (flipY ? 2.f : -2.f) / area.height;
    projection_[0] = sx;
    projection_[1] = sy;
    projection_[2] = -1.f - area.x * sx;
    projection_[3] = (flipY ? -1.f : 1.f) - area.y * sy;
    ++projectionVersion_;
}

// Needed after other code has changed the buffer bindings or blending, because flush() writes to
// whatever buffers are bound. blend_ still holds the batch's mode, so that is what gets reapplied.
void Batcher::resume() {
    if (!valid()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnable(GL_BLEND);
    applyBlend(blend_);
}

void Batcher::end() {
    flush();
    glBindVertexArray(0);
}

void Batcher::drawQuad(TextureSource& source, Rectangle frame, const Matrix& world, Rectangle local,
                       std::uint32_t tint, float alpha, BlendMode blend) {
    if (!valid() || source.state() != TextureSource::State::Ready) return;
    // The visible region is measured when the pixels go up.
    if (source.needsUpload()) prepare(source, blend, 4, 6);
    if (!trimToVisible(source, frame, local)) return;
    const Point corners[4] = {{local.x, local.y},
                              {local.x + local.width, local.y},
                              {local.x + local.width, local.y + local.height},
                              {local.x, local.y + local.height}};
    Vertex quad[4];
    if (!placeCorners(world, corners, quad)) return;
    // Comes after trimming and placing, so for a source with nothing to upload, a quad that shows
    // nothing does not break the batch with its blend mode.
    prepare(source, blend, 4, 6);
    const float unit = slotFor(source);
    const float tw = float(source.width()), th = float(source.height());
    // Turns the frame from texels into 0 to 1: in a texture 256 wide, a frame at x = 64 with width
    // 32 runs from 0.25 to 0.375.
    const float u0 = frame.x / tw, v0 = frame.y / th, u1 = (frame.x + frame.width) / tw,
                v1 = (frame.y + frame.height) / th;
    const std::uint32_t color = packColor(tint, alpha);
    tinted_ |= color != kWhite;
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    // Read only now, because prepare() and slotFor() may flush and set vertexCount_ back to 0.
    // tinted_ is set after them for the same reason, as a flush clears it.
    const auto base = std::uint16_t(vertexCount_);
    for (int i = 0; i < 4; ++i) {
        quad[i].u = us[i], quad[i].v = vs[i], quad[i].color = color, quad[i].unit = unit;
        vertices_[vertexCount_++] = quad[i];
    }
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) indices_[indexCount_++] = std::uint16_t(base + i);
}

// Fills in positions only; drawQuad() adds texture coordinates, colour and unit. Rounding to whole
// pixels applies only without a plane. With one, the quad is refused as a whole when any corner is
// not in front, and also when all four lie beyond the far distance.
bool Batcher::placeCorners(const Matrix& world, const Point (&corners)[4], Vertex (&out)[4]) const {
    if (!plane_) {
        for (int i = 0; i < 4; ++i) {
            Point p = world.apply(corners[i]);
            if (roundPixels_) p = {std::round(p.x), std::round(p.y)};
            out[i] = {p.x, p.y, 0, 0, 0, 0};
        }
        return true;
    }
    bool anyBeforeFar = false;
    for (int i = 0; i < 4; ++i) {
        const PlaneProjection::Projected p = plane_->apply(world.apply(corners[i]));
        if (!plane_->inFront(p)) return false;
        anyBeforeFar |= p.depth <= plane_->far;
        out[i] = {p.x, p.y, 0, 0, 0, 0, p.w};
    }
    return anyBeforeFar;
}

void Batcher::drawTriangles(std::span<const Point> points, std::span<const std::uint16_t> indices,
                            const Matrix& world, std::uint32_t rgb, float alpha, BlendMode blend) {
    // A shape larger than the arrays is not drawn: flushing makes room, but one shape is not split
    // over two batches.
    if (!valid() || points.size() > kMaxVertices || indices.size() > kMaxIndices) return;
    // Tested before anything is appended, so a refused shape leaves the batch untouched.
    if (plane_ && !planeShows(points, world)) return;
    prepare(*white_, blend, points.size(), indices.size());
    const float unit = slotFor(*white_);
    const std::uint32_t color = packColor(rgb, alpha);
    tinted_ |= color != kWhite;
    const auto base = std::uint16_t(vertexCount_);
    for (const Point& local : points) {
        const Point p = world.apply(local);
        if (!plane_) {
            // The middle of the white pixel, so the sample is white and the vertex colour alone
            // decides the result.
            vertices_[vertexCount_++] = {p.x, p.y, 0.5f, 0.5f, color, unit};
            continue;
        }
        const PlaneProjection::Projected q = plane_->apply(p);
        vertices_[vertexCount_++] = {q.x, q.y, 0.5f, 0.5f, color, unit, q.w};
    }
    for (std::uint16_t i : indices)
        if (i < points.size()) indices_[indexCount_++] = std::uint16_t(base + i);
}

// The rule placeCorners() applies to quads, for any number of points: all must be in front and at
// least one within the far distance. No points at all give false.
bool Batcher::planeShows(std::span<const Point> points, const Matrix& world) const {
    bool anyBeforeFar = false;
    for (const Point& local : points) {
        const PlaneProjection::Projected q = plane_->apply(world.apply(local));
        if (!plane_->inFront(q)) return false;
        anyBeforeFar |= q.depth <= plane_->far;
    }
    return anyBeforeFar;
}

void Batcher::prepare(TextureSource& source, BlendMode blend, std::size_t vertices, std::size_t indices) {
    // Flushes before the blend function changes, since collected vertices are drawn with whatever
    // GL has set at that moment.
    if (blend != blend_ || vertexCount_ + vertices > kMaxVertices || indexCount_ + indices > kMaxIndices) flush();
    if (blend != blend_) applyBlend(blend_ = blend);
    if (source.needsUpload() || source.repeat != source.gpuRepeat) {
        // Quads already collected from this source must draw with its old pixels.
        if (std::find(slots_.begin(), slots_.begin() + slotCount_, &source) != slots_.begin() + slotCount_) flush();
        upload(source);
    }
}

// Reuses the unit of a source already in the batch. When all units are taken the batch is flushed
// and the source gets unit 0. slots_ keeps plain pointers, so a source must live until the flush
// that draws it.
float Batcher::slotFor(TextureSource& source) {
    for (int i = 0; i < slotCount_; ++i)
        if (slots_[i] == &source) return float(i);
    if (slotCount_ == units_) flush();
    slots_[slotCount_] = &source;
    return float(slotCount_++);
}

void Batcher::upload(TextureSource& source) {
    Image& pixels = source.pendingPixels();
    GLuint name = source.gpuName();
    const bool fresh = name == 0;
    if (fresh) glGenTextures(1, &name);
    // Uploading takes over unit 0, which does no harm to the batch because flush() binds every
    // slot again before drawing.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint filter = source.linearFiltering ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = source.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Records the wrap mode GL now has; prepare() compares it with repeat to notice a later
    // change. If only that changed, no pixels are sent below.
    source.gpuRepeat = source.repeat;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TextureSource::Region dirty = source.dirtyRegion();
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.rgba().empty() ? nullptr : pixels.rgba().data());
    } else if (!dirty.empty() && !pixels.rgba().empty()) {
        // Rows of the dirty part lie a full picture width apart in memory. In a picture 100 wide,
        // a part starting at x = 10, y = 2 begins at byte (200 + 10) * 4 = 840.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.width());
        const std::size_t offset = (std::size_t(dirty.y0) * std::size_t(pixels.width()) + std::size_t(dirty.x0)) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.rgba().data() + offset);
        // The row length is context-wide state and would skew later uploads if it stayed set.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    // From here the source's GpuName owns the new texture and carries the release queue with it.
    if (fresh) source.setGpuName(GpuName(name, GpuReleaseQueue::Kind::Texture, releases_));
    source.releasePixels();
}

void Batcher::flush() {
    if (indexCount_ == 0 || !valid()) {
        slotCount_ = 0;
        return;
    }
    // Orphaning lets the driver hand us fresh storage instead of waiting for the last draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexCount_ * sizeof(Vertex)), vertices_.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kMaxIndices * sizeof(std::uint16_t)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexCount_ * sizeof(std::uint16_t)), indices_.data());
    for (int i = 0; i < slotCount_; ++i) {
        // Bound at draw time rather than in slotFor(), as uploads in between may have rebound unit
        // 0.
        glActiveTexture(GL_TEXTURE0 + GLenum(i));
        glBindTexture(GL_TEXTURE_2D, slots_[i]->gpuName());
    }
    useVariant(slotCount_, tinted_);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount_), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertexCount_ = indexCount_ = 0;
    slotCount_ = 0;
    tinted_ = false;
}

void Batcher::applyBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
    }
}

}  // namespace platform::gfx
