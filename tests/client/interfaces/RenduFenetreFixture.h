/*
 * Gives tests a fixed 1280 x 720 scene in which to show a window and read it back as pixels. One
 * server process serves the whole suite, while the page, the render target and the services are
 * built anew for each test. A test shows its window, waits in attendreImages and then calls
 * dessiner; drawing sooner could catch pictures still loading. A derived SetUp has to call this
 * one before it shows anything.
 */
#pragma once
// A game window on the real toolkit page with the local server's pictures,
// its live views stepped by a frame ticker the test moves, and clip pictures
// from a stub source, painted offscreen over a plain scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EssaiClips.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "corvelle/services/ServiceScope.h"
#include "gfx/OffscreenRenderer.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/net/HttpClient.h"
#include "support/PackageSheet.h"
#include "support/ServerProcess.h"

class RenduFenetreFixture : public ::testing::Test {
protected:
    static constexpr int LARGEUR = 1280, HAUTEUR = 720;
    static constexpr std::uint32_t FOND = 0x303840;

    static void SetUpTestSuite() { serveur_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { serveur_.reset(); }

    void SetUp() override {
        rendu = platform::gfx::test::OffscreenRenderer::renderer(0x222222);
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. It
        // touches only the scene and the clip clock, so a null page does no harm.
        ASSERT_TRUE(rendu);
        rendu->resize(LARGEUR, HAUTEUR);
        cible = platform::gfx::RenderTexture::create(LARGEUR, HAUTEUR);
        // Set before the page is built, because its options read DATA_BRLQOR.
        ConfigQOR::DATA_BRLQOR = base() + "content/";
        ConfigQOR::VERSION = "1.2.1";
        page = std::make_unique<PageBrindle>(boucle, http, PageBrindle::Options{
            .largeur = float(LARGEUR), .hauteur = float(HAUTEUR), .feuille = packageStyleSheet(),
            .baseRessources = base() + "ressources/", .baseContenu = ConfigQOR::DATA_BRLQOR});
        page->document().setImageStore(&page->images());
        portee = std::make_unique<ServiceScope>(ServiceSet{.loop = &boucle, .http = &http, .ticker = &ticker,
                                                           .renderer = rendu.get(), .overlay = page->services()});
        ClipAnim::defBibliotheque("http://contenu/", "1");
        // The clip clock stands still, so the picture does not depend on how long loading took.
        ClipAnim::defHorloge([] { return std::int64_t(1000); });
        auto fond = platform::gfx::Graphics::create();
        fond->beginFill(FOND).drawRect(0, 0, LARGEUR, HAUTEUR).endFill();
        // Added before the page, so the page paints over it.
        scene->addChild(fond);
        scene->addChild(page->rendu());
    }
    void TearDown() override {
        scene->removeChildren();
        ClipAnim::defHorloge(nullptr);
    }

    static std::string base() { return "http://127.0.0.1:" + std::to_string(serveur_->httpPort()) + "/"; }
    // Frames until the frame's pictures and these (paths under the server)
    // have loaded or failed, then a while for the fonts.
    bool attendreImages(std::vector<std::string> chemins) {
        for (const char* c : {"ressources/cadre2.png", "content/interface/fond-titre.png"})
            chemins.emplace_back(c);
        const bool fini = boucle.runUntil([&] {
            page->miseAJour();
            for (const auto& chemin : chemins) {
                // A picture not asked for yet counts as unfinished, and miseAJour runs on each
                // pass so that new requests can still appear.
                const auto* e = page->images().find(base() + chemin);
                if (!e || e->state == platform::ui::ImageStore::State::Loading) return false;
            }
            return true;
        }, 20000);
        boucle.runUntil([] { return false; }, 300);
        for (const auto& chemin : chemins)
            if (const auto* e = page->images().find(base() + chemin); !e || e->state == platform::ui::ImageStore::State::Loading)
                ADD_FAILURE() << "still loading: " << chemin << (e ? "" : " (never asked)");
        return fini;
    }
    platform::gfx::Image dessiner() {
        // temps keeps growing from one call to the next: the first drawing ticks at 16, 32 and 48,
        // the second goes on from 64.
        for (int i = 0; i < 3; ++i) ticker.tick(temps += 16);
        page->miseAJour();
        rendu->render(*scene, *cible);
        return rendu->readPixels(*cible);
    }

    static inline std::unique_ptr<ServerProcess> serveur_;
    SourceTexturesEssai textures;
    // Members are destroyed in reverse order, so portee goes before the page, the renderer, the
    // ticker and the loop it was given.
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    platform::FrameTicker ticker;
    std::int64_t temps = 0;
    std::unique_ptr<platform::gfx::Renderer> rendu;
    std::shared_ptr<platform::gfx::RenderTexture> cible;
    std::unique_ptr<PageBrindle> page;
    std::unique_ptr<ServiceScope> portee;
    std::shared_ptr<platform::gfx::Container> scene = platform::gfx::Container::create();
};
