/*
 * Lays out a node whose children stack vertically, and also the text nodes inside such blocks. The
 * inner width is settled first, from the caller or from the content, because each child is sized
 * against it; the children are then measured and stacked with collapsing margins, and the height
 * follows from the stack. The same path serves measuring and final layout, but positions and text
 * lines are stored only in Layout mode. Nested content is reached through the engine, which is
 * also how the intrinsic widths are found.
 */
#include "platform/ui/BlockLayout.h"

#include <algorithm>

#include "platform/ui/BoxModel.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {
namespace {

// Visits the node's own text before its children, which sets the stacking order. Children with
// display none are hidden as a side effect, even during a measuring pass, and out-of-flow ones are
// skipped so they add neither width nor height.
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

// Collapses adjoining margins: the largest positive plus the most negative.
float collapse(float a, float b) {
    // Margins of 20 and 10 give 20, 20 and -5 give 15, and -5 and -10 give -10. The zeros keep a
    // positive pair out of the minimum and a negative pair out of the maximum.
    return std::max({a, b, 0.f}) + std::min({a, b, 0.f});
}

}  // namespace

Size BlockLayout::run() {
    if (node_.tag() == "#text") return runText();
    const ComputedStyle& style = node_.computed();
    BoxModel box = BoxModel::resolve(style, input_.parentSize);
    Size gutter = engine_.scrollbarGutter(node_);
    // The scrollbar gutter is counted with padding and border, so it narrows the content in the
    // same way.
    float pbW = box.paddingBorder(true) + gutter.width, pbH = box.paddingBorder(false) + gutter.height;

    float innerWidth;
    if (defined(input_.known.width)) {
        innerWidth = std::max(0.f, input_.known.width - pbW);
    } else {
        // Shrink-to-fit: between the min- and max-content widths, as room allows.
        const Available& a = input_.available.width;
        float maxContent = intrinsicContentWidth(false);
        if (a.kind == Available::Kind::MaxContent) innerWidth = maxContent;
        else {
            float minContent = intrinsicContentWidth(true);
            // With a minimum of 80 and a maximum of 300, room for 200 gives 200, room for 50 gives
            // 80 and room for 400 gives 300.
            innerWidth = a.kind == Available::Kind::MinContent ? minContent : std::min(maxContent, std::max(minContent, a.value - pbW));
        }
        // The limits apply to the border-box size, so padding and border are added for the clamp
        // and taken off afterwards.
        innerWidth = std::max(0.f, box.clamp(true, innerWidth + pbW) - pbW);
    }
    // Stays undefined while the height depends on the content, so children are given no height to
    // resolve percentages against.
    float innerHeightKnown = defined(input_.known.height) ? std::max(0.f, input_.known.height - pbH) : kUndefined;
    Size cb{innerWidth, innerHeightKnown};

    float cursor = 0.f, pendingMargin = 0.f;
    bool first = true;
    forEachInFlow(node_, [&](Node& child) {
        BoxModel cbox = BoxModel::resolve(child.computed(), cb);
        engine_.resolveIntrinsicSizes(child, cbox, cb, Available::definite(innerWidth));
        float width = cbox.size.width;
        float free = innerWidth - cbox.marginSum(true);
        if (!defined(width) && (child.computed().display == Display::InlineBlock || child.tag() == "img")) {
            // An atomic inline or a picture is as wide as its content, within the line.
            LayoutInput fit;
            fit.parentSize = cb;
            fit.available = {Available::definite(free), Available::maxContent()};
            width = cbox.clamp(true, engine_.layoutNode(child, fit).width);
        } else if (!defined(width)) width = cbox.clamp(true, free);
        else {
            width = cbox.clamp(true, width);
            float rest = innerWidth - width - cbox.marginSum(true);
            // Auto margins share what the box leaves over: 300 in a line of 500 with no other
            // margins gets 100 on each side. They never go below zero, so a box that is too wide
            // starts at the left edge.
            if (cbox.marginAuto[kLeft] && cbox.marginAuto[kRight]) cbox.margin[kLeft] = cbox.margin[kRight] = std::max(0.f, rest / 2.f);
            else if (cbox.marginAuto[kLeft]) cbox.margin[kLeft] = std::max(0.f, rest);
            else if (cbox.marginAuto[kRight]) cbox.margin[kRight] = std::max(0.f, rest);
        }
        LayoutInput in;
        in.known = {width, cbox.size.height};
        if (defined(in.known.height)) in.known.height = cbox.clamp(false, in.known.height);
        in.parentSize = cb;
        in.available = {Available::definite(innerWidth), defined(innerHeightKnown) ? Available::definite(innerHeightKnown) : Available::maxContent()};
        in.mode = input_.mode;
        Size size = engine_.layoutNode(child, in);
        if (!defined(in.known.height)) {
            float h = cbox.clamp(false, size.height);
            // A limit changed the content height, so the child is laid out again with that height
            // fixed, letting its own content adapt. When only measuring, the corrected number is
            // enough and the second pass is saved.
            if (h != size.height && input_.mode == LayoutMode::Layout) {
                in.known.height = h;
                engine_.layoutNode(child, in);
            }
            size.height = h;
        }
        // The first child's top margin stays inside the block instead of collapsing with the
        // block's own. Between siblings the two margins merge: after a child 40 high with 20 below
        // it, one with 30 above it starts at 70.
        float gap = first ? cbox.margin[kTop] : collapse(pendingMargin, cbox.margin[kTop]);
        cursor += gap;
        if (input_.mode == LayoutMode::Layout) {
            float x = box.border[kLeft] + box.padding[kLeft] + cbox.margin[kLeft];
            // Right to left, an over-constrained box keeps its right margin instead.
            if (style.direction == Direction::Rtl && !cbox.marginAuto[kLeft] && !cbox.marginAuto[kRight])
                x = box.border[kLeft] + box.padding[kLeft] + innerWidth - cbox.margin[kRight] - width;
            LayoutEngine::place(child, x, box.border[kTop] + box.padding[kTop] + cursor, cbox, cb);
        }
        // The bottom margin is held back rather than added, since the next child may collapse with
        // it.
        cursor += size.height;
        pendingMargin = cbox.margin[kBottom];
        first = false;
    });
    // The last bottom margin has nothing to collapse with, so it counts towards the height in
    // full.
    cursor += pendingMargin;

    Size result;
    result.width = defined(input_.known.width) ? input_.known.width : innerWidth + pbW;
    // A height given by the caller is returned as it is; the min and max limits are applied here
    // only to one that comes from the content.
    result.height = defined(input_.known.height) ? input_.known.height : box.clamp(false, cursor + pbH);
    return result;
}

// Finds the widest child, margins included, rather than a sum, because the children stack. Widths
// of 120 without margins and 90 with 40 of margins give 130.
float BlockLayout::intrinsicContentWidth(bool minContent) {
    float widest = 0.f;
    // The container's width is what is being worked out, so percentages have no base yet.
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
        widest = std::max(widest, cbox.clamp(true, w) + cbox.marginSum(true));
    });
    return widest;
}

// Breaks the node's text into lines for the width and returns the size they take. Without a known
// width it shrinks to fit as a block does, but with the text's own minimum and maximum widths.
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
    // Measuring passes try other widths, so they must not overwrite the stored lines.
    if (input_.mode == LayoutMode::Layout) {
        const ComputedStyle& s = node_.computed();
        bool rtl = s.direction == Direction::Rtl;
        for (auto& l : lines) {
            // A line wider than the box makes this negative, so right-aligned text then sticks out
            // on the left and centred text on both sides.
            float free = width - l.width;
            switch (s.textAlign) {
                case TextAlign::Center: l.x = free / 2.f; break;
                case TextAlign::Right: l.x = free; break;
                // Start and End swap sides with the text direction, while Left and Right do not.
                case TextAlign::End: l.x = rtl ? 0.f : free; break;
                case TextAlign::Start: l.x = rtl ? free : 0.f; break;
                default: l.x = 0.f;
            }
        }
        LayoutBox& box = node_.box_;
        // Stores the prepared text rather than the node's raw text, as the lines were computed
        // from the prepared form.
        box.text = text.text();
        box.lines = std::move(lines);
    }
    return {width, defined(input_.known.height) ? input_.known.height : height};
}

}  // namespace platform::ui
