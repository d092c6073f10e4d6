/*
 * Checks how a Document turns style sheets and inline styles into the computed style of each node.
 * A test adds a sheet, builds nodes with the fixture's add(), calls doc.update() and reads
 * computed(). After later changes to a node it updates again before reading. Expected numbers
 * follow from the CSS in the test and the root font size set in the fixture.
 */
#include <gtest/gtest.h>

#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"

namespace platform::ui {
namespace {

class Cascade : public ::testing::Test {
protected:
    FixedTextMeasurer measurer;
    // measurer comes first because members are built in declaration order and doc takes it in its
    // constructor. The 20 is the root font size from which em and percentage sizes are worked out.
    Document doc{measurer, DocumentOptions{1000.f, 500.f, 20.f, 0.f}};

    std::shared_ptr<Node> add(Node& parent, std::initializer_list<const char*> classes, const char* id = "") {
        auto n = Node::create("div");
        for (auto c : classes) n->addClass(c);
        if (*id) n->setId(id);
        parent.appendChild(n);
        return n;
    }
};

TEST_F(Cascade, SpecificityThenSourceOrderThenInline) {
    doc.addStyleSheet(StyleSheet::parse(R"(
        #x { width: 30px; }            /* id beats class even when earlier */
        .a.b { width: 20px; }
        .a { width: 10px; height: 1px; }
        body .a { height: 2px; }       /* type + class beats class */
        .b { height: 3px !important; } /* important beats everything that is not */
        body > .a { opacity: 0.5; }
        .a { opacity: 0.25; }          /* equal specificity: later wins */
    )"));
    auto n = add(doc.root(), {"a", "b"}, "x");
    auto plain = add(doc.root(), {"a"});
    n->setStyle("height", "9px");
    doc.update();
    // The id's 30 beats .a.b with 20 and .a with 10, although it comes first. Height is 3, as the
    // important rule beats even the inline 9px. Opacity stays 0.5, because body > .a counts a type
    // besides the class and so outranks the later .a.
    EXPECT_FLOAT_EQ(n->computed().width.px, 30.f);
    EXPECT_FLOAT_EQ(n->computed().height.px, 3.f);
    EXPECT_FLOAT_EQ(n->computed().opacity, 0.5f);
    EXPECT_FLOAT_EQ(plain->computed().height.px, 2.f);
    EXPECT_FLOAT_EQ(plain->computed().width.px, 10.f);
}

TEST_F(Cascade, TextPropertiesInheritAndKeywordsWork) {
    doc.addStyleSheet(StyleSheet::parse(R"(
        .p { color: #102030; font-size: 2em; width: 50px; line-height: 1.5; cursor: pointer; }
        .c { width: inherit; font-size: 50%; }
        .d { color: initial; }
    )"));
    auto p = add(doc.root(), {"p"});
    auto c = add(*p, {"c"});
    auto d = add(*c, {"d"});
    doc.update();
    EXPECT_FLOAT_EQ(p->computed().fontSize, 40.f);  // 2em of the root's 20px
    EXPECT_EQ(c->computed().color, (Color{0x10, 0x20, 0x30, 255}));
    // 50% refers to the parent's font size: half of p's 40px.
    EXPECT_FLOAT_EQ(c->computed().fontSize, 20.f);
    EXPECT_FLOAT_EQ(c->computed().width.px, 50.f);  // not inherited unless asked
    EXPECT_TRUE(d->computed().width.isAuto());
    EXPECT_EQ(d->computed().color, (Color{0, 0, 0, 255}));
    // Comes from p by way of c, which doesn't set a cursor itself.
    EXPECT_EQ(d->computed().cursor, "pointer");
    // d inherits the factor 1.5 and applies it to its own 20px, giving 30; p's own result would be
    // 1.5 * 40 = 60.
    EXPECT_FLOAT_EQ(d->computed().usedLineHeight(0.f), 30.f);  // the number inherits, not p's 60px
}

TEST_F(Cascade, StatesAndPlaceholderRules) {
    doc.addStyleSheet(StyleSheet::parse(R"(
        .btn { opacity: 1; } .btn:hover { opacity: 0.5; } .btn:disabled { filter: grayscale(100%); }
        .field::placeholder { color: #baa694; }
    )"));
    auto b = add(doc.root(), {"btn"});
    auto f = add(doc.root(), {"field"});
    doc.update();
    EXPECT_FLOAT_EQ(b->computed().opacity, 1.f);
    // Hover is a state flag and disabled an attribute. Both change after the first update, so the
    // second one has to match the rules again, and both rules apply as they set different
    // properties.
    b->setState(Node::kHover, true);
    b->setAttribute("disabled", "");
    doc.update();
    EXPECT_FLOAT_EQ(b->computed().opacity, 0.5f);
    ASSERT_EQ(b->computed().filter.size(), 1u);
    EXPECT_EQ(b->computed().filter[0].kind, Filter::Kind::Grayscale);
    // The ::placeholder colour must not leak into the field's own style. It lives in a separate
    // style, which is null for a node that no such rule matches.
    EXPECT_EQ(f->computed().color, (Color{0, 0, 0, 255}));
    ASSERT_NE(f->placeholderStyle(), nullptr);
    EXPECT_EQ(f->placeholderStyle()->color, (Color{0xba, 0xa6, 0x94, 255}));
    EXPECT_EQ(b->placeholderStyle(), nullptr);
}

TEST_F(Cascade, InvalidDeclarationsAreIgnoredAndTheRestApplies) {
    auto sheet = StyleSheet::parse(R"(
        /* comment */ .a { width: 10px; width: banana; colour: red; height: 5px }
        .a + .b { width: 99px; }
        @media screen { .a { width: 1px; } }
        @font-face { font-family: "police-nom"; src: url("ressources/polices/grobold.ttf"); font-weight: bold; }
        .broken { width: 10px
    )",
                                     "test.css");
    // Read before the sheet is moved into the document. The bold keyword becomes 700.
    ASSERT_EQ(sheet.fontFaces().size(), 1u);
    EXPECT_EQ(sheet.fontFaces()[0].family, "police-nom");
    EXPECT_EQ(sheet.fontFaces()[0].source, "ressources/polices/grobold.ttf");
    EXPECT_EQ(sheet.fontFaces()[0].weight, 700);
    doc.addStyleSheet(std::move(sheet));
    auto a = add(doc.root(), {"a"});
    // Both inline values are invalid, an unfinished calc() and a margin with five parts, so they
    // are dropped whole: height keeps the sheet's 5px and margin its initial 0.
    a->setStyle("height", "calc(1px +)");
    a->setStyle("margin", "1px 2px 3px 4px 5px");
    doc.update();
    // Still 10, so neither "banana" nor the 1px inside the @media block took effect.
    EXPECT_FLOAT_EQ(a->computed().width.px, 10.f);
    EXPECT_FLOAT_EQ(a->computed().height.px, 5.f);
    EXPECT_FLOAT_EQ(a->computed().margin[kLeft].px, 0.f);
}

TEST_F(Cascade, ShorthandsExpand) {
    auto n = add(doc.root(), {});
    // A single number sets the grow factor and implies shrink 1 and basis 0.
    n->setStyle("flex", "2");
    // Three values mean top, both sides, bottom: left is 2 and bottom 3.
    n->setStyle("margin", "1px 2px 3px");
    n->setStyle("border", "2px solid #ff0000");
    n->setStyle("overflow", "hidden auto");
    // The comma separates two shadows, kept in the order written: the inset one first, the one
    // with offset -1 second.
    n->setStyle("box-shadow", "inset 1px 1px 1px #000000CC, -1px -1px 1px #927a5a");
    n->setStyle("transform", "translate(-50%, 20px)");
    // The 100 before the slash is the slice and the 100px after it the width; the single "round"
    // applies to both axes.
    n->setStyle("border-image", "url(cadre2.png) 100 / 100px round");
    doc.update();
    const auto& s = n->computed();
    EXPECT_EQ(s.flexGrow, 2.f);
    EXPECT_EQ(s.flexShrink, 1.f);
    EXPECT_EQ(s.flexBasis.px, 0.f);
    EXPECT_EQ(s.margin[kLeft].px, 2.f);
    EXPECT_EQ(s.margin[kBottom].px, 3.f);
    EXPECT_EQ(s.usedBorder(kTop), 2.f);
    EXPECT_EQ(s.borderColor[kLeft], (Color{255, 0, 0, 255}));
    EXPECT_EQ(s.overflowX, Overflow::Hidden);
    EXPECT_EQ(s.overflowY, Overflow::Auto);
    ASSERT_EQ(s.boxShadow.size(), 2u);
    EXPECT_TRUE(s.boxShadow[0].inset);
    EXPECT_EQ(s.boxShadow[1].x, -1.f);
    EXPECT_EQ(s.translateX.percent, -50.f);
    EXPECT_EQ(s.translateY.px, 20.f);
    EXPECT_EQ(s.borderImage.source, "cadre2.png");
    EXPECT_EQ(s.borderImage.slice[0], 100.f);
    EXPECT_EQ(s.borderImage.repeatX, ImageRepeat::Round);
}

}  // namespace
}  // namespace platform::ui
