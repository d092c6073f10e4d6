/*
 * Sizes and places the in-flow children of a flex container, with one algorithm for rows and
 * columns that reads sizes by main and cross axis through row_. run() gathers the items, measures
 * them through the engine, splits them into lines, flexes their main sizes, then settles cross
 * sizes and alignment. The steps share items_, lines_ and the inner sizes, so their order matters.
 * innerMain_ and innerCross_ come from the input and may be undefined; usedInnerMain_ and
 * usedInnerCross_ hold the sizes found. Item positions count from the content box until
 * layoutItems() adds border and padding.
 */
#include "platform/ui/FlexLayout.h"

#include <algorithm>

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Node.h"

namespace platform::ui {
namespace {

float sideSum(const std::array<float, 4>& a, bool horizontal) { return horizontal ? a[kLeft] + a[kRight] : a[kTop] + a[kBottom]; }

// Offset of the first item and the space between items for a distribution.
struct Distribution { float start = 0.f, between = 0.f; };

// Offsets count from the flex start; startIsEnd swaps Start and End when that edge is the far one.
// With 60 free and 3 items, SpaceBetween gives 0 and 30, SpaceAround 10 and 20, SpaceEvenly 15 and
// 15. Negative free space still shifts FlexEnd and Center, so their content overflows before the
// start.
Distribution distribute(Align a, float free, std::size_t count, bool startIsEnd) {
    if (a == Align::Start) a = startIsEnd ? Align::FlexEnd : Align::FlexStart;
    if (a == Align::End) a = startIsEnd ? Align::FlexStart : Align::FlexEnd;
    float n = float(count);
    switch (a) {
        case Align::FlexEnd: return {free, 0.f};
        case Align::Center: return {free / 2.f, 0.f};
        case Align::SpaceBetween: return free > 0.f && count > 1 ? Distribution{0.f, free / (n - 1.f)} : Distribution{};
        // Their fallback is safe centring: overflowing content starts at the start.
        case Align::SpaceAround:
            if (free <= 0.f || count == 0) return {};
            return {free / n / 2.f, free / n};
        case Align::SpaceEvenly:
            if (free <= 0.f || count == 0) return {};
            return {free / (n + 1.f), free / (n + 1.f)};
        default: return {};
    }
}

}  // namespace

float FlexLayout::Item::marginMain(bool row) const { return sideSum(box.margin, row); }
float FlexLayout::Item::marginCross(bool row) const { return sideSum(box.margin, !row); }
float FlexLayout::Item::outerMain(float size) const { return size; }

FlexLayout::FlexLayout(LayoutEngine& engine, Node& container, const LayoutInput& input)
    : engine_(engine), node_(container), style_(container.computed()), input_(input) {
    box_ = BoxModel::resolve(style_, input.parentSize);
    row_ = style_.isRow();
    bool rtl = style_.direction == Direction::Rtl;
    // Right-to-left flips a row, so RowReverse there runs left to right again. A column's main
    // axis ignores direction, which reverses its cross axis instead.
    mainReversed_ = row_ ? ((style_.flexDirection == FlexDirection::RowReverse) != rtl) : style_.flexDirection == FlexDirection::ColumnReverse;
    wrap_ = style_.flexWrap != FlexWrap::NoWrap;
    crossReversed_ = (style_.flexWrap == FlexWrap::WrapReverse) != (!row_ && rtl);
    gutter_ = engine.scrollbarGutter(container);
}

Size FlexLayout::containerInner() const {
    Size s;
    s.along(row_) = innerMain_;
    s.along(!row_) = innerCross_;
    return s;
}

// The basis of the items' percentages: a container height found from content is none.
Size FlexLayout::percentBasis() const {
    Size s = containerInner();
    if (input_.indefiniteHeight) s.height = kUndefined;
    return s;
}

// Whether the height the algorithm gives an item is definite for percentages
// inside it: its own, a stretch to a definite single line, or a flexed main
// size in a container of definite height.
bool FlexLayout::itemHeightDefinite(const Item& item) const {
    if (defined(item.box.size.height)) return true;
    const bool container = !input_.indefiniteHeight && defined(row_ ? innerCross_ : innerMain_);
    return container && (!row_ || defined(stretchedCross(item)));
}

Size FlexLayout::run() {
    generateItems();
    determineAvailableSpace();
    determineBaseSizes();
    collectLines();
    determineMainSize();
    // Percentage gaps count as 0 while the container's size is unknown and
    // resolve against the size found, as browsers do.
    if (!defined(innerMain_)) gapMain_ = (row_ ? style_.columnGap : style_.rowGap).resolveOrZero(usedInnerMain_);
    for (auto& line : lines_) resolveFlexibleLengths(line);
    determineHypotheticalCrossSizes();
    determineLineCrossSizes();
    stretchLines();
    determineUsedCrossSizes();
    for (auto& line : lines_) alignMainAxis(line);
    determineContainerCrossSize();
    if (!defined(innerCross_)) gapCross_ = (row_ ? style_.rowGap : style_.columnGap).resolveOrZero(usedInnerCross_);
    for (auto& line : lines_) alignCrossAxis(line);
    alignLines();
    if (input_.mode == LayoutMode::Layout) layoutItems();
    Size result;
    result.along(row_) = usedInnerMain_ + box_.paddingBorder(row_) + gutter_.along(row_);
    result.along(!row_) = usedInnerCross_ + box_.paddingBorder(!row_) + gutter_.along(!row_);
    return result;
}

void FlexLayout::generateItems() {
    auto add = [&](Node* child) {
        const ComputedStyle& s = child->computed();
        if (s.display == Display::None) { LayoutEngine::hide(*child); return; }
        if (s.isOutOfFlow()) return;
        Item item;
        item.node = child;
        item.alignSelf = s.alignSelf == Align::Auto ? style_.alignItems : s.alignSelf;
        if (item.alignSelf == Align::Normal) item.alignSelf = Align::Stretch;
        // Baselines line up across a row; in a column (or a reversed cross axis) baseline means start.
        if (item.alignSelf == Align::Baseline && (!row_ || crossReversed_)) item.alignSelf = Align::FlexStart;
        item.grow = s.flexGrow;
        item.shrink = s.flexShrink;
        items_.push_back(item);
    };
    if (node_.textBox_) add(node_.textBox_.get());
    for (auto& c : node_.children_) add(c.get());
    // The sort must be stable so that equal orders keep document order: orders 0, 1, 0 give first,
    // third, second.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.node->computed().order < b.node->computed().order; });
}

// Known sizes include the container's padding, border and scroll bar room, which come off here
// with 0 as the floor: 200 known with 30 of them leaves 170. An unknown axis stays undefined and
// hands on the incoming constraint with the same deduction.
void FlexLayout::determineAvailableSpace() {
    float pbMain = box_.paddingBorder(row_) + gutter_.along(row_);
    float pbCross = box_.paddingBorder(!row_) + gutter_.along(!row_);
    if (defined(input_.known.along(row_))) innerMain_ = std::max(0.f, input_.known.along(row_) - pbMain);
    if (defined(input_.known.along(!row_))) innerCross_ = std::max(0.f, input_.known.along(!row_) - pbCross);
    availMain_ = defined(innerMain_) ? Available::definite(innerMain_) : input_.available.along(row_).minus(pbMain);
    availCross_ = defined(innerCross_) ? Available::definite(innerCross_) : input_.available.along(!row_).minus(pbCross);
    Size inner = percentBasis();
    float columnGap = style_.columnGap.resolveOrZero(inner.width);
    float rowGap = style_.rowGap.resolveOrZero(inner.height);
    gapMain_ = row_ ? columnGap : rowGap;
    gapCross_ = row_ ? rowGap : columnGap;
    Available availWidth = row_ ? availMain_ : availCross_;
    for (auto& item : items_) {
        item.box = BoxModel::resolve(item.node->computed(), inner);
        engine_.resolveIntrinsicSizes(*item.node, item.box, inner, availWidth);
    }
}

// An undefined main or cross leaves that axis for the engine to find within the matching available
// size. Definiteness of the height is judged by the same test as in layoutItems(), so percentage
// heights inside the item are treated alike in both.
Size FlexLayout::measure(Item& item, float main, float cross, Available availMain, Available availCross, LayoutMode mode) {
    LayoutInput in;
    in.known.along(row_) = main;
    in.known.along(!row_) = cross;
    in.parentSize = percentBasis();
    in.available.along(row_) = availMain;
    in.available.along(!row_) = availCross;
    in.mode = mode;
    in.indefiniteHeight = !itemHeightDefinite(item);
    return engine_.layoutNode(*item.node, in);
}

// The stretched cross size, as far as it can be known before lines are measured: in a single-line
// container of definite cross size the line fills the container. An own cross size or an auto
// margin rules stretching out. A row 100 high gives an item with 10 of vertical margins 90, before
// its min and max.
float FlexLayout::stretchedCross(const Item& item) const {
    if (wrap_ || !defined(innerCross_) || item.alignSelf != Align::Stretch) return kUndefined;
    if (defined(item.box.size.along(!row_))) return kUndefined;
    int startSide = row_ ? kTop : kLeft, endSide = row_ ? kBottom : kRight;
    if (item.box.marginAuto[startSide] || item.box.marginAuto[endSide]) return kUndefined;
    return item.box.clamp(!row_, innerCross_ - item.marginCross(row_));
}

float FlexLayout::contentMain(Item& item, float cross, Available availMain) {
    Available itemCross = availCross_.minus(item.marginCross(row_));
    return measure(item, kUndefined, cross, availMain, itemCross).along(row_);
}

// The least main size when the minimum is auto: min-content width in a row, content height in a
// column, capped by the maximum and by a specified size. Content 120 wide in an item of width 80
// gives 80, so shrinking stops there.
float FlexLayout::automaticMinimum(Item& item, float cross) {
    Available avail = row_ ? Available::minContent() : availMain_;
    float content = contentMain(item, cross, avail);
    content = std::min(content, item.box.maxSize.along(row_));
    float specified = item.box.size.along(row_);
    return defined(specified) ? std::min(specified, content) : content;
}

void FlexLayout::determineBaseSizes() {
    for (auto& item : items_) {
        const ComputedStyle& s = item.node->computed();
        float pb = item.box.paddingBorder(row_);
        // The cross size comes first because content can depend on it: in a column, the height of
        // wrapped text follows from the item's width.
        float cross = orElse(item.box.size.along(!row_), stretchedCross(item));
        if (defined(cross)) cross = item.box.clamp(!row_, cross);
        float basis = kUndefined;
        // A percentage basis of an unknown main size comes out undefined, as does auto on an item
        // without a main size; both then fall to measuring the content below.
        if (s.flexBasis.isValue()) basis = borderBoxSize(s.flexBasis, innerMain_, pb, s.boxSizing);
        else if (s.flexBasis.isAuto()) basis = item.box.size.along(row_);
        if (!defined(basis)) {
            Available avail = availMain_.kind == Available::Kind::MinContent ? Available::minContent() : Available::maxContent();
            if (!row_) avail = availMain_;
            basis = contentMain(item, cross, avail);
        }
        // Padding and border are the floor of a border-box size: a basis of 0 with 24 of them
        // starts at 24, with an inner base of 0.
        item.baseSize = std::max(basis, pb);
        item.innerBaseSize = item.baseSize - pb;
        bool autoMin = row_ ? item.box.minWidthAuto : item.box.minHeightAuto;
        item.minMain = autoMin && !s.isScrollContainer() ? automaticMinimum(item, cross) : item.box.minSize.along(row_);
        item.minMain = std::max(item.minMain, pb);
        item.maxMain = item.box.maxSize.along(row_);
        // The minimum is applied last, so it beats a smaller maximum: base 50, maximum 40 and
        // minimum 60 give 60.
        item.hypotheticalMain = std::max(std::min(item.baseSize, item.maxMain), item.minMain);
    }
}

void FlexLayout::collectLines() {
    lines_.clear();
    if (!wrap_) {
        // One line is pushed even without items, and the wrapping path ends by pushing its last
        // line too, so the later steps find lines_ filled.
        lines_.push_back({0, items_.size()});
        return;
    }
    // With no known main size, a row wraps at the available width and a column at its maximum
    // height, which is infinite when unset. A column's minimum height raises a lower limit.
    float limit = INFINITY;
    if (defined(innerMain_)) limit = innerMain_;
    else if (row_) limit = availMain_.orInfinity();
    else limit = box_.maxSize.height - box_.paddingBorder(false) - gutter_.height;
    if (defined(innerMain_) || !row_) limit = std::max(limit, box_.minSize.along(row_) - box_.paddingBorder(row_) - gutter_.along(row_));
    Line line{0, 0};
    float used = 0.f;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        float outer = items_[i].hypotheticalMain + items_[i].marginMain(row_);
        bool empty = line.end == line.begin;
        // The first item of a line is taken however long it is, so a long item can't leave an
        // empty line behind. With limit 100, gap 10 and items of 40, the second ends at 90 and the
        // third would reach 140, so it starts a new line. The 0.001 absorbs float rounding.
        if (!empty && used + gapMain_ + outer > limit + 0.001f) {
            lines_.push_back(line);
            line = {i, i};
            used = 0.f;
            empty = true;
        }
        used += (empty ? 0.f : gapMain_) + outer;
        line.end = i + 1;
    }
    lines_.push_back(line);
}

// An unknown main size is that of the longest line. A row in definite room is cut to it, but not
// below its min-content size: longest 500 and minimum 200 give 300 in room of 300, and 200 in room
// of 150.
void FlexLayout::determineMainSize() {
    if (defined(innerMain_)) { usedInnerMain_ = innerMain_; return; }
    float longest = 0.f, minContent = 0.f;
    for (const auto& line : lines_) {
        float sum = 0.f, minSum = 0.f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items_[i];
            sum += it.hypotheticalMain + it.marginMain(row_);
            // An item that can't shrink counts at its full hypothetical size. When wrapping is
            // allowed items can stand on separate lines, so the minimum is the widest item and not
            // the sum.
            float least = it.shrink == 0.f ? it.hypotheticalMain : it.minMain;
            minSum = wrap_ ? std::max(minSum, least + it.marginMain(row_)) : minSum + least + it.marginMain(row_);
        }
        if (line.end > line.begin) sum += gapMain_ * float(line.end - line.begin - 1);
        if (!wrap_ && line.end > line.begin) minSum += gapMain_ * float(line.end - line.begin - 1);
        longest = std::max(longest, sum);
        minContent = std::max(minContent, minSum);
    }
    float used = longest;
    // A row sized by its content fits into the room it has, as shrink-to-fit boxes do.
    if (row_ && availMain_.isDefinite()) used = std::max(std::min(longest, availMain_.value), std::min(minContent, longest));
    usedInnerMain_ = fitOwnSize(row_, used, availMain_);
}

// A width fitted into definite room obeys the container's own min and max,
// as shrink-to-fit boxes do. Otherwise the content's size is the answer:
// whoever sizes the container applies them.
float FlexLayout::fitOwnSize(bool horizontal, float inner, Available room) const {
    if (!horizontal || !room.isDefinite()) return std::max(0.f, inner);
    const float pb = box_.paddingBorder(true) + gutter_.width;
    // clamp() takes border-box sizes, so padding, border and scroll bar room go on before it and
    // come off after.
    return std::max(0.f, box_.clamp(true, inner + pb) - pb);
}

// Shares free space by factor in rounds, freezing items that hit a limit and sharing the rest
// again. Room 300, two items of base 100 and grow 1, the first capped at 120: both aim at 150, the
// first freezes at 120 and the second then gets 180.
void FlexLayout::resolveFlexibleLengths(Line& line) {
    float sumHypothetical = 0.f;
    std::size_t count = line.end - line.begin;
    float gaps = count > 0 ? gapMain_ * float(count - 1) : 0.f;
    for (std::size_t i = line.begin; i < line.end; ++i) sumHypothetical += items_[i].hypotheticalMain + items_[i].marginMain(row_);
    bool growing = sumHypothetical + gaps < usedInnerMain_;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        Item& it = items_[i];
        float factor = growing ? it.grow : it.shrink;
        // Items that can't move in the chosen direction freeze at once: those with a zero factor,
        // and those whose limit already cut the base size when growing or raised it when
        // shrinking.
        it.frozen = factor == 0.f || (growing && it.baseSize > it.hypotheticalMain) || (!growing && it.baseSize < it.hypotheticalMain);
        it.targetMain = it.hypotheticalMain;
    }
    auto remainingSpace = [&] {
        float used = gaps;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items_[i];
            used += (it.frozen ? it.targetMain : it.baseSize) + it.marginMain(row_);
        }
        return usedInnerMain_ - used;
    };
    const float initialFree = remainingSpace();
    for (int guard = 0; guard < 1000; ++guard) {
        float sumFactors = 0.f, sumScaledShrink = 0.f;
        bool anyUnfrozen = false;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items_[i];
            if (it.frozen) continue;
            anyUnfrozen = true;
            sumFactors += growing ? it.grow : it.shrink;
            sumScaledShrink += it.innerBaseSize * it.shrink;
        }
        if (!anyUnfrozen) break;
        float remaining = remainingSpace();
        // Factors adding up to less than 1 use just that fraction of the initial space: a lone
        // item with grow 0.5 and 100 free takes 50.
        if (sumFactors < 1.f) {
            float scaled = initialFree * sumFactors;
            if (std::abs(scaled) < std::abs(remaining)) remaining = scaled;
        }
        float totalViolation = 0.f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items_[i];
            if (it.frozen) continue;
            float target = it.baseSize;
            // Shrinking is weighted by inner base size, so larger items give up more: inner bases
            // 300 and 100 with factor 1, 80 too long, lose 60 and 20.
            if (remaining != 0.f) {
                if (growing && sumFactors > 0.f) target = it.baseSize + remaining * it.grow / sumFactors;
                else if (!growing && sumScaledShrink > 0.f) target = it.baseSize + remaining * (it.innerBaseSize * it.shrink) / sumScaledShrink;
            }
            float clamped = std::max(std::min(target, it.maxMain), it.minMain);
            it.violation = clamped - target;
            it.targetMain = clamped;
            totalViolation += it.violation;
        }
        // A positive total means the minimums added more than the maximums removed, so items
        // raised by a minimum freeze; a negative total freezes those cut by a maximum. Near zero
        // the remaining items freeze and the loop ends. A nonzero total has a violation of its own
        // sign, so the round makes progress.
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items_[i];
            if (it.frozen) continue;
            if (std::abs(totalViolation) < 1e-4f || (totalViolation > 0.f && it.violation > 0.f) || (totalViolation < 0.f && it.violation < 0.f))
                it.frozen = true;
        }
    }
}

void FlexLayout::determineHypotheticalCrossSizes() {
    for (auto& item : items_) {
        float cross = orElse(item.box.size.along(!row_), stretchedCross(item));
        if (!defined(cross)) {
            Available availCross = availCross_.minus(item.marginCross(row_));
            cross = measure(item, item.targetMain, kUndefined, Available::definite(item.targetMain), availCross).along(!row_);
        }
        item.hypotheticalCross = item.box.clamp(!row_, cross);
        // An auto margin decides the cross position itself, so it rules out baseline alignment.
        // Top and bottom are enough to check, since generateItems() keeps Baseline only in rows.
        const bool autoMargin = item.box.marginAuto[kTop] || item.box.marginAuto[kBottom];
        if (item.alignSelf == Align::Baseline && !autoMargin) item.baseline = itemBaseline(item);
    }
}

// Lays the item out at its hypothetical size to find its first baseline,
// made from the bottom of its border box when it has none.
float FlexLayout::itemBaseline(Item& item) {
    const Available main = Available::definite(item.targetMain), cross = Available::definite(item.hypotheticalCross);
    // Layout mode is used even while the container is just being measured, because firstBaseline()
    // reads the node after this call. layoutItems() lays the item out again at its final size.
    measure(item, item.targetMain, item.hypotheticalCross, main, cross, LayoutMode::Layout);
    return orElse(LayoutEngine::firstBaseline(*item.node), item.hypotheticalCross);
}

// A line is as tall as its largest item, baseline-aligned items counting
// with what lies above and below their shared baseline. A single line fills
// a container of definite cross size.
void FlexLayout::determineLineCrossSizes() {
    for (auto& line : lines_) {
        float largest = 0.f, above = 0.f, below = 0.f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items_[i];
            const float outer = it.hypotheticalCross + it.marginCross(row_);
            if (!defined(it.baseline)) { largest = std::max(largest, outer); continue; }
            // Ascents of 30 and 10 with outer heights 40 and 50 need 30 above and 40 below the
            // shared baseline, so the line is 70, taller than either item.
            const float ascent = it.box.margin[kTop] + it.baseline;
            above = std::max(above, ascent);
            below = std::max(below, outer - ascent);
        }
        line.baseline = above;
        line.cross = std::max(largest, above + below);
        if (!wrap_) line.cross = defined(innerCross_) ? innerCross_ : fitOwnSize(!row_, line.cross, availCross_);
    }
}

// Splits the free space evenly: lines of 40 and 60 in 140 without gaps become 60 and 80. It must
// run before determineUsedCrossSizes(), which stretches items to their line.
void FlexLayout::stretchLines() {
    if (!wrap_ || !defined(innerCross_)) return;
    if (style_.alignContent != Align::Normal && style_.alignContent != Align::Stretch) return;
    float sum = gapCross_ * float(lines_.size() - 1);
    for (const auto& l : lines_) sum += l.cross;
    float free = innerCross_ - sum;
    if (free <= 0.f) return;
    for (auto& l : lines_) l.cross += free / float(lines_.size());
}

void FlexLayout::determineUsedCrossSizes() {
    int startSide = row_ ? kTop : kLeft, endSide = row_ ? kBottom : kRight;
    for (const auto& line : lines_) {
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items_[i];
            // Tested again here because stretchedCross() has no answer for wrapping containers or
            // an unknown cross size, while the line's size is settled by now.
            bool stretch = it.alignSelf == Align::Stretch && !defined(it.box.size.along(!row_)) &&
                           !it.box.marginAuto[startSide] && !it.box.marginAuto[endSide];
            it.cross = stretch ? it.box.clamp(!row_, line.cross - it.marginCross(row_)) : it.hypotheticalCross;
        }
    }
}

void FlexLayout::alignMainAxis(Line& line) {
    int startSide = row_ ? (mainReversed_ ? kRight : kLeft) : (mainReversed_ ? kBottom : kTop);
    int endSide = (startSide + 2) % 4;
    std::size_t count = line.end - line.begin;
    float used = count > 0 ? gapMain_ * float(count - 1) : 0.f;
    int autoMargins = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& it = items_[i];
        used += it.targetMain + it.marginMain(row_);
        autoMargins += int(it.box.marginAuto[startSide]) + int(it.box.marginAuto[endSide]);
    }
    float free = usedInnerMain_ - used;
    Distribution d;
    float autoShare = 0.f;
    // Auto margins take the free space ahead of justify-content: 90 free and three of them give 30
    // each. If nothing is free they get 0, and justify-content is still skipped.
    if (autoMargins > 0 && free > 0.f) autoShare = free / float(autoMargins);
    else if (autoMargins == 0) {
        bool reversedDirection = style_.flexDirection == FlexDirection::RowReverse || style_.flexDirection == FlexDirection::ColumnReverse;
        d = distribute(style_.justifyContent, free, count, reversedDirection);
    }
    float cursor = d.start;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        Item& it = items_[i];
        if (it.box.marginAuto[startSide]) it.box.margin[startSide] = autoShare;
        if (it.box.marginAuto[endSide]) it.box.margin[endSide] = autoShare;
        cursor += it.box.margin[startSide];
        // The cursor runs from the main start and is mirrored on a reversed axis: in 300, a cursor
        // of 20 and a size of 50 put the item at 230.
        it.mainPosition = mainReversed_ ? usedInnerMain_ - cursor - it.targetMain : cursor;
        cursor += it.targetMain + it.box.margin[endSide] + gapMain_ + d.between;
    }
}

// Percentage gaps of an unknown cross size are still 0 here; run() resolves them against the
// result afterwards, so they don't enlarge the container.
void FlexLayout::determineContainerCrossSize() {
    if (defined(innerCross_)) { usedInnerCross_ = innerCross_; return; }
    float sum = lines_.empty() ? 0.f : gapCross_ * float(lines_.size() - 1);
    for (const auto& l : lines_) sum += l.cross;
    usedInnerCross_ = fitOwnSize(!row_, sum, availCross_);
}

void FlexLayout::alignCrossAxis(Line& line) {
    int startSide = row_ ? (crossReversed_ ? kBottom : kTop) : (crossReversed_ ? kRight : kLeft);
    int endSide = (startSide + 2) % 4;
    bool wrapReverse = style_.flexWrap == FlexWrap::WrapReverse;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        Item& it = items_[i];
        float free = line.cross - it.cross - it.marginCross(row_);
        bool autoStart = it.box.marginAuto[startSide], autoEnd = it.box.marginAuto[endSide];
        float offset = 0.f;
        // Auto margins replace align-self: two halve the free space and one takes it whole. With
        // none free they stay 0.
        if (autoStart || autoEnd) {
            if (free > 0.f) {
                if (autoStart && autoEnd) it.box.margin[startSide] = it.box.margin[endSide] = free / 2.f;
                else if (autoStart) it.box.margin[startSide] = free;
                else it.box.margin[endSide] = free;
            }
        } else if (defined(it.baseline)) {
            // The start margin comes off because it is added back below, leaving the difference of
            // the baselines: 30 for the line and 10 for the item give 20.
            offset = line.baseline - it.baseline - it.box.margin[startSide];
        } else {
            offset = distribute(it.alignSelf, free, 1, wrapReverse).start;
        }
        it.crossPosition = offset + it.box.margin[startSide];
    }
}

// Turns an item's offset within its line into one within the content box, mirrored when the cross
// axis is reversed. It overwrites crossPosition, so it must run once, after alignCrossAxis().
void FlexLayout::alignLines() {
    float sum = lines_.empty() ? 0.f : gapCross_ * float(lines_.size() - 1);
    for (const auto& l : lines_) sum += l.cross;
    float free = usedInnerCross_ - sum;
    Distribution d;
    if (wrap_) d = distribute(style_.alignContent, free, lines_.size(), style_.flexWrap == FlexWrap::WrapReverse);
    float cursor = d.start;
    for (auto& line : lines_) {
        line.crossPosition = cursor;
        cursor += line.cross + gapCross_ + d.between;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items_[i];
            float logical = line.crossPosition + it.crossPosition;
            it.crossPosition = crossReversed_ ? usedInnerCross_ - logical - it.cross : logical;
        }
    }
}

void FlexLayout::layoutItems() {
    Size inner;
    inner.along(row_) = usedInnerMain_;
    inner.along(!row_) = usedInnerCross_;
    Size basis = inner;
    // An indefinite height stays undefined as a percentage basis, even though the used height is
    // known by now.
    if (!defined(percentBasis().height)) basis.height = kUndefined;
    float originX = box_.border[kLeft] + box_.padding[kLeft];
    float originY = box_.border[kTop] + box_.padding[kTop];
    for (auto& item : items_) {
        Size size;
        size.along(row_) = item.targetMain;
        size.along(!row_) = item.cross;
        LayoutInput in;
        in.known = size;
        in.parentSize = basis;
        in.available = {Available::definite(inner.width), Available::definite(inner.height)};
        in.mode = LayoutMode::Layout;
        in.indefiniteHeight = !itemHeightDefinite(item);
        engine_.layoutNode(*item.node, in);
        float x = originX + (row_ ? item.mainPosition : item.crossPosition);
        float y = originY + (row_ ? item.crossPosition : item.mainPosition);
        // item.box carries the auto margins as the alignment steps filled them in, not the zeros
        // of BoxModel::resolve().
        LayoutEngine::place(*item.node, x, y, item.box, basis);
    }
}

}  // namespace platform::ui
