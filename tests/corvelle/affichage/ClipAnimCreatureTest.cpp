/*
 * Plays a creature clip built from four named animations and checks which one is current after
 * each request. A request passes through the priority check, then the posture choice, and the
 * chosen animation becomes the sole child shown. Copies, queued follow-ups and attached objects
 * all hang on that switch, so the tests change animation and then look at what moved with it. Time
 * is passed to boucle as absolute milliseconds, counted here from 1000.
 */
#include <gtest/gtest.h>

#include "ClipsTest.h"
#include "corvelle/affichage/CreatureClip.h"
#include "support/LogCapture.h"

namespace {

using namespace clips;

struct ClipAnimCreature : ::testing::Test {
    Horloge horloge;
    SourceTest source;
    std::shared_ptr<ClipAnim> ours;

    // The library address is set before the clip is built. Among the animations only "statique"
    // has a "stun" variant, and "course" is 20 frames long, which the follow-up test relies on.
    void SetUp() override {
        ClipAnim::defBibliotheque("http://contenu/", "1");
        ours = std::make_shared<ClipAnim>(creature({
            {"statique", avecEmplacements(10, {"main"})},
            {"statique:stun", avecEmplacements(10, {"main"})},
            {"course", avecEmplacements(20, {"main"})},
            {"mort", avecEmplacements(30, {"main"})},
        }));
    }
};

TEST_F(ClipAnimCreature, ShowsOneAnimationAtATimeAndLogsAMissingOne) {
    LogCapture journal;
    ours->jouerAnimation("course");
    EXPECT_EQ(ours->animEnCours, ours->indexAnim.at("course"));
    // An unknown name is logged and does not stop later requests from working.
    ours->jouerAnimation("vol");
    EXPECT_TRUE(journal.contains("Animation introuvable : vol")) << journal.text();
    ours->jouerAnimation("mort");
    ASSERT_EQ(ours->children().size(), 1u);
    EXPECT_EQ(ours->children()[0], ours->indexAnim.at("mort"));
    ours->boucle(1000 + 200);  // 12 frames into "mort"
    EXPECT_EQ(ours->animEnCours->imageEnCours, 12);
}

TEST_F(ClipAnimCreature, APriorityBelowTheCurrentOneIsIgnoredUnlessForced) {
    ours->jouerAnimation("mort", 100);
    const int numero = ours->numeroAnimation;
    ours->jouerAnimation("course", 2);
    EXPECT_EQ(ours->nomAnimEnCours, "mort");
    // Asking again for what is already playing does not count as a new start, so the number stays
    // the same and the animation is not restarted.
    ours->jouerAnimation("mort", 100);  // already playing
    EXPECT_EQ(ours->numeroAnimation, numero);
    ours->jouerAnimation("course", 2, true);
    EXPECT_EQ(ours->nomAnimEnCours, "course");
    // Once the current priority is lowered to 0, a request without a priority is accepted again,
    // with no need to force it.
    ours->changerPrioriteAnimEnCours(0);
    ours->jouerAnimation("statique");
    EXPECT_EQ(ours->nomAnimEnCours, "statique");
}

TEST_F(ClipAnimCreature, APostureVariantIsPlayedAndFollowsPostureChanges) {
    ours->listePosture = {"stun"};
    ours->jouerAnimation("statique");
    EXPECT_EQ(ours->nomAnimEnCours, "statique");
    // The variant's key is the name, a colon and the posture. The requested name is kept apart
    // from it, so that a posture change can choose again from "statique".
    EXPECT_EQ(ours->nomAnimPostureEnCours, "statique:stun");
    EXPECT_EQ(ours->animEnCours, ours->indexAnim.at("statique:stun"));
    ours->listePosture.clear();
    // No "statique:assis" exists, so the plain animation is used. The list is edited directly,
    // hence the explicit call to apply the change.
    ours->listePosture.push_back("assis");
    ours->appliquerChangementPosture();
    EXPECT_EQ(ours->animEnCours, ours->indexAnim.at("statique"));
}

TEST_F(ClipAnimCreature, ACopyClonesEachAnimationTheFirstTimeItPlaysIt) {
    auto copie = ours->cloner();
    auto copieDeCopie = copie->cloner();
    // A copy starts with no animations of its own and fetches them from its source when needed.
    EXPECT_TRUE(copie->indexAnim.empty());
    // A copy of a copy points at the first original, not at the copy in between, whose own index
    // is still empty.
    EXPECT_EQ(&copieDeCopie->recupSourceClonage(), ours.get());
    copieDeCopie->listePosture = {"stun"};
    copieDeCopie->jouerAnimation("statique");
    ASSERT_EQ(copieDeCopie->indexAnim.size(), 1u);
    EXPECT_TRUE(copieDeCopie->indexAnim.contains("statique:stun"));
    EXPECT_NE(copieDeCopie->animEnCours, ours->indexAnim.at("statique:stun"));
    // The cloned animation must answer to the copy that plays it, not to the clip it was cloned
    // from.
    EXPECT_EQ(copieDeCopie->animEnCours->clipRacine, copieDeCopie.get());
    copieDeCopie->jouerAnimation("course");
    copieDeCopie->jouerAnimation("statique", 0, true);
    EXPECT_EQ(copieDeCopie->indexAnim.size(), 2u) << "a clone is made once";
    EXPECT_TRUE(ours->animEnCours == nullptr);
}

TEST_F(ClipAnimCreature, TheNextAnimationStartsOnlyIfNothingElseStartedMeanwhile) {
    ours->jouerAnimation("course");
    ours->animationSuivante("statique");
    // 20 * 1000 / 60 is 333 in whole numbers, or 19.98 frames, still inside the first pass. The 2
    // ms more give 20.1 frames and cross the wrap.
    ours->boucle(1000 + 20 * 1000 / 60 + 2);  // "course" wraps
    EXPECT_EQ(ours->nomAnimEnCours, "statique");

    ours->jouerAnimation("course", 0, true);
    ours->animationSuivante("mort");
    ours->jouerAnimation("statique", 0, true);  // replaces the pending follow-up
    // "course" is no longer current, so it is advanced by hand for 60 frames, three full passes.
    // Its end must not start "mort".
    ours->indexAnim.at("course")->boucle(1000 + 1000);
    EXPECT_EQ(ours->nomAnimEnCours, "statique");
}

TEST_F(ClipAnimCreature, AnAttachedObjectFollowsItsSlotFromAnimationToAnimation) {
    auto epee = std::make_shared<platform::gfx::Container>();
    ours->jouerAnimation("course");
    ours->equiperObjet("main", epee);
    // Each animation has its own container for the slot, so following the slot means changing
    // parent at every switch.
    const auto mainDe = [&](const char* anim) { return ours->indexAnim.at(anim)->indexEmplacement.at("main").at(0); };
    EXPECT_EQ(epee->parent(), mainDe("course"));
    ours->jouerAnimation("mort");
    EXPECT_EQ(epee->parent(), mainDe("mort"));
    ours->boucle(1100);
    EXPECT_EQ(epee->parent(), mainDe("mort"));

    auto bouclier = std::make_shared<platform::gfx::Container>();
    ours->equiperObjet("main", bouclier);
    // Both objects share the slot here: one is removed by itself, then emptying the slot takes off
    // the other.
    ours->supprimerObjet(*epee);
    EXPECT_EQ(epee->parent(), nullptr);
    ours->viderEmplacementObjet("main");
    EXPECT_EQ(bouclier->parent(), nullptr);
    EXPECT_TRUE(ours->listeObjetEquipe.empty());

    auto perdu = std::make_shared<platform::gfx::Container>();
    ours->equiperObjet("dos", perdu);  // no such slot: stays where it is
    ours->boucle(1200);
    EXPECT_EQ(perdu->parent(), nullptr);
}

}  // namespace
