/*
 * Checks the intro screen: the URLs it loads, the layering of its scene, the beat on which each
 * character and the logo lands, and the ways a press ends it. The fixture resets the shared
 * configuration, window size and music before each test, and creer() adds the screen to the scene
 * with a loader that records requests and can leave pictures pending. Landings are not reported by
 * the screen, so the tests detect them by the jump in luminosite() while stepping 16 ms frames.
 * The last test sends presses through the pointer dispatch with both screens in the scene.
 */
#include "client/interfaces/intro/IntroQOR.h"
#include "corvelle/services/ServiceScope.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HorlogeEcran.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/gfx/scene/Interaction.h"
#include "platform/gfx/scene/TextureSource.h"

namespace {

using platform::gfx::Image;
using platform::gfx::Texture;
using platform::gfx::TextureSource;

class IntroTest : public ::testing::Test, protected intro_test::HorlogeEcran {
protected:
    void SetUp() override {
        ConfigQOR::RESSOURCE = "http://ressources.test/";
        ConfigQOR::DATA_BRLQOR = "http://contenu.test/";
        ConfigQOR::VERSION = "1.2.1";
        BRLOdyssey::changerTailleFenetre(1280, 1024);
        // Starts empty so that a test can tell whether the intro itself set the music.
        BRLOdyssey::musiqueIntro = nullptr;
    }
    void TearDown() override { BRLOdyssey::musiqueIntro = nullptr; }
    ServiceScope portee{ServiceSet{}};  // no sound card: the engine plays nothing

    std::shared_ptr<IntroQOR> creer(bool enAttente = false) {
        auto intro = IntroQOR::creer([this] { ++fins; },
                                     [this, enAttente](const std::string& url) {
                                         urls.push_back(url);
                                         auto source = enAttente ? TextureSource::loading()
                                                                 : TextureSource::fromImage(Image(4, 4, std::vector<std::uint8_t>(64, 255)));
                                         sources[url] = source;
                                         return Texture(source);
                                     },
                                     ticker);
        scene->addChild(intro);
        return intro;
    }

    std::vector<std::string> urls;
    std::map<std::string, std::shared_ptr<TextureSource>> sources;
    int fins = 0;
};

TEST_F(IntroTest, PicturesComeFromTheContentServerWithTheVersion) {
    auto intro = creer();
    const std::vector<std::string> attendues = {
        "http://contenu.test/interface/intro/fond.jpg?v=1.2.1",
        "http://contenu.test/interface/intro/herbe.png?v=1.2.1",
        "http://ressources.test/game_logo.png",
        "http://contenu.test/interface/intro/guerrier.png?v=1.2.1",
        "http://contenu.test/interface/intro/botaniste.png?v=1.2.1",
        "http://contenu.test/interface/intro/journaliste.png?v=1.2.1",
        "http://contenu.test/interface/intro/cuistot.png?v=1.2.1",
        "http://contenu.test/interface/intro/libellule.png?v=1.2.1",
    };
    // The order counts as well. The game logo is the odd one out: it comes from RESSOURCE and
    // carries no version.
    EXPECT_EQ(urls, attendues);
    // Fitted to the logical size at once (1280 x 1024 leaves bars above and below).
    EXPECT_NEAR(intro->scale().x, 2 / 3.f, 1e-5);
    // At a scale of 2/3 the 1080 design height becomes 720, which leaves (1024 - 720) / 2 = 152
    // above.
    EXPECT_NEAR(intro->position().y, 152, 1e-3);
}

TEST_F(IntroTest, SceneIsLaidOutInDrawingOrder) {
    auto intro = creer();
    image();
    const auto& perso = intro->conteneurPerso()->children();
    ASSERT_EQ(perso.size(), 7u);
    const char* ordre[] = {"cuisto", "journaliste", "libellule", "botaniste", "guerrier"};
    // Shifted by one because the first child is a scenery layer; the other layer comes last and is
    // drawn over the characters.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(perso[i + 1], intro->personnage(ordre[i])) << ordre[i];
    EXPECT_EQ(perso[0]->position().x, -100);
    EXPECT_EQ(perso[6]->position().y, -100);
    const auto& haut = intro->conteneur()->children();
    ASSERT_EQ(haut.size(), 2u);
    EXPECT_EQ(haut[0], intro->conteneurPerso());
    EXPECT_EQ(haut[1], intro->logo());
    // Still fully transparent on the frame that builds it: the fade-in starts from here, and the
    // logo stays hidden until its drop.
    EXPECT_EQ(intro->conteneur()->alpha(), 0);
    EXPECT_FALSE(intro->logo()->visible());
    EXPECT_EQ(intro->logo()->anchor().x, 0.55f);
}

// Each character lands (flash, squash, group shake) on its own beat after the
// 1.5 s fade-in, then glides to its resting place.
TEST_F(IntroTest, CharactersLandOnTheirBeatsThenGlide) {
    auto intro = creer();
    image();
    const std::int64_t debut = temps;
    struct Cas {
        const char* nom;
        int atterrissage;
        float echelleX, secousse;  // secousse < 0: the group is not shaken
        float finX, finY;
    };
    const Cas cas[] = {{"guerrier", 1500, 1.2f, 20, 1310, 945},   {"botaniste", 1700, 1.1f, 8, 850, 995},
                       {"journaliste", 1800, 1.1f, 6, 1653, 735}, {"cuisto", 1900, 1.1f, 4, 535, 966},
                       {"libellule", 2000, 1, -1, 600, 700}};
    struct Vu {
        std::int64_t quand;
        float echelleX, y, luminosite;
    };
    std::map<std::string, Vu> vus;
    bool musiqueAvant2000 = false;
    while (temps < debut + 2200) {
        image();
        if (temps - debut < 2000 && BRLOdyssey::musiqueIntro) musiqueAvant2000 = true;
        for (const Cas& c : cas) {
            const auto& s = *intro->personnage(c.nom);
            // The first frame brighter than 1 is taken as the landing. Only that frame is kept,
            // because scale, shake and brightness all ease back afterwards.
            if (!vus.contains(c.nom) && intro->luminosite(s) > 1)
                vus[c.nom] = {temps - debut, s.scale().x, intro->conteneurPerso()->position().y, intro->luminosite(s)};
        }
    }
    EXPECT_FALSE(musiqueAvant2000);
    EXPECT_TRUE(BRLOdyssey::musiqueIntro) << "the intro music starts after 2 s";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(vus.contains(c.nom));
        EXPECT_GE(vus[c.nom].quand, c.atterrissage);
        // Allows two frames: the warrior, due at 1500 ms, may be seen at 94 * 16 = 1504 or at
        // 1520, but not at 1536.
        EXPECT_LT(vus[c.nom].quand, c.atterrissage + 32);
        EXPECT_NEAR(vus[c.nom].echelleX, c.echelleX, 0.01);
        if (c.secousse >= 0) {
            // An exact match means that a landing sets the group's offset rather than adding to
            // it: the journalist's 6 must hold although the botanist shook the group only 100 ms
            // earlier.
            EXPECT_EQ(vus[c.nom].y, c.secousse);
        }
        EXPECT_FLOAT_EQ(vus[c.nom].luminosite, 5);
    }
    // Brings the time to 4816 ms. That is also past the logo's landing at about 4000 ms, which
    // squashes the cook again, so the scale check below covers the recovery from that too.
    avancer(2600);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto& s = *intro->personnage(c.nom);
        EXPECT_TRUE(s.visible());
        EXPECT_EQ(s.alpha(), 1);
        EXPECT_EQ(s.position().x, c.finX);
        EXPECT_EQ(s.position().y, c.finY);
        EXPECT_EQ(intro->luminosite(s), 1);
        EXPECT_NEAR(s.scale().y, 1, 0.01);
    }
    EXPECT_EQ(fins, 0) << "the intro waits for a press";
}

TEST_F(IntroTest, LogoDropsAfterThreeAndAHalfSecondsThenHovers) {
    auto intro = creer();
    image();
    const std::int64_t debut = temps;
    const auto& logo = *intro->logo();
    while (!logo.visible()) image();
    EXPECT_GE(temps - debut, 3600);
    // 3600 is 225 whole frames, so the logo must show on exactly that frame.
    EXPECT_LT(temps - debut, 3616);
    EXPECT_LT(logo.position().y, 0);
    while (intro->luminosite(logo) == 1) image();
    // The loop above ended on the flash, so the checks that follow see the logo at the moment it
    // lands, with the cook squashed and the group shaken.
    EXPECT_GE(temps - debut, 4000);
    EXPECT_LT(temps - debut, 4032);
    EXPECT_EQ(logo.scale().x, 1.2f);
    EXPECT_EQ(intro->personnage("cuisto")->scale().y, 0.95f);
    EXPECT_EQ(intro->conteneurPerso()->position().y, 20);
    // Smallest and largest y seen, each started from the far side so that the first frame replaces
    // both. As y grows downwards, `bas` is the highest point on the screen.
    float bas = 1000, haut = -1000;
    // 600 frames are 9.6 s. They start right after the landing, so the logo may not stray outside
    // 450 to 470 even then.
    for (int i = 0; i < 600; ++i) {
        image();
        bas = std::min(bas, logo.position().y);
        haut = std::max(haut, logo.position().y);
    }
    EXPECT_GE(bas, 450);
    EXPECT_LE(haut, 470);
    EXPECT_GT(haut - bas, 10) << "it hovers";
}

TEST_F(IntroTest, PressBeforeThePicturesArriveEndsWithoutBuildingTheScene) {
    auto intro = creer(true);
    EXPECT_TRUE(intro->interactive());
    platform::gfx::PointerEvent appui;
    appui.type = platform::gfx::PointerEventType::Down;
    intro->emit(appui);
    EXPECT_TRUE(appui.propagationStopped) << "the press goes no further";
    EXPECT_FALSE(intro->interactive());
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(intro->finEnCours());
    EXPECT_FALSE(intro->estCliquable());
    EXPECT_TRUE(BRLOdyssey::musiqueIntro) << "the intro music starts on the way out";
    // Settled only after the press: a screen that is already ending must not build its scene from
    // this.
    for (auto& [url, source] : sources) source->fail(url, "late");
    avancer(1100);
    EXPECT_TRUE(intro->conteneurPerso()->children().empty());
    EXPECT_EQ(intro->parent(), nullptr);
    // The local pointer keeps the screen alive after it has left the scene. A late press on it
    // must not run the callback a second time.
    intro->appui();
    EXPECT_EQ(fins, 1);
}

}  // namespace

namespace {

// Presses through the renderer's pointer dispatch, as the game routes them: the
// screen on top takes the press anywhere in the window, black bars included.
TEST_F(IntroTest, PointerPressesReachTheScreenOnTop) {
    int finsLogo = 0;
    auto logo = AnimLogoNyxforge::creer("", 1280, 1024, [&] { ++finsLogo; }, {}, ticker);
    scene->addChild(logo);
    platform::gfx::Interaction pointeur(*scene);
    pointeur.pointerMove({640, 500});
    EXPECT_EQ(pointeur.cursor(), "pointer");
    pointeur.pointerButton({5, 5}, platform::PointerButton::Left, true);  // in the bar above
    EXPECT_EQ(finsLogo, 1);

    // Now the last child of the scene, so it lies over the logo and must take the next press.
    auto intro = creer();  // added while the logo fades out, as the game does
    pointeur.pointerButton({5, 5}, platform::PointerButton::Left, false);
    // Below the design area, which ends at 152 + 720 = 872, and with the other button: neither the
    // place nor the button matters. The logo underneath must not count a second end.
    pointeur.pointerButton({1270, 1000}, platform::PointerButton::Right, true);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(finsLogo, 1);
    EXPECT_TRUE(intro->finEnCours());
}

}  // namespace
