/*
 * Checks the virtual stick without drawing it: where it sits, which finger it follows, and how a
 * touch becomes an angle, a force and a knob position. A touch sets the target, while boucle()
 * moves the knob and sends the report. The tests therefore feed touches, run steps, then read
 * rapports or the knob's position. The ticker can take over the calls to boucle() once the stick
 * is attached.
 */
#include "corvelle/clavier/ManetteVirtuelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gfx/scene/TextureSource.h"

namespace {

using platform::TouchEvent;
using platform::TouchPhase;
using platform::gfx::Texture;
using platform::gfx::TextureSource;

constexpr float HAUTEUR = 480;
constexpr float CX = 140, CY = HAUTEUR - 140;  // where the stick sits

// Offsets start from the stick's centre and y grows downwards, so a negative dy is up the screen.
TouchEvent doigt(TouchPhase phase, float dx, float dy, std::int64_t id = 7) {
    return TouchEvent{id, CX + dx, CY + dy, phase};
}

class ManetteVirtuelleTest : public ::testing::Test {
protected:
    void SetUp() override {
        manette.placer(HAUTEUR);
        manette.defRapport([this](double angle, double force) { rapports.push_back({angle, force}); });
    }

    // Declared before manette because members are built in order of declaration and the loader
    // given to manette writes here.
    std::vector<std::string> chemins;
    ManetteVirtuelle manette{[this](std::string_view chemin) {
        chemins.emplace_back(chemin);
        return Texture(TextureSource::blank(chemin == "./pad.png" ? 80 : 200, chemin == "./pad.png" ? 80 : 200));
    }};
    std::vector<std::pair<double, double>> rapports;
};

TEST_F(ManetteVirtuelleTest, IsTheBackgroundAndTheKnobCentredAtTheBottomLeft) {
    EXPECT_EQ(chemins, (std::vector<std::string>{"./fond-pad.png", "./pad.png"}));
    const auto& affichage = manette.affichage();
    EXPECT_FLOAT_EQ(affichage->position().x, 140);
    EXPECT_FLOAT_EQ(affichage->position().y, 340);
    ASSERT_EQ(affichage->children().size(), 2u);
    // Both pictures are anchored at their middle, which keeps them centred on the container's
    // position whatever their sizes.
    for (const auto& enfant : affichage->children()) {
        const auto* sprite = dynamic_cast<const platform::gfx::Sprite*>(enfant.get());
        ASSERT_TRUE(sprite);
        EXPECT_FLOAT_EQ(sprite->anchor().x, 0.5f);
        EXPECT_FLOAT_EQ(sprite->anchor().y, 0.5f);
    }
    manette.placer(900);
    // The stick keeps 140 px from the bottom: 900 - 140 = 760.
    EXPECT_FLOAT_EQ(affichage->position().y, 760);
}

TEST_F(ManetteVirtuelleTest, ForceIsZeroBelowOneFifthAndFullAboveFourFifths) {
    // Between the thresholds the force equals the distance over the 100 px radius, so 50 gives
    // 0.5. Both 20 and 80 belong to that range; 19.9 falls to 0 and 81 jumps to 1.
    const std::pair<float, double> cas[] = {{0, 0}, {10, 0}, {19.9f, 0}, {20, 0.2}, {50, 0.5},
                                            {80, 0.8}, {81, 1}, {100, 1}, {250, 1}};
    ASSERT_TRUE(manette.toucher(doigt(TouchPhase::Down, 0, 0)));
    for (auto [decalage, force] : cas) {
        SCOPED_TRACE(decalage);
        manette.toucher(doigt(TouchPhase::Move, 0, -decalage));
        manette.boucle(1);
        EXPECT_NEAR(manette.distance(), std::min(decalage / 100.0, 1.0), 1e-6);
        EXPECT_NEAR(rapports.back().second, force, 1e-6);
        // At the centre there is no direction, so no angle is expected there.
        if (decalage > 0) {
            EXPECT_NEAR(rapports.back().first, -std::numbers::pi / 2, 1e-6);  // up the screen
        }
    }
}

TEST_F(ManetteVirtuelleTest, KnobEasesTowardsTheTouchThenBackWhenReleased) {
    manette.toucher(doigt(TouchPhase::Down, 50, 0));
    manette.toucher(doigt(TouchPhase::Move, 200, 0));  // beyond the rim: held at the rim
    manette.boucle(1);
    // A step covers 30 % of what is left to the target: 30 of 100, then 30 + 0.3 * 70 = 51.
    EXPECT_FLOAT_EQ(manette.positionBouton().x, 30);
    manette.boucle(1);
    EXPECT_FLOAT_EQ(manette.positionBouton().x, 51);
    manette.boucle(2);  // a doubled frame moves 60 %
    EXPECT_NEAR(manette.positionBouton().x, 51 + 49 * 0.6, 1e-4);
    // Five steps' worth would be 150 % of the way, so the share is held at 100 %.
    manette.boucle(5);  // a long stall snaps to the target instead of overshooting
    EXPECT_FLOAT_EQ(manette.positionBouton().x, 100);
    EXPECT_EQ(rapports.back(), (std::pair<double, double>{0, 1}));

    manette.toucher(doigt(TouchPhase::Up, 200, 0));
    manette.boucle(1);
    // The way back is slower, 10 % of what is left per step: 100, 90, then 90 - 9 = 81.
    EXPECT_FLOAT_EQ(manette.positionBouton().x, 90);
    manette.boucle(1);
    EXPECT_FLOAT_EQ(manette.positionBouton().x, 81);
    // The report drops to zero on release even though the knob is still on its way back.
    EXPECT_EQ(rapports.back(), (std::pair<double, double>{0, 0}));
}

TEST_F(ManetteVirtuelleTest, FollowsOnlyTheTouchThatStartedOnIt) {
    // 150 px from the centre is outside the 100 px radius.
    EXPECT_FALSE(manette.toucher(doigt(TouchPhase::Down, 150, 0, 1)));  // off the stick
    EXPECT_FALSE(manette.toucher(doigt(TouchPhase::Move, 10, 0, 1)));   // never started on it
    ASSERT_TRUE(manette.toucher(doigt(TouchPhase::Down, 0, 60, 2)));
    EXPECT_FALSE(manette.toucher(doigt(TouchPhase::Down, 0, 0, 3)));   // a second finger
    EXPECT_FALSE(manette.toucher(doigt(TouchPhase::Move, -90, 0, 3)));
    manette.boucle(1);
    // The report still points to finger 2, 60 px down, so the move of finger 3 changed nothing.
    EXPECT_NEAR(rapports.back().first, std::numbers::pi / 2, 1e-6);  // down the screen
    EXPECT_NEAR(rapports.back().second, 0.6, 1e-6);
    EXPECT_TRUE(manette.toucher(doigt(TouchPhase::Up, 0, 60, 2)));
    manette.boucle(1);
    EXPECT_EQ(rapports.back(), (std::pair<double, double>{0, 0}));

    manette.affichage()->setVisible(false);  // hidden with the interface: takes no touch
    EXPECT_FALSE(manette.toucher(doigt(TouchPhase::Down, 0, 0, 4)));
}

TEST_F(ManetteVirtuelleTest, RunsOnTheFrameTickerUntilDetached) {
    platform::FrameTicker ticker;
    manette.attacher(ticker);
    manette.toucher(doigt(TouchPhase::Down, 100, 0));
    ticker.tick(1000);
    ticker.tick(1000 + 1000 / 60);
    // One report per tick and none for the touch itself.
    EXPECT_EQ(rapports.size(), 2u);
    manette.detacher();
    ticker.tick(1100);
    EXPECT_EQ(rapports.size(), 2u);
    EXPECT_EQ(ticker.listenerCount(), 0u);
}

}  // namespace
