/*
 * Plays timeline and picture clips under a controlled clock and checks frames, signals,
 * interpolated values and requested addresses. boucle turns absolute milliseconds into a frame at
 * 60 per second from a start at 1000, while stop jumps straight to a frame. Showing a frame
 * creates the children it needs, which is when the test source records their pictures. The last
 * tests cover refused records, the clip cache, the depth guard and preloading; the cache and the
 * preload index are static, so the tests using them empty them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ClipsTest.h"
#include "corvelle/affichage/BezierCubique.h"
#include "corvelle/reseau/ChaineOctet.h"
#include "support/LogCapture.h"

namespace {

using namespace clips;
constexpr double DEG = std::numbers::pi / 180;

struct ClipAnimLecture : ::testing::Test {
    Horloge horloge;
    SourceTest source;
    void SetUp() override { ClipAnim::defBibliotheque("http://contenu/", "7"); }
};

// A timeline without tracks, for tests that care about the playhead alone.
std::shared_ptr<ClipAnim> vide(int n, bool boucle = true) {
    return std::make_shared<ClipAnim>(timeline({definition("principal", n, {}, boucle)}, boucle));
}

TEST_F(ClipAnimLecture, ALoopShowsTheRightFrameOfItsSecondPassAndSignalsTheWrapOnce) {
    auto clip = vide(60);
    int fins = 0;
    clip->declencheurFinAnim([&] { ++fins; });
    // 1500 ms is 90 frames: one pass of 60, then frame 30 of the second.
    clip->boucle(1000 + 1500);
    EXPECT_EQ(clip->imageEnCours, 30);
    EXPECT_EQ(clip->boucleEnCours, 1);
    EXPECT_EQ(fins, 1);
}

TEST_F(ClipAnimLecture, ANonLoopingClipHoldsItsLastFrameAndSignalsOnce) {
    auto clip = vide(10, false);
    int fins = 0;
    clip->declencheurFinAnim([&] { ++fins; });
    // Ten frames end before 1200, and the later steps change nothing: playback has stopped, so the
    // end is signalled once although boucle keeps being called.
    for (int t = 1100; t <= 1600; t += 100) clip->boucle(t);
    EXPECT_EQ(clip->imageEnCours, 9);
    EXPECT_FALSE(clip->lectureEnCours);
    EXPECT_EQ(fins, 1);
}

TEST_F(ClipAnimLecture, AnEndFrameHoldsThereAndSignalsOnEveryStep) {
    auto clip = vide(60);
    int fins = 0;
    clip->declencheurFinAnim([&] { ++fins; });
    // The first step, at 300 ms, would be frame 18 and is held at 11. Unlike the end of a
    // non-looping clip, a chosen end frame signals again at each of the three steps.
    clip->lecture(0, 11);
    for (int t = 1300; t <= 1500; t += 100) clip->boucle(t);
    EXPECT_EQ(clip->imageEnCours, 11);
    EXPECT_EQ(fins, 3);
}

TEST_F(ClipAnimLecture, DurationRateAndPauseTimeThePlayback) {
    auto clip = vide(60);
    // 60 frames in 500 ms is 120 frames per second, so 250 ms give frame 30.
    clip->defDureeAnimationEnCours(500);  // one pass in 500 ms
    clip->boucle(1250);
    EXPECT_EQ(clip->imageEnCours, 30);

    // The pause is counted from this clock, so it runs from 1250 to 1350. The second argument
    // hides the clip meanwhile.
    Horloge::maintenant = 1250;
    clip->pausePendant(100, true);
    clip->boucle(1300);
    EXPECT_EQ(clip->imageEnCours, 30);
    EXPECT_FALSE(clip->visible());
    clip->boucle(1350);  // the pause has ended: visible again
    EXPECT_TRUE(clip->visible());
    // 175 ms at 120 frames per second is 21 frames, on top of the 30 already shown.
    clip->boucle(1350 + 125);  // 1300 to 1475 at twice the rate
    EXPECT_EQ(clip->imageEnCours, 51);
}

TEST_F(ClipAnimLecture, LabelsOfEveryFramePassedOverReachTheTopClip) {
    auto d = definition("principal", 20);
    d.ajouterEtiquette(3, "coup");
    d.ajouterEtiquette(5, "son");
    d.ajouterEtiquette(12, "tard");
    auto clip = std::make_shared<ClipAnim>(timeline({d}));
    std::vector<std::string> vues;
    clip->declencheurEtiquette = [&](const std::string& e) { vues.push_back(e); };
    // 7 * 1000 / 60 is 116 in whole numbers, and 1 more makes 7.02 frames. One step thus jumps
    // over frames 3 and 5, whose labels must still be reported in order, and stops before 12.
    clip->boucle(1000 + 7 * 1000 / 60 + 1);
    EXPECT_EQ(vues, (std::vector<std::string>{"coup", "son"}));
}

// Interpolated values at the middle of a sequence, child tracks built by hand.
std::shared_ptr<ClipAnim> interpolation(InfoSequence debut, InfoSequence fin) {
    // The first key spans frames 0 to 10 and the second starts at 10, so frame 5 is exactly
    // halfway. The keys are taken by value, which lets a test call this again with its own a and b
    // unchanged.
    debut.imageDepart = 0, debut.imageFin = 10, debut.interpolationActive = true;
    fin.imageDepart = 10, fin.imageFin = 11;
    auto clip = std::make_shared<ClipAnim>(
        timeline({definition("principal", 20, {piste("enfant", {debut, fin})}), definition("enfant", 1)}));
    clip->stop(5);
    // The parent clip is dropped on return; the shared pointer keeps the child with the values it
    // was given at frame 5.
    return std::static_pointer_cast<ClipAnim>(clip->children().at(0));
}

TEST_F(ClipAnimLecture, RotationsTakeTheShortestTurnUnlessAutoRotationAddsOne) {
    // From 350 to 10 degrees the shortest way is +20, so the middle is +10. Setting 1 adds a full
    // turn, +380 and half of it 190; setting 2 takes one away, -340 and half of it -170.
    struct Cas {
        int rotationAuto;
        double attendu;  // degrees at the middle
    } cas[] = {{0, 350 + 10}, {1, 350 + 190}, {2, 350 - 170}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.rotationAuto);
        InfoSequence a, b;
        a.rotation = 350 * DEG, a.typeRotationAuto = c.rotationAuto;
        b.rotation = 10 * DEG;
        EXPECT_NEAR(interpolation(a, b)->rotation(), c.attendu * DEG, 1e-4);
    }
}

TEST_F(ClipAnimLecture, SimpleInterpolationMovesEveryValueAndEachTintChannel) {
    InfoSequence a, b;
    a.posX = 10, a.alpha = 1, a.echelleY = 1, a.teinte = 0xFF0000;
    b.posX = 30, b.alpha = 0, b.echelleY = 3, b.teinte = 0x0000FF;
    auto enfant = interpolation(a, b);
    EXPECT_FLOAT_EQ(enfant->position().x, 20);
    EXPECT_FLOAT_EQ(enfant->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(enfant->scale().y, 2);
    // Each channel goes halfway by itself: 255 / 2 is cut to 0x7F. Averaging the packed numbers
    // instead would spill red into green and give 0x7F807F.
    EXPECT_EQ(enfant->tint(), 0x7F007Fu);
}

TEST_F(ClipAnimLecture, MatrixInterpolationDecomposesLikeTheRenderer) {
    InfoSequence a, b;
    // The flag on the starting key selects the matrix path. Averaging the matrix entries here
    // would give an x axis of (1, 1), only 1.41 long; the expected scale of 2 requires splitting
    // the matrix into rotation, scale and skew first.
    a.interpolationComplexe = true, a.echelleX = 2, a.posY = 4;
    b.rotation = 90 * DEG, b.echelleX = 2, b.posY = 8;
    auto tourne = interpolation(a, b);
    EXPECT_NEAR(tourne->rotation(), 45 * DEG, 1e-5);
    EXPECT_NEAR(tourne->scale().x, 2, 1e-5);
    EXPECT_NEAR(tourne->scale().y, 1, 1e-5);
    EXPECT_FLOAT_EQ(tourne->position().y, 6);

    // With skew alone, the split must give it back as skew and not turn part of it into rotation.
    b.rotation = 0, b.skewX = 40 * DEG;
    auto penche = interpolation(a, b);
    EXPECT_FLOAT_EQ(penche->rotation(), 0);
    EXPECT_NEAR(penche->skew().x, 20 * DEG, 1e-5);
}

TEST(BezierCubique, SolvesTheTimingCurveIncludingWhereTheCubicTermVanishes) {
    struct Cas {
        double x1, y1, x2, y2, p, y;
    } cas[] = {
        {0.42, 0, 0.58, 1, 0.5, 0.5},
        {0.25, 0.1, 0.25, 1, 0.5, 0.8024033877},  // CSS "ease"
        {1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 0.3, 0.3},  // linear in x: no cubic term
        {0.333, 0.333, 0.666, 0.666, 0.7, 0.7},
        {0, 0, 1.0 / 3, 1.0 / 3, 0.2, 0.2},  // quadratic in x
        {0, 0, 1, 1, 0.999999, 0.999999},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2 << " p=" << c.p);
        const double y = bezierCubique(c.p, c.x1, c.y1, c.x2, c.y2);
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_NEAR(y, c.y, 2e-3);
    }
}

TEST_F(ClipAnimLecture, ChildrenAreMadeWhenFirstShownAndStackByTrack) {
    auto clip = std::make_shared<ClipAnim>(timeline({definition(
        "principal", 30,
        {piste("@bas.png", {sequence(10, 30)}), piste("@milieu.png", {sequence(0, 30)}),
         piste("@haut.png", {sequence(20, 30)})})}));
    ASSERT_EQ(clip->children().size(), 1u);
    // At frame 0 only the middle track is showing, so only its picture has been asked for.
    EXPECT_EQ(source.demandes, (std::vector<std::string>{"http://contenu/milieu.png?v=7"}));
    clip->stop(25);
    ASSERT_EQ(clip->children().size(), 3u);
    // The middle child was created first, yet it must end up between the other two: stacking
    // follows the track, not the order of creation.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::static_pointer_cast<ClipAnim>(clip->children()[i])->index, i);
    clip->stop(5);
    EXPECT_EQ(clip->children().size(), 1u);
    clip->stop(25);
    EXPECT_EQ(source.demandes.size(), 3u) << "hidden children are kept, not made again";
}

TEST_F(ClipAnimLecture, ImagesResolveTheirUrlAndAnchor) {
    auto pivot = image("@perso/tete.png");
    // The pair is treated as a whole: with 12 in x, the 0.5 in y goes to the pivot too, while 0.5
    // and 1 both go to the anchor.
    pivot.aAncrage = true, pivot.ancrageX = 12, pivot.ancrageY = 0.5;
    auto fraction = image("@+effet.png");
    fraction.aAncrage = true, fraction.ancrageX = 0.5, fraction.ancrageY = 1;
    auto a = std::make_shared<ClipAnim>(pivot);
    auto b = std::make_shared<ClipAnim>(fraction);
    // The '@' is dropped, "@+" becomes the anim/ folder, and the version is added at the end.
    EXPECT_EQ(source.demandes, (std::vector<std::string>{"http://contenu/perso/tete.png?v=7",
                                                         "http://contenu/anim/effet.png?v=7"}));
    EXPECT_FLOAT_EQ(a->pivot().x, 12);
    EXPECT_FLOAT_EQ(a->pivot().y, 0.5f);
    EXPECT_FLOAT_EQ(b->anchor().x, 0.5f);
    EXPECT_EQ(a->recupLienImageSimple(), "perso/tete.png");

    auto enSource = timeline({definition("principal", 1, {piste("@bras.png", {sequence(0, 1)})})});
    // A local source goes between the library address and the picture's name.
    enSource.aSource = true, enSource.sourceLocale = "ours/";
    auto avecSource = std::make_shared<ClipAnim>(enSource);
    EXPECT_EQ(source.demandes.back(), "http://contenu/ours/bras.png?v=7");
}

TEST_F(ClipAnimLecture, CopiesOfATimelinePlayOnTheirOwnAndTintChildrenMadeLater) {
    auto rouge = sequence(30, 60);
    rouge.teinte = 0xFF0000;
    auto original = std::make_shared<ClipAnim>(
        timeline({definition("principal", 60, {piste("@a.png", {sequence(30, 60)}), piste("@b.png", {rouge})})}));
    // At frame 0 neither track is showing, so there is no child to tint yet. The tint must be
    // remembered, carried into the copy and applied when the children appear at frame 30.
    original->teinter(0x336699);
    auto copie = original->cloner();
    EXPECT_EQ(copie->bibliotheque, original->bibliotheque);
    // 600 ms is 36 frames. The definitions are shared between both clips but the playhead is not,
    // so the original stays at 0.
    copie->boucle(1000 + 600);
    EXPECT_EQ(copie->imageEnCours, 36);
    EXPECT_EQ(original->imageEnCours, 0);
    ASSERT_EQ(copie->children().size(), 2u);
    EXPECT_EQ(std::static_pointer_cast<ClipAnim>(copie->children()[0])->tint(), 0x336699u);
    EXPECT_EQ(std::static_pointer_cast<ClipAnim>(copie->children()[1])->tint(), 0x330000u) << "tints multiply";
}

TEST_F(ClipAnimLecture, RefusedRecordsLeaveAnEmptyClipAndOneLogLine) {
    LogCapture journal;
    ChaineOctet coupe(std::vector<std::uint8_t>{0xFF, 0xFF, 65, 0, 1});  // a timeline cut short
    ClipAnim binaire(coupe);
    ClipAnim texte(std::string_view("Z#rien"));
    // A refusal does not throw out of the constructor: the clip exists, but with no type and no
    // children.
    EXPECT_TRUE(binaire.typeClip.empty());
    EXPECT_TRUE(binaire.children().empty());
    EXPECT_TRUE(texte.typeClip.empty());
    ASSERT_EQ(journal.messages().size(), 2u) << journal.text();
    EXPECT_TRUE(journal.contains("5 octets"));
    EXPECT_TRUE(journal.contains("Z#rien"));
}

TEST_F(ClipAnimLecture, AMissingCacheCodeLogsAndReadsNothingBeyondTheCode) {
    LogCapture journal;
    ChaineOctet flux;
    // The 99 stands for whatever follows the record in the same stream.
    flux.e16(0xFFFF).e8(35).eChaine("absent").e8(99);
    ChaineOctet lecture(std::vector<std::uint8_t>(flux.octets().begin(), flux.octets().end()));
    ClipAnim clip(lecture);
    EXPECT_TRUE(journal.contains("Impossible de charger l'animation en cache [absent].")) << journal.text();
    // That byte is still unread, so a caller can go on with the next record even though the code
    // was not found.
    EXPECT_EQ(lecture.restant(), 1u);
    EXPECT_TRUE(clip.typeClip.empty());

    ClipAnim::ajouterCache("present", std::make_shared<ClipAnim>(image("@cache.png")));
    ChaineOctet present;
    present.e16(0xFFFF).e8(35).eChaine("present");
    ChaineOctet lecture2(std::vector<std::uint8_t>(present.octets().begin(), present.octets().end()));
    ClipAnim copie(lecture2);
    EXPECT_EQ(copie.codeAffichage, "@cache.png");
    // The cache is static and would otherwise still hold "present" for later tests.
    ClipAnim::indexCacheClipAnim.clear();
}

// Built by hand, past the record reader's refusal: the player must still stop.
TEST_F(ClipAnimLecture, ADefinitionShowingItselfStopsAtTheDepthGuard) {
    LogCapture journal;
    auto bibliotheque = std::make_shared<BibliothequeClip>();
    // The definition shows itself from its only frame, so each level created needs another one at
    // once.
    bibliotheque->ajouter(definition("soi", 1, {piste("soi", {sequence(0, 1)})}));
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::TIMELINE;
    c.bibliotheque = bibliotheque;
    auto clip = std::make_shared<ClipAnim>(c);
    int profondeur = 0;
    // Follows the first child down to the clip that has none; with a single track, that counts
    // every level.
    for (const platform::gfx::Container* n = clip.get(); !n->children().empty(); n = n->children()[0].get())
        ++profondeur;
    EXPECT_EQ(profondeur, ClipAnim::PROFONDEUR_MAX);
    EXPECT_EQ(journal.messages().size(), 1u) << journal.text();
}

}  // namespace

namespace {

TEST_F(ClipAnimLecture, PreloadingQueuesEachPictureOnceAndReportsWhenAllHaveSettled) {
    ClipAnim::indexCachePreChargement.clear();
    // The pictures start at frame 5, so building the clip at frame 0 does not show them. "@x.png"
    // is used by both animations but must be requested once.
    auto clip = std::make_shared<ClipAnim>(creature(
        {{"a", timeline({definition("a", 10, {piste("@x.png", {sequence(5, 10)}), piste("@+y.png", {sequence(5, 10)})})})},
         {"b", timeline({definition("b", 10, {piste("@x.png", {sequence(5, 10)})})})}}));
    source.demandes.clear();
    // Holds pictures in the loading state until terminerChargements, which makes the moment of the
    // callback visible.
    source.enChargement = true;
    int fins = 0;
    auto lot = clip->prechargement([&] { ++fins; });
    ASSERT_TRUE(lot);
    EXPECT_EQ(source.demandes,
              (std::vector<std::string>{"http://contenu/anim/y.png?v=7", "http://contenu/x.png?v=7"}));
    lot.reset();  // pending pictures keep the batch alive
    EXPECT_EQ(fins, 0);
    source.terminerChargements();
    EXPECT_EQ(fins, 1);
    // With nothing left to queue there is no batch to return, and the callback runs during the
    // call itself, so fins is 2 at once.
    EXPECT_FALSE(clip->prechargement([&] { ++fins; })) << "all queued already";
    EXPECT_EQ(fins, 2);
    ClipAnim::indexCachePreChargement.clear();
}

}  // namespace
