/*
 * Turns the text of CSS property values into fields of a computed style. Parsers of a single value
 * return an optional that is empty for invalid text; those that fill several fields return false
 * and write nothing until every part has been accepted. Shorthands sort their words and hand them
 * to the parsers of the single properties, starting from initial values so that omitted parts are
 * reset. Relative units become pixels through the length context, while percentages stay as they
 * are for layout, except in font size and line height.
 */
#include "platform/ui/PropertyParsers.h"

#include <cmath>

namespace platform::ui::parse {

using value::kAllowAuto;
using value::kAllowNegative;
using value::kAllowPercent;

// One keyword table serves several alignment properties, and the two flags narrow it for each:
// "space-between" is refused without allowDistribution, "auto" without allowAuto.
std::optional<Align> alignment(std::string_view s, bool allowAuto, bool allowDistribution) {
    auto v = keyword<Align>(s, {{"auto", Align::Auto}, {"normal", Align::Normal}, {"stretch", Align::Stretch},
                                {"flex-start", Align::FlexStart}, {"flex-end", Align::FlexEnd}, {"start", Align::Start},
                                {"end", Align::End}, {"self-start", Align::FlexStart}, {"self-end", Align::FlexEnd},
                                {"left", Align::Start}, {"right", Align::End},
                                {"center", Align::Center}, {"baseline", Align::Baseline}, {"first baseline", Align::Baseline},
                                {"space-between", Align::SpaceBetween}, {"space-around", Align::SpaceAround},
                                {"space-evenly", Align::SpaceEvenly}});
    if (!v) return std::nullopt;
    if (*v == Align::Auto && !allowAuto) return std::nullopt;
    bool distribution = *v == Align::SpaceBetween || *v == Align::SpaceAround || *v == Align::SpaceEvenly;
    if (distribution && !allowDistribution) return std::nullopt;
    return v;
}

// Folds CSS values onto fewer kinds of layout: "inline-flex" is laid out as flex, "flow-root" and
// "list-item" as block.
std::optional<Display> display(std::string_view s) {
    return keyword<Display>(s, {{"flex", Display::Flex}, {"inline-flex", Display::Flex}, {"block", Display::Block},
                                {"inline-block", Display::InlineBlock}, {"inline", Display::Inline}, {"none", Display::None},
                                {"flow-root", Display::Block}, {"list-item", Display::Block}});
}

std::optional<Overflow> overflow(std::string_view s) {
    return keyword<Overflow>(s, {{"visible", Overflow::Visible}, {"hidden", Overflow::Hidden}, {"clip", Overflow::Clip},
                                 {"scroll", Overflow::Scroll}, {"auto", Overflow::Auto}, {"overlay", Overflow::Auto}});
}

std::optional<BorderStyle> borderStyle(std::string_view s) {
    return keyword<BorderStyle>(s, {{"none", BorderStyle::None}, {"hidden", BorderStyle::Hidden}, {"solid", BorderStyle::Solid},
                                    {"dashed", BorderStyle::Dashed}, {"dotted", BorderStyle::Dotted}, {"double", BorderStyle::Double},
                                    {"groove", BorderStyle::Groove}, {"ridge", BorderStyle::Ridge}, {"inset", BorderStyle::Inset},
                                    {"outset", BorderStyle::Outset}});
}

// The keywords stand for 1, 3 and 5 pixels. Other text is read with no allowances, since only the
// pixel part is returned and a percentage would be lost.
std::optional<float> borderWidth(std::string_view s, const LengthContext& ctx) {
    if (auto k = keyword<float>(s, {{"thin", 1.f}, {"medium", 3.f}, {"thick", 5.f}})) return k;
    auto l = value::length(s, ctx, 0);
    if (!l) return std::nullopt;
    return l->px;
}

// Reads a comma-separated list whose words may come in free order; only the lengths have a fixed
// order: x, y, blur, spread. One bad layer rejects the whole list.
std::optional<std::vector<Shadow>> shadows(std::string_view s, const LengthContext& ctx, bool allowInset) {
    std::vector<Shadow> out;
    // An empty list is a valid result meaning no shadow, unlike nullopt, which means invalid text.
    if (value::equalsIgnoreCase(value::trim(s), "none")) return out;
    for (auto layer : value::split(s, ',')) {
        Shadow sh;
        std::vector<float> lengths;
        bool haveColor = false;
        for (auto part : value::split(layer, ' ')) {
            if (allowInset && value::equalsIgnoreCase(part, "inset") && !sh.inset) { sh.inset = true; continue; }
            // A fifth length is not taken here and has to pass as a colour, as does a second
            // "inset".
            if (auto l = value::length(part, ctx, kAllowNegative); l && lengths.size() < 4) { lengths.push_back(l->px); continue; }
            auto c = Color::parse(part);
            if (!c || haveColor) return std::nullopt;
            sh.color = *c;
            haveColor = true;
        }
        // Both offsets are required and the blur may not be negative, though the spread may. "2px
        // 4px 8px red" gives x 2, y 4 and blur 8, and the spread keeps its default.
        if (lengths.size() < 2 || (lengths.size() > 2 && lengths[2] < 0.f)) return std::nullopt;
        sh.x = lengths[0];
        sh.y = lengths[1];
        if (lengths.size() > 2) sh.blur = lengths[2];
        if (lengths.size() > 3) sh.spread = lengths[3];
        out.push_back(sh);
    }
    return out;
}

// Keeps the filters in the order written. A single unknown function rejects the whole list.
std::optional<std::vector<Filter>> filters(std::string_view s, const LengthContext& ctx) {
    std::vector<Filter> out;
    if (value::equalsIgnoreCase(value::trim(s), "none")) return out;
    for (auto part : value::split(s, ' ')) {
        Filter f;
        std::optional<std::string_view> arg;
        if ((arg = value::function(part, "brightness"))) f.kind = Filter::Kind::Brightness;
        else if ((arg = value::function(part, "grayscale"))) f.kind = Filter::Kind::Grayscale;
        else if ((arg = value::function(part, "sepia"))) f.kind = Filter::Kind::Sepia;
        else if ((arg = value::function(part, "drop-shadow"))) {
            auto sh = shadows(*arg, ctx, false);
            // A filter holds one shadow, so a comma list is refused, and so is "none", which gives
            // an empty list.
            if (!sh || sh->size() != 1) return std::nullopt;
            f.kind = Filter::Kind::DropShadow;
            f.shadow = sh->front();
            out.push_back(f);
            continue;
        } else return std::nullopt;
        // Empty parentheses keep the default amount of Filter.
        if (!value::trim(*arg).empty()) {
            auto amount = value::numberOrPercent(*arg);
            if (!amount || *amount < 0.f) return std::nullopt;
            // Brightness may go above 1, the other two are full at 1: brightness(1.5) stays 1.5,
            // grayscale(1.5) becomes 1.
            f.amount = f.kind == Filter::Kind::Brightness ? *amount : std::min(*amount, 1.f);
        }
        out.push_back(f);
    }
    return out;
}

// Adds up the translations, which is exact because their order does not matter. Pixels and percent
// are summed apart, as the percent basis is known only at layout: "translate(10px, 50%)
// translateX(5px)" gives x = 15px and y = 50%.
bool transform(ComputedStyle& style, std::string_view s, const LengthContext& ctx) {
    if (value::equalsIgnoreCase(value::trim(s), "none")) {
        style.translateX = style.translateY = Length::pixels(0);
        style.hasTransform = false;
        return true;
    }
    Length x = Length::pixels(0), y = Length::pixels(0);
    for (auto part : value::split(s, ' ')) {
        auto one = [&](std::string_view t) { return value::length(t, ctx, kAllowNegative | kAllowPercent); };
        if (auto a = value::function(part, "translate")) {
            auto args = value::split(*a, ',');
            if (args.empty() || args.size() > 2) return false;
            auto tx = one(args[0]);
            // A single argument moves along x only.
            auto ty = args.size() == 2 ? one(args[1]) : std::optional<Length>(Length::pixels(0));
            if (!tx || !ty) return false;
            x.px += tx->px; x.percent += tx->percent;
            y.px += ty->px; y.percent += ty->percent;
        } else if (auto ax = value::function(part, "translateX")) {
            auto t = one(*ax);
            if (!t) return false;
            x.px += t->px; x.percent += t->percent;
        } else if (auto ay = value::function(part, "translateY")) {
            auto t = one(*ay);
            if (!t) return false;
            y.px += t->px; y.percent += t->percent;
        } else {
            return false;
        }
    }
    style.translateX = x;
    style.translateY = y;
    // Set even when the sums are zero; it is "none" that clears the flag.
    style.hasTransform = true;
    return true;
}

// Keeps the order of the list and strips quotes. One empty name, as between two commas, rejects
// the whole list.
std::optional<std::vector<std::string>> fontFamilies(std::string_view s) {
    std::vector<std::string> out;
    for (auto part : value::split(s, ',')) {
        std::string name = value::unquote(part);
        if (name.empty()) return std::nullopt;
        out.push_back(name);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Takes the parent's context, because em and percent in a font size refer to the inherited size,
// not to the one being computed.
std::optional<float> fontSize(std::string_view s, const LengthContext& parentCtx) {
    if (auto k = keyword<float>(s, {{"xx-small", 9.f}, {"x-small", 10.f}, {"small", 13.f}, {"medium", 16.f},
                                     {"large", 18.f}, {"x-large", 24.f}, {"xx-large", 32.f}, {"xxx-large", 48.f}}))
        return k;
    // These two are factors, not pixels: with a parent size of 24, "smaller" gives 20 and "larger"
    // 28.8.
    if (auto k = keyword<float>(s, {{"smaller", 1.f / 1.2f}, {"larger", 1.2f}})) return *k * parentCtx.fontSize;
    auto l = value::length(s, parentCtx, kAllowPercent);
    if (!l) return std::nullopt;
    // Resolved at once, so that the style holds plain pixels: 150% of a parent size of 20 is 30.
    return l->resolve(parentCtx.fontSize);
}

std::optional<int> fontWeight(std::string_view s) {
    // "lighter" and "bolder" map to fixed weights, whatever the parent has.
    if (auto k = keyword<int>(s, {{"normal", 400}, {"bold", 700}, {"lighter", 300}, {"bolder", 700}})) return k;
    auto n = value::number(s);
    if (!n || *n < 1.f || *n > 1000.f) return std::nullopt;
    // Fractions are cut off: 450.7 becomes 450.
    return int(*n);
}

// The context must carry the element's own font size, against which percentages are resolved here:
// 150% at 20px gives 30px.
std::optional<LineHeight> lineHeight(std::string_view s, const LengthContext& ctx) {
    if (value::equalsIgnoreCase(value::trim(s), "normal")) return LineHeight{};
    // Tried before the length, so that "1.5" stays a factor of the font size and is not read as
    // pixels.
    if (auto n = value::number(s); n && *n >= 0.f) return LineHeight{LineHeight::Kind::Number, *n};
    auto l = value::length(s, ctx, kAllowPercent);
    if (!l) return std::nullopt;
    return LineHeight{LineHeight::Kind::Length, l->resolve(ctx.fontSize)};
}

// Reads optional style and weight words in free order, then the size with an optional
// "/line-height", then the families, which run to the end of the text.
bool font(ComputedStyle& style, std::string_view s, const LengthContext& parentCtx) {
    auto parts = value::split(s, ' ');
    FontStyle fs = FontStyle::Normal;
    int weight = 400;
    std::size_t i = 0;
    for (; i < parts.size(); ++i) {
        if (auto st = keyword<FontStyle>(parts[i], {{"italic", FontStyle::Italic}, {"oblique", FontStyle::Oblique}})) fs = *st;
        else if (auto w = fontWeight(parts[i]); w && !value::length(parts[i], parentCtx, 0)) weight = *w;
        else if (!value::equalsIgnoreCase(parts[i], "normal") && !value::equalsIgnoreCase(parts[i], "small-caps")) break;
    }
    // At least one word must follow the size, as the family is required.
    if (i + 1 >= parts.size()) return false;
    auto sizePart = parts[i];
    std::optional<LineHeight> lh = LineHeight{};
    auto slash = sizePart.find('/');
    std::optional<float> size = fontSize(slash == std::string_view::npos ? sizePart : sizePart.substr(0, slash), parentCtx);
    if (!size) return false;
    LengthContext ownCtx = parentCtx;
    // The line height depends on the new size, so the size is parsed first: "20px/150%" gives 30px
    // whatever the parent's size.
    ownCtx.fontSize = *size;
    if (slash != std::string_view::npos) lh = lineHeight(sizePart.substr(slash + 1), ownCtx);
    // Family names may hold spaces and commas, so the tail is cut from the original text rather
    // than joined from words. This needs `parts` to be views into s, not copies.
    std::string_view rest(parts[i + 1].data(), s.data() + s.size() - parts[i + 1].data());
    auto families = fontFamilies(rest);
    if (!lh || !families) return false;
    // Style and weight words left out have their initial values here, so the shorthand also resets
    // what was set before.
    style.fontStyle = fs;
    style.fontWeight = weight;
    style.fontSize = *size;
    style.lineHeight = *lh;
    style.fontFamily = *families;
    return true;
}

std::optional<std::string> image(std::string_view s) {
    // An empty string means no picture, which is valid; nullopt means the text was wrong.
    if (value::equalsIgnoreCase(value::trim(s), "none")) return std::string();
    return value::url(s);
}

bool borderImageSlice(BorderImage& image, std::string_view s) {
    std::vector<std::string_view> parts;
    bool fill = false, percent = false;
    for (auto p : value::split(s, ' ')) {
        // "fill" may stand anywhere, so it is taken out before the numbers are counted and
        // assigned to sides.
        if (value::equalsIgnoreCase(p, "fill")) fill = true;
        else parts.push_back(p);
    }
    if (parts.empty() || parts.size() > 4) return false;
    std::array<float, 4> v{};
    auto one = [&](std::string_view p) -> std::optional<float> {
        // One flag serves the four sides, just as slicePercent does in the result.
        if (!p.empty() && p.back() == '%') { percent = true; return value::numberOrPercent(p); }
        return value::number(p);
    };
    std::string joined;
    // fourSides takes text, so the words without "fill" are joined again, each followed by a
    // space.
    for (auto p : parts) { joined += p; joined += ' '; }
    if (!fourSides(joined, v, one)) return false;
    for (float f : v)
        if (f < 0.f) return false;
    image.slice = v;
    image.slicePercent = percent;
    image.fill = fill;
    return true;
}

bool borderImageWidth(BorderImage& image, std::string_view s, const LengthContext& ctx) {
    std::array<Length, 4> widths{};
    std::array<float, 4> factors{};
    std::array<std::string_view, 4> raw{};
    // Only spreads the words over the four sides here, because each side then fills one of two
    // arrays.
    if (!fourSides(s, raw, [](std::string_view p) { return std::optional<std::string_view>(p); })) return false;
    for (int i = 0; i < 4; ++i) {
        // A plain number is a factor and a length is a size, and a side uses one of them: "2"
        // stores factor 2 with width 0, "10px" stores factor 0 with width 10px. Zero goes the
        // length way, which leaves the factor at 0.
        if (auto n = value::number(raw[i]); n && *n != 0.f) { factors[i] = *n; widths[i] = Length::pixels(0); continue; }
        auto l = value::length(raw[i], ctx, kAllowPercent | kAllowAuto);
        if (!l) return false;
        widths[i] = *l;
    }
    image.width = widths;
    image.widthFactor = factors;
    return true;
}

bool borderImageRepeat(BorderImage& image, std::string_view s) {
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 2) return false;
    auto one = [](std::string_view p) {
        return keyword<ImageRepeat>(p, {{"stretch", ImageRepeat::Stretch}, {"repeat", ImageRepeat::Repeat},
                                        {"round", ImageRepeat::Round}, {"space", ImageRepeat::Space}});
    };
    auto x = one(parts[0]);
    // A single keyword counts for both axes.
    auto y = parts.size() == 2 ? one(parts[1]) : x;
    if (!x || !y) return false;
    image.repeatX = *x;
    image.repeatY = *y;
    return true;
}

// Sorts the words into slice, width and repeat texts, then lets the three parsers above fill a
// local image that starts with the initial values.
bool borderImage(ComputedStyle& style, std::string_view s, const LengthContext& ctx) {
    BorderImage result;
    result.slice = {100.f, 100.f, 100.f, 100.f};
    result.slicePercent = true;
    result.width = {Length::pixels(0), Length::pixels(0), Length::pixels(0), Length::pixels(0)};
    result.widthFactor = {1.f, 1.f, 1.f, 1.f};
    // Stores the initial values with no source set, so an earlier picture does not remain.
    if (value::equalsIgnoreCase(value::trim(s), "none")) { style.borderImage = result; return true; }
    std::string sliceText, widthText, repeatText;
    int section = 0;  // 0 slice, 1 width, 2 outset
    for (auto part : value::split(s, ' ')) {
        if (auto src = value::url(part)) { result.source = *src; continue; }
        // Each lone slash opens the next section. In "30 / 10px / 5px" the slice gets 30 and the
        // width 10px, while 5px falls in section 2 and is not stored.
        if (part == "/") { ++section; continue; }
        // Used only to test for membership, so the zeros carry no meaning. Repeat words are
        // accepted in any section.
        if (keyword<int>(part, {{"stretch", 0}, {"repeat", 0}, {"round", 0}, {"space", 0}})) { repeatText += std::string(part) + " "; continue; }
        std::string& target = section == 0 ? sliceText : widthText;
        if (section < 2) target += std::string(part) + " ";
    }
    // An empty text means the part was left out, and its initial value stays.
    if (!sliceText.empty() && !borderImageSlice(result, sliceText)) return false;
    if (!widthText.empty() && !borderImageWidth(result, widthText, ctx)) return false;
    if (!repeatText.empty() && !borderImageRepeat(result, repeatText)) return false;
    style.borderImage = result;
    return true;
}

// The whole value is matched as one keyword, so two-word forms work only when listed. From the
// background shorthand the words arrive one at a time.
std::optional<BackgroundRepeat> backgroundRepeat(std::string_view s) {
    return keyword<BackgroundRepeat>(s, {{"repeat", BackgroundRepeat::Repeat}, {"repeat-x", BackgroundRepeat::RepeatX},
                                         {"repeat-y", BackgroundRepeat::RepeatY}, {"no-repeat", BackgroundRepeat::NoRepeat},
                                         {"repeat repeat", BackgroundRepeat::Repeat},
                                         {"no-repeat no-repeat", BackgroundRepeat::NoRepeat}});
}

bool backgroundSize(ComputedStyle& style, std::string_view s, const LengthContext& ctx) {
    if (auto k = keyword<BackgroundSize>(s, {{"contain", BackgroundSize::Contain}, {"cover", BackgroundSize::Cover}})) {
        // The explicit lengths are left as they were, so a reader must check backgroundSize before
        // using them.
        style.backgroundSize = *k;
        return true;
    }
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 2) return false;
    // Lengths start as auto, so "50%" alone means 50% wide with automatic height.
    std::array<Length, 2> v{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto l = value::length(parts[i], ctx, kAllowPercent | kAllowAuto);
        if (!l) return false;
        v[i] = *l;
    }
    // "auto auto" is stored as Auto, so Explicit means that at least one axis has a value.
    bool allAuto = v[0].isAuto() && v[1].isAuto();
    style.backgroundSize = allAuto ? BackgroundSize::Auto : BackgroundSize::Explicit;
    style.backgroundSizeExplicit = v;
    return true;
}

bool backgroundPosition(ComputedStyle& style, std::string_view s, const LengthContext& ctx) {
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 2) return false;
    // An axis that is not named stays centred: "left" gives 0% 50%, "10px" gives 10px 50%.
    std::array<Length, 2> v{Length::percentage(50), Length::percentage(50)};
    int axisIndex = 0;
    for (auto p : parts) {
        // A side keyword picks its own axis and points axisIndex at the other, so "left 10px" puts
        // 10px on y, and "top left" works like "left top".
        if (auto k = keyword<int>(p, {{"left", 0}, {"right", 1}})) { v[0] = Length::percentage(*k ? 100.f : 0.f); axisIndex = 1; continue; }
        if (auto k = keyword<int>(p, {{"top", 0}, {"bottom", 1}})) { v[1] = Length::percentage(*k ? 100.f : 0.f); axisIndex = 0; continue; }
        // The axis already holds 50%, so only the index moves on.
        if (value::equalsIgnoreCase(p, "center")) { ++axisIndex; continue; }
        auto l = value::length(p, ctx, kAllowPercent | kAllowNegative);
        if (!l || axisIndex > 1) return false;
        v[axisIndex++] = *l;
    }
    style.backgroundPosition = v;
    return true;
}

bool background(ComputedStyle& style, std::string_view s, const LengthContext& ctx) {
    // Works on a copy with the background fields reset. Omitted parts thus get initial values, and
    // a failure leaves the style as it was.
    ComputedStyle out = style;
    out.backgroundColor = Color{0, 0, 0, 0};
    out.backgroundImage.clear();
    out.backgroundRepeat = BackgroundRepeat::Repeat;
    out.backgroundSize = BackgroundSize::Auto;
    out.backgroundPosition = {Length::percentage(0), Length::percentage(0)};
    if (value::equalsIgnoreCase(value::trim(s), "none")) { style = out; return true; }
    std::string position;
    for (auto part : value::split(s, ' ')) {
        // url() and colours are tried before the slash test, so a slash within a picture's path
        // does not reject the value. Words that nothing else claims are judged as a position,
        // which also turns away unknown ones.
        if (auto img = value::url(part)) out.backgroundImage = *img;
        else if (auto r = backgroundRepeat(part)) out.backgroundRepeat = *r;
        else if (auto c = Color::parse(part)) out.backgroundColor = *c;
        else if (part == "/" || part.find('/') != std::string_view::npos) return false;  // size after position: not supported
        else position += std::string(part) + " ";
    }
    // With no position words the start of 0% 0% stays, whereas "left" alone gives 0% 50%, since
    // the position parser centres the axis not named.
    if (!position.empty() && !backgroundPosition(out, position, ctx)) return false;
    style = out;
    return true;
}

// Reads grow, shrink and basis. Numbers are tried first, so "0" alone is a grow factor and not a
// basis.
bool flex(ComputedStyle& style, std::string_view s, const LengthContext& ctx) {
    auto t = value::trim(s);
    if (value::equalsIgnoreCase(t, "none")) { style.flexGrow = 0; style.flexShrink = 0; style.flexBasis = Length::autoLength(); return true; }
    if (value::equalsIgnoreCase(t, "auto")) { style.flexGrow = 1; style.flexShrink = 1; style.flexBasis = Length::autoLength(); return true; }
    if (value::equalsIgnoreCase(t, "initial")) { style.flexGrow = 0; style.flexShrink = 1; style.flexBasis = Length::autoLength(); return true; }
    auto parts = value::split(t, ' ');
    if (parts.empty() || parts.size() > 3) return false;
    std::vector<float> numbers;
    std::optional<Length> basis;
    for (auto p : parts) {
        // Takes at most two numbers, grow before shrink; a third one goes on to be read as the
        // basis.
        if (auto n = value::number(p); n && numbers.size() < 2 && !(basis && numbers.size() == 0 && false)) {
            if (*n < 0.f) return false;
            numbers.push_back(*n);
            continue;
        }
        auto l = value::length(p, ctx, kAllowPercent | kAllowAuto | value::kAllowIntrinsic);
        // A second basis makes the value invalid.
        if (!l || basis) return false;
        basis = l;
    }
    if (numbers.empty()) {
        if (!basis) return false;
        // A basis alone lets the item grow and shrink: "200px" means 1 1 200px.
        style.flexGrow = 1; style.flexShrink = 1; style.flexBasis = *basis;
        return true;
    }
    style.flexGrow = numbers[0];
    style.flexShrink = numbers.size() > 1 ? numbers[1] : 1.f;
    // With numbers but no basis the basis is 0, not auto: "2" means 2 1 0px, so the content size
    // does not enter the sharing of room.
    style.flexBasis = basis ? *basis : Length::pixels(0);
    return true;
}

}  // namespace platform::ui::parse
