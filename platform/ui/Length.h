#pragma once

#include <cmath>
#include <limits>

namespace platform::ui {

// Context for turning relative units into pixels at computed-value time.
struct LengthContext {
    float fontSize = 20.f;      // the element's font size (px)
    float rootFontSize = 20.f;  // the root element's font size (px)
    float viewportWidth = 0.f, viewportHeight = 0.f;
};

// A length as CSS computes it: px + percent of a basis known only at layout
// time. Every calc() over px, %, em, rem, vw and vh reduces to this form.
struct Length {
    enum class Kind : unsigned char { Auto, Value, None, MinContent, MaxContent, FitContent };

    Kind kind = Kind::Auto;
    float px = 0.f;
    float percent = 0.f;  // 50 means 50 %

    static Length autoLength() { return {}; }
    static Length pixels(float v) { return {Kind::Value, v, 0.f}; }
    static Length percentage(float p) { return {Kind::Value, 0.f, p}; }
    static Length none() { return {Kind::None, 0.f, 0.f}; }

    bool isAuto() const { return kind == Kind::Auto; }
    bool isValue() const { return kind == Kind::Value; }
    bool hasPercent() const { return kind == Kind::Value && percent != 0.f; }

    // Pixels against `basis`; NaN when the value is not a length or needs an
    // indefinite (NaN) basis.
    float resolve(float basis) const {
        if (kind != Kind::Value) return std::numeric_limits<float>::quiet_NaN();
        if (percent == 0.f) return px;
        if (std::isnan(basis)) return std::numeric_limits<float>::quiet_NaN();
        return px + percent * basis / 100.f;
    }
    // For margins and paddings: auto or an indefinite basis count as 0.
    float resolveOrZero(float basis) const {
        float v = resolve(std::isnan(basis) ? 0.f : basis);
        return std::isnan(v) ? 0.f : v;
    }
    bool operator==(const Length&) const = default;
};

}  // namespace platform::ui
