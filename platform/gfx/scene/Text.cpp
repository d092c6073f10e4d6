/*
 * Keeps a string's layout, box size and glyph quads, and brings them up to date on demand. The
 * setters only mark the layout stale; size queries, bounds and drawing go through refresh(), which
 * redoes just what is out of date. Changed text, style or fonts need a new layout and new quads,
 * while a cleared atlas needs new quads only.
 */
#include "platform/gfx/scene/Text.h"

#include <cmath>

#include "platform/gfx/scene/DrawSink.h"
#include "platform/gfx/text/TextShaper.h"

namespace platform::gfx {

Text::Text(std::string text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    layoutDirty_ = true;
}

void Text::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    layoutDirty_ = true;
}

// A negative scale mirrors the text, and its displayed size must stay positive.
float Text::width() const { return std::abs(scale().x) * localSize().x; }
float Text::height() const { return std::abs(scale().y) * localSize().y; }

Point Text::localSize() const {
    refresh();
    return size_;
}

const text::TextLayout& Text::layout() const {
    refresh();
    return layout_;
}

text::LayoutOptions Text::layoutOptions() const {
    text::LayoutOptions o;
    o.font = {style_.fontFamily, style_.fontSize, style_.fontWeight, style_.italic};
    o.direction = style_.direction;
    o.wordWrap = style_.wordWrap;
    o.wrapWidth = style_.wordWrapWidth;
    o.breakAll = style_.breakAll;
    o.lineHeight = style_.lineHeight;
    o.letterSpacing = style_.letterSpacing;
    o.align = style_.align;
    return o;
}

TextPaint Text::paint() const {
    TextPaint p;
    p.fill = style_.fill;
    p.stroke = style_.stroke;
    p.strokeWidth = style_.strokeThickness;
    p.shadow = style_.dropShadow;
    p.shadowColor = style_.dropShadowColor;
    p.shadowAlpha = style_.dropShadowAlpha;
    p.shadowBlur = style_.dropShadowBlur;
    // Polar to x and y: the default angle of pi / 6 and distance 5 give about (4.33, 2.5).
    p.shadowX = std::cos(style_.dropShadowAngle) * style_.dropShadowDistance;
    p.shadowY = std::sin(style_.dropShadowAngle) * style_.dropShadowDistance;
    return p;
}

void Text::refresh() const {
    auto& textures = GlyphTextures::shared();
    auto& shaper = text::TextShaper::shared();
    const bool fontsChanged = shaper.fonts().generation() != fontGeneration_;
    if (!layoutDirty_ && !fontsChanged && textures.atlas().generation() == atlasGeneration_) return;
    if (layoutDirty_ || fontsChanged) {
        // Read before the layout, so fonts that change during it still trigger another layout on
        // the next refresh.
        fontGeneration_ = shaper.fonts().generation();
        shaper.layout(text_, layoutOptions(), layout_);
        const float stroke = std::max(style_.strokeThickness, 0.f);
        const float shadow = style_.dropShadow ? style_.dropShadowDistance : 0;
        // The outline adds half its thickness on each side, and the shadow its full distance on
        // both axes whatever its angle. A 100 x 30 layout with stroke 4 and shadow distance 5
        // gives 109 x 39.
        size_ = {layout_.width + stroke + shadow, layout_.height + stroke + shadow};
        layoutDirty_ = false;
    }
    // Moves the glyphs in by the outline's outer half, so that it starts at the box's edge and not
    // outside it.
    const float half = std::max(style_.strokeThickness, 0.f) / 2;
    TextPainter::build(layout_, paint(), {half, half}, textures, quads_);
    // Read after the build, which may itself clear the atlas; an earlier value would force a
    // needless rebuild on the next refresh.
    atlasGeneration_ = textures.atlas().generation();
}

std::optional<Rectangle> Text::contentBounds() const {
    refresh();
    if (size_.x <= 0 || text_.empty()) return std::nullopt;
    return Rectangle{-anchor_.x * size_.x, -anchor_.y * size_.y, size_.x, size_.y};
}

void Text::draw(DrawSink& sink) const {
    refresh();
    if (quads_.empty()) return;
    // The anchor moves the box; a translated copy of the world transform keeps the quads untouched.
    Matrix world = worldTransform();
    // Relies on the refresh() above for a current size_.
    const Point shift{-anchor_.x * size_.x, -anchor_.y * size_.y};
    // The shift passes through the matrix's linear part, so scale and rotation apply to it. With a
    // = 2, c = 0, anchor x 0.5 and a box 100 wide, tx changes by -100.
    world.tx += world.a * shift.x + world.c * shift.y;
    world.ty += world.b * shift.x + world.d * shift.y;
    TextPainter::draw(sink, GlyphTextures::shared(), quads_, world, worldAlpha(), blendMode_);
}

}  // namespace platform::gfx
