/*
 * Lays out a node tree in up to three passes, each of which sizes and places boxes, turns
 * positions into page coordinates and then decides scroll bars. layoutNode is the cached entry to
 * sizing and hands the work to an algorithm chosen by the node's tag and display. In Layout mode
 * it also writes the box, which finish reads on its walk down from the root. Bars decided after
 * one pass stay in the box and take their room in the next through scrollbarGutter.
 */
#include "platform/ui/LayoutEngine.h"

#include <algorithm>
#include <utility>

#include "platform/ui/AbsoluteLayout.h"
#include "platform/ui/BlockLayout.h"
#include "platform/ui/FlexLayout.h"
#include "platform/ui/LayoutCache.h"
#include "platform/ui/Node.h"
#include "platform/ui/ReplacedSize.h"
#include "platform/ui/ScrollBars.h"

namespace platform::ui {

// A new bar takes room from the content, which can cause overflow on the other axis, so passes
// repeat while bars change, three at most. With no bar width, one pass is enough.
void LayoutEngine::layout(Node& root) {
    root_ = &root;
    for (int pass = 0; pass < 3; ++pass) {
        LayoutInput in;
        in.known = {options_.viewportWidth, options_.viewportHeight};
        in.parentSize = in.known;
        in.available = {Available::definite(options_.viewportWidth), Available::definite(options_.viewportHeight)};
        in.mode = LayoutMode::Layout;
        layoutNode(root, in);
        root.box_.x = root.box_.y = 0.f;
        root.box_.margin = {};
        // layoutNode leaves the root out of its own AbsoluteLayout call, so the root's comes here,
        // before finish turns positions into page coordinates.
        AbsoluteLayout(*this, root).run(true);
        finish(root, 0.f, 0.f, 0.f, 0.f);
        if (options_.scrollbarWidth <= 0.f || !updateScrollbars(root)) break;
    }
}

Size LayoutEngine::layoutNode(Node& node, const LayoutInput& input) {
    const ComputedStyle& s = node.computed();
    // The subtree is wiped even when the call only measures, and the zero size is not cached.
    if (s.display == Display::None) {
        hide(node);
        return {0.f, 0.f};
    }
    if (!node.cache_) node.cache_ = std::make_unique<Node::LayoutCache>();
    // A box wiped by display: none is laid out afresh when shown again: its cached sizes came without it.
    const bool boxGone = input.mode == LayoutMode::Layout && node.box_.hidden;
    if (const Size* hit = node.cache_->find(input); hit && !boxGone) return *hit;
    Size result = compute(node, input);
    // Measuring stops short of this block, so it leaves the node's sizes and its dirty mark as
    // they were.
    if (input.mode == LayoutMode::Layout) {
        BoxModel model = BoxModel::resolve(s, input.parentSize);
        LayoutBox& b = node.box_;
        b.width = result.width;
        b.height = result.height;
        b.padding = model.padding;
        b.border = model.border;
        b.hidden = false;
        // Comes after the size, padding and border are written, so the box is complete for this
        // node when its AbsoluteLayout runs.
        if (&node != root_ && (s.isPositioned() || s.hasTransform)) AbsoluteLayout(*this, node).run(false);
        node.layoutDirty_ = false;
    }
    node.cache_->store(input, result);
    return result;
}

// The order of tests matters: an img is sized as replaced content whatever its display, and a
// #text node goes to BlockLayout even if its computed display is Flex.
Size LayoutEngine::compute(Node& node, const LayoutInput& input) {
    if (node.tag() == "img") return ReplacedSize::of(node, input, options_.images);
    if (node.tag() != "#text" && node.computed().display == Display::Flex) return FlexLayout(*this, node, input).run();
    return BlockLayout(*this, node, input).run();
}

// The width is the room of the vertical bar, so it follows overflowY, and the height follows
// overflowX. Scroll reserves room at once; Auto uses what updateScrollbars decided earlier. With
// 15 px bars, overflowY Scroll and an undecided Auto overflowX give {15, 0}.
Size LayoutEngine::scrollbarGutter(const Node& node) const {
    const ComputedStyle& s = node.computed();
    if (options_.scrollbarWidth <= 0.f || !s.isScrollContainer()) return {0.f, 0.f};
    auto bar = [&](Overflow o, float decided) { return o == Overflow::Scroll ? options_.scrollbarWidth : o == Overflow::Auto ? decided : 0.f; };
    return {bar(s.overflowY, node.box_.scrollbarVertical), bar(s.overflowX, node.box_.scrollbarHorizontal)};
}

void LayoutEngine::place(Node& child, float x, float y, const BoxModel& model, Size cb) {
    const ComputedStyle& s = child.computed();
    if (s.position == Position::Relative) {
        float left = s.inset[kLeft].resolve(cb.width), right = s.inset[kRight].resolve(cb.width);
        float top = s.inset[kTop].resolve(cb.height), bottom = s.inset[kBottom].resolve(cb.height);
        // Left wins over right and top over bottom when both are defined. With only right at 10,
        // the box moves by -10.
        x += defined(left) ? left : defined(right) ? -right : 0.f;
        y += defined(top) ? top : defined(bottom) ? -bottom : 0.f;
    }
    child.box_.x = x;
    child.box_.y = y;
    child.box_.margin = model.margin;
}

// Width comes first because the height is then measured at that width. An intrinsic width other
// than min-content or max-content is measured in the available width less the horizontal margins.
void LayoutEngine::resolveIntrinsicSizes(Node& node, BoxModel& model, Size cb, Available availableWidth) {
    const ComputedStyle& s = node.computed();
    auto intrinsic = [](const Length& l) { return l.kind != Length::Kind::Auto && l.kind != Length::Kind::Value && l.kind != Length::Kind::None; };
    if (intrinsic(s.width)) {
        LayoutInput in;
        in.known = {kUndefined, model.size.height};
        in.parentSize = cb;
        in.available.width = s.width.kind == Length::Kind::MinContent ? Available::minContent()
                             : s.width.kind == Length::Kind::MaxContent ? Available::maxContent()
                                                                         : availableWidth.minus(model.marginSum(true));
        in.available.height = Available::maxContent();
        model.size.width = layoutNode(node, in).width;
    }
    if (intrinsic(s.height)) {
        LayoutInput in;
        in.known = {model.size.width, kUndefined};
        in.parentSize = cb;
        in.available = {defined(model.size.width) ? Available::definite(model.size.width) : availableWidth, Available::maxContent()};
        model.size.height = layoutNode(node, in).height;
    }
}

namespace {

template <typename F>
void forEachPlaced(const Node& node, F&& f) {
    auto visit = [&](const Node& c) {
        if (!c.box().hidden && !c.computed().isOutOfFlow()) f(c);
    };
    if (node.textBox()) visit(*node.textBox());
    for (const auto& c : node.children()) visit(*c);
}

// A flex container's startmost item by `order`; in a row, the items aligned
// by their baselines come first, since the container shares their baseline.
const Node* startmostItem(const Node& container) {
    const ComputedStyle& cs = container.computed();
    auto rank = [&](const Node& item) {
        const Align a = item.computed().alignSelf == Align::Auto ? cs.alignItems : item.computed().alignSelf;
        // Pairs compare by their first part, and false sorts before true: in a row, a baseline
        // item of order 2 beats a stretched one of order 1. In a column only the order counts.
        return std::pair{!(cs.isRow() && a == Align::Baseline), item.computed().order};
    };
    const Node* first = nullptr;
    forEachPlaced(container, [&](const Node& c) {
        // The strict comparison keeps the earlier node on a tie.
        if (!first || rank(c) < rank(*first)) first = &c;
    });
    return first;
}

}  // namespace

// The result is measured from the top of the node's border box, and NaN means there is none. It
// reads stored boxes and lines, so the children must have been laid out and placed.
float LayoutEngine::firstBaseline(const Node& node) {
    const LayoutBox& b = node.box_;
    if (b.hidden || node.tag() == "img") return kUndefined;
    if (node.tag() == "#text") return b.lines.empty() ? kUndefined : b.lines.front().baseline;
    if (node.computed().display == Display::Flex) {
        // An item without a baseline lends one made from its border box.
        const Node* item = startmostItem(node);
        // An item at y 10 with height 30 and no baseline gives 40, its bottom edge.
        return item ? item->box_.y + orElse(firstBaseline(*item), item->box_.height) : kUndefined;
    }
    // A block's is its first line's, wherever that lies among its children.
    float found = kUndefined;
    forEachPlaced(node, [&](const Node& c) {
        // Adding to NaN stays NaN, so a child without a baseline leaves the search open for the
        // next one.
        if (!defined(found)) found = c.box().y + firstBaseline(c);
    });
    return found;
}

void LayoutEngine::hide(Node& node) {
    LayoutBox& b = node.box_;
    // A box in this state is taken to head a subtree already wiped, which ends repeated calls
    // early.
    if (b.hidden && b.width == 0.f && b.height == 0.f) return;
    b = LayoutBox{};
    if (node.textBox_) hide(*node.textBox_);
    for (auto& c : node.children_) hide(*c);
}

// Parents go before children, since each page position builds on the parent's. With a parent at
// 100, x 20, a translation of 5 and a parent scrolled by 30, pageX is 95.
void LayoutEngine::finish(Node& node, float parentPageX, float parentPageY, float parentScrollX, float parentScrollY) {
    LayoutBox& b = node.box_;
    if (b.hidden) return;
    const ComputedStyle& s = node.computed();
    b.translateX = s.hasTransform ? orElse(s.translateX.resolve(b.width), 0.f) : 0.f;
    b.translateY = s.hasTransform ? orElse(s.translateY.resolve(b.height), 0.f) : 0.f;
    b.pageX = parentPageX + b.x + b.translateX - parentScrollX;
    b.pageY = parentPageY + b.y + b.translateY - parentScrollY;
    // Must precede reading the scroll offsets, because it clamps them to the range the new layout
    // allows.
    if (s.clipsContent()) measureScroll(node);
    float sx = s.isScrollContainer() ? node.scrollX_ : 0.f, sy = s.isScrollContainer() ? node.scrollY_ : 0.f;
    // A right-to-left box keeps its vertical bar's room on the left, before its content.
    const float contentX = b.pageX + (ScrollBars::verticalOnLeft(node) ? b.scrollbarVertical : 0.f);
    if (node.textBox_) finish(*node.textBox_, contentX, b.pageY, sx, sy);
    for (auto& c : node.children_) finish(*c, contentX, b.pageY, sx, sy);
}

namespace {

// The far edges reached by `node`'s descendants, in `node`'s border-box coordinates.
void extent(const Node& node, float& maxX, float& maxY, bool includeEndPadding) {
    // End padding counts only for the direct children of the node first asked about; the recursive
    // call passes false. The maxima start at 0, so content reaching past the left or top edge adds
    // nothing.
    const LayoutBox& b = node.box();
    float padRight = includeEndPadding ? b.padding[kRight] : 0.f, padBottom = includeEndPadding ? b.padding[kBottom] : 0.f;
    auto visit = [&](const Node& c) {
        const LayoutBox& cb = c.box();
        if (cb.hidden) return;
        float x = cb.x + cb.translateX, y = cb.y + cb.translateY;
        bool inFlow = !c.computed().isOutOfFlow();
        // An in-flow child at x 10, 100 wide, with a right margin of 5 and container padding of 8
        // reaches 123. A negative margin counts as 0.
        float right = x + cb.width + (inFlow ? std::max(0.f, cb.margin[kRight]) + padRight : 0.f);
        float bottom = y + cb.height + (inFlow ? std::max(0.f, cb.margin[kBottom]) + padBottom : 0.f);
        maxX = std::max(maxX, right);
        maxY = std::max(maxY, bottom);
        // A line of text can be wider than its box, so lines are measured as well.
        for (const auto& line : cb.lines) maxX = std::max(maxX, x + line.x + line.width);
        // A child that clips its content contributes its own box and lines but not its
        // descendants.
        if (!c.computed().clipsContent()) {
            float cx = 0.f, cy = 0.f;
            extent(c, cx, cy, false);
            maxX = std::max(maxX, x + cx);
            maxY = std::max(maxY, y + cy);
        }
    };
    if (node.textBox()) visit(*node.textBox());
    for (const auto& c : node.children()) visit(*c);
}

}  // namespace

void LayoutEngine::measureScroll(Node& node) {
    LayoutBox& b = node.box_;
    Size gutter = scrollbarGutter(node);
    float clientW = std::max(0.f, b.width - b.border[kLeft] - b.border[kRight] - gutter.width);
    float clientH = std::max(0.f, b.height - b.border[kTop] - b.border[kBottom] - gutter.height);
    float maxX = 0.f, maxY = 0.f;
    extent(node, maxX, maxY, true);
    b.clientWidth = clientW;
    b.clientHeight = clientH;
    // Extents start at the border edge, so the left border is taken off to measure from the
    // padding edge. The client size is the lower limit, which keeps the upper bound of the clamps
    // below from going negative.
    b.scrollWidth = std::max(clientW, maxX - b.border[kLeft]);
    b.scrollHeight = std::max(clientH, maxY - b.border[kTop]);
    // With 350 px of content in a 200 px client area the limit is 150, so a stored offset of 180
    // becomes 150.
    node.scrollX_ = std::clamp(node.scrollX_, 0.f, b.scrollWidth - clientW);
    node.scrollY_ = std::clamp(node.scrollY_, 0.f, b.scrollHeight - clientH);
}

bool LayoutEngine::updateScrollbars(Node& node) {
    bool changed = false;
    const ComputedStyle& s = node.computed();
    LayoutBox& b = node.box_;
    if (!b.hidden && s.isScrollContainer()) {
        float w = options_.scrollbarWidth;
        // A bar once decided is kept even if the overflow is gone, so passes can only add bars and
        // cannot flip between two states.
        const auto room = [w](Overflow o, bool overflowing, float decided) {
            return o == Overflow::Scroll || (o == Overflow::Auto && overflowing) ? w : decided;
        };
        // Half a pixel of slack keeps rounding from bringing a bar: 400.4 in 400 gets none, 401
        // does.
        float vertical = room(s.overflowY, b.scrollHeight > b.clientHeight + 0.5f, b.scrollbarVertical);
        float horizontal = room(s.overflowX, b.scrollWidth > b.clientWidth + 0.5f, b.scrollbarHorizontal);
        if (vertical != b.scrollbarVertical || horizontal != b.scrollbarHorizontal) {
            b.scrollbarVertical = vertical;
            b.scrollbarHorizontal = horizontal;
            // The cache key does not include the bars, so without this mark the next pass could
            // return sizes computed without their room.
            node.markLayoutDirty();
            changed = true;
        }
    }
    // The call stands left of the || so that it runs for every child; the other way round, the
    // first change would skip the rest.
    for (auto& c : node.children_) changed = updateScrollbars(*c) || changed;
    return changed;
}

}  // namespace platform::ui
