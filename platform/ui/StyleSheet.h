#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/PropertyTable.h"
#include "platform/ui/Selector.h"

namespace platform::ui {

// One property: value as written; checked against the property at parse time.
struct Declaration {
    const PropertyInfo* property = nullptr;
    std::string value;
    bool important = false;
};

struct StyleRule {
    std::vector<Selector> selectors;
    std::vector<Declaration> declarations;
    int line = 0;
};

struct FontFace {
    std::string family, source;  // source: the first url() of src
    int weight = 400;
    bool italic = false;
};

// A style sheet in the overlay's CSS subset. Parsing never fails: unknown
// properties, invalid values and unsupported selectors are logged once (with
// the sheet name and line) and skipped.
class StyleSheet {
public:
    static StyleSheet parse(std::string_view css, std::string_view sourceName = "sheet");

    const std::vector<StyleRule>& rules() const { return rules_; }
    const std::vector<FontFace>& fontFaces() const { return fontFaces_; }

    // Parses "a: b; c: d" (the body of a rule or a style attribute).
    static std::vector<Declaration> parseDeclarations(std::string_view body, std::string_view where);
    // A single checked declaration, or nothing (logged) when invalid.
    static bool parseDeclaration(std::string_view name, std::string_view value, std::string_view where, Declaration& out);

private:
    std::vector<StyleRule> rules_;
    std::vector<FontFace> fontFaces_;
};

}  // namespace platform::ui
