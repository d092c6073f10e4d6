/*
 * Declares the parsers that turn the text of style property values into typed values. Those
 * returning an optional leave the storing to the caller, while the bool ones write into the object
 * passed in. Lengths are read against the LengthContext the caller supplies. Two templates,
 * keyword() and fourSides(), hold the matching and side expansion that the property rows share.
 */
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/ComputedStyle.h"
#include "platform/ui/ValueParser.h"

namespace platform::ui::parse {

// The first entry equal to the trimmed text wins, ignoring case, so "ROW" finds "row". E cannot be
// deduced from nested braces, so callers spell it out, as in keyword<FlexWrap>(...).
template <typename E>
std::optional<E> keyword(std::string_view s, std::initializer_list<std::pair<std::string_view, E>> table) {
    s = value::trim(s);
    for (const auto& [name, v] : table)
        if (value::equalsIgnoreCase(s, name)) return v;
    return std::nullopt;
}

std::optional<Align> alignment(std::string_view s, bool allowAuto, bool allowDistribution);
std::optional<Display> display(std::string_view s);
std::optional<Overflow> overflow(std::string_view s);
std::optional<BorderStyle> borderStyle(std::string_view s);
std::optional<float> borderWidth(std::string_view s, const LengthContext& ctx);
std::optional<std::vector<Shadow>> shadows(std::string_view s, const LengthContext& ctx, bool allowInset);
std::optional<std::vector<Filter>> filters(std::string_view s, const LengthContext& ctx);
// translate(), translateX(), translateY() and "none"; false on anything else.
bool transform(ComputedStyle& style, std::string_view s, const LengthContext& ctx);
std::optional<std::vector<std::string>> fontFamilies(std::string_view s);
std::optional<float> fontSize(std::string_view s, const LengthContext& parentCtx);
std::optional<int> fontWeight(std::string_view s);
std::optional<LineHeight> lineHeight(std::string_view s, const LengthContext& ctx);
// The `font` shorthand: [style] [weight] size[/line-height] family.
bool font(ComputedStyle& style, std::string_view s, const LengthContext& parentCtx);
bool borderImage(ComputedStyle& style, std::string_view s, const LengthContext& ctx);
bool borderImageSlice(BorderImage& image, std::string_view s);
bool borderImageWidth(BorderImage& image, std::string_view s, const LengthContext& ctx);
bool borderImageRepeat(BorderImage& image, std::string_view s);
bool background(ComputedStyle& style, std::string_view s, const LengthContext& ctx);
bool backgroundSize(ComputedStyle& style, std::string_view s, const LengthContext& ctx);
bool backgroundPosition(ComputedStyle& style, std::string_view s, const LengthContext& ctx);
std::optional<BackgroundRepeat> backgroundRepeat(std::string_view s);
std::optional<std::string> image(std::string_view s);  // url(...) or "none" (empty)
// The `flex` shorthand.
bool flex(ComputedStyle& style, std::string_view s, const LengthContext& ctx);
// 1 to 4 values expanded to top, right, bottom, left.
template <typename T, typename F>
bool fourSides(std::string_view s, std::array<T, 4>& out, F&& one) {
    auto parts = value::split(s, ' ');
    if (parts.empty() || parts.size() > 4) return false;
    std::array<T, 4> v{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto p = one(parts[i]);
        // One bad part rejects the whole list before out is touched, so a caller may pass a live
        // style field as out.
        if (!p) return false;
        v[i] = *p;
    }
    // The left side copies v[1], so v[1] has to be filled first. "1px" gives four equal sides,
    // "1px 2px" gives 1, 2, 1, 2 and "1px 2px 3px" gives 1, 2, 3, 2.
    if (parts.size() < 2) v[1] = v[0];
    if (parts.size() < 3) v[2] = v[0];
    if (parts.size() < 4) v[3] = v[1];
    out = v;
    return true;
}

}  // namespace platform::ui::parse
