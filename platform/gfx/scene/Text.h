#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/TextPainter.h"
#include "platform/gfx/scene/TextStyle.h"

namespace platform::gfx {

// A styled string drawn as glyph quads from the shared glyph atlas. The text is
// laid out again only when its string or style changes (or a font it asked for
// arrives); an unchanged text draws without allocating. Its box is the laid-out
// text plus the outline's thickness (and the shadow's distance when shadowed);
// the anchor places that box. A family that no font provides is logged once and
// the default family is used. Main thread only.
class Text : public Container {
public:
    static std::shared_ptr<Text> create(std::string text = {}, TextStyle style = {}) {
        return std::make_shared<Text>(std::move(text), std::move(style));
    }
    Text(std::string text, TextStyle style);

    void setText(std::string_view text);
    const std::string& text() const { return text_; }
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }
    void setAnchor(float x, float y) { anchor_ = {x, y}; }
    Point anchor() const { return anchor_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    // The box's size times the scale, as displayed; lays the text out if needed.
    float width() const;
    float height() const;
    // The box's size before scaling.
    Point localSize() const;
    const text::TextLayout& layout() const;

    void draw(DrawSink& sink) const override;
    // The anchored box; none while the text is empty.
    std::optional<Rectangle> contentBounds() const override;

private:
    void refresh() const;
    text::LayoutOptions layoutOptions() const;
    TextPaint paint() const;

    std::string text_;
    TextStyle style_;
    Point anchor_;
    BlendMode blendMode_ = BlendMode::Normal;
    // Derived from the above on demand.
    mutable text::TextLayout layout_;
    mutable std::vector<GlyphQuad> quads_;
    mutable Point size_;
    mutable bool layoutDirty_ = true;
    mutable std::uint32_t fontGeneration_ = 0, atlasGeneration_ = 0;
};

}  // namespace platform::gfx
