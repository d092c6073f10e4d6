/*
 * Describes what the markup parser accepts by turning its node trees into short strings and
 * comparing those. Supported tags become nodes, unsupported or broken ones stay visible as text,
 * and styles or colours outside the permitted set vanish while their node remains.
 */
#include "platform/ui/Markup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Node.h"

using platform::ui::Markup;
using platform::ui::Node;

namespace {

// A compact picture of the tree: tags with their colour/opacity/size, leaves as quoted text.
std::string dump(const Node& n) {
    // A text run is a span without children or inline style. A span that has a style or children
    // is printed by tag, so the two can be told apart.
    if (n.tag() == "span" && n.children().empty() && n.inlineStyle().empty()) return "'" + n.text() + "'";
    std::string out = n.tag();
    for (const auto& [k, v] : n.inlineStyle()) out += "[" + k + "=" + v + "]";
    if (n.children().empty()) return out;
    out += "(";
    for (const auto& c : n.children()) out += dump(*c) + (c == n.children().back() ? "" : " ");
    return out + ")";
}

// Joins the top-level nodes with spaces, since parse returns a list and not a single root.
std::string dump(std::string_view markup) {
    std::string out;
    for (const auto& n : Markup::parse(markup)) out += (out.empty() ? "" : " ") + dump(*n);
    return out;
}

}  // namespace

// Also fixes the normal form: tags come out in lower case, opacity is limited to 1 and printed
// with six decimals, and an unknown entity is left as written.
TEST(Markup, BuildsTheSupportedSubset) {
    const struct {
        const char* markup;
        const char* tree;
    } cases[] = {
        {"plain", "'plain'"},
        {"a<br>b<BR/>c<br />", "'a' br 'b' br 'c' br"},
        {"<font color=\"#FF0000\">red</font> rest", "font[color=#FF0000]('red') ' rest'"},
        {"<font color='green'>x<br>y</font>", "font[color=green]('x' br 'y')"},
        {"<span style=\"opacity:0.5; font-size:0.8em\">s</span>", "span[opacity=0.500000][font-size=0.8em]('s')"},
        {"<span style='opacity:7'>o</span>", "span[opacity=1.000000]('o')"},
        {"<font color=\"#0F0\"><span style=\"font-size:12px\">n</span>m</font>", "font[color=#0F0](span[font-size=12px]('n') 'm')"},
        {"&lt;b&gt; &amp; &unknown;", "'<b> & &unknown;'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(dump(c.markup), c.tree);
    }
}

TEST(Markup, ShowsAnythingElseAsText) {
    const struct {
        const char* markup;
        const char* tree;
    } cases[] = {
        {"<b>bold</b>", "'<b>bold</b>'"},
        {"<img src=x onerror=y>", "'<img src=x onerror=y>'"},
        {"a < b > c", "'a < b > c'"},
        {"<font color=\"#F00\"", "'<font color=\"#F00\"'"},
        {"<span style=\"unterminated>t", "'<span style=\"unterminated>t'"},
        {"<script>x()</script>", "'<script>x()</script>'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(dump(c.markup), c.tree);
    }
}

TEST(Markup, DropsWhatItDoesNotInterpret) {
    // Only colour, opacity and size pass; other properties and bad colours are dropped.
    EXPECT_EQ(dump("<span style=\"display:none;position:absolute\">v</span>"), "span('v')");
    EXPECT_EQ(dump("<font color=\"url(x)\" face=\"Arial\">v</font>"), "font('v')");
    // A stray closing tag is ignored; an unclosed one ends with the text.
    EXPECT_EQ(dump("a</font>b"), "'a' 'b'");
    EXPECT_EQ(dump("<font color=red>open"), "font[color=red]('open')");
    // Closing the span also closes the font still open inside it, so y lands at the top level.
    EXPECT_EQ(dump("<span><font color=red>x</span>y"), "span(font[color=red]('x')) 'y'");
    EXPECT_EQ(dump(""), "");
}
