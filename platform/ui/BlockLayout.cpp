/*
 * Lays out a block's in-flow children from top to bottom with collapsing margins, and breaks text
 * nodes into aligned lines. run() first fixes the content box, then stacks the children, then
 * reports the border-box size; each step reads fields the one before has set. Children are sized
 * through the engine, so nested blocks recurse, and the same code serves both measuring and final
 * layout. Positions and text lines are written in Layout mode alone, which lets a node be measured
 * repeatedly before it is placed.
 */
#include "platform/ui/BlockLayout.h"

#include <algorithm>

#include "platform/ui/BoxModel.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
namespace {

// Visits the text box before the children. Nodes with display none are hidden on the way, during
// measuring passes too; out-of-flow boxes are skipped, since AbsoluteLayout places them.
template <typename F>
void forEachInFlow(Node& node, F&& f) {
    auto visit = [&](Node* c) {
        const ComputedStyle& s = c->computed();
        if (s.display == Display::None) { LayoutEngine::hide(*c); return; }
        if (s.isOutOfFlow()) return;
        f(*c);
    };
    if (node.textBox()) visit(const_cast<Node*>(node.textBox()));
    for (auto& c : node.children()) visit(c.get());
}

// The first (or last) in-flow child, or null.
const Node* edgeChild(const Node& node, bool first) {
    const Node* found = nullptr;
    auto consider = [&](const Node* c) {
        const ComputedStyle& s = c->computed();
        if (s.display == Display::None || s.isOutOfFlow()) return false;
        found = c;
        // Returning true stops the search. When the last child is wanted this stays false, so
        // found is overwritten until the children run out.
        return first;
    };
    if (node.textBox() && consider(node.textBox())) return found;
    for (const auto& c : node.children())
        if (consider(c.get())) return found;
    return found;
}

// Text, pictures and inline-blocks sit in lines, which keep margins apart.
bool blockLevel(const Node& n) {
    const Display d = n.computed().display;
    return n.tag() != "#text" && n.tag() != "img" && (d == Display::Block || d == Display::Inline || d == Display::Flex);
}

// The content width of a child box, for its own children's percentages.
float innerWidthOf(const BoxModel& box, float cbWidth) {
    // Sizes count the border box, so padding and border come off either way: in 300 of room with
    // margins of 20 and padding plus border of 10 in total, an auto width leaves 270.
    const float border = defined(box.size.width) ? box.size.width : cbWidth - box.marginSum(true);
    return std::max(0.f, border - box.paddingBorder(true));
}

}  // namespace

BlockLayout::BlockLayout(LayoutEngine& engine, Node& node, const LayoutInput& input)
    : engine_(engine), node_(node), input_(input) {
    box_ = BoxModel::resolve(node.computed(), input.parentSize);
    const Size gutter = engine.scrollbarGutter(node);
    // Counting the gutter as padding keeps the children clear of the scrollbar wherever content
    // size and border-box size are converted.
    pbWidth_ = box_.paddingBorder(true) + gutter.width;
    pbHeight_ = box_.paddingBorder(false) + gutter.height;
}

// Keeps the largest positive and the most negative margin apart, as collapsing requires: starting
// from zero, margins of 10, 20 and -5 leave 20 and -5.
void BlockLayout::CollapsedMargin::add(float margin) {
    positive = std::max(positive, margin);
    negative = std::min(negative, margin);
}

void BlockLayout::CollapsedMargin::add(const CollapsedMargin& other) {
    add(other.positive);
    add(other.negative);
}

// Tells whether the node's top or bottom margin merges with that of its first or last in-flow
// child. Border or padding on that side separates the two, and so does a set height or a minimum
// height at the bottom. A true result also guarantees that edgeChild() finds a child, which
// outerMargin() relies on.
bool BlockLayout::collapsesThrough(const Node& node, const BoxModel& box, bool top) {
    const ComputedStyle& s = node.computed();
    const Node* parent = node.parent();
    // Flex items, flex containers, inline-blocks, scrollers and positioned boxes keep their children's margins.
    if (!parent || parent->computed().display == Display::Flex || node.tag() == "#text" || node.tag() == "img") return false;
    if ((s.display != Display::Block && s.display != Display::Inline) || s.isOutOfFlow() || s.clipsContent()) return false;
    const Side side = top ? kTop : kBottom;
    if (box.border[side] + box.padding[side] != 0.f) return false;
    if (!top && (defined(box.size.height) || s.minHeight.resolveOrZero(0.f) > 0.f)) return false;
    const Node* child = edgeChild(node, top);
    return child && blockLevel(*child);
}

// Gathers the margins that meet at one edge, going down through edge children for as long as they
// collapse. A node with a top margin of 10 whose first child has 25 yields 25, not 35. innerWidth
// is the node's content width, the basis for the child's percentages.
BlockLayout::CollapsedMargin BlockLayout::outerMargin(const Node& node, const BoxModel& box, bool top, float innerWidth) {
    CollapsedMargin m;
    m.add(box.margin[top ? kTop : kBottom]);
    if (!collapsesThrough(node, box, top)) return m;
    const Node& child = *edgeChild(node, top);
    const BoxModel childBox = BoxModel::resolve(child.computed(), {innerWidth, kUndefined});
    m.add(outerMargin(child, childBox, top, innerWidthOf(childBox, innerWidth)));
    return m;
}

Size BlockLayout::run() {
    if (node_.tag() == "#text") return runText();
    resolveContentBox();
    stackChildren();
    return finalSize();
}

void BlockLayout::resolveContentBox() {
    // A known width is the border box: 200 with 30 of padding, border and gutter leaves 170 for
    // content.
    innerWidth_ = defined(input_.known.width) ? std::max(0.f, input_.known.width - pbWidth_) : shrinkToFitWidth();
    innerHeight_ = defined(input_.known.height) ? std::max(0.f, input_.known.height - pbHeight_) : kUndefined;
    // A height found from the content is no basis for percentages: they act as auto.
    cb_ = {innerWidth_, input_.indefiniteHeight ? kUndefined : innerHeight_};
}

// Between the min- and max-content widths, as room allows. Asked for an
// intrinsic width, the content's own is the answer: whoever sizes this box
// applies its min and max.
float BlockLayout::shrinkToFitWidth() {
    const Available& a = input_.available.width;
    if (a.kind == Available::Kind::MaxContent) return intrinsicContentWidth(false);
    if (a.kind == Available::Kind::MinContent) return intrinsicContentWidth(true);
    // With content between 80 and 500 wide, 300 available and 20 of padding, the result is 280.
    // The clamp below works on border-box widths, hence adding pbWidth_ and taking it off again.
    const float fit = std::min(intrinsicContentWidth(false), std::max(intrinsicContentWidth(true), a.value - pbWidth_));
    return std::max(0.f, box_.clamp(true, fit + pbWidth_) - pbWidth_);
}

// Children top to bottom, each after the margins that collapse between it and
// the previous one; margins collapsing through this box are left outside it.
void BlockLayout::stackChildren() {
    const bool throughTop = collapsesThrough(node_, box_, true);
    CollapsedMargin pending;
    bool first = true;
    float cursor = 0.f;
    forEachInFlow(node_, [&](Node& node) {
        Child child{node, BoxModel::resolve(node.computed(), cb_)};
        engine_.resolveIntrinsicSizes(node, child.box, cb_, Available::definite(innerWidth_));
        child.width = childWidth(child);
        const float inner = std::max(0.f, child.width - child.box.paddingBorder(true));
        // A first margin that collapses through this box is left out because the parent already
        // counts it through outerMargin(); adding it here would apply it twice.
        if (!(first && throughTop)) pending.add(outerMargin(node, child.box, true, inner));
        cursor += pending.value();
        const float height = layoutChild(child);
        if (input_.mode == LayoutMode::Layout) placeChild(child, cursor);
        cursor += height;
        // Replaces the old margin, which the cursor has already absorbed. If this bottom margin is
        // 20 and the next top margin 30, the gap becomes 30 rather than 50.
        pending = outerMargin(node, child.box, false, inner);
        first = false;
    });
    // The last bottom margin belongs to this box's height unless it collapses out, in which case
    // the parent picks it up.
    if (!collapsesThrough(node_, box_, false)) cursor += pending.value();
    contentHeight_ = cursor;
}

// The border-box width; auto margins of a fixed width share what is left.
float BlockLayout::childWidth(Child& child) {
    BoxModel& b = child.box;
    const float free = innerWidth_ - b.marginSum(true);
    if (!defined(b.size.width) && (child.node.computed().display == Display::InlineBlock || child.node.tag() == "img")) {
        // An atomic inline or a picture is as wide as its content, within the line.
        LayoutInput fit;
        fit.parentSize = cb_;
        fit.available = {Available::definite(free), Available::maxContent()};
        return b.clamp(true, engine_.layoutNode(child.node, fit).width);
    }
    if (!defined(b.size.width)) return b.clamp(true, free);
    const float width = b.clamp(true, b.size.width);
    const float rest = innerWidth_ - width - b.marginSum(true);
    // In 500 of room, a width of 300 gives two auto margins 100 each; a box wider than the room
    // gets 0. They are written into child.box, where placeChild() reads them.
    if (b.marginAuto[kLeft] && b.marginAuto[kRight]) b.margin[kLeft] = b.margin[kRight] = std::max(0.f, rest / 2.f);
    else if (b.marginAuto[kLeft]) b.margin[kLeft] = std::max(0.f, rest);
    else if (b.marginAuto[kRight]) b.margin[kRight] = std::max(0.f, rest);
    return width;
}

// Lays the child out at its width and returns its height, clamped.
float BlockLayout::layoutChild(const Child& child) {
    LayoutInput in;
    in.known = {child.width, child.box.size.height};
    if (defined(in.known.height)) in.known.height = child.box.clamp(false, in.known.height);
    in.parentSize = cb_;
    in.available = {Available::definite(innerWidth_), defined(innerHeight_) ? Available::definite(innerHeight_) : Available::maxContent()};
    in.mode = input_.mode;
    const float height = engine_.layoutNode(child.node, in).height;
    if (defined(in.known.height)) return height;
    const float clamped = child.box.clamp(false, height);
    // A minimum or maximum has overruled the content's height, so the child is laid out again to
    // fit: content 40 high under a minimum of 100 gets a second pass at 100. indefiniteHeight
    // keeps percentages inside it acting as auto. Measuring needs just the number and skips this.
    if (clamped != height && input_.mode == LayoutMode::Layout) {
        in.known.height = clamped;
        in.indefiniteHeight = true;
        engine_.layoutNode(child.node, in);
    }
    return clamped;
}

// y counts from the top of the content box. Right to left, with a content box starting at 10 and
// 400 wide, a right margin of 20 and a width of 100 give x 290.
void BlockLayout::placeChild(const Child& child, float y) {
    const BoxModel& b = child.box;
    const float left = box_.border[kLeft] + box_.padding[kLeft];
    float x = left + b.margin[kLeft];
    // Right to left, an over-constrained box keeps its right margin instead.
    if (node_.computed().direction == Direction::Rtl && !b.marginAuto[kLeft] && !b.marginAuto[kRight])
        x = left + innerWidth_ - b.margin[kRight] - child.width;
    LayoutEngine::place(child.node, x, box_.border[kTop] + box_.padding[kTop] + y, b, cb_);
}

// An auto height is the content's: whoever sizes this box applies its min and max.
Size BlockLayout::finalSize() const {
    return {defined(input_.known.width) ? input_.known.width : innerWidth_ + pbWidth_,
            defined(input_.known.height) ? input_.known.height : contentHeight_ + pbHeight_};
}

// The widest child with its margins, as children stack rather than sit side by side: one of 120
// with margins of 10 on each side beats one of 130 without, giving 140.
float BlockLayout::intrinsicContentWidth(bool minContent) {
    float widest = 0.f;
    // The containing width is still unknown here, so percentages have no basis to resolve against.
    Size cb{kUndefined, kUndefined};
    forEachInFlow(node_, [&](Node& child) {
        BoxModel cbox = BoxModel::resolve(child.computed(), cb);
        float w = cbox.size.width;
        if (!defined(w)) {
            LayoutInput in;
            in.parentSize = cb;
            in.available = {minContent ? Available::minContent() : Available::maxContent(), Available::maxContent()};
            w = engine_.layoutNode(child, in).width;
        }
        // The child's minimum and maximum are applied here, because an intrinsic width comes back
        // from it unclamped.
        widest = std::max(widest, cbox.clamp(true, w) + cbox.marginSum(true));
    });
    return widest;
}

Size BlockLayout::runText() {
    TextLayout text(engine_.measurer(), node_.computed());
    text.prepare(node_.text());
    float width = input_.known.width;
    if (!defined(width)) {
        const Available& a = input_.available.width;
        if (a.kind == Available::Kind::MaxContent) width = text.maxContentWidth();
        else if (a.kind == Available::Kind::MinContent) width = text.minContentWidth();
        else width = std::min(text.maxContentWidth(), std::max(text.minContentWidth(), a.value));
    }
    auto lines = text.lines(width);
    float height = text.lineHeight() * float(lines.size());
    if (input_.mode == LayoutMode::Layout) {
        const ComputedStyle& s = node_.computed();
        bool rtl = s.direction == Direction::Rtl;
        for (auto& l : lines) {
            // Room left on this line: with a width of 200 and a line of 150, centring gives x 25
            // and End gives 50 left to right or 0 right to left.
            float free = width - l.width;
            switch (s.textAlign) {
                case TextAlign::Center: l.x = free / 2.f; break;
                case TextAlign::Right: l.x = free; break;
                case TextAlign::End: l.x = rtl ? 0.f : free; break;
                case TextAlign::Start: l.x = rtl ? free : 0.f; break;
                default: l.x = 0.f;
            }
        }
        LayoutBox& box = node_.box_;
        box.text = text.text();
        box.lines = std::move(lines);
    }
    return {width, defined(input_.known.height) ? input_.known.height : height};
}

}  // namespace platform::ui
