/*
 * Defines the keyword enums and small records that make up a node's style, with a few predicates
 * derived from them. Values that depend on a containing block stay as Length until layout has a
 * basis, whereas font size, border widths and line height are plain numbers already. The member
 * defaults are what a style holds until something assigns them. Margin, padding, border and inset
 * arrays are indexed by Side, so layout code can reach the opposite side by adding two modulo
 * four.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Length.h"

namespace platform::ui {

// The zero value is Flex, but ComputedStyle starts at Inline, so a value-initialised Display
// differs from the default style.
enum class Display : std::uint8_t { Flex, Block, InlineBlock, Inline, None };
// Row follows the text direction: under Rtl it runs right to left, and RowReverse left to right.
enum class FlexDirection : std::uint8_t { Row, RowReverse, Column, ColumnReverse };
enum class FlexWrap : std::uint8_t { NoWrap, Wrap, WrapReverse };
// One set of alignment keywords for justify-content, align-*; Normal and Auto
// keep their CSS meaning (Auto only for align-self).
enum class Align : std::uint8_t {
    // FlexStart and FlexEnd follow a reversed axis, Start and End don't: in a RowReverse container
    // flex layout treats Start as FlexEnd.
    Auto, Normal, Stretch, FlexStart, FlexEnd, Start, End, Center, Baseline,
    SpaceBetween, SpaceAround, SpaceEvenly,
};
// A width of 100 with 20 of padding and border makes a border box of 120 under ContentBox and of
// 100 under BorderBox.
enum class BoxSizing : std::uint8_t { ContentBox, BorderBox };
// Relative keeps a box in flow, while Absolute and Fixed take it out.
enum class Position : std::uint8_t { Static, Relative, Absolute, Fixed };
enum class Overflow : std::uint8_t { Visible, Hidden, Clip, Scroll, Auto };
enum class PointerEvents : std::uint8_t { Auto, None };
enum class UserSelect : std::uint8_t { Auto, None, Text, All };
enum class FontStyle : std::uint8_t { Normal, Italic, Oblique };
enum class TextAlign : std::uint8_t { Start, End, Left, Right, Center, Justify };
enum class WhiteSpace : std::uint8_t { Normal, NoWrap, Pre, PreWrap, PreLine, BreakSpaces };
enum class WordBreak : std::uint8_t { Normal, BreakAll, KeepAll, BreakWord };
enum class OverflowWrap : std::uint8_t { Normal, BreakWord, Anywhere };
enum class Direction : std::uint8_t { Ltr, Rtl };
enum class Visibility : std::uint8_t { Visible, Hidden, Collapse };
enum class BorderStyle : std::uint8_t { None, Hidden, Solid, Dashed, Dotted, Double, Groove, Ridge, Inset, Outset };
enum class BackgroundRepeat : std::uint8_t { Repeat, RepeatX, RepeatY, NoRepeat };
enum class BackgroundSize : std::uint8_t { Auto, Contain, Cover, Explicit };
enum class ImageRepeat : std::uint8_t { Stretch, Repeat, Round, Space };

// Sides in CSS order.
enum Side : std::uint8_t { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

// Number is multiplied by the font size on use, so 1.5 at 16 pixels gives 24; value is ignored for
// Normal.
struct LineHeight {
    enum class Kind : std::uint8_t { Normal, Number, Length } kind = Kind::Normal;
    float value = 0.f;  // the factor for Number, pixels for Length
};

struct Shadow {
    float x = 0.f, y = 0.f, blur = 0.f, spread = 0.f;
    Color color{0, 0, 0, 255};
    bool inset = false;
};

struct Filter {
    enum class Kind : std::uint8_t { Brightness, Grayscale, Sepia, DropShadow } kind = Kind::Brightness;
    float amount = 1.f;
    Shadow shadow;  // for DropShadow
};

struct BorderImage {
    std::string source;               // empty: none
    std::array<float, 4> slice{};     // pixels of the source, or fractions when slicePercent
    bool slicePercent = false;
    bool fill = false;
    std::array<Length, 4> width{};    // auto: the slice
    std::array<float, 4> widthFactor{};  // unitless widths multiply the border width
    ImageRepeat repeatX = ImageRepeat::Stretch, repeatY = ImageRepeat::Stretch;
};

// Every property after the cascade: relative units already turned into
// pixels, percentages kept for layout. Readable by painting and events.
struct ComputedStyle {
    Display display = Display::Inline;
    FlexDirection flexDirection = FlexDirection::Row;
    FlexWrap flexWrap = FlexWrap::NoWrap;
    // By default an item gives up space when the line overflows but takes none when there is some
    // left.
    float flexGrow = 0.f, flexShrink = 1.f;
    // Auto defers to the width or height on the main axis, and to the content when that is auto
    // too.
    Length flexBasis = Length::autoLength();
    Align justifyContent = Align::Normal, alignItems = Align::Normal, alignSelf = Align::Auto, alignContent = Align::Normal;
    int order = 0;
    Length rowGap = Length::pixels(0), columnGap = Length::pixels(0);

    Length width, height, minWidth, minHeight;
    Length maxWidth = Length::none(), maxHeight = Length::none();
    std::array<Length, 4> margin{Length::pixels(0), Length::pixels(0), Length::pixels(0), Length::pixels(0)};
    std::array<Length, 4> padding{Length::pixels(0), Length::pixels(0), Length::pixels(0), Length::pixels(0)};
    std::array<float, 4> borderWidth{3.f, 3.f, 3.f, 3.f};  // "medium"; used width is 0 under style none
    std::array<BorderStyle, 4> borderStyle{};
    std::array<Color, 4> borderColor{};
    std::array<bool, 4> borderColorIsCurrent{true, true, true, true};
    std::array<Length, 4> borderRadius{};  // top-left, top-right, bottom-right, bottom-left
    BoxSizing boxSizing = BoxSizing::ContentBox;

    Position position = Position::Static;
    std::array<Length, 4> inset{};  // top, right, bottom, left
    Length translateX = Length::pixels(0), translateY = Length::pixels(0);
    bool hasTransform = false;
    Overflow overflowX = Overflow::Visible, overflowY = Overflow::Visible;
    // Kept apart from zIndex because auto and 0 differ: a relative box with z-index 0 makes a
    // stacking context, one with auto doesn't on that account.
    bool zIndexAuto = true;
    int zIndex = 0;
    PointerEvents pointerEvents = PointerEvents::Auto;
    UserSelect userSelect = UserSelect::Auto;
    std::string cursor = "auto";

    Color color{0, 0, 0, 255};
    std::vector<std::string> fontFamily{"sans-serif"};
    float fontSize = 16.f;
    int fontWeight = 400;
    FontStyle fontStyle = FontStyle::Normal;
    LineHeight lineHeight;
    TextAlign textAlign = TextAlign::Start;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    WordBreak wordBreak = WordBreak::Normal;
    OverflowWrap overflowWrap = OverflowWrap::Normal;
    Direction direction = Direction::Ltr;
    Visibility visibility = Visibility::Visible;

    Color backgroundColor{0, 0, 0, 0};
    std::string backgroundImage;  // url; empty: none
    BackgroundRepeat backgroundRepeat = BackgroundRepeat::Repeat;
    BackgroundSize backgroundSize = BackgroundSize::Auto;
    std::array<Length, 2> backgroundSizeExplicit{};
    std::array<Length, 2> backgroundPosition{Length::percentage(0), Length::percentage(0)};
    BorderImage borderImage;
    std::vector<Shadow> boxShadow;
    float opacity = 1.f;
    std::vector<Filter> filter;

    // The used border width: 0 when the side's style is none or hidden.
    float usedBorder(Side s) const {
        // The default width is 3 but the default style is None; without this test an unstyled box
        // would grow by 6 pixels on both axes.
        return borderStyle[s] == BorderStyle::None || borderStyle[s] == BorderStyle::Hidden ? 0.f : borderWidth[s];
    }
    // Tells whether the main size is the width; reversal changes the order of items, not the axis.
    bool isRow() const { return flexDirection == FlexDirection::Row || flexDirection == FlexDirection::RowReverse; }
    // Clip cuts content off without making it scrollable, so it is excluded here though
    // clipsContent() counts it. Flex layout gives a scroll container no automatic minimum, which
    // lets it shrink below its content.
    bool isScrollContainer() const {
        return overflowX != Overflow::Visible && overflowX != Overflow::Clip;
    }
    bool clipsContent() const { return overflowX != Overflow::Visible || overflowY != Overflow::Visible; }
    bool isPositioned() const { return position != Position::Static; }
    // Flex layout makes no items of such children, so they take up neither space nor a gap.
    bool isOutOfFlow() const { return position == Position::Absolute || position == Position::Fixed; }
    // Makes a stacking context (z-index on positioned boxes or flex items, opacity, transforms, filters).
    bool isFlexItemStacking = false;  // set by the resolver: a flex item with z-index
    // A z-index counts only on positioned boxes and flex items. Fixed qualifies even with z-index
    // auto, and an opacity of exactly 1 doesn't.
    bool makesStackingContext() const {
        return (!zIndexAuto && (isPositioned() || isFlexItemStacking)) || opacity < 1.f || hasTransform || !filter.empty() ||
               position == Position::Fixed;
    }
    // `normal` is the pixel height to use for the Normal kind; the caller supplies it because a
    // style holds no font metrics.
    float usedLineHeight(float normal) const {
        switch (lineHeight.kind) {
            case LineHeight::Kind::Number: return lineHeight.value * fontSize;
            case LineHeight::Kind::Length: return lineHeight.value;
            default: return normal;
        }
    }
};

}  // namespace platform::ui
