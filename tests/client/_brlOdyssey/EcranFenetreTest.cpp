/*
 * Checks that the full-screen option, its stored value and the window agree, whichever side makes
 * the change. A request through OptionsQOR changes the window and raises a flag; the window's
 * event then reaches EcranFenetre::notification, which leads to the stored value and the flag
 * being lowered. Nothing is delivered until a test calls livrer, so the state between request and
 * event can be examined.
 */
#include "client/_brlOdyssey/EcranFenetre.h"
#include "client/_brlOdyssey/GameServiceScope.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "client/_brlOdyssey/CacheLocalQOR.h"
#include "platform/app/Window.h"
#include "platform/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using CLES = CacheLocalQOR::CLES;

// The options' full screen through a real (offscreen) window and a real store.
class EcranFenetreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL picks its video driver when video starts, so this comes before the window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Window::Options options;
        options.visible = false;
        options.vsync = false;
        fenetre = platform::Window::open(options).release();  // kept: one window per process
        if (!fenetre) {
            ADD_FAILURE() << "no offscreen window";
            std::abort();
        }
    }
    void SetUp() override {
        // The process number keeps test runs going on at the same time out of each other's store.
        dossier = fs::temp_directory_path() / ("brl-ecran-" + std::to_string(getpid()));
        fs::remove_all(dossier);
        stockage = std::make_unique<platform::KeyValueStore>((dossier / "storage.sqlite").string());
        portee = std::make_unique<GameServiceScope>(ServiceSet{.store = stockage.get()}, GameServiceSet{.screen = &ecran});
        OptionsQOR::initialiser();
        // Takes the events still waiting, so that a test counts its own.
        livrer();
    }
    void TearDown() override {
        // The scope holds a plain pointer to the store, so it goes first.
        portee.reset();
        stockage.reset();
        fs::remove_all(dossier);
    }
    // What the host does with every window event.
    int livrer() {
        int notifications = 0;
        // Adds one for each event that notification reports as its own.
        fenetre->pollEvents([&](const platform::InputEvent& e) { notifications += EcranFenetre::notification(e); });
        return notifications;
    }

    static inline platform::Window* fenetre = nullptr;
    EcranFenetre ecran{*fenetre};
    fs::path dossier;
    std::unique_ptr<platform::KeyValueStore> stockage;
    std::unique_ptr<GameServiceScope> portee;
};

TEST_F(EcranFenetreTest, TheOptionAndTheWindowStayInStep) {
    OptionsQOR::activerPleinEcran(true, true);
    EXPECT_TRUE(fenetre->isFullscreen());
    EXPECT_TRUE(OptionsQOR::changementPleinEcranManuel);
    EXPECT_EQ(livrer(), 1);
    EXPECT_FALSE(OptionsQOR::changementPleinEcranManuel);
    EXPECT_EQ(CacheLocalNyx::recup(CLES::PLEIN_ECRAN), "true");

    // Left without the options asking (the window manager, a key of the desktop).
    SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), 0);
    EXPECT_EQ(livrer(), 1);
    EXPECT_EQ(CacheLocalNyx::recup(CLES::PLEIN_ECRAN), "false");

    OptionsQOR::activerPleinEcran(true, true);
    // Takes the event of entering, so the count below covers leaving alone.
    livrer();
    OptionsQOR::activerPleinEcran(false, true);
    EXPECT_FALSE(fenetre->isFullscreen());
    EXPECT_EQ(livrer(), 1);
    EXPECT_EQ(CacheLocalNyx::recup(CLES::PLEIN_ECRAN), "false");
    EXPECT_FALSE(OptionsQOR::changementPleinEcranManuel);
}

}  // namespace
