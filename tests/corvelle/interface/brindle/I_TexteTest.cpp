/*
 * Checks the text element: its styles, its small markup reader and its editable mode. Markup is
 * turned into a flat list of child runs, while plain text is held by the element itself, and
 * setting one clears the other. Tests that look at positions put the element on the page and call
 * doc.update() first. The editable test runs the real event loop, because edits are reported by a
 * timer that each new edit restarts.
 */
#include "corvelle/interface/brindle/I_Texte.h"

#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "platform/ui/controls/EditableText.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

class I_TexteTest : public BrindleFixture {};

TEST_F(I_TexteTest, ColoursAndSizes) {
    I_Texte t("x");
    // Numbers are written with six digits, so 0x000001 keeps its leading zeros; a text is passed
    // on unchanged.
    const struct {
        CouleurCSS couleur;
        const char* attendu;
    } cas[] = {{0x00FF00, "#00FF00"}, {0x000001, "#000001"}, {0xABCDEF, "#ABCDEF"}, {"rgba(0,0,0,0.5)", "rgba(0,0,0,0.5)"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        t.defCouleur(c.couleur);
        EXPECT_EQ(styleDe(*t.elementHTML, "color"), c.attendu);
    }
    // A number is a size in pixels, while a text carries its own unit.
    t.defTaille(14);
    EXPECT_EQ(styleDe(*t.elementHTML, "font-size"), "14px");
    t.defTaille("0.8em");
    EXPECT_EQ(styleDe(*t.elementHTML, "font-size"), "0.8em");
    t.multiligne(false);
    EXPECT_EQ(styleDe(*t.elementHTML, "white-space"), "nowrap");
}

TEST_F(I_TexteTest, MarkupRunsReplacePlainTextAndBack) {
    I_Texte t("avant");
    // Four runs come out: "a", the line break, "b" in red, and "<i>c</i>". The i tag is not one
    // the reader handles here, so it stays visible as text.
    t.defTexteHTML("a<br><font color=\"#FF0000\">b</font><i>c</i>");
    EXPECT_EQ(t.elementHTML->text(), "");
    // A line break element reads back as a newline.
    EXPECT_EQ(t.recupTexte(), "a\nb<i>c</i>");
    const auto& enfants = t.elementHTML->children();
    ASSERT_EQ(enfants.size(), 4u);
    EXPECT_EQ(enfants[1]->tag(), "br");
    EXPECT_EQ(styleDe(*enfants[2], "color"), "#FF0000");

    // Runs sit side by side; a line break starts a new line.
    auto page = std::make_shared<I_Texte>();
    // Nested tags are flattened into six runs: "ab ", "cd", " e", "f", the break and "g". The "f"
    // lies inside the span, so it takes the span's opacity along with its own colour.
    page->defTexteHTML("ab <font color=red>cd</font><span style='opacity:0.5'> e<font color=blue>f</font></span><br>g");
    racine().appendChild(page->elementHTML);
    // Boxes are filled in by the layout, so it has to run before positions are compared.
    doc.update();
    const auto& runs = page->elementHTML->children();
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[1]->text(), "cd");
    EXPECT_EQ(runs[2]->text(), " e");
    EXPECT_EQ(styleDe(*runs[2], "opacity"), "0.5");
    EXPECT_EQ(styleDe(*runs[3], "color"), "blue");
    EXPECT_EQ(styleDe(*runs[3], "opacity"), "0.5");
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i]->box().y, runs[0]->box().y);
        EXPECT_GT(runs[i]->box().x, runs[i - 1]->box().x);
    }
    EXPECT_EQ(runs[4]->tag(), "br");
    EXPECT_GT(runs[5]->box().y, runs[0]->box().y);
    EXPECT_EQ(runs[5]->box().x, 0);
    EXPECT_EQ(page->recupTexte(), "ab cd ef\ng");

    // Here the tag is just characters: the earlier runs are removed and the text comes back as
    // given.
    t.defTexte("plain <b>");
    EXPECT_TRUE(t.elementHTML->children().empty());
    EXPECT_EQ(t.recupTexte(), "plain <b>");
}

TEST_F(I_TexteTest, EditableReportsAfterQuietPeriodOrAtOnceOnEnter) {
    std::vector<std::string> changements;
    auto t = std::make_shared<I_Texte>("nom");
    t->defEditable([&](const std::string& s) { changements.push_back(s); });
    racine().appendChild(t->elementHTML);
    EXPECT_EQ(styleDe(*t->elementHTML, "min-width"), "3em");
    EXPECT_EQ(styleDe(*t->elementHTML, "pointer-events"), "auto");
    ASSERT_TRUE(t->elementHTML->attribute("contenteditable"));
    ASSERT_TRUE(t->edition());

    // Edits restart the timer: only the last text is reported, once.
    I_ChampTexte::donnerFocus(*t->elementHTML);
    t->edition()->typeText("s");
    // The identifier of the pending timer. Zero means that none is running, as checked after Enter
    // below.
    const auto premier = t->dernierTimeoutEditable;
    EXPECT_NE(premier, 0u);
    t->edition()->typeText("!");
    EXPECT_NE(t->dernierTimeoutEditable, premier);
    EXPECT_TRUE(boucle.runUntil([&] { return !changements.empty(); }, 3000));
    // Runs on for a while after the first report, to show that the timer stopped by the second
    // edit does not add another.
    boucle.runUntil([] { return false; }, 600);
    EXPECT_EQ(changements, std::vector<std::string>{"noms!"});

    // Enter reports at once, cancels the pending timer and keeps the text on one line.
    changements.clear();
    t->edition()->typeText("?");
    platform::ui::Event entree;
    entree.type = EventType::KeyDown;
    entree.target = entree.currentTarget = t->elementHTML.get();
    entree.key = "Enter";
    t->elementHTML->handleEvent(entree);
    // Stops the default action of the key, which would put a line break into the text.
    EXPECT_TRUE(entree.defaultPrevented);
    EXPECT_FALSE(t->elementHTML->state() & Node::kFocus);
    EXPECT_EQ(changements, std::vector<std::string>{"noms!?"});
    EXPECT_EQ(t->dernierTimeoutEditable, 0u);
    // Long enough for a timer still running to show itself as a second report.
    boucle.runUntil([] { return false; }, 700);
    EXPECT_EQ(changements.size(), 1u);
    EXPECT_EQ(t->recupTexte(), "noms!?");
}

}  // namespace
