/*
 * Checks the launcher's static side without a server: how a window size becomes a drawing size,
 * how long a frame counts, and which services a launch insists on. The sizing tests call the
 * resize functions, then read the results left in BRLOdyssey's static fields. The service tests
 * build a GameServiceScope with more and more of its parts and compare the message of the
 * MissingService it leads to. Scope and launcher both keep static state, so the scopes sit in
 * inner blocks and a launch that succeeds is closed again.
 */
#include "client/_brlOdyssey/BRLOdyssey.h"

#include <gtest/gtest.h>

#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/_brlOdyssey/PontHoteQOR.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace {

struct CasTaille {
    int w, h;
    int largeur, hauteur;
    double ratioLargeur, ratioHauteur;
    bool pleineHauteur;
};

TEST(BRLOdysseyTaille, RegleDeRedimensionnement) {
    // 1000 x 700 has both sides under 1280, so the longer becomes 1280 and the other follows: 700
    // * 1280 / 1000 = 896, with ratio 1000 / 1280 = 0.78125. 1500 x 2400 goes by its height: 1920,
    // then 1500 * 1920 / 2400 = 1200.
    const CasTaille cas[] = {
        {2560, 1440, 1920, 1080, 2560 / 1920.0, 1440 / 1080.0, true},  // large: drawn smaller, stretched
        {1000, 700, 1280, 896, 0.78125, 0.78125, true},                // small: drawn larger, shrunk
        {1600, 900, 1600, 900, 1, 1, false},                           // in between: as is
        {2000, 2000, 1920, 1920, 2000 / 1920.0, 2000 / 1920.0, true},  // square: height branch
        {900, 1000, 1152, 1280, 900 / 1152.0, 1000 / 1280.0, true},    // portrait, small
        {1500, 2400, 1200, 1920, 1500 / 1200.0, 1.25, true},           // portrait, tall
        {2561, 1441, 1920, 1081, 2561 / 1920.0, 1441 / 1081.0, true},  // rounds up when shrinking
        {1280, 700, 1280, 700, 1, 1, false},                           // one side at 1280: as is
        {0, 0, 1600, 900, 1, 1, false},                                // unknown size
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        BRLOdyssey::changerTailleFenetre(c.w, c.h);
        EXPECT_EQ(BRLOdyssey::LARGEUR, c.largeur);
        EXPECT_EQ(BRLOdyssey::HAUTEUR, c.hauteur);
        EXPECT_DOUBLE_EQ(BRLOdyssey::DEMI_LARGEUR, c.largeur / 2.0);
        EXPECT_DOUBLE_EQ(BRLOdyssey::DEMI_HAUTEUR, c.hauteur / 2.0);
        EXPECT_NEAR(BRLOdyssey::RATIO_LARGEUR, c.ratioLargeur, 1e-9);
        EXPECT_NEAR(BRLOdyssey::RATIO_HAUTEUR, c.ratioHauteur, 1e-9);
        EXPECT_EQ(BRLOdyssey::CANVAS_PLEINE_HAUTEUR, c.pleineHauteur);
    }
}

TEST(BRLOdysseyTaille, LeRedimensionnementNeRecalculeQueSiLaTailleChange) {
    int appels = 0;
    BRLOdyssey::surChangementTaille = [&](int, int) { ++appels; };
    // This call fires the callback once; asking for the same size right after must not, so the
    // count stays at 1.
    BRLOdyssey::changerTailleFenetre(1600, 900);
    BRLOdyssey::redimensionnageFenetre(1600, 900);
    EXPECT_EQ(appels, 1);
    BRLOdyssey::redimensionnageFenetre(1000, 700);
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(BRLOdyssey::LARGEUR, 1280);
    // The callback refers to a local counter, so it has to be gone before the test returns.
    BRLOdyssey::surChangementTaille = nullptr;
}

TEST(BRLOdysseyTaille, DureeImagePlafonneeACinq) {
    EXPECT_NEAR(BRLOdyssey::dureeImage(16), 16 / 16.66666, 1e-12);
    EXPECT_NEAR(BRLOdyssey::dureeImage(33), 33 / 16.66666, 1e-12);
    // 500 / 16.66666 is about 30, which the cap cuts to 5.
    EXPECT_DOUBLE_EQ(BRLOdyssey::dureeImage(500), 5);
    EXPECT_DOUBLE_EQ(BRLOdyssey::dureeImage(0), 0);
}

class PontMuet : public PontHoteQOR {
public:
    void invoke(const std::string&, const nlohmann::json&, Reponse reponse) override { reponse(std::nullopt); }
};

// Gives back the launch's error text. A launch that succeeds is closed at once and yields a text
// no case expects, so it can't pass for an error.
std::string erreurLancement(std::shared_ptr<platform::gfx::Container> scene) {
    try {
        BRLOdyssey::lancement({.version = "1", .DATA_BRLQOR = ""}, {.scene = std::move(scene)});
    } catch (const MissingService& e) {
        return e.what();
    }
    BRLOdyssey::fermerJeu();
    return "<launched>";
}

TEST(BRLOdysseyServices, ALaunchWithoutItsServicesNamesTheMissingOneAndLeavesNothing) {
    EXPECT_EQ(erreurLancement(platform::gfx::Container::create()), "no event loop: build a services scope first");
    EXPECT_FALSE(BRLOdyssey::JEU_LANCE);
    EXPECT_EQ(BRLOdyssey::instance, nullptr);

    platform::EventLoop boucle;
    platform::HttpClient http(boucle);
    {
        GameServiceScope portee({.loop = &boucle, .http = &http});
        // Loop and client are present, so the check gets as far as the ticker.
        EXPECT_EQ(erreurLancement(platform::gfx::Container::create()),
                  "no frame ticker: the services scope was built without one");
        EXPECT_EQ(BRLOdyssey::instance, nullptr);
    }
}

TEST(BRLOdysseyServices, TheGameScopeFillsTheGameSlotsAndEmptiesThem) {
    platform::EventLoop boucle;
    platform::HttpClient http(boucle);
    platform::FrameTicker ticker;
    PontMuet pont;
    {
        GameServiceScope portee({.loop = &boucle, .http = &http, .ticker = &ticker}, {.hostBridge = &pont});
        EXPECT_EQ(PontHoteQOR::instance, &pont);
        EXPECT_EQ(erreurLancement(nullptr), "no scene: the host hands the launcher the scene it draws");
        EXPECT_THROW(GameServiceScope({}), std::logic_error) << "one scope at a time";
        // The refused second scope must leave the first one's bridge in its slot.
        EXPECT_EQ(PontHoteQOR::instance, &pont);
    }
    EXPECT_EQ(PontHoteQOR::instance, nullptr);
    EXPECT_FALSE(ServiceScope::active());
}

}  // namespace
