/*
 * Keeps a copy of what was last painted for one node and rebuilds the display objects only when
 * the node differs from it. sync() compares first, then updates position and clip, and on a
 * difference calls remember() before repaint(), because the paint methods read the remembered
 * copies as well as the node. repaint() adds children from back to front. Scroll bars and the
 * group stay outside this layer's children: both are handed out for a caller to place, so they are
 * updated and detached separately.
 */
#include "platform/ui/paint/NodeLayer.h"

#include <cmath>

#include "platform/gfx/scene/GlyphTextures.h"
#include "platform/gfx/scene/TextPainter.h"
#include "platform/gfx/text/TextShaper.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/paint/CssFilters.h"
#include "platform/ui/paint/GlyphRun.h"
#include "platform/ui/paint/ImageFill.h"
#include "platform/ui/paint/PaintStyle.h"
#include "platform/ui/paint/ShadowCache.h"
#include "platform/ui/paint/TextureCache.h"

namespace platform::ui::paint {
namespace {

// Packs the channels as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000. Alpha travels separately through
// alphaOf().
std::uint32_t rgbOf(Color c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }
float alphaOf(Color c) { return float(c.a) / 255.f; }

// Compares ranges and positions exactly, and lists of different length are unequal. Lines hold
// only offsets into the text, so the string has to be compared separately.
bool sameLines(const std::vector<TextLine>& a, const std::vector<TextLine>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TextLine& x, const TextLine& y) {
        return x.begin == y.begin && x.end == y.end && x.x == y.x && x.y == y.y && x.baseline == y.baseline;
    });
}

// The text box of a node with text, positioned inside the node.
const Node* textOf(const Node& node) {
    const Node* t = node.textBox();
    return t && !t->box().hidden ? t : nullptr;
}

}  // namespace

const std::shared_ptr<gfx::Container>& NodeLayer::group() {
    if (!group_) {
        group_ = gfx::Container::create();
        // A group may be asked for after sync() has run, so it takes its opacity and filters from
        // the remembered style here.
        applyGroup();
    }
    return group_;
}

void NodeLayer::releaseGroup() {
    if (!group_) return;
    // Detaches the group both from its members and from its parent, so neither link outlives the
    // layer's own reference. A later group() call builds a new one.
    group_->removeChildren();
    group_->removeFromParent();
    group_.reset();
}

void NodeLayer::applyGroup() {
    if (!group_) return;
    // Opacity fades the group as one flattened picture, not each box on its
    // own (a child over its parent must not show the parent through it).
    const float opacity = std::clamp(style_.opacity, 0.f, 1.f);
    // Zero opacity skips the whole group and full opacity needs no filter, so only values in
    // between add one. It goes last, after the style's own filters.
    group_->setRenderable(opacity > 0.f);
    auto filters = CssFilters::build(style_.filter);
    if (opacity > 0.f && opacity < 1.f) filters.push_back(CssFilters::opacity(opacity));
    group_->setFilters(std::move(filters));
}

bool NodeLayer::textChanged(const Node& node) const {
    const Node* t = textOf(node);
    // With no text now, there is a change only if some was remembered.
    if (!t) return !text_.empty() || !lines_.empty();
    const LayoutBox& tb = t->box();
    const LayoutBox& b = node.box();
    // Offsets are taken relative to the node, so moving the node together with its text does not
    // count as a text change.
    return tb.text != text_ || !sameLines(tb.lines, lines_) || tb.pageX - b.pageX != textOffset_.x ||
           tb.pageY - b.pageY != textOffset_.y;
}

bool NodeLayer::sync(const Node& node, const PageRect& clip, PaintResources& res) {
    const LayoutBox& b = node.box();
    const ComputedStyle& s = node.computed();
    // Must be worked out before remember() overwrites style_ with the new style.
    const bool order = first_ || !sameOrder(style_, s);
    const std::string* src = node.tag() == "img" ? node.attribute("src") : nullptr;
    const std::array<float, 6> scroll{node.scrollLeft(), node.scrollTop(), b.scrollWidth, b.scrollHeight, b.clientWidth, b.clientHeight};
    // Settled pictures and glyph changes concern only layers whose last repaint used them, so
    // other layers stay untouched. A missing src compares as an empty string.
    const bool paint = first_ || !samePaint(style_, s) || b.width != width_ || b.height != height_ || b.border != border_ ||
                       (usesImages_ && res.imagesChanged) || (hasText_ && res.glyphsChanged) || textChanged(node) ||
                       (src ? *src : std::string()) != picture_;
    // Scrolling moves the children's layers and the thumb, not the box.
    if (!paint && scroll != scroll_) {
        scroll_ = scroll;
        paintScrollBars(node);
    }
    // The stored position starts as NaN, which differs from every number, so the first call sets
    // it.
    if (b.pageX != position_.x || b.pageY != position_.y) {
        position_ = {b.pageX, b.pageY};
        setPosition(b.pageX, b.pageY);
        // NaN equals nothing, so the comparison below fails and the local clip is computed again
        // for the new position.
        clip_ = PageRect{NAN, NAN, NAN, NAN};  // the clip is kept in local coordinates
    }
    if (!(clip == clip_)) {
        clip_ = clip;
        if (!clip.bounded()) setClipRect(std::nullopt);
        else {
            // Clips far outside stay finite: the renderer's scissor takes whole pixels.
            const float l = std::max(clip.left, -1e6f), t = std::max(clip.top, -1e6f);
            const float r = std::min(clip.right, 1e6f), bt = std::min(clip.bottom, 1e6f);
            // Page to local coordinates: a clip starting at 100 for a node at 80 becomes 20. Edges
            // that cross give a zero size, which shows nothing.
            setClipRect(gfx::Rectangle{l - b.pageX, t - b.pageY, std::max(0.f, r - l), std::max(0.f, bt - t)});
        }
        clipBars();
    }
    if (paint) {
        // Also compares against the old style, so it has to come before remember(); applyGroup()
        // reads the new style and has to come after it.
        const bool groupChanged = first_ || style_.opacity != s.opacity || !samePaint(style_, s);
        remember(node);
        picture_ = src ? *src : std::string();
        scroll_ = scroll;
        repaint(node, res);
        if (groupChanged) applyGroup();
    }
    repainted_ = paint;
    first_ = false;
    return order;
}

// Takes copies, since the next sync() needs the old values after the node has changed. The string
// and its lines are stored together because the lines index into it.
void NodeLayer::remember(const Node& node) {
    const LayoutBox& b = node.box();
    style_ = node.computed();
    width_ = b.width;
    height_ = b.height;
    border_ = b.border;
    if (const Node* t = textOf(node)) {
        text_ = t->box().text;
        lines_ = t->box().lines;
        textOffset_ = {t->box().pageX - b.pageX, t->box().pageY - b.pageY};
    } else {
        text_.clear();
        lines_.clear();
    }
}

void NodeLayer::add(std::shared_ptr<gfx::Container> child) {
    if (child) addChild(std::move(child));
}

void NodeLayer::repaint(const Node& node, PaintResources& res) {
    removeChildren();
    shadows_.clear();
    // Cleared here and set again by the paint methods, so a node that loses its picture or text
    // stops reacting to those resources.
    usesImages_ = false;
    hasText_ = false;
    // Affects this node's own box only: descendants have layers of their own and can be visible
    // inside a hidden parent.
    setRenderable(style_.visibility == Visibility::Visible);
    const Box border{0.f, 0.f, width_, height_};
    const Radii radii = usedRadii(style_, width_, height_);
    paintShadows(border, radii, false, res.shadows);
    paintBox(border, radii);
    paintShadows(border, radii, true, res.shadows);
    paintImages(node, border, res);
    paintText(node, res);
    paintScrollBars(node);
}

void NodeLayer::paintScrollBars(const Node& node) {
    static const ScrollBars kBars;
    const auto vertical = kBars.vertical(node), horizontal = kBars.horizontal(node);
    if (!vertical && !horizontal) {
        // The bars are not children of this layer, so removeChildren() in repaint() does not reach
        // them and they are detached here.
        if (bars_) bars_->removeFromParent();
        bars_.reset();
        return;
    }
    if (!bars_) bars_ = gfx::Graphics::create();
    // The same object is redrawn, so it keeps its place in the tree and scrolling alone needs no
    // reordering.
    bars_->clear();
    const ScrollBarStyle& st = kBars.style();
    auto rect = [&](const ScrollRect& r, Color c, float radius) {
        if (r.width <= 0.f || r.height <= 0.f || c.a == 0) return;
        bars_->beginFill(rgbOf(c), alphaOf(c));
        // The radius is capped at half the shorter side: a thumb 6 wide and 100 high with a radius
        // of 8 is drawn with 3.
        bars_->drawRoundedRect(r.x, r.y, r.width, r.height, std::min({radius, r.width / 2.f, r.height / 2.f}));
        bars_->endFill();
    };
    for (const auto& bar : {vertical, horizontal}) {
        if (!bar) continue;
        rect(bar->track, st.track, st.trackRadius);
        rect(bar->thumb, st.thumb, st.thumbRadius);
    }
    bars_->setRenderable(style_.visibility == Visibility::Visible);
    clipBars();
}

void NodeLayer::clipBars() {
    if (!bars_) return;
    // The bars are drawn in page coordinates, under the clips of the node's ancestors.
    if (!clip_.bounded()) bars_->setClipRect(std::nullopt);
    else {
        // Bounded as in sync(), but the node's position is not subtracted.
        const float l = std::max(clip_.left, -1e6f), t = std::max(clip_.top, -1e6f);
        bars_->setClipRect(gfx::Rectangle{l, t, std::max(0.f, std::min(clip_.right, 1e6f) - l),
                                          std::max(0.f, std::min(clip_.bottom, 1e6f) - t)});
    }
}

// Runs twice per repaint, for outer shadows below the box and for inset ones above its colour.
// Fully transparent shadows are skipped before the cache is asked for a picture.
void NodeLayer::paintShadows(const Box& border, const Radii& radii, bool inset, ShadowCache& cache) {
    // CSS lists shadows top first: draw them from the last.
    for (auto it = style_.boxShadow.rbegin(); it != style_.boxShadow.rend(); ++it) {
        if (it->inset != inset || it->color.a == 0) continue;
        const ShadowCache::Picture picture = cache.get(border, radii, border_, *it);
        if (!picture.source) continue;
        auto sprite = gfx::Sprite::create(gfx::Texture(picture.source));
        sprite->setPosition(picture.origin.x, picture.origin.y);
        shadows_.push_back(sprite);
        addChild(sprite);
    }
}

void NodeLayer::paintBox(const Box& border, const Radii& radii) {
    const bool hasBorder = border_[0] > 0.f || border_[1] > 0.f || border_[2] > 0.f || border_[3] > 0.f;
    const bool borderImage = !style_.borderImage.source.empty();
    // A border image replaces the plain border, so with a clear background there is then nothing
    // to draw here.
    if (style_.backgroundColor.a == 0 && (!hasBorder || borderImage)) return;
    auto g = gfx::Graphics::create();
    roundedOutline(border, radii, outline_);
    if (style_.backgroundColor.a > 0) {
        g->beginFill(rgbOf(style_.backgroundColor), alphaOf(style_.backgroundColor));
        g->drawPolygon(outline_);
        g->endFill();
    }
    if (hasBorder && !borderImage) {
        // The ring between the outer and inner edges, one quad per outline step,
        // each coloured by the side it belongs to (corners split at their middle).
        roundedOutline(shrinkBox(border, border_), shrinkRadii(radii, border_), inner_);
        const std::size_t n = outline_.size();
        for (std::size_t j = 0; j < n; ++j) {
            // The last point joins the first to close the ring. Outer and inner outlines are
            // paired by index, so both need the same number of points.
            const std::size_t k = (j + 1) % n;
            const int corner = int(j / kCornerPoints), step = int(j % kCornerPoints);
            // In a corner's run of points, the first half belongs to the side before it and the
            // rest to the side with its own number. For corner 0 that is side 3, then side 0. The
            // last step is the straight stretch to the next corner and also belongs to side 0.
            const int side = step == kCornerPoints - 1 ? corner : (step < kCornerPoints / 2 ? (corner + 3) % 4 : corner);
            const Color c = style_.borderColor[side];
            if (border_[side] <= 0.f || c.a == 0) continue;
            const gfx::Point q[4] = {outline_[j], outline_[k], inner_[k], inner_[j]};
            // The cross product of the diagonals is twice the quad's area. Quads collapsed to a
            // line, as at square corners where the points coincide, are skipped.
            const float area = (q[2].x - q[0].x) * (q[3].y - q[1].y) - (q[3].x - q[1].x) * (q[2].y - q[0].y);
            if (std::abs(area) < 1e-4f) continue;
            g->beginFill(rgbOf(c), alphaOf(c));
            g->drawPolygon({q[0], q[1], q[2], q[3]});
            g->endFill();
        }
    }
    addChild(g);
}

void NodeLayer::paintImages(const Node& node, const Box& border, PaintResources& res) {
    const Box padding = shrinkBox(border, border_);
    if (!style_.backgroundImage.empty()) {
        // Set even when nothing can be drawn yet, so that the layer repaints once the picture
        // settles.
        usesImages_ = true;
        auto picture = ImageFill::background(style_, res.textures.get(style_.backgroundImage), border, padding);
        const Radii radii = usedRadii(style_, width_, height_);
        if (picture && radii.any()) {
            // Rounded corners cut the picture as they cut the colour.
            auto mask = gfx::Graphics::create();
            roundedOutline(border, radii, outline_);
            mask->beginFill(0xFFFFFF).drawPolygon(outline_).endFill();
            // The mask is a child as well, so it moves with the layer and shares its coordinates.
            addChild(mask);
            picture->setMask(mask);
        }
        add(std::move(picture));
    }
    if (!picture_.empty()) {
        usesImages_ = true;
        const gfx::Texture t = res.textures.get(picture_);
        const LayoutBox& b = node.box();
        const Box content = shrinkBox(padding, b.padding);
        if (t.ready() && t.width() > 0 && content.width > 0.f && content.height > 0.f) {
            auto sprite = gfx::Sprite::create(t);
            sprite->setPosition(content.x, content.y);
            sprite->setSize(content.width, content.height);
            addChild(sprite);
        }
    }
    if (!style_.borderImage.source.empty()) {
        usesImages_ = true;
        add(ImageFill::borderImage(style_, res.textures.get(style_.borderImage.source), border));
    }
}

void NodeLayer::paintText(const Node& node, PaintResources& res) {
    // Returning before hasText_ is set keeps layers without visible text out of glyph repaints.
    if (text_.empty() || lines_.empty() || style_.color.a == 0) return;
    hasText_ = true;
    // Kept across repaints; removeChildren() only detaches it, and it is added again at the end.
    if (!glyphRun_) glyphRun_ = std::make_shared<GlyphRun>(res.glyphs);
    auto& quads = glyphRun_->quads();
    const FontSpec f = TextLayout::font(node.computed());
    text::FontSpec font;
    font.families = f.families;
    if (font.families.empty()) font.families.push_back(text::FontLibrary::kDefaultFamily);
    font.size = f.size;
    font.weight = f.weight;
    font.italic = f.italic;
    const auto direction = style_.direction == Direction::Rtl ? text::Direction::RightToLeft : text::Direction::LeftToRight;
    gfx::TextPaint paint;
    paint.fill = rgbOf(style_.color);
    paint.fillAlpha = alphaOf(style_.color);
    // A full atlas is cleared while glyphs are added: the earlier lines' places
    // are then gone, so the lines are built once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A changed generation after the loop means the atlas was cleared midway. Two passes at
        // most, so text that overfills the atlas cannot loop forever.
        const std::uint32_t generation = res.glyphs.atlas().generation();
        quads.clear();
        for (const TextLine& line : lines_) {
            if (line.end <= line.begin || line.end > text_.size()) continue;
            res.shaper.shape(std::string_view(text_).substr(line.begin, line.end - line.begin), font, direction, shaped_);
            if (shaped_.lines.empty()) continue;
            // Shaping places the first baseline by its own metrics; subtracting it puts the glyphs
            // on the layout's baseline. With a layout baseline of 20 and a shaped one of 14, the
            // line moves down by 6.
            const gfx::Point origin{textOffset_.x + line.x, textOffset_.y + line.baseline - shaped_.lines.front().baseline};
            gfx::TextPainter::build(shaped_, paint, origin, res.glyphs, lineQuads_);
            quads.insert(quads.end(), lineQuads_.begin(), lineQuads_.end());
        }
        if (res.glyphs.atlas().generation() == generation) break;
    }
    addChild(glyphRun_);
}

}  // namespace platform::ui::paint
