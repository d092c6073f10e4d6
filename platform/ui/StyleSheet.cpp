/*
 * Turns CSS text into rules and font faces, moving through the text block by block: comments go
 * first, braces delimit each block, then selectors and declarations are parsed separately. A bad
 * selector or declaration costs only itself, while an unclosed block ends the parse. Each
 * declaration passes through parseDeclaration(), which tries the value on a throwaway style; the
 * style resolver uses the same check for inline styles.
 */
#include "platform/ui/StyleSheet.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/ui/PropertyParsers.h"
#include "platform/ui/ValueParser.h"
#include "platform/ui/Warnings.h"

namespace platform::ui {
namespace {

std::string stripComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css[i] == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            std::size_t end = css.find("*/", i + 2);
            // An unterminated comment runs to the end of the text.
            std::size_t stop = end == std::string_view::npos ? css.size() : end + 2;
            for (std::size_t k = i; k < stop; ++k)
                if (css[k] == '\n') out += '\n';  // keep line numbers
            // One short of the end, since the loop's own increment takes the last step.
            i = stop - 1;
            continue;
        }
        out += css[i];
    }
    return out;
}

// These keywords suit any property and have no value of their own to check, so parseDeclaration()
// skips the trial for them and the resolver handles them.
bool isGlobalKeyword(std::string_view v) {
    return value::equalsIgnoreCase(v, "inherit") || value::equalsIgnoreCase(v, "initial") || value::equalsIgnoreCase(v, "unset");
}

// Counts from 1. The result matches the source because stripComments() keeps the newlines inside
// comments.
int lineAt(std::string_view text, std::size_t pos) {
    return 1 + int(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(pos, text.size())), '\n'));
}

// The position of the '}' closing the block opened at `open`, or npos.
std::size_t matchingBrace(std::string_view s, std::size_t open) {
    // `open` must be at a '{', which brings the depth to 1. In "{a{b}c}" the inner '}' at 4 only
    // returns it to 1, and the one at 6 ends the search. Braces inside quotes do not count.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (quote) { if (s[i] == quote) quote = 0; continue; }
        if (s[i] == '"' || s[i] == '\'') quote = s[i];
        else if (s[i] == '{') ++depth;
        else if (s[i] == '}' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Descriptors other than these four are passed over silently, and an unreadable weight falls back
// to 400.
FontFace parseFontFace(std::string_view body) {
    FontFace face;
    for (auto decl : value::split(body, ';')) {
        auto colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name = value::lower(value::trim(decl.substr(0, colon)));
        auto v = value::trim(decl.substr(colon + 1));
        if (name == "font-family") face.family = value::unquote(v);
        else if (name == "font-weight") face.weight = parse::fontWeight(v).value_or(400);
        else if (name == "font-style") face.italic = value::equalsIgnoreCase(v, "italic");
        else if (name == "src") {
            // The first url() wins, and format() or local() pieces are skipped: `local(x),
            // url(a.ttf) format("truetype"), url(b.ttf)` gives a.ttf.
            for (auto part : value::split(v, ','))
                for (auto piece : value::split(part, ' '))
                    if (auto u = value::url(piece); u && face.source.empty()) face.source = *u;
        }
    }
    return face;
}

}  // namespace

bool StyleSheet::parseDeclaration(std::string_view name, std::string_view val, std::string_view where, Declaration& out) {
    std::string key = value::lower(value::trim(name));
    val = value::trim(val);
    bool important = false;
    // Searching from the end and trimming lets "red ! important" through as well. Any other '!'
    // stays in the value and is left to the check below.
    if (auto bang = val.rfind('!'); bang != std::string_view::npos &&
                                    value::equalsIgnoreCase(value::trim(val.substr(bang + 1)), "important")) {
        important = true;
        val = value::trim(val.substr(0, bang));
    }
    const PropertyInfo* prop = PropertyTable::find(key);
    if (!prop) {
        warnOnce(fmt::format("{}: unknown property '{}'", where, key));
        return false;
    }
    if (!isGlobalKeyword(val)) {
        ComputedStyle scratch;
        // Only success matters here, so the sizes serve merely to let relative units resolve. The
        // resolver applies the stored text again with the node's real context.
        LengthContext ctx{16.f, 16.f, 1000.f, 1000.f};
        if (val.empty() || !prop->apply(scratch, val, ctx)) {
            warnOnce(fmt::format("{}: invalid value '{}' for '{}'", where, val, key));
            return false;
        }
    }
    // `out` is written only on success, so a caller's declaration is untouched after a failure.
    out = Declaration{prop, std::string(val), important};
    return true;
}

std::vector<Declaration> StyleSheet::parseDeclarations(std::string_view body, std::string_view where) {
    std::vector<Declaration> out;
    // Semicolons inside quotes or parentheses do not split, so a url() may contain them. The empty
    // piece after a trailing ';' is skipped without a warning.
    for (auto decl : value::split(body, ';')) {
        if (value::trim(decl).empty()) continue;
        // The first colon separates name and value; later ones belong to the value.
        auto colon = decl.find(':');
        if (colon == std::string_view::npos) {
            warnOnce(fmt::format("{}: malformed declaration '{}'", where, value::trim(decl)));
            continue;
        }
        Declaration d;
        if (parseDeclaration(decl.substr(0, colon), decl.substr(colon + 1), where, d)) out.push_back(std::move(d));
    }
    return out;
}

StyleSheet StyleSheet::parse(std::string_view css, std::string_view sourceName) {
    StyleSheet sheet;
    std::string text = stripComments(css);
    std::string_view s = text;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t open = s.find('{', pos);
        if (open == std::string_view::npos) {
            if (!value::trim(s.substr(pos)).empty())
                warnOnce(fmt::format("{}:{}: text after the last rule ignored", sourceName, lineAt(s, pos)));
            break;
        }
        std::size_t close = matchingBrace(s, open);
        // Reported lines are those of the opening brace, which for a selector list over several
        // lines is the last of them.
        int line = lineAt(s, open);
        if (close == std::string_view::npos) {
            warnOnce(fmt::format("{}:{}: unclosed block ignored", sourceName, line));
            break;
        }
        auto prelude = value::trim(s.substr(pos, open - pos));
        auto body = s.substr(open + 1, close - open - 1);
        // Moves on before any `continue` below, so each pass makes progress.
        pos = close + 1;
        std::string where = fmt::format("{}:{}", sourceName, line);
        if (!prelude.empty() && prelude.front() == '@') {
            // The whole block, nested rules included, has been consumed by now, so ignoring an
            // at-rule also drops the rules inside it.
            if (value::equalsIgnoreCase(prelude, "@font-face")) sheet.fontFaces_.push_back(parseFontFace(body));
            else warnOnce(fmt::format("{}: at-rule '{}' ignored", where, prelude));
            continue;
        }
        StyleRule rule;
        rule.line = line;
        for (auto part : value::split(prelude, ',')) {
            if (auto sel = Selector::parse(part)) rule.selectors.push_back(std::move(*sel));
            else warnOnce(fmt::format("{}: unsupported selector '{}'", where, value::trim(part)));
        }
        // Checked before the body is parsed, so a rule that can match nothing produces no warnings
        // about its declarations.
        if (rule.selectors.empty()) continue;
        rule.declarations = parseDeclarations(body, where);
        if (!rule.declarations.empty()) sheet.rules_.push_back(std::move(rule));
    }
    return sheet;
}

}  // namespace platform::ui
