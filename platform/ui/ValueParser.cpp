/*
 * Parses the value forms that properties share: numbers, lengths, calc() sums, function calls,
 * quoted strings and separated lists. length() deals with keywords itself and hands everything
 * else to a small recursive parser, which reduces units to px plus a percentage; the caller's
 * flags then decide whether the result is acceptable. Parsers with an optional result return
 * nullopt on bad input. trim(), split() and function() return views into their argument, which
 * must outlive them.
 */
#include "platform/ui/ValueParser.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace platform::ui::value {
namespace {

// The white space CSS knows; unlike std::isspace it leaves out the vertical tab and does not
// depend on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A calc() operand: a plain number, or px + percent.
struct CalcValue {
    // When set, only `number` carries a value and the other two are 0. Percentages stay apart from
    // px because the size they refer to is not known here.
    bool isNumber = false;
    float number = 0.f, px = 0.f, percent = 0.f;
};

// Recursive descent over calc()'s sum/product grammar.
class CalcParser {
public:
    CalcParser(std::string_view text, const LengthContext& ctx) : s_(text), ctx_(ctx) {}

    std::optional<CalcValue> parse() {
        auto v = sum();
        skipSpace();
        // Text left over after a complete sum is an error, as in "10px 5px".
        if (!v || pos_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    std::optional<CalcValue> sum() {
        auto left = product();
        while (left) {
            std::size_t before = pos_;
            bool spaced = skipSpace();
            if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-')) { pos_ = before; break; }
            char op = s_[pos_++];
            // CSS requires white space on both sides of + and -.
            if (!spaced || !skipSpace()) return std::nullopt;
            auto right = product();
            // A number and a length cannot be added, so "2 + 10px" is rejected.
            if (!right || right->isNumber != left->isNumber) return std::nullopt;
            float sign = op == '+' ? 1.f : -1.f;
            left->number += sign * right->number;
            left->px += sign * right->px;
            left->percent += sign * right->percent;
        }
        return left;
    }

    std::optional<CalcValue> product() {
        auto left = operand();
        while (left) {
            std::size_t before = pos_;
            skipSpace();
            // Going back before the white space matters: sum() must see it itself, or the space
            // before a + or - would seem to be missing and "10px + 5px" would fail.
            if (pos_ >= s_.size() || (s_[pos_] != '*' && s_[pos_] != '/')) { pos_ = before; break; }
            char op = s_[pos_++];
            skipSpace();
            auto right = operand();
            if (!right) return std::nullopt;
            if (op == '*') {
                if (!left->isNumber && !right->isNumber) return std::nullopt;
                // Puts the length on the left, so the right side is a plain factor: in "2 * 3px"
                // the 3px is scaled by 2 to 6px. Two lengths were turned away above.
                if (left->isNumber) std::swap(left, right);
                scale(*left, right->number);
            } else {
                // The divisor must be a plain number other than 0: "100% / 4" gives 25 percent,
                // "8px / 2px" fails.
                if (!right->isNumber || right->number == 0.f) return std::nullopt;
                scale(*left, 1.f / right->number);
            }
        }
        return left;
    }

    static void scale(CalcValue& v, float k) { v.number *= k; v.px *= k; v.percent *= k; }

    std::optional<CalcValue> operand() {
        skipSpace();
        if (pos_ >= s_.size()) return std::nullopt;
        // A nested calc( acts just like an opening parenthesis; the argument is the length of the
        // opening text to skip.
        if (s_[pos_] == '(') return parenthesised(1);
        if (s_.substr(pos_).size() >= 5 && equalsIgnoreCase(s_.substr(pos_, 5), "calc(")) return parenthesised(5);
        return dimension();
    }

    std::optional<CalcValue> parenthesised(std::size_t openLength) {
        pos_ += openLength;
        auto v = sum();
        skipSpace();
        if (!v || pos_ >= s_.size() || s_[pos_] != ')') return std::nullopt;
        ++pos_;
        return v;
    }

    std::optional<CalcValue> dimension() {
        std::size_t start = pos_;
        if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        // An 'e' starts an exponent only when a digit or sign follows, so "1e3px" is 1000px while
        // "2em" keeps its unit.
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E') && pos_ + 1 < s_.size() &&
            (std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])) || s_[pos_ + 1] == '-' || s_[pos_ + 1] == '+')) {
            pos_ += 2;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        }
        // The scan above is loose; number() does the checking and turns away a lone sign or
        // "1.2.3".
        auto num = number(s_.substr(start, pos_ - start));
        if (!num) return std::nullopt;
        std::size_t unitStart = pos_;
        while (pos_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '%')) ++pos_;
        return withUnit(*num, s_.substr(unitStart, pos_ - unitStart));
    }

    // Absolute units assume 96px to the inch, so 12pt gives 16px. Viewport units take hundredths:
    // 50vw at a width of 1280 is 640px. An unknown unit fails the whole value.
    std::optional<CalcValue> withUnit(float n, std::string_view unit) const {
        CalcValue v;
        if (unit.empty()) { v.isNumber = true; v.number = n; return v; }
        if (unit == "%") { v.percent = n; return v; }
        std::string u = lower(unit);
        if (u == "px") v.px = n;
        else if (u == "em") v.px = n * ctx_.fontSize;
        else if (u == "rem") v.px = n * ctx_.rootFontSize;
        else if (u == "vw") v.px = n * ctx_.viewportWidth / 100.f;
        else if (u == "vh") v.px = n * ctx_.viewportHeight / 100.f;
        else if (u == "vmin") v.px = n * std::min(ctx_.viewportWidth, ctx_.viewportHeight) / 100.f;
        else if (u == "vmax") v.px = n * std::max(ctx_.viewportWidth, ctx_.viewportHeight) / 100.f;
        else if (u == "pt") v.px = n * 96.f / 72.f;
        else if (u == "pc") v.px = n * 16.f;
        else if (u == "in") v.px = n * 96.f;
        else if (u == "cm") v.px = n * 96.f / 2.54f;
        else if (u == "mm") v.px = n * 96.f / 25.4f;
        else return std::nullopt;
        return v;
    }

    // Tells whether anything was skipped, which sum() needs for its rule about spaces around
    // signs.
    bool skipSpace() {
        std::size_t start = pos_;
        while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
        return pos_ != start;
    }

    std::string_view s_;
    const LengthContext& ctx_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The casts are needed because tolower() is undefined for negative values, which bytes above 127
// have where char is signed.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits only outside quotes and parentheses: "rgb(1, 2), red" at ',' gives two parts. A ' '
// separator stands for any white space and drops empty parts; other separators keep them, so
// "a,,b" gives three.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        auto part = trim(s.substr(start, end - start));
        if (!part.empty() || sep != ' ') parts.push_back(part);
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) { if (c == quote) quote = 0; continue; }
        if (c == '"' || c == '\'') quote = c;
        else if (c == '(') ++depth;
        else if (c == ')') depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0 && (sep == ' ' ? isSpace(c) : c == sep)) { flush(i); start = i + 1; }
    }
    flush(s.size());
    return parts;
}

std::optional<float> number(std::string_view s) {
    s = trim(s);
    // from_chars accepts a minus sign but no plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float v = 0.f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be used up, which rejects "12px". from_chars also reads "inf" and
    // "nan", hence the test for a finite value.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> integer(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow is rejected through the error code, and "3.0" because reading stops at the dot.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<Length> length(std::string_view s, const LengthContext& ctx, unsigned flags) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    if ((flags & kAllowAuto) && equalsIgnoreCase(s, "auto")) return Length::autoLength();
    if ((flags & kAllowNone) && equalsIgnoreCase(s, "none")) return Length::none();
    if (flags & kAllowIntrinsic) {
        if (equalsIgnoreCase(s, "min-content")) return Length{Length::Kind::MinContent};
        if (equalsIgnoreCase(s, "max-content")) return Length{Length::Kind::MaxContent};
        if (equalsIgnoreCase(s, "fit-content")) return Length{Length::Kind::FitContent};
    }
    bool isCalc = function(s, "calc").has_value();
    // The parser below also understands products and parentheses by themselves, so without this
    // test "2*3px" would pass outside calc().
    if (!isCalc && s.find_first_of(" \t\n()*/") != std::string_view::npos) return std::nullopt;
    auto v = CalcParser(s, ctx).parse();
    if (!v) return std::nullopt;
    // A bare number is a length only when it is 0; inside calc() never.
    if (v->isNumber) {
        if (isCalc || v->number != 0.f) return std::nullopt;
        v->isNumber = false;
    }
    if (!(flags & kAllowPercent) && v->percent != 0.f) return std::nullopt;
    // calc() clamps negative results where negatives are not allowed; plain values are rejected.
    if (!(flags & kAllowNegative) && v->percent == 0.f && v->px < 0.f) {
        if (!isCalc) return std::nullopt;
        v->px = 0.f;
    }
    // A calc() with a percentage part is kept even if it may turn out negative, because "calc(10px
    // - 50%)" has no definite sign until its base is known.
    if (!(flags & kAllowNegative) && !isCalc && v->percent < 0.f) return std::nullopt;
    return Length{Length::Kind::Value, v->px, v->percent};
}

// "50%" and "0.5" both give 0.5. The range is not limited, so callers have to clamp where they
// need to.
std::optional<float> numberOrPercent(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.back() == '%') {
        auto n = number(s.substr(0, s.size() - 1));
        if (!n) return std::nullopt;
        return *n / 100.f;
    }
    return number(s);
}

// Expects a single call, since only the name with its parenthesis and the last character are
// checked. For "url(a.png)" and "url" it returns the 5 characters from position 4, "a.png"; empty
// arguments give an empty view.
std::optional<std::string_view> function(std::string_view s, std::string_view name) {
    s = trim(s);
    if (s.size() < name.size() + 2 || s.back() != ')') return std::nullopt;
    if (!equalsIgnoreCase(s.substr(0, name.size()), name) || s[name.size()] != '(') return std::nullopt;
    return s.substr(name.size() + 1, s.size() - name.size() - 2);
}

// Removes one pair of matching quotes and nothing else; escapes inside stay as written, and
// unquoted text is only trimmed.
std::string unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// The address may be quoted or bare. An empty url() yields an empty string, not nullopt.
std::optional<std::string> url(std::string_view s) {
    auto inner = function(s, "url");
    if (!inner) return std::nullopt;
    return unquote(*inner);
}

}  // namespace platform::ui::value
