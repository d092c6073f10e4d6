#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/TextPainter.h"
#include "platform/gfx/text/TextLayout.h"
#include "platform/ui/ComputedStyle.h"
#include "platform/ui/LayoutBox.h"
#include "platform/ui/PageRect.h"
#include "platform/ui/paint/BoxGeometry.h"

namespace platform::gfx {
class GlyphTextures;
}
namespace platform::text {
class TextShaper;
}

namespace platform::ui {
class Node;
}

namespace platform::ui::paint {

class GlyphRun;
class ShadowCache;
class TextureCache;

// What layers paint with; owned by the painter.
struct PaintResources {
    TextureCache& textures;
    ShadowCache& shadows;
    text::TextShaper& shaper;
    gfx::GlyphTextures& glyphs;
    bool imagesChanged = false;  // some picture settled since the last frame
    bool glyphsChanged = false;  // the glyph atlas was cleared or fonts arrived
};

// The display objects of one node's own box, at the node's page position:
// outer shadows, background colour and image, inset shadows, borders or the
// border image, the picture of an img, its text and its scroll bars. Children
// of the node are layers of their own, placed by the stacking order. A
// stacking context also has a group that holds its layer and its members,
// carrying the node's opacity and filters.
class NodeLayer : public gfx::Container {
public:
    // Compares the node with what was painted, repaints what changed and moves
    // the layer. True when the change may move nodes in the stacking order.
    bool sync(const Node& node, const PageRect& clip, PaintResources& resources);
    // The group of a stacking context, made on first use.
    const std::shared_ptr<gfx::Container>& group();
    bool hasGroup() const { return group_ != nullptr; }
    // The group holds this layer as a child: let go of both before dropping it.
    void releaseGroup();
    // The node's scroll bars, in page coordinates, or null: drawn above the
    // node's content, so the painter places them after its descendants.
    const std::shared_ptr<gfx::Graphics>& scrollBars() const { return bars_; }
    // Whether the last sync() repainted the box.
    bool lastRepainted() const { return repainted_; }

    std::uint32_t seen = 0;  // the painter's sweep mark

private:
    bool textChanged(const Node& node) const;
    void remember(const Node& node);
    void repaint(const Node& node, PaintResources& resources);
    void applyGroup();
    void paintBox(const Box& border, const Radii& radii);
    void paintShadows(const Box& border, const Radii& radii, bool inset, ShadowCache& cache);
    void paintImages(const Node& node, const Box& border, PaintResources& resources);
    void paintText(const Node& node, PaintResources& resources);
    void paintScrollBars(const Node& node);
    void clipBars();
    void add(std::shared_ptr<gfx::Container> child);

    ComputedStyle style_;
    float width_ = -1.f, height_ = -1.f;
    std::array<float, 4> border_{};
    gfx::Point position_{NAN, NAN};
    PageRect clip_;
    // The text as painted: its string, lines and offset in the box.
    std::string text_;
    std::vector<TextLine> lines_;
    gfx::Point textOffset_;
    std::string picture_;          // an img's source
    std::array<float, 6> scroll_{};  // scroll offsets and sizes the bars show
    bool first_ = true, usesImages_ = false, hasText_ = false, repainted_ = false;

    std::shared_ptr<gfx::Container> group_;
    std::vector<std::shared_ptr<gfx::Sprite>> shadows_;
    std::shared_ptr<GlyphRun> glyphRun_;
    std::shared_ptr<gfx::Graphics> bars_;
    text::TextLayout shaped_;
    std::vector<gfx::GlyphQuad> lineQuads_;
    std::vector<gfx::Point> outline_, inner_;
};

}  // namespace platform::ui::paint
