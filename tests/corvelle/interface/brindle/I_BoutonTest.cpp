/*
 * Drives buttons and check boxes with synthetic clicks and reads back what changed: handler calls,
 * inline styles, child nodes and the sounds the fixture collects in sons. The widgets are built
 * inside each test, so no state passes between tests except through the fixture. The disabled case
 * runs two ways of switching a button off over the same object, and the check box case separates a
 * user's click from a change made by code.
 */
#include "corvelle/interface/brindle/I_Bouton.h"

#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_BoutonEtat.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

class I_BoutonTest : public BrindleFixture {};

TEST_F(I_BoutonTest, ClickSoundsThenCallsEveryHandlerAdded) {
    std::vector<std::string> appels;
    auto b = std::make_shared<I_Bouton>("OK", [&](I_Element::Evenement&) { appels.push_back("premier"); });
    b->defClique([&](I_Element::Evenement&) { appels.push_back("second"); });
    racine().appendChild(b->elementHTML);
    // Set by hand so that the check after the click proves the click itself clears the flag.
    b->estEnfonce = true;

    envoyer(*b->elementHTML, EventType::Click);

    EXPECT_EQ(appels, (std::vector<std::string>{"premier", "second"}));
    EXPECT_FALSE(b->estEnfonce);
    ASSERT_EQ(sons.size(), 2u);  // one per listener, as each plays its own
    EXPECT_EQ(sons[0], (std::pair<std::string, double>{"bouton1", 0.5}));
    ASSERT_TRUE(b->recupChamp());
    EXPECT_EQ(b->recupChamp()->text(), "OK");
    EXPECT_TRUE(b->recupChamp()->hasClass("texte"));
    // The label lets the pointer through, so a press on the text lands on the button around it.
    EXPECT_EQ(styleDe(*b->recupChamp(), "pointer-events"), "none");
}

TEST_F(I_BoutonTest, DisabledButtonNeitherReactsNorSounds) {
    int appels = 0;
    auto b = std::make_shared<I_Bouton>("Go", [&](I_Element::Evenement&) { ++appels; });
    // Both ways of disabling run on one button, so the second pass also shows that the first was
    // fully undone.
    for (bool parOnglet : {false, true}) {
        SCOPED_TRACE(parOnglet ? "laisserEnfoncer" : "desactiver");
        if (parOnglet) b->laisserEnfoncer(); else b->desactiver();
        EXPECT_FALSE(b->estActif);
        EXPECT_EQ(b->modeLaisserEnfoncer, parOnglet);
        EXPECT_TRUE(b->elementHTML->state() & Node::kDisabled);
        EXPECT_EQ(styleDe(*b->elementHTML, "pointer-events"), "none");
        EXPECT_EQ(styleDe(*b->elementHTML, "cursor"), "default");
        envoyer(*b->elementHTML, EventType::Click);
        EXPECT_EQ(appels, 0);
        EXPECT_TRUE(sons.empty());

        if (parOnglet) b->laisserEnfoncer(false); else b->desactiver(false);
        EXPECT_TRUE(b->estActif);
        EXPECT_FALSE(b->elementHTML->state() & Node::kDisabled);
        EXPECT_EQ(styleDe(*b->elementHTML, "cursor"), "pointer");
        envoyer(*b->elementHTML, EventType::Click);
        EXPECT_EQ(appels, 1);
        EXPECT_EQ(sons.size(), 1u);
        // Without these resets the second pass would start from one call and one sound, and its
        // checks for zero would fail.
        appels = 0;
        sons.clear();
    }
}

TEST_F(I_BoutonTest, LabelIsMadeOnceAndIconGoesFirst) {
    auto b = std::make_shared<I_Bouton>();
    EXPECT_FALSE(b->recupChamp());
    // The second call rewrites the existing label: one child remains and it reads "b".
    b->defTexte("a").defTexte("b");
    ASSERT_EQ(b->elementHTML->children().size(), 1u);
    EXPECT_EQ(b->recupChamp()->text(), "b");

    auto icone = std::make_shared<I_Element>();
    b->ajouterIcone(icone);
    ASSERT_EQ(b->elementHTML->children().size(), 2u);
    EXPECT_EQ(b->elementHTML->children()[0], icone->elementHTML);
    EXPECT_EQ(styleDe(*icone->elementHTML, "margin"), "0.1em");
    EXPECT_EQ(styleDe(*b->elementHTML, "align-items"), "center");
    EXPECT_EQ(b->elementHTML->tag(), "button");
    EXPECT_TRUE(b->elementHTML->hasClass("I_Bouton"));
}

TEST_F(I_BoutonTest, CheckBoxTogglesOnClickAndNotifiesOnlyWhenAsked) {
    std::vector<bool> etats;
    auto c = std::make_shared<I_BoutonEtat>("Son", [&](bool oui) { etats.push_back(oui); });
    racine().appendChild(c->elementHTML);
    // Returns whichever mark fondCroix holds now, so comparing it with croix or croixoff tells
    // what the box displays.
    const auto montre = [&] { return c->fondCroix->children().at(0); };
    EXPECT_FALSE(c->estCoche);
    EXPECT_EQ(montre(), c->croixoff);
    EXPECT_EQ(c->elementHTML->children().front(), c->fondCroix);
    EXPECT_EQ(c->croix->children().at(0)->text(), "\u2714");

    envoyer(*c->elementHTML, EventType::Click);
    EXPECT_TRUE(c->estCoche);
    EXPECT_EQ(montre(), c->croix);
    EXPECT_EQ(etats, std::vector<bool>{true});
    EXPECT_EQ(sons.size(), 1u);

    // With one argument the mark changes silently, so etats stays at one entry; passing true as
    // well makes the next call report and adds the second.
    c->cocher(false);
    EXPECT_EQ(montre(), c->croixoff);
    EXPECT_EQ(etats.size(), 1u);
    c->cocher(true, true);
    EXPECT_EQ(etats, (std::vector<bool>{true, true}));

    auto icone = std::make_shared<I_Element>();
    c->ajouterIcone(icone);
    const auto& enfants = c->elementHTML->children();
    ASSERT_EQ(enfants.size(), 3u);
    // The icon goes between the box and the label, whereas in a plain button it becomes the first
    // child.
    EXPECT_EQ(enfants[1], icone->elementHTML);
    EXPECT_EQ(enfants[2], c->recupChamp());
}

}  // namespace
