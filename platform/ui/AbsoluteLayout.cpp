/*
 * Places the out-of-flow boxes that belong to one containing block, once that block's own size is
 * settled. run() measures the padding box, collect() walks down the subtree carrying each node's
 * offset from the block, and layoutOne() sizes and positions each box it is handed. On an axis
 * without insets, staticPosition() supplies the spot the box would have had in its parent.
 * Positions are worked out in the block's padding box but stored relative to the box's own parent.
 */
#include "platform/ui/AbsoluteLayout.h"

#include <algorithm>

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Node.h"

namespace platform::ui {
namespace {

// Offset of a sole item along one axis, counted from the flex start edge; the caller mirrors it
// when that edge lies right or at the bottom. startIsEnd says that flex start and writing start
// are opposite, so Start gets all the free space and End none. Negative free space passes through,
// so a centred box overflows equally on both sides.
float startOffset(Align a, float free, bool startIsEnd) {
    switch (a) {
        case Align::Start: return startIsEnd ? free : 0.f;
        case Align::End: return startIsEnd ? 0.f : free;
        case Align::FlexEnd: return free;
        case Align::Center: case Align::SpaceAround: case Align::SpaceEvenly: return free / 2.f;
        default: return 0.f;
    }
}

}  // namespace

// Needs cb_'s box_ to hold its final size. The scrollbar gutter shrinks the padding box without
// moving its origin.
void AbsoluteLayout::run(bool isRoot) {
    const LayoutBox& b = cb_.box_;
    Size gutter = engine_.scrollbarGutter(cb_);
    paddingLeft_ = b.border[kLeft];
    paddingTop_ = b.border[kTop];
    paddingBox_ = {std::max(0.f, b.width - b.border[kLeft] - b.border[kRight] - gutter.width),
                   std::max(0.f, b.height - b.border[kTop] - b.border[kBottom] - gutter.height)};
    collect(cb_, 0.f, 0.f, true, isRoot || cb_.computed().hasTransform);
}

// Walks the subtree down to the next containing blocks: absolute boxes stop at
// positioned ancestors, fixed ones only at transformed ones.
void AbsoluteLayout::collect(Node& node, float offsetX, float offsetY, bool takeAbsolute, bool takeFixed) {
    for (auto& child : node.children_) {
        const ComputedStyle& s = child->computed();
        if (s.display == Display::None) continue;
        bool isAbsolute = s.position == Position::Absolute, isFixed = s.position == Position::Fixed;
        if ((isAbsolute && takeAbsolute) || (isFixed && takeFixed)) layoutOne(*child, node, offsetX, offsetY);
        else if (isAbsolute || isFixed) {
            if (!takeFixed) continue;  // another block places it; only its fixed descendants are ours
        }
        // A positioned or transformed child is itself the containing block for absolute boxes
        // inside it, so past it the walk goes on for fixed ones alone, and a transform ends that
        // too.
        bool absoluteBelow = takeAbsolute && !s.isPositioned() && !s.hasTransform;
        bool fixedBelow = takeFixed && !s.hasTransform;
        // layoutOne() has to come first: for a box placed here it writes the box_.x and box_.y
        // that these offsets add.
        if (absoluteBelow || fixedBelow) collect(*child, offsetX + child->box_.x, offsetY + child->box_.y, absoluteBelow, fixedBelow);
    }
}

// Returns a point packed in a Size (width is x, height is y), measured from the parent's
// border-box corner with the box's margins already added. The size argument matters in a flex
// parent alone, where alignment depends on it.
Size AbsoluteLayout::staticPosition(Node& box, Node& parent, const BoxModel& model, Size size) {
    const ComputedStyle& ps = parent.computed();
    const LayoutBox& pb = parent.box_;
    float originX = pb.border[kLeft] + pb.padding[kLeft], originY = pb.border[kTop] + pb.padding[kTop];
    Size gutter = engine_.scrollbarGutter(parent);
    float innerW = pb.width - originX - pb.border[kRight] - pb.padding[kRight] - gutter.width;
    float innerH = pb.height - originY - pb.border[kBottom] - pb.padding[kBottom] - gutter.height;
    if (ps.display != Display::Flex) {
        float y = originY;
        const Node* previous = nullptr;
        for (auto& c : parent.children_) {
            if (c.get() == &box) break;
            if (!c->computed().isOutOfFlow() && !c->box_.hidden) previous = c.get();
        }
        if (!previous && parent.textBox_) previous = parent.textBox_.get();
        // Margins add up here rather than collapse: a sibling at 10, 20 high, with a bottom margin
        // of 5, puts a box with a top margin of 3 at 38.
        if (previous) y = previous->box_.y + previous->box_.height + previous->box_.margin[kBottom];
        return {originX + model.margin[kLeft], y + model.margin[kTop]};
    }
    bool row = ps.isRow();
    bool rtl = ps.direction == Direction::Rtl;
    bool mainReversed = row ? ((ps.flexDirection == FlexDirection::RowReverse) != rtl) : ps.flexDirection == FlexDirection::ColumnReverse;
    bool crossReversed = (ps.flexWrap == FlexWrap::WrapReverse) != (!row && rtl);
    bool reversedDirection = ps.flexDirection == FlexDirection::RowReverse || ps.flexDirection == FlexDirection::ColumnReverse;
    float outerW = size.width + model.marginSum(true), outerH = size.height + model.marginSum(false);
    float freeMain = row ? innerW - outerW : innerH - outerH;
    float freeCross = row ? innerH - outerH : innerW - outerW;
    Align justify = ps.justifyContent;
    if (justify == Align::SpaceBetween) justify = Align::FlexStart;
    // Takes reversedDirection, not mainReversed, because Start follows the text direction: in a
    // plain right-to-left row it stays 0 here and the mirroring below moves it to the right edge.
    float main = startOffset(justify, freeMain, reversedDirection);
    Align self = box.computed().alignSelf == Align::Auto ? ps.alignItems : box.computed().alignSelf;
    float cross = startOffset(self, freeCross, ps.flexWrap == FlexWrap::WrapReverse);
    float mainSize = row ? outerW : outerH, crossSize = row ? outerH : outerW;
    // In a left-to-right row-reverse parent 300 wide, a box 100 wide at FlexStart has main 0 and
    // lands at 200; with Start, main is 200 and it lands at 0.
    if (mainReversed) main = (row ? innerW : innerH) - main - mainSize;
    if (crossReversed) cross = (row ? innerH : innerW) - cross - crossSize;
    float x = originX + (row ? main : cross) + model.margin[kLeft];
    float y = originY + (row ? cross : main) + model.margin[kTop];
    return {x, y};
}

void AbsoluteLayout::layoutOne(Node& box, Node& parent, float parentX, float parentY) {
    const ComputedStyle& s = box.computed();
    BoxModel m = BoxModel::resolve(s, paddingBox_);
    const float cbW = paddingBox_.width, cbH = paddingBox_.height;
    float left = s.inset[kLeft].resolve(cbW), right = s.inset[kRight].resolve(cbW);
    float top = s.inset[kTop].resolve(cbH), bottom = s.inset[kBottom].resolve(cbH);
    // The static position in the padding box, first with the box at the start.
    auto toPadding = [&](Size p) { return Size{parentX + p.width - paddingLeft_, parentY + p.height - paddingTop_}; };

    // Width is settled before height, because a height found from content depends on where the
    // lines wrap.
    float width = m.size.width;
    if (defined(width)) width = m.clamp(true, width);
    else if (defined(left) && defined(right)) width = m.clamp(true, cbW - left - right - m.marginSum(true));
    else {
        // The static point includes the left margin, which marginSum() subtracts again below, so
        // it is taken out here. In a block 400 wide with left 50, right auto and margins of 10
        // each, 330 is available.
        float startX = defined(left) ? left : toPadding(staticPosition(box, parent, m, {0.f, 0.f})).width - m.margin[kLeft];
        float avail = cbW - startX - (defined(right) ? right : 0.f) - m.marginSum(true);
        LayoutInput in;
        in.known = {kUndefined, defined(m.size.height) ? m.clamp(false, m.size.height) : kUndefined};
        in.parentSize = paddingBox_;
        in.available = {Available::definite(avail), Available::definite(cbH)};
        width = m.clamp(true, engine_.layoutNode(box, in).width);
    }
    float height = m.size.height;
    if (defined(height)) height = m.clamp(false, height);
    else if (defined(top) && defined(bottom)) height = m.clamp(false, cbH - top - bottom - m.marginSum(false));
    else {
        LayoutInput in;
        in.known = {width, kUndefined};
        in.parentSize = paddingBox_;
        in.available = {Available::definite(width), Available::definite(cbH)};
        height = m.clamp(false, engine_.layoutNode(box, in).height);
    }

    // Shares the leftover among auto margins, which needs both insets. With 400 of room, zero
    // insets and a size of 200, two auto margins get 100 each; if the box is too big, the end
    // margin goes negative so that the start edge holds.
    auto resolveAxis = [](float& start, float& end, float size, float cbSize, float& mStart, float& mEnd, bool autoStart, bool autoEnd) {
        if (!defined(start) || !defined(end)) return;
        float free = cbSize - start - end - size - mStart - mEnd;
        if (autoStart && autoEnd) {
            if (free >= 0.f) mStart = mEnd = free / 2.f;
            else mEnd = free;
        } else if (autoStart) mStart = free;
        else if (autoEnd) mEnd = free;
    };
    resolveAxis(left, right, width, cbW, m.margin[kLeft], m.margin[kRight], m.marginAuto[kLeft], m.marginAuto[kRight]);
    resolveAxis(top, bottom, height, cbH, m.margin[kTop], m.margin[kBottom], m.marginAuto[kTop], m.marginAuto[kBottom]);

    Size stat = toPadding(staticPosition(box, parent, m, {width, height}));
    // When both insets are given, left wins. With right alone, a block 400 wide, right 20, right
    // margin 10 and width 100 give 270. The static point has its margin in it already.
    float x = defined(left) ? left + m.margin[kLeft] : defined(right) ? cbW - right - m.margin[kRight] - width : stat.width;
    float y = defined(top) ? top + m.margin[kTop] : defined(bottom) ? cbH - bottom - m.margin[kBottom] - height : stat.height;

    LayoutInput in;
    in.known = {width, height};
    in.parentSize = paddingBox_;
    in.available = {Available::definite(width), Available::definite(height)};
    in.mode = LayoutMode::Layout;
    // Two opposite insets make the height as definite as a stated one; otherwise it came from the
    // content and must not serve as a basis for percentages.
    in.indefiniteHeight = !defined(m.size.height) && !(defined(top) && defined(bottom));
    engine_.layoutNode(box, in);
    // From padding box to the block's border box, then to the parent's: a border of 2, x of 30 and
    // a parent at 12 store 20.
    box.box_.x = paddingLeft_ + x - parentX;
    box.box_.y = paddingTop_ + y - parentY;
    box.box_.margin = m.margin;
}

}  // namespace platform::ui
