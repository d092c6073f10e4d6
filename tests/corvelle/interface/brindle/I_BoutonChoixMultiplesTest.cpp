/*
 * Checks a drop-down list with groups: where options land, how one is selected and when the change
 * handler hears of it. The tests fill the control, then read the selector's node tree as a short
 * text and compare it. Handler calls are recorded as text, so that a number, a string and an
 * undefined value can be told apart. The closing table covers the value comparison on which
 * selection by value rests.
 */
#include "corvelle/interface/brindle/I_BoutonChoixMultiples.h"

#include "BrindleFixture.h"
#include "platform/ui/controls/Select.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

class I_BoutonChoixMultiplesTest : public BrindleFixture {
protected:
    // The texts of the selector's children, groups as "title[...]".
    static std::string liste(const Node& n) {
        std::string out;
        for (const auto& c : n.children()) {
            // Other children of the selector are skipped, so the text holds just options and
            // groups. A group calls this again for its own children: group A holding a0 gives
            // "A[a0]".
            if (c->tag() != "option" && c->tag() != "optgroup") continue;
            if (!out.empty()) out += ' ';
            out += c->tag() == "optgroup" ? *c->attribute("label") + "[" + liste(*c) + "]" : c->text();
        }
        return out;
    }
    std::string selection() {
        auto o = choix.optionSelectionnee();
        return o ? o->text() : "<none>";
    }
    static std::string texte(const ValeurOption& v) {
        // The number is looked at first. Texts are put in quotes so that '2' and 2 differ in the
        // records.
        if (v.nombre) return Brindle::nombreCSS(*v.nombre);
        return v.texte ? "'" + *v.texte + "'" : "undefined";
    }

    // The base fixture sets the toolkit's services in its constructor, before this control is
    // built, and clears them after it is destroyed.
    I_BoutonChoixMultiples choix;
    std::vector<std::string> recus;
};

TEST_F(I_BoutonChoixMultiplesTest, GroupsByNumberOrLastTitleElseEndOfList) {
    // Two groups share the title A on purpose. Number 0 picks the first one, while the title picks
    // the last, so parTitre lands in the third group. Title Z and number 7 match nothing, and
    // those options join the ungrouped one at the end.
    choix.ajouterGroupe("A").ajouterGroupe("B").ajouterGroupe("A");
    choix.ajouterOption("a0", 1, 0)
        .ajouterOption("sans", 2)
        .ajouterOption("parTitre", 3, "A")
        .ajouterOption("b", 4, "B")
        .ajouterOption("inconnu", 5, "Z")
        .ajouterOption("horsRang", 6, 7);
    EXPECT_EQ(liste(*choix.selecteur), "A[a0] B[b] A[parTitre] sans inconnu horsRang");
    EXPECT_EQ(choix.options.size(), 6u);
    EXPECT_EQ(choix.options[2]->text(), "parTitre");

    // Emptied, the old groups are gone: options for them go to the end.
    choix.vider();
    EXPECT_TRUE(choix.options.empty());
    EXPECT_TRUE(choix.indexValeurs.empty());
    // Group number 0 and title A were valid before the list was emptied; now both options must end
    // up ungrouped.
    choix.ajouterOption("x", 1, 0).ajouterOption("y", 2, "A");
    EXPECT_EQ(liste(*choix.selecteur), "x y");
    EXPECT_EQ(choix.liste().options().size(), 2u);
    EXPECT_EQ(choix.selecteur->text(), "x");  // the closed list shows the choice
}

TEST_F(I_BoutonChoixMultiplesTest, SelectingByTitleIndexOrValue) {
    choix.defChangement([&](const ValeurOption& v) { recus.push_back(texte(v)); });
    choix.ajouterOption("un", 1).ajouterOption("deux", "2").ajouterOption("trois", "x").ajouterOption("vide");
    EXPECT_EQ(selection(), "un");  // none marked: the first shows, as a list does

    // The rows build on each other: the rows with an unknown value, title or index expect "trois"
    // because the text row selected it. The handler receives the option's stored value, not the
    // one searched for: looking for 2 reports '2', and looking for "1.0" reports 1.
    const struct {
        const char* cas;
        std::function<void()> faire;
        const char* selection;
        std::vector<std::string> recus;
    } cas[] = {
        {"title", [&] { choix.selectionner("trois"); }, "trois", {}},
        {"index with trigger", [&] { choix.selectionner(1, true); }, "deux", {"'2'"}},
        {"number equals its decimal text", [&] { choix.selectionnerParValeur(2, true); }, "deux", {"'2'"}},
        {"decimal text equals the number", [&] { choix.selectionnerParValeur("1.0", true); }, "un", {"1"}},
        {"text", [&] { choix.selectionnerParValeur("x"); }, "trois", {}},
        {"unknown value: nothing, even triggered", [&] { choix.selectionnerParValeur(9, true); }, "trois", {}},
        {"unknown title", [&] { choix.selectionner("nope", true); }, "trois", {}},
        {"index out of range", [&] { choix.selectionner(12, true); }, "trois", {}},
        {"undefined value passes undefined", [&] { choix.selectionner("vide", true); }, "vide", {"undefined"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The records are cleared before each row, so a row sees its own handler calls and not
        // those of earlier rows.
        recus.clear();
        c.faire();
        EXPECT_EQ(selection(), c.selection);
        EXPECT_EQ(recus, c.recus);
        // Choosing an option must unmark the previous one, so at most one carries the attribute.
        int marquees = 0;
        for (const auto& o : choix.options) marquees += o->attribute("selected") != nullptr;
        EXPECT_LE(marquees, 1);
    }
}

TEST_F(I_BoutonChoixMultiplesTest, PlayerChangesReachTheHandlerUntilItIsCleared) {
    choix.ajouterGroupe("G");
    choix.ajouterOption("a", 10, "G").ajouterOption("b", 20);
    choix.defChangement([&](const ValeurOption& v) { recus.push_back(texte(v)); });
    choix.options[1]->setAttribute("selected", "");  // what the list does on a pick
    // Marking an option does not call the handler; the change event does, and exactly once.
    envoyer(*choix.selecteur, EventType::Change);
    EXPECT_EQ(recus, std::vector<std::string>{"20"});

    choix.defChangement(nullptr);
    envoyer(*choix.selecteur, EventType::Change);
    // The count stays at 1, so the event sent after clearing the handler reached nobody.
    EXPECT_EQ(recus.size(), 1u);

    choix.vider();
    choix.defChangement([&](const ValeurOption& v) { recus.push_back(texte(v)); });
    // With an empty list there is no selected option, yet the handler is still called, with an
    // undefined value.
    choix.changementChoix();
    EXPECT_EQ(recus.back(), "undefined");
}

TEST_F(I_BoutonChoixMultiplesTest, ClicksSoundAndStretchingReachesBoth) {
    racine().appendChild(choix.elementHTML);
    envoyer(*choix.selecteur, EventType::Click);
    // The click goes on from the selector to its parents, but must sound once, not once per node.
    EXPECT_EQ(sons.size(), 1u);
    choix.etirer(2);
    EXPECT_EQ(styleDe(*choix.selecteur, "flex-grow"), "2");
    EXPECT_EQ(styleDe(*choix.elementHTML, "flex-grow"), "2");
    EXPECT_EQ(choix.selecteur->tag(), "select");
    EXPECT_TRUE(choix.selecteur->hasClass("I_BoutonChoixMultiples"));
}

TEST(ValeurOption, NumbersEqualTheirDecimalTexts) {
    const struct {
        ValeurOption a, b;
        bool egales;
    } cas[] = {
        {5, "5", true},       {5, " 5.0 ", true},  {0.5, ".5", true}, {0.5, "0.5", true}, {5, "5a", false},
        {"5", "5.0", false},  {0, "", false},      {{}, {}, true},     {{}, 0, false},     {-3, "-3", true},
        {"abc", "abc", true}, {2, 2.0, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.a.texte ? *c.a.texte : "#") << " vs " << (c.b.texte ? *c.b.texte : "#"));
        EXPECT_EQ(c.a == c.b, c.egales);
        // The operands are swapped to show that the order of number and text does not matter.
        EXPECT_EQ(c.b == c.a, c.egales);
    }
}

}  // namespace
