#pragma once

#include <vector>

#include "platform/ui/BoxModel.h"
#include "platform/ui/LayoutTypes.h"

namespace platform::ui {

class LayoutEngine;
class Node;

// The flexible box layout algorithm, one member per step of the CSS Flexible
// Box algorithm. One instance lays out one container once.
class FlexLayout {
public:
    FlexLayout(LayoutEngine& engine, Node& container, const LayoutInput& input);
    Size run();

    struct Item {
        Node* node = nullptr;
        BoxModel box;
        Align alignSelf = Align::Stretch;
        float grow = 0.f, shrink = 1.f;
        float baseSize = 0.f, innerBaseSize = 0.f, hypotheticalMain = 0.f;
        float minMain = 0.f, maxMain = INFINITY;  // with the automatic minimum resolved
        float targetMain = 0.f, hypotheticalCross = 0.f, cross = 0.f;
        float mainPosition = 0.f, crossPosition = 0.f;
        float violation = 0.f;
        float baseline = kUndefined;  // from the border box's cross start, for baseline-aligned items
        bool frozen = false;
        float outerMain(float size) const;
        float marginMain(bool row) const;
        float marginCross(bool row) const;
    };
    struct Line {
        std::size_t begin = 0, end = 0;  // items [begin, end)
        float cross = 0.f, crossPosition = 0.f;
        float baseline = 0.f;  // from the line's cross start to the baseline its aligned items share
    };

    // Steps, in order.
    void generateItems();
    void determineAvailableSpace();
    void determineBaseSizes();
    void collectLines();
    void determineMainSize();
    void resolveFlexibleLengths(Line& line);
    void determineHypotheticalCrossSizes();
    void determineLineCrossSizes();
    void stretchLines();
    void determineUsedCrossSizes();
    void alignMainAxis(Line& line);
    void alignCrossAxis(Line& line);
    void determineContainerCrossSize();
    void alignLines();
    void layoutItems();

    const std::vector<Item>& items() const { return items_; }
    const std::vector<Line>& lines() const { return lines_; }

private:
    Size measure(Item& item, float main, float cross, Available availMain, Available availCross, LayoutMode mode = LayoutMode::Measure);
    float contentMain(Item& item, float cross, Available availMain);
    float automaticMinimum(Item& item, float cross);
    float stretchedCross(const Item& item) const;  // NaN unless the item is stretched to a definite container
    float itemBaseline(Item& item);
    bool itemHeightDefinite(const Item& item) const;
    Size percentBasis() const;
    float fitOwnSize(bool horizontal, float inner, Available room) const;
    float gapMain() const { return gapMain_; }
    Size containerInner() const;

    LayoutEngine& engine_;
    Node& node_;
    const ComputedStyle& style_;
    LayoutInput input_;
    BoxModel box_;
    bool row_, mainReversed_, crossReversed_, wrap_;
    float innerMain_ = kUndefined, innerCross_ = kUndefined;  // definite content sizes, or NaN
    Available availMain_, availCross_;                         // for the content box
    float gapMain_ = 0.f, gapCross_ = 0.f;
    float usedInnerMain_ = 0.f, usedInnerCross_ = 0.f;
    Size gutter_;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace platform::ui
