/*
 * Checks the animated logo screen from its first frame to its removal: which pictures it asks for,
 * when each piece arrives, how the group jolts, and how the screen ends by itself or on a press.
 * Time moves in 16 ms frames through image() and avancer(), so a delay shows on the first frame at
 * or after it. The fixture's creer() passes in a loader that records the URLs and keeps the
 * picture sources, and `fins` counts the runs of the end callback. The last test checks the
 * scaling alone, without a frame.
 */
#include "client/interfaces/intro/AnimLogoNyxforge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "HorlogeEcran.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "platform/gfx/scene/TextureSource.h"

namespace {

using platform::gfx::Image;
using platform::gfx::Texture;
using platform::gfx::TextureSource;

// One full turn in radians. The press test compares rotationRoue() with it exactly, so a value
// rounded to float would not match.
constexpr double DEUX_PI = 2 * std::numbers::pi;

std::shared_ptr<TextureSource> carre(int cote) {
    return TextureSource::fromImage(Image(cote, cote, std::vector<std::uint8_t>(std::size_t(cote) * cote * 4, 255)));
}

// Pictures from memory: ready at once, or left loading for the test to settle.
class AnimLogoTest : public ::testing::Test, protected intro_test::HorlogeEcran {
protected:
    void SetUp() override { ConfigQOR::RESSOURCE = "http://ressources.test/"; }

    std::shared_ptr<AnimLogoNyxforge> creer(bool enAttente = false) {
        // The first argument leaves no trace in the URLs the first test expects; they start with
        // ConfigQOR::RESSOURCE.
        auto logo = AnimLogoNyxforge::creer("inutilise/", 1920, 1080, [this] { ++fins; },
                                            [this, enAttente](const std::string& url) {
                                                urls.push_back(url);
                                                // With enAttente the source stays loading until the
                                                // test calls fail() or finish() on the pointer kept
                                                // in `sources`, which is the source the screen's
                                                // texture was made from.
                                                auto source = enAttente ? TextureSource::loading() : carre(8);
                                                sources[url] = source;
                                                return Texture(source);
                                            },
                                            ticker);
        scene->addChild(logo);
        return logo;
    }

    std::vector<std::string> urls;
    std::map<std::string, std::shared_ptr<TextureSource>> sources;
    int fins = 0;
};

TEST_F(AnimLogoTest, PiecesArriveOnTheirDelaysAndSettleInPlace) {
    auto logo = creer();
    const std::string dossier = "http://ressources.test/logo/";
    const std::vector<std::string> attendues = {dossier + "background.png", dossier + "head.png", dossier + "moon.png",
                                                dossier + "studios.png",    dossier + "v.png",    dossier + "a.png",
                                                dossier + "r.png",          dossier + "n.png",    dossier + "o.png",
                                                dossier + "k.png"};
    EXPECT_EQ(urls, attendues);
    EXPECT_TRUE(logo->indexMorceau().empty()) << "pieces wait for the next frame";
    image();
    // The pieces are built in this frame, and their delays and the end date count from it, not
    // from creer().
    const std::int64_t debut = temps;
    ASSERT_EQ(logo->indexMorceau().size(), 10u);
    EXPECT_EQ(logo->dateFinAuto(), debut + 6000);

    struct Cas {
        const char* nom;
        int delai;
        float x, y;
        bool chute;
    };
    const Cas cas[] = {{"moon", 0, 958, 310, true},   {"v", 450, 768, 852, true},  {"a", 550, 850, 852, true},
                       {"r", 650, 932, 852, true},    {"n", 750, 1014, 852, true}, {"o", 850, 1096, 852, true},
                       {"k", 950, 1178, 852, true},   {"studios", 1800, 958, 940, false}};
    std::map<std::string, std::int64_t> apparition;
    std::map<std::string, float> yApparition;
    // Each pass looks before it advances, so the moon, which has no delay, is caught at 0 ms on
    // the frame that built it.
    while (temps < debut + 2400) {
        for (const Cas& c : cas) {
            const auto& sprite = *logo->indexMorceau().at(c.nom).sprite;
            if (sprite.visible() && !apparition.contains(c.nom)) {
                apparition[c.nom] = temps - debut;
                yApparition[c.nom] = sprite.position().y;
            }
        }
        image();
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(apparition.contains(c.nom));
        EXPECT_GE(apparition[c.nom], c.delai);
        // Less than one frame late: v is due at 450 ms and first shows at 29 * 16 = 464, below
        // 466.
        EXPECT_LT(apparition[c.nom], c.delai + 16);
        // A falling piece starts 1000 above its place and the rising one 1000 below: the moon,
        // resting at 310, is first seen near -690.
        EXPECT_NEAR(yApparition[c.nom], c.y + (c.chute ? -1000 : 1000), 3) << "easeInExpo starts slowly";
        const auto& sprite = *logo->indexMorceau().at(c.nom).sprite;
        EXPECT_EQ(sprite.position().x, c.x);
        EXPECT_EQ(sprite.position().y, c.y);
        EXPECT_EQ(sprite.alpha(), 1);
    }
    // With the eight above, these make the ten pieces of the index. No picture is called logo.png:
    // by elimination, that key belongs to head.png.
    for (const char* fixe : {"background", "logo"}) {
        const auto& sprite = *logo->indexMorceau().at(fixe).sprite;
        EXPECT_TRUE(sprite.visible());
        EXPECT_EQ(sprite.position().x, 958);
        EXPECT_EQ(sprite.position().y, 539);
        EXPECT_EQ(sprite.anchor().x, 0.5f);
    }
    EXPECT_EQ(fins, 0);
}

// The group jumps when a piece is all but in place: once per piece, down for a
// falling piece and up for the rising one, then springs back.
TEST_F(AnimLogoTest, GroupIsJoltedOnceWhenAPieceAlmostLands) {
    auto logo = creer();
    image();
    // Alpha above 0.9 stands for "all but in place"; the jolt is expected on the very frame where
    // this first turns true.
    auto presquePose = [&](const char* nom) {
        const auto& s = *logo->indexMorceau().at(nom).sprite;
        return s.visible() && s.alpha() > 0.9f;
    };
    while (!presquePose("moon")) image();
    EXPECT_EQ(logo->conteneur()->position().y, 30);
    EXPECT_GE(logo->rotationRoue(), -DEUX_PI);
    EXPECT_LT(logo->rotationRoue(), DEUX_PI);
    float precedent = 30;
    int images = 0;
    // Steps past the jolt frame first, then wants y to fall on every frame until v is nearly in
    // place. A second jolt would raise y again and fail.
    for (image(); !presquePose("v"); image(), ++images) {
        EXPECT_LT(logo->conteneur()->position().y, precedent) << "the moon must not jolt twice";
        precedent = logo->conteneur()->position().y;
    }
    // Guards against a loop that ends at once with nothing checked: v starts 450 ms after the
    // moon, about 28 frames.
    EXPECT_GT(images, 20);
    EXPECT_EQ(logo->conteneur()->position().y, 30);
    while (!presquePose("studios")) image();
    EXPECT_EQ(logo->conteneur()->position().y, -30);
}

TEST_F(AnimLogoTest, EndsAfterSixSecondsWithTheCallbackAtTheStartOfTheFade) {
    auto logo = creer();
    image();
    const std::int64_t debut = temps;
    while (temps + 16 <= debut + 6000) image();
    // 6000 / 16 is 375 whole frames, so the loop stops exactly on the end date and nothing has
    // fired yet: the date must be passed, not just reached.
    EXPECT_EQ(fins, 0);
    EXPECT_FALSE(logo->finEnCours());
    image();  // the first frame past the end date
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(logo->finEnCours());
    EXPECT_FALSE(logo->estCliquable());
    EXPECT_GT(logo->alpha(), 0.9f) << "the fade has just begun";
    EXPECT_EQ(logo->parent(), scene.get());

    avancer(1000);
    EXPECT_LT(logo->alpha(), 0.1f);
    EXPECT_EQ(logo->parent(), scene.get());
    avancer(1000);
    EXPECT_EQ(logo->parent(), nullptr);
    EXPECT_EQ(fins, 1);

    // Detached, its frame loop has stopped: the moon no longer turns.
    EXPECT_EQ(ticker.listenerCount(), 0u);
    const float rotation = logo->indexMorceau().at("moon").sprite->rotation();
    avancer(200);
    EXPECT_EQ(logo->indexMorceau().at("moon").sprite->rotation(), rotation);
}

TEST_F(AnimLogoTest, PointerPressEndsOnceAndSpinsTheMoon) {
    auto logo = creer();
    EXPECT_TRUE(logo->interactive());
    EXPECT_EQ(logo->cursor(), "pointer");
    avancer(1000);
    platform::gfx::PointerEvent appui;
    appui.type = platform::gfx::PointerEventType::Down;
    logo->emit(appui);
    EXPECT_TRUE(appui.propagationStopped);
    EXPECT_EQ(logo->rotationRoue(), DEUX_PI);
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(logo->finEnCours());
    EXPECT_FALSE(logo->interactive());
    // Neither a second press nor the automatic end date, which falls within the next 7000 ms, may
    // run the callback again.
    logo->appui();
    avancer(7000);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(logo->parent(), nullptr);
}

TEST_F(AnimLogoTest, PressBeforeThePicturesArriveEndsAtOnce) {
    auto logo = creer(true);
    image();
    logo->appui();
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(logo->finEnCours());
    avancer(100);
    EXPECT_LT(logo->alpha(), 1);
    // Settling every source would let the pieces be built on the next frame, had the ending not
    // begun.
    for (auto& [url, source] : sources) source->fail(url, "late");
    avancer(100);
    EXPECT_TRUE(logo->indexMorceau().empty()) << "no pieces once ending";
    avancer(2000);
    EXPECT_EQ(logo->parent(), nullptr);
    EXPECT_EQ(fins, 1);
}

TEST_F(AnimLogoTest, FailedPicturesLeaveEmptyPiecesAndTheLogoStillRuns) {
    auto logo = creer(true);
    image();
    for (auto& [url, source] : sources) {
        if (url.ends_with("/k.png") || url.ends_with("/moon.png")) source->fail(url, "missing");
        else source->finish({}, url);  // undecodable: fails as well
    }
    image();
    // Failed pictures count as settled, so the pieces are built all the same and the end date
    // starts to run.
    ASSERT_EQ(logo->indexMorceau().size(), 10u);
    EXPECT_FALSE(logo->indexMorceau().at("k").sprite->texture().ready());
    avancer(6100);
    EXPECT_EQ(fins, 1);
}

struct CasTaille {
    int largeur, hauteur;
    float ratio, x, y;
};

// The scale is the smaller of width / 1920 and height / 1080, but at most 1, and the space left
// over is split evenly. For 1280 x 1024 it is min(0.667, 0.948) = 2/3, so the area is 720 high and
// starts at (1024 - 720) / 2 = 152. For 2560 x 1080 the cap leaves (2560 - 1920) / 2 = 320 on each
// side.
TEST(AjustementEcran, DesignAreaIsCentredWithBlackBars) {
    const CasTaille cas[] = {
        {1920, 1080, 1, 0, 0},            // exact
        {1280, 1024, 2 / 3.f, 0, 152},    // bars above and below
        {2560, 1080, 1, 320, 0},          // bars left and right
        {640, 480, 1 / 3.f, 0, 60},       // shrunk
        {1920, 1920, 1, 0, 420},          // square
        {1152, 1280, 0.6f, 0, 316},       // portrait
    };
    // Declared before the logo so that it outlives it. It is not ticked here: changerTaille() must
    // apply the layout at once.
    platform::FrameTicker ticker;
    auto logo = AnimLogoNyxforge::creer("", 100, 100, {}, {}, ticker);
    for (const CasTaille& c : cas) {
        SCOPED_TRACE(testing::Message() << c.largeur << " x " << c.hauteur);
        logo->changerTaille(c.largeur, c.hauteur);
        EXPECT_NEAR(logo->scale().x, c.ratio, 1e-5);
        EXPECT_NEAR(logo->scale().y, c.ratio, 1e-5);
        EXPECT_NEAR(logo->position().x, c.x, 1e-3);
        EXPECT_NEAR(logo->position().y, c.y, 1e-3);
    }
}

}  // namespace
