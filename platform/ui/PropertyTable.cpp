/*
 * Holds the table that drives style properties by name: a row ties a CSS name to a function that
 * parses text into a ComputedStyle, and to its initial text and flags. Longhand rows also carry a
 * function that copies the value from another style; shorthand rows list the longhands they cover
 * instead. find() leads from a name to its row, and initialStyle() runs the longhand parsers on
 * their own initial texts to build a default style. The helpers defined here write to the style
 * only after the whole value has parsed. The name index and the default style are built once, on
 * first use, and shared from then on.
 */
#include "platform/ui/PropertyTable.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "platform/ui/PropertyParsers.h"

namespace platform::ui {
namespace {

using value::kAllowAuto;
using value::kAllowIntrinsic;
using value::kAllowNegative;
using value::kAllowNone;
using value::kAllowPercent;
using Ctx = LengthContext;

// The lambda captures nothing, so field has to be a member expression with constant indexes, such
// as borderWidth[kTop] or borderImage.source. It copies one member; properties whose value is
// spread over several, such as z-index, write their copy function by hand.
#define COPY(field) [](ComputedStyle& d, const ComputedStyle& s) { d.field = s.field; }

// Stores a parse result and reports whether there was one. On nullopt the field keeps its earlier
// value, so an invalid declaration leaves the one before it in force.
template <typename T>
bool set(T& field, std::optional<T> v) {
    if (!v) return false;
    field = *v;
    return true;
}

// flags name the forms that value::length() may accept for this property, so the same text can be
// valid for one property and refused for another.
bool lengthInto(Length& field, std::string_view s, const Ctx& c, unsigned flags) {
    return set(field, value::length(s, c, flags));
}

// The sets differ by family: sizes take auto, maximum sizes take none in its place, and of these
// four only the margin and inset sets let negative lengths through.
constexpr unsigned kSize = kAllowPercent | kAllowAuto | kAllowIntrinsic;
constexpr unsigned kMaxSize = kAllowPercent | kAllowNone | kAllowIntrinsic;
constexpr unsigned kMargin = kAllowPercent | kAllowAuto | kAllowNegative;
constexpr unsigned kInset = kAllowPercent | kAllowAuto | kAllowNegative;

// Builds a complete row for a property held in one Length. field is pasted after st., d. and s.,
// so it must be a member expression like width or margin[kTop], and flags must be a constant
// because the lambda has no captures. The fixed false and {} mean not inherited and no longhands.
#define LENGTH_PROP(cssName, field, flags, init, layout)                                                             \
    PropertyInfo {                                                                                                  \
        cssName, [](ComputedStyle& st, std::string_view s, const Ctx& c) { return lengthInto(st.field, s, c, flags); }, \
            COPY(field), init, false, layout, {}                                                                    \
    }

// Expands to four rows without a trailing comma, named by joining string literals: the prefix
// "margin" gives "margin-top" and so on. The initial value is fixed at 0, which is why the inset
// rows, whose initial value is auto, are written out one by one.
#define SIDE_PROPS(prefix, field, flags)                                                                             \
    LENGTH_PROP(prefix "-top", field[kTop], flags, "0", true),                                                     \
        LENGTH_PROP(prefix "-right", field[kRight], flags, "0", true),                                             \
        LENGTH_PROP(prefix "-bottom", field[kBottom], flags, "0", true),                                           \
        LENGTH_PROP(prefix "-left", field[kLeft], flags, "0", true)

// Gives one side its width, style and colour rows. Only the colour row has the layout flag off.
// Its copy function moves the is-current flag together with the colour, since the two form one
// value. The call to borderColor() compiles although that function is defined further down,
// because the macro is expanded only inside kProperties.
#define BORDER_SIDE(side, idx)                                                                                       \
    PropertyInfo{"border-" side "-width",                                                                          \
                 [](ComputedStyle& st, std::string_view s, const Ctx& c) { return set(st.borderWidth[idx], parse::borderWidth(s, c)); }, \
                 COPY(borderWidth[idx]), "medium", false, true, {}},                                               \
        PropertyInfo{"border-" side "-style",                                                                      \
                     [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.borderStyle[idx], parse::borderStyle(s)); }, \
                     COPY(borderStyle[idx]), "none", false, true, {}},                                            \
        PropertyInfo{"border-" side "-color",                                                                      \
                     [](ComputedStyle& st, std::string_view s, const Ctx&) { return borderColor(st, idx, s); },    \
                     [](ComputedStyle& d, const ComputedStyle& s) {                                                \
                         d.borderColor[idx] = s.borderColor[idx];                                                  \
                         d.borderColorIsCurrent[idx] = s.borderColorIsCurrent[idx];                                \
                     },                                                                                            \
                     "currentcolor", false, false, {}}

// A corner keeps a single radius, so of the two-value form "10px 4px" the first, 10px, is stored.
// The test for an empty list has to come before parts[0] is read.
#define RADIUS(cssName, idx)                                                                                         \
    PropertyInfo {                                                                                                  \
        cssName, [](ComputedStyle& st, std::string_view s, const Ctx& c) {                                          \
            auto parts = value::split(s, ' ');                                                                     \
            return !parts.empty() && lengthInto(st.borderRadius[idx], parts[0], c, kAllowPercent);                 \
        }, COPY(borderRadius[idx]), "0", false, false, {}                                                           \
    }

// The currentcolor keyword is recorded as a flag and not resolved to st.color, so the result does
// not depend on whether color is applied before or after the border. In that case borderColor[idx]
// keeps its old value, and a reader must test the flag first.
bool borderColor(ComputedStyle& st, int idx, std::string_view s) {
    if (value::equalsIgnoreCase(value::trim(s), "currentcolor")) {
        st.borderColorIsCurrent[idx] = true;
        return true;
    }
    auto c = Color::parse(s);
    if (!c) return false;
    st.borderColor[idx] = *c;
    // Without this, a currentcolor set earlier on the same side would stay in force beside the new
    // colour.
    st.borderColorIsCurrent[idx] = false;
    return true;
}

// Expands the sides as text, with a callback that accepts any part, because a side's colour is
// stored in two arrays and fourSides() can fill only one. The real parsing follows side by side in
// borderColor().
bool borderColors(ComputedStyle& st, std::string_view s, const Ctx&) {
    std::array<std::string_view, 4> parts{};
    if (!parse::fourSides(s, parts, [](std::string_view p) { return std::optional<std::string_view>(p); })) return false;
    // borderColor() writes as it goes, so the work is done on a copy. With "red blue oops" two
    // sides are already changed when the third fails, and st must not show that.
    ComputedStyle out = st;
    for (int i = 0; i < 4; ++i)
        if (!borderColor(out, i, parts[i])) return false;
    st = out;
    return true;
}

// The first value goes to overflowX and the second to overflowY, so "hidden auto" hides
// horizontally and scrolls vertically. A single value serves both axes.
bool overflowBoth(ComputedStyle& st, std::string_view s) {
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 2) return false;
    auto x = parse::overflow(parts[0]);
    auto y = parts.size() == 2 ? parse::overflow(parts[1]) : x;
    // Both axes are checked before either is stored, so one bad keyword leaves the pair unchanged.
    if (!x || !y) return false;
    st.overflowX = *x;
    st.overflowY = *y;
    return true;
}

// The row gap comes first: "10px 20px" sets rowGap to 10px and columnGap to 20px, while "10px"
// alone sets both. On either axis normal is stored as zero pixels, so the style does not tell
// normal from an explicit 0.
bool gap(ComputedStyle& st, std::string_view s, const Ctx& c) {
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 2) return false;
    auto normal = [&](std::string_view p) {
        return value::equalsIgnoreCase(p, "normal") ? std::optional<Length>(Length::pixels(0)) : value::length(p, c, kAllowPercent);
    };
    auto row = normal(parts[0]);
    auto column = parts.size() == 2 ? normal(parts[1]) : row;
    if (!row || !column) return false;
    st.rowGap = *row;
    st.columnGap = *column;
    return true;
}

// Longhand counterpart of gap(), and the two must read normal and percentages alike. The text is
// trimmed here because it comes in whole, not as a part cut out by split().
bool oneGap(Length& field, std::string_view s, const Ctx& c) {
    if (value::equalsIgnoreCase(value::trim(s), "normal")) { field = Length::pixels(0); return true; }
    return lengthInto(field, s, c, kAllowPercent);
}

// Takes a direction and a wrap mode in either order, each at most once. The parts go into a copy
// that replaces st only when all of them were recognised.
bool flexFlow(ComputedStyle& st, std::string_view s) {
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 2) return false;
    ComputedStyle out = st;
    bool dir = false, wrap = false;
    for (auto p : parts) {
        // A second direction, as in "row column", fails the !dir test, goes on to the wrap
        // keywords, matches none of them and so rejects the value.
        if (auto d = parse::keyword<FlexDirection>(p, {{"row", FlexDirection::Row}, {"row-reverse", FlexDirection::RowReverse},
                                                        {"column", FlexDirection::Column}, {"column-reverse", FlexDirection::ColumnReverse}});
            d && !dir) { out.flexDirection = *d; dir = true; continue; }
        auto w = parse::keyword<FlexWrap>(p, {{"nowrap", FlexWrap::NoWrap}, {"wrap", FlexWrap::Wrap}, {"wrap-reverse", FlexWrap::WrapReverse}});
        if (!w || wrap) return false;
        out.flexWrap = *w;
        wrap = true;
    }
    // A part that is left out is reset, not kept: "wrap" applied to a style with Column yields Row
    // and Wrap.
    if (!dir) out.flexDirection = FlexDirection::Row;
    if (!wrap) out.flexWrap = FlexWrap::NoWrap;
    st = out;
    return true;
}

// border / border-<side>: width, style and colour in any order.
bool borderShorthand(ComputedStyle& st, std::string_view s, const Ctx& c, int first, int last) {
    // These values stand for the parts that are left out. "solid" alone gives width 3 in the
    // current colour, and "2px red" gives a red border of width 2 whose style is None.
    float width = 3.f;
    BorderStyle style = BorderStyle::None;
    std::optional<Color> color;
    bool w = false, sty = false, col = false;
    for (auto p : value::split(s, ' ')) {
        // Each part is tried as a width, then a style, then a colour, and each kind is taken once.
        // A repeat falls through to the later tests: in "1px 2px" the second width is neither a
        // style nor a colour, so the whole value is refused.
        if (auto bw = parse::borderWidth(p, c); bw && !w) { width = *bw; w = true; continue; }
        if (auto bs = parse::borderStyle(p); bs && !sty) { style = *bs; sty = true; continue; }
        if (value::equalsIgnoreCase(p, "currentcolor") && !col) { col = true; continue; }
        auto cc = Color::parse(p);
        // Testing col here refuses two colours, and also currentcolor combined with a colour in
        // either order.
        if (!cc || col) return false;
        color = cc;
        col = true;
    }
    // A value without parts skips the loop entirely and would otherwise reset the border to the
    // defaults above.
    if (!w && !sty && !col) return false;
    // Both ends are included: 0 to 3 covers all sides, 1 to 1 only the right one. An omitted
    // colour and an explicit currentcolor end the same way, with the flag set and the stored
    // colour left as it was.
    for (int i = first; i <= last; ++i) {
        st.borderWidth[i] = width;
        st.borderStyle[i] = style;
        st.borderColorIsCurrent[i] = !color.has_value();
        if (color) st.borderColor[i] = *color;
    }
    return true;
}

// Each name in these lists is also the name of a longhand row in kProperties, one with a copy
// function, so find() can resolve it. They are plain strings that nothing checks at compile time:
// a row that is renamed has to be renamed here too.
constexpr std::string_view kFlexLonghands[] = {"flex-grow", "flex-shrink", "flex-basis"};
constexpr std::string_view kFlexFlowLonghands[] = {"flex-direction", "flex-wrap"};
constexpr std::string_view kGapLonghands[] = {"row-gap", "column-gap"};
// Side lists run top, right, bottom, left, the same order in which fourSides() fills its array.
constexpr std::string_view kMarginLonghands[] = {"margin-top", "margin-right", "margin-bottom", "margin-left"};
constexpr std::string_view kPaddingLonghands[] = {"padding-top", "padding-right", "padding-bottom", "padding-left"};
constexpr std::string_view kInsetLonghands[] = {"top", "right", "bottom", "left"};
constexpr std::string_view kBorderWidthLonghands[] = {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"};
constexpr std::string_view kBorderStyleLonghands[] = {"border-top-style", "border-right-style", "border-bottom-style", "border-left-style"};
constexpr std::string_view kBorderColorLonghands[] = {"border-top-color", "border-right-color", "border-bottom-color", "border-left-color"};
constexpr std::string_view kBorderLonghands[] = {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width",
                                                 "border-top-style", "border-right-style", "border-bottom-style", "border-left-style",
                                                 "border-top-color", "border-right-color", "border-bottom-color", "border-left-color",
                                                 "border-image"};
constexpr std::string_view kBorderTop[] = {"border-top-width", "border-top-style", "border-top-color"};
constexpr std::string_view kBorderRight[] = {"border-right-width", "border-right-style", "border-right-color"};
constexpr std::string_view kBorderBottom[] = {"border-bottom-width", "border-bottom-style", "border-bottom-color"};
constexpr std::string_view kBorderLeft[] = {"border-left-width", "border-left-style", "border-left-color"};
// Corners run clockwise from the top left, matching the indexes 0 to 3 that the RADIUS rows use.
constexpr std::string_view kRadiusLonghands[] = {"border-top-left-radius", "border-top-right-radius",
                                                 "border-bottom-right-radius", "border-bottom-left-radius"};
constexpr std::string_view kOverflowLonghands[] = {"overflow-x", "overflow-y"};
constexpr std::string_view kFontLonghands[] = {"font-style", "font-weight", "font-size", "line-height", "font-family"};
constexpr std::string_view kBackgroundLonghands[] = {"background-color", "background-image", "background-repeat",
                                                     "background-size", "background-position"};

// The null copy function is what marks a row as a shorthand and makes initialStyle() pass over it.
// A lambda given as fn may contain commas only inside parentheses: braces and square brackets do
// not shield them from the preprocessor, so a capture list such as [a, b] would split the
// argument.
#define SHORTHAND(cssName, fn, longhandList, inh, layout) PropertyInfo{cssName, fn, nullptr, "", inh, layout, longhandList}

// Row fields are, in order, name, parser, copy function, initial text, inherited, layout and
// longhands. initialStyle() applies the rows from top to bottom, so where two of them write the
// same member, as border-image and border-image-source do, the lower one has the last word and
// their initial texts need to agree.
const PropertyInfo kProperties[] = {
    {"display", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.display, parse::display(s)); },
     COPY(display), "inline", false, true, {}},
    {"flex-direction",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // flexFlow() holds the same keyword list. A direction added here must be added there as
         // well, or the shorthand would refuse what the longhand accepts.
         return set(st.flexDirection, parse::keyword<FlexDirection>(s, {{"row", FlexDirection::Row}, {"row-reverse", FlexDirection::RowReverse},
                                                                        {"column", FlexDirection::Column}, {"column-reverse", FlexDirection::ColumnReverse}}));
     },
     COPY(flexDirection), "row", false, true, {}},
    {"flex-wrap",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // Also repeated in flexFlow(), with the same need to keep both lists equal.
         return set(st.flexWrap, parse::keyword<FlexWrap>(s, {{"nowrap", FlexWrap::NoWrap}, {"wrap", FlexWrap::Wrap}, {"wrap-reverse", FlexWrap::WrapReverse}}));
     },
     COPY(flexWrap), "nowrap", false, true, {}},
    {"flex-grow", [](ComputedStyle& st, std::string_view s, const Ctx&) { auto n = value::number(s); return n && *n >= 0.f && set(st.flexGrow, n); },
     COPY(flexGrow), "0", false, true, {}},
    {"flex-shrink", [](ComputedStyle& st, std::string_view s, const Ctx&) { auto n = value::number(s); return n && *n >= 0.f && set(st.flexShrink, n); },
     COPY(flexShrink), "1", false, true, {}},
    {"flex-basis",
     [](ComputedStyle& st, std::string_view s, const Ctx& c) {
         // There is no separate kind for content: it is stored as MaxContent before the general
         // length parser sees the text. Other values follow the same flags as width, so auto is
         // accepted.
         if (value::equalsIgnoreCase(value::trim(s), "content")) { st.flexBasis = Length{Length::Kind::MaxContent}; return true; }
         return lengthInto(st.flexBasis, s, c, kSize);
     },
     COPY(flexBasis), "auto", false, true, {}},
    SHORTHAND("flex", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::flex(st, s, c); }, kFlexLonghands, false, true),
    SHORTHAND("flex-flow", [](ComputedStyle& st, std::string_view s, const Ctx&) { return flexFlow(st, s); }, kFlexFlowLonghands, false, true),
    {"justify-content", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.justifyContent, parse::alignment(s, false, true)); },
     COPY(justifyContent), "normal", false, true, {}},
    {"align-items", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.alignItems, parse::alignment(s, false, false)); },
     COPY(alignItems), "normal", false, true, {}},
    {"align-self", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.alignSelf, parse::alignment(s, true, false)); },
     COPY(alignSelf), "auto", false, true, {}},
    {"align-content", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.alignContent, parse::alignment(s, false, true)); },
     COPY(alignContent), "normal", false, true, {}},
    {"order", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.order, value::integer(s)); }, COPY(order), "0", false, true, {}},
    {"row-gap", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return oneGap(st.rowGap, s, c); }, COPY(rowGap), "normal", false, true, {}},
    {"column-gap", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return oneGap(st.columnGap, s, c); }, COPY(columnGap), "normal", false, true, {}},
    SHORTHAND("gap", gap, kGapLonghands, false, true),
    LENGTH_PROP("width", width, kSize, "auto", true),
    LENGTH_PROP("height", height, kSize, "auto", true),
    LENGTH_PROP("min-width", minWidth, kSize, "auto", true),
    LENGTH_PROP("min-height", minHeight, kSize, "auto", true),
    LENGTH_PROP("max-width", maxWidth, kMaxSize, "none", true),
    LENGTH_PROP("max-height", maxHeight, kMaxSize, "none", true),
    SIDE_PROPS("margin", margin, kMargin),
    SHORTHAND("margin",
              [](ComputedStyle& st, std::string_view s, const Ctx& c) {
                  // Uses the flags of the four margin rows, so shorthand and longhands accept the
                  // same values. "10px auto" puts 10px on top and bottom and auto on left and
                  // right.
                  return parse::fourSides(s, st.margin, [&](std::string_view p) { return value::length(p, c, kMargin); });
              },
              kMarginLonghands, false, true),
    SIDE_PROPS("padding", padding, kAllowPercent),
    SHORTHAND("padding",
              [](ComputedStyle& st, std::string_view s, const Ctx& c) {
                  // Unlike margin, neither auto nor negative lengths are allowed for, and one
                  // refused part makes the whole shorthand fail with st.padding unchanged.
                  return parse::fourSides(s, st.padding, [&](std::string_view p) { return value::length(p, c, kAllowPercent); });
              },
              kPaddingLonghands, false, true),
    BORDER_SIDE("top", kTop), BORDER_SIDE("right", kRight), BORDER_SIDE("bottom", kBottom), BORDER_SIDE("left", kLeft),
    SHORTHAND("border-width",
              [](ComputedStyle& st, std::string_view s, const Ctx& c) {
                  // Border widths are stored as plain floats, not as Length, so any relative unit
                  // is resolved against c at this moment. A different context later means applying
                  // the declaration again.
                  return parse::fourSides(s, st.borderWidth, [&](std::string_view p) { return parse::borderWidth(p, c); });
              },
              kBorderWidthLonghands, false, true),
    SHORTHAND("border-style",
              [](ComputedStyle& st, std::string_view s, const Ctx&) { return parse::fourSides(s, st.borderStyle, parse::borderStyle); },
              kBorderStyleLonghands, false, true),
    SHORTHAND("border-color", borderColors, kBorderColorLonghands, false, false),
    SHORTHAND("border", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return borderShorthand(st, s, c, 0, 3); }, kBorderLonghands, false, true),
    SHORTHAND("border-top", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return borderShorthand(st, s, c, 0, 0); }, kBorderTop, false, true),
    SHORTHAND("border-right", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return borderShorthand(st, s, c, 1, 1); }, kBorderRight, false, true),
    SHORTHAND("border-bottom", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return borderShorthand(st, s, c, 2, 2); }, kBorderBottom, false, true),
    SHORTHAND("border-left", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return borderShorthand(st, s, c, 3, 3); }, kBorderLeft, false, true),
    RADIUS("border-top-left-radius", 0), RADIUS("border-top-right-radius", 1),
    RADIUS("border-bottom-right-radius", 2), RADIUS("border-bottom-left-radius", 3),
    SHORTHAND("border-radius",
              [](ComputedStyle& st, std::string_view s, const Ctx& c) {
                  // With no slash, find() returns npos and substr(0, npos) is the full text. For
                  // "10px 20px / 5px" the first part gives 10, 20, 10, 20, clockwise from the top
                  // left corner.
                  auto slash = s.find('/');  // elliptical radii: the horizontal ones are kept
                  return parse::fourSides(s.substr(0, slash), st.borderRadius,
                                          [&](std::string_view p) { return value::length(p, c, kAllowPercent); });
              },
              kRadiusLonghands, false, false),
    {"box-sizing",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         return set(st.boxSizing, parse::keyword<BoxSizing>(s, {{"content-box", BoxSizing::ContentBox}, {"border-box", BoxSizing::BorderBox}}));
     },
     COPY(boxSizing), "content-box", false, true, {}},
    {"position",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // sticky is folded into Relative, so nothing that reads the style afterwards can tell the
         // two apart.
         return set(st.position, parse::keyword<Position>(s, {{"static", Position::Static}, {"relative", Position::Relative},
                                                               {"absolute", Position::Absolute}, {"fixed", Position::Fixed},
                                                               {"sticky", Position::Relative}}));
     },
     COPY(position), "static", false, true, {}},
    LENGTH_PROP("top", inset[kTop], kInset, "auto", true),
    LENGTH_PROP("right", inset[kRight], kInset, "auto", true),
    LENGTH_PROP("bottom", inset[kBottom], kInset, "auto", true),
    LENGTH_PROP("left", inset[kLeft], kInset, "auto", true),
    SHORTHAND("inset",
              [](ComputedStyle& st, std::string_view s, const Ctx& c) {
                  // Fills the same array as the top, right, bottom and left rows, with the same
                  // flags, so "0 auto" gives zero at top and bottom and auto at the sides.
                  return parse::fourSides(s, st.inset, [&](std::string_view p) { return value::length(p, c, kInset); });
              },
              kInsetLonghands, false, true),
    {"transform", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::transform(st, s, c); },
     [](ComputedStyle& d, const ComputedStyle& s) { d.translateX = s.translateX; d.translateY = s.translateY; d.hasTransform = s.hasTransform; },
     "none", false, false, {}},
    {"overflow-x", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.overflowX, parse::overflow(s)); }, COPY(overflowX), "visible", false, true, {}},
    {"overflow-y", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.overflowY, parse::overflow(s)); }, COPY(overflowY), "visible", false, true, {}},
    SHORTHAND("overflow", [](ComputedStyle& st, std::string_view s, const Ctx&) { return overflowBoth(st, s); }, kOverflowLonghands, false, true),
    {"z-index",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // auto and 0 are different values although both store zIndex as 0; only zIndexAuto
         // separates them. For that reason the copy function has to move both members.
         if (value::equalsIgnoreCase(value::trim(s), "auto")) { st.zIndexAuto = true; st.zIndex = 0; return true; }
         auto n = value::integer(s);
         // Leaves before either member is written, so a bad number cannot turn an earlier auto
         // into a plain 0.
         if (!n) return false;
         st.zIndexAuto = false;
         st.zIndex = *n;
         return true;
     },
     [](ComputedStyle& d, const ComputedStyle& s) { d.zIndexAuto = s.zIndexAuto; d.zIndex = s.zIndex; }, "auto", false, false, {}},
    {"pointer-events",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // all and visible are folded into Auto, leaving None as the one value that stands apart.
         // The row is marked as inherited, so None on a parent also holds for descendants that set
         // nothing themselves.
         return set(st.pointerEvents, parse::keyword<PointerEvents>(s, {{"auto", PointerEvents::Auto}, {"none", PointerEvents::None},
                                                                         {"all", PointerEvents::Auto}, {"visible", PointerEvents::Auto}}));
     },
     COPY(pointerEvents), "auto", true, false, {}},
    {"user-select",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // Here all keeps a value of its own, unlike in pointer-events, and the row is not marked
         // as inherited.
         return set(st.userSelect, parse::keyword<UserSelect>(s, {{"auto", UserSelect::Auto}, {"none", UserSelect::None},
                                                                   {"text", UserSelect::Text}, {"all", UserSelect::All}}));
     },
     COPY(userSelect), "auto", false, false, {}},
    {"cursor",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         auto t = value::trim(s);
         // Empty text has no entry for back() to return, so it is refused first.
         if (t.empty()) return false;
         // In a cursor list the images come first and a keyword closes it as the fallback. Just
         // that last entry is kept, in lower case, so "url(a.cur), POINTER" ends as pointer. The
         // name is not compared with a list of known cursors.
         st.cursor = value::lower(value::split(t, ',').back());
         return true;
     },
     COPY(cursor), "auto", true, false, {}},
    {"color", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.color, Color::parse(s)); }, COPY(color), "black", true, false, {}},
    {"font-family", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.fontFamily, parse::fontFamilies(s)); },
     COPY(fontFamily), "sans-serif", true, true, {}},
    // em and % here are relative to the parent's size: the resolver passes the parent's context.
    {"font-size", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return set(st.fontSize, parse::fontSize(s, c)); },
     COPY(fontSize), "medium", true, true, {}},
    {"font-weight", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.fontWeight, parse::fontWeight(s)); },
     COPY(fontWeight), "normal", true, true, {}},
    {"font-style",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // The whole text has to equal one of the keywords, so oblique followed by an angle is
         // refused.
         return set(st.fontStyle, parse::keyword<FontStyle>(s, {{"normal", FontStyle::Normal}, {"italic", FontStyle::Italic}, {"oblique", FontStyle::Oblique}}));
     },
     COPY(fontStyle), "normal", true, true, {}},
    SHORTHAND("font", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::font(st, s, c); }, kFontLonghands, true, true),
    {"line-height", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return set(st.lineHeight, parse::lineHeight(s, c)); },
     COPY(lineHeight), "normal", true, true, {}},
    {"text-align",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // Start and End stay values of their own and are not turned into left or right here. This
         // parser therefore does not depend on direction, which may be applied later.
         return set(st.textAlign, parse::keyword<TextAlign>(s, {{"start", TextAlign::Start}, {"end", TextAlign::End}, {"left", TextAlign::Left},
                                                                 {"right", TextAlign::Right}, {"center", TextAlign::Center}, {"justify", TextAlign::Justify}}));
     },
     COPY(textAlign), "start", true, false, {}},
    {"white-space",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // Marked as affecting layout, which text-align is not: collapsing and wrapping change how
         // many lines a text takes, and so its size.
         return set(st.whiteSpace, parse::keyword<WhiteSpace>(s, {{"normal", WhiteSpace::Normal}, {"nowrap", WhiteSpace::NoWrap},
                                                                   {"pre", WhiteSpace::Pre}, {"pre-wrap", WhiteSpace::PreWrap},
                                                                   {"pre-line", WhiteSpace::PreLine}, {"break-spaces", WhiteSpace::BreakSpaces}}));
     },
     COPY(whiteSpace), "normal", true, true, {}},
    {"word-break",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // break-word is a keyword of overflow-wrap too, but the two rows write separate enums to
         // separate fields, so neither overrides the other.
         return set(st.wordBreak, parse::keyword<WordBreak>(s, {{"normal", WordBreak::Normal}, {"break-all", WordBreak::BreakAll},
                                                                 {"keep-all", WordBreak::KeepAll}, {"break-word", WordBreak::BreakWord}}));
     },
     COPY(wordBreak), "normal", true, true, {}},
    {"overflow-wrap",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         return set(st.overflowWrap, parse::keyword<OverflowWrap>(s, {{"normal", OverflowWrap::Normal}, {"break-word", OverflowWrap::BreakWord},
                                                                       {"anywhere", OverflowWrap::Anywhere}}));
     },
     COPY(overflowWrap), "normal", true, true, {}},
    {"word-wrap",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // A second name for overflow-wrap that writes the same field, so whichever of the two is
         // applied later wins. The keyword list is a copy and has to be kept equal to the one
         // above by hand.
         return set(st.overflowWrap, parse::keyword<OverflowWrap>(s, {{"normal", OverflowWrap::Normal}, {"break-word", OverflowWrap::BreakWord},
                                                                       {"anywhere", OverflowWrap::Anywhere}}));
     },
     COPY(overflowWrap), "normal", true, true, {}},
    {"direction",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         return set(st.direction, parse::keyword<Direction>(s, {{"ltr", Direction::Ltr}, {"rtl", Direction::Rtl}}));
     },
     COPY(direction), "ltr", true, true, {}},
    {"visibility",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         // Being inherited, hidden reaches the whole subtree, yet a descendant can still set
         // visible for itself.
         return set(st.visibility, parse::keyword<Visibility>(s, {{"visible", Visibility::Visible}, {"hidden", Visibility::Hidden},
                                                                   {"collapse", Visibility::Collapse}}));
     },
     COPY(visibility), "visible", true, false, {}},
    {"background-color", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.backgroundColor, Color::parse(s)); },
     COPY(backgroundColor), "transparent", false, false, {}},
    {"background-image", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.backgroundImage, parse::image(s)); },
     COPY(backgroundImage), "none", false, false, {}},
    {"background-repeat", [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.backgroundRepeat, parse::backgroundRepeat(s)); },
     COPY(backgroundRepeat), "repeat", false, false, {}},
    {"background-size", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::backgroundSize(st, s, c); },
     [](ComputedStyle& d, const ComputedStyle& s) { d.backgroundSize = s.backgroundSize; d.backgroundSizeExplicit = s.backgroundSizeExplicit; },
     "auto", false, false, {}},
    {"background-position", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::backgroundPosition(st, s, c); },
     COPY(backgroundPosition), "0% 0%", false, false, {}},
    SHORTHAND("background", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::background(st, s, c); }, kBackgroundLonghands, false, false),
    {"border-image", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::borderImage(st, s, c); },
     COPY(borderImage), "none", false, false, {}},
    {"border-image-source",
     [](ComputedStyle& st, std::string_view s, const Ctx&) { return set(st.borderImage.source, parse::image(s)); },
     COPY(borderImage.source), "none", false, false, {}},
    {"border-image-slice", [](ComputedStyle& st, std::string_view s, const Ctx&) { return parse::borderImageSlice(st.borderImage, s); },
     [](ComputedStyle& d, const ComputedStyle& s) {
         // Copies just the members that belong to the slice. Source, width and repeat have rows of
         // their own, whereas the border-image row copies the entire struct at once.
         d.borderImage.slice = s.borderImage.slice; d.borderImage.slicePercent = s.borderImage.slicePercent; d.borderImage.fill = s.borderImage.fill;
     },
     "100%", false, false, {}},
    {"border-image-width", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return parse::borderImageWidth(st.borderImage, s, c); },
     [](ComputedStyle& d, const ComputedStyle& s) { d.borderImage.width = s.borderImage.width; d.borderImage.widthFactor = s.borderImage.widthFactor; },
     "1", false, false, {}},
    {"border-image-repeat", [](ComputedStyle& st, std::string_view s, const Ctx&) { return parse::borderImageRepeat(st.borderImage, s); },
     [](ComputedStyle& d, const ComputedStyle& s) { d.borderImage.repeatX = s.borderImage.repeatX; d.borderImage.repeatY = s.borderImage.repeatY; },
     "stretch", false, false, {}},
    {"box-shadow", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return set(st.boxShadow, parse::shadows(s, c, true)); },
     COPY(boxShadow), "none", false, false, {}},
    {"opacity",
     [](ComputedStyle& st, std::string_view s, const Ctx&) {
         auto n = value::numberOrPercent(s);
         if (!n) return false;
         // Numbers out of range are clamped, not refused: 1.5 is stored as 1 and -0.2 as 0. Only
         // text that does not parse makes the row return false.
         st.opacity = std::clamp(*n, 0.f, 1.f);
         return true;
     },
     COPY(opacity), "1", false, false, {}},
    {"filter", [](ComputedStyle& st, std::string_view s, const Ctx& c) { return set(st.filter, parse::filters(s, c)); },
     COPY(filter), "none", false, false, {}},
};

}  // namespace

// The name must match a row exactly, including case, so callers pass it in lower case. An unknown
// name gives nullptr, which has to be tested before use. A returned row lives as long as the
// program, so the pointer may be kept.
const PropertyInfo* PropertyTable::find(std::string_view name) {
    // Built during the first call; the language makes concurrent first callers wait for that one
    // build. Later calls only read the map and need no lock.
    static const auto index = [] {
        std::unordered_map<std::string_view, const PropertyInfo*> m;
        // emplace() ignores a key that is already present: a name entered twice would resolve to
        // its first row, while all() would still list both.
        for (const auto& p : kProperties) m.emplace(p.name, &p);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

// Shorthand rows are included, in table order. A caller that wants longhands alone has to skip the
// rows whose copy function is null, as initialStyle() does.
std::span<const PropertyInfo> PropertyTable::all() { return kProperties; }

// Defaults come from the initial texts in the table, run through the same parsers as any other
// value, so changing a default means changing its row. Members that no row writes keep what
// ComputedStyle's own construction gives them. The result is one shared object, which callers copy
// before altering.
const ComputedStyle& PropertyTable::initialStyle() {
    static const ComputedStyle style = [] {
        ComputedStyle s;
        // A fixed context, as there is no parent style to take one from. A relative unit in an
        // initial text would be resolved once against these numbers for every user of the style,
        // so initial texts should stay free of such units.
        LengthContext ctx{16.f, 16.f, 0.f, 0.f};
        // Shorthands are skipped because their longhands bring their own initial texts. The result
        // of apply() is not looked at: if a parser refuses its initial text, the member silently
        // keeps its constructed value, so a new row needs a text that its own parser accepts.
        for (const auto& p : kProperties)
            if (p.copy) p.apply(s, p.initial, ctx);
        return s;
    }();
    return style;
}

}  // namespace platform::ui
