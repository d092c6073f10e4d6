#pragma once

#include <span>
#include <string_view>

#include "platform/ui/ComputedStyle.h"

namespace platform::ui {

// Writes a value as CSS writes it into a computed style; false when the value
// is invalid for the property (the style is then left as it was, or partly
// written for shorthands: callers apply to a copy first).
using ApplyFn = bool (*)(ComputedStyle&, std::string_view, const LengthContext&);
// Copies the property's value between styles (inherit, initial).
using CopyFn = void (*)(ComputedStyle&, const ComputedStyle&);

struct PropertyInfo {
    std::string_view name;
    ApplyFn apply;
    CopyFn copy;                 // null for shorthands
    std::string_view initial;    // the initial value as CSS writes it
    bool inherited;
    bool affectsLayout;          // false: a change only repaints
    std::span<const std::string_view> longhands;  // shorthands only
};

// The one table of supported properties. Lookup is by lower-case name.
class PropertyTable {
public:
    static const PropertyInfo* find(std::string_view name);
    static std::span<const PropertyInfo> all();
    // Every property at its initial value.
    static const ComputedStyle& initialStyle();
};

}  // namespace platform::ui
