/*
 * Checks how a look and the elements added over it dress the slots of a creature: which picture a
 * slot gets, where its pivot goes and what is emptied when either changes. The fixture plays a
 * four-frame animation with one slot named tete and two named main. Tests give the clip records
 * built by look() and arme(), then trace a slot's texture back to the URL that was asked for.
 */
#include <gtest/gtest.h>

#include "ClipsTest.h"
#include "corvelle/donnees/Look.h"

namespace {

using namespace clips;

struct LookClipTest : ::testing::Test {
    Horloge horloge;
    SourceTest source;
    std::shared_ptr<ClipAnim> ours;

    void SetUp() override {
        ClipAnim::defBibliotheque("http://contenu/", "1");
        ours = std::make_shared<ClipAnim>(creature({{"statique", avecEmplacements(4, {"tete", "main", "main"})}}));
        // emplacement() looks in animEnCours, so an animation has to be playing before a test asks
        // for a slot.
        ours->jouerAnimation("statique");
    }
    // at() throws on an unknown name or number, where operator[] would quietly add an empty entry
    // to the index.
    ClipAnim& emplacement(const char* nom, int i = 0) { return *ours->animEnCours->indexEmplacement.at(nom).at(i); }
    static std::string url(const platform::gfx::Sprite& s, const SourceTest& source) {
        // The source hands out one picture per request: find which URL it answered.
        for (std::size_t i = 0; i < source.demandes.size(); ++i)
            if (source.textures[i] == s.texture().source()) return source.demandes[i];
        // Reached when no recorded request gave this texture, so a comparison with an expected
        // address fails.
        return "";
    }
};

std::shared_ptr<Look> look(std::vector<std::pair<std::string, std::vector<MorceauLook>>> emplacements) {
    auto l = std::make_shared<Look>();
    for (auto& [nom, morceaux] : emplacements) {
        // Tests leave the piece's name empty; it takes the slot's name here, which keeps the two
        // in agreement.
        for (auto& m : morceaux) m.nom = nom;
        l->emplacements.emplace_back(nom, morceaux);
    }
    return l;
}

ElementLook arme(int identifiant, std::vector<std::string> emplacements) {
    ElementLook e;
    e.identifiant = identifiant;
    // Puts the pivot at (3, 4), so that a pivot of 3 reveals the weapon's piece where the look's
    // own has 1.
    for (auto& nom : emplacements) e.listeMorceaux.push_back({nom, identifiant, 3, 4, 0});
    return e;
}

TEST_F(LookClipTest, ASlotStacksItsPiecesOnTheFirstPiecesPivot) {
    ours->defLook(look({{"tete", {{"", 10, 5, 6}, {"", 11, 8, 6}, {"", 12, 5, 10}}}}));
    ClipAnim& tete = emplacement("tete");
    EXPECT_TRUE(tete.emplacementLookEnCours);
    EXPECT_EQ(url(tete, source), "http://contenu/equipement/10/tete.png");
    EXPECT_FLOAT_EQ(tete.pivot().x, 5);
    ASSERT_EQ(tete.children().size(), 2u);
    // The slot itself shows the first piece, so child 0 is the second piece and child 1 the third.
    const auto& deuxieme = static_cast<const platform::gfx::Sprite&>(*tete.children()[0]);
    const auto& troisieme = static_cast<const platform::gfx::Sprite&>(*tete.children()[1]);
    EXPECT_EQ(url(deuxieme, source), "http://contenu/equipement/11/tete.png");
    // Child pivots are relative to the first piece: 8 - 5 = 3 and 6 - 6 = 0, then 10 - 6 = 4 for
    // the third.
    EXPECT_FLOAT_EQ(deuxieme.pivot().x, 3);
    EXPECT_FLOAT_EQ(deuxieme.pivot().y, 0);
    EXPECT_FLOAT_EQ(troisieme.pivot().y, 4);
}

TEST_F(LookClipTest, ASecondLookClearsOnlyTheSlotsTheFirstFilled) {
    ours->defLook(look({{"tete", {{"", 10, 0, 0}, {"", 11, 0, 0}}}}));
    ours->ajouterElementLook(arme(500, {"main"}));
    // This look names a slot the animation does not have, so the checks below see just what was
    // cleared and what the added element kept.
    ours->defLook(look({{"pied", {{"", 20, 0, 0}}}}));
    EXPECT_FALSE(emplacement("tete").texture().source());
    EXPECT_TRUE(emplacement("tete").children().empty());
    EXPECT_FALSE(emplacement("tete").emplacementLookEnCours);
    EXPECT_EQ(url(emplacement("main"), source), "http://contenu/equipement/500/main.png");
    EXPECT_EQ(url(emplacement("main", 1), source), "http://contenu/equipement/500/main.png");
}

TEST_F(LookClipTest, RemovingAWeaponAppearanceEmptiesItsSlotsUntilTheLookIsAppliedAgain) {
    auto l = look({{"main", {{"", 10, 1, 1}}}});
    ours->defLook(l);
    const auto epee = arme(500, {"main"});
    ours->ajouterElementLook(epee);
    EXPECT_EQ(url(emplacement("main"), source), "http://contenu/equipement/500/main.png");
    EXPECT_FLOAT_EQ(emplacement("main").pivot().x, 3);
    ours->retirerElementLook(epee);
    EXPECT_FALSE(emplacement("main").texture().source());
    EXPECT_TRUE(ours->listeElementLookEnPlus.empty());
    EXPECT_TRUE(ours->indexEquipementParEmplacement.empty());
    // The same look object is given again and must still refill the slot, so defLook() cannot skip
    // a look it already holds.
    ours->defLook(l);
    EXPECT_EQ(url(emplacement("main"), source), "http://contenu/equipement/10/main.png");
}

TEST_F(LookClipTest, AnimationsAddedOrClonedLaterAreDressedToo) {
    ours->defLook(look({{"tete", {{"", 10, 0, 0}}}}));
    ours->ajouterElementLook(arme(500, {"main"}));
    // This animation arrives after both dressings, so the clip has to remember them and apply them
    // to the newcomer.
    ours->ajouterAnimation("course", std::make_shared<ClipAnim>(avecEmplacements(4, {"tete", "main"})));
    ClipAnim& course = *ours->indexAnim.at("course");
    EXPECT_EQ(url(*course.indexEmplacement.at("tete").at(0), source), "http://contenu/equipement/10/tete.png");
    EXPECT_EQ(url(*course.indexEmplacement.at("main").at(0), source), "http://contenu/equipement/500/main.png");
}

}  // namespace
