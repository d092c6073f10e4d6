/*
 * Builds the surroundings of the login page for a test and takes them down again in the order they
 * depend on one another. SetUp points the static ConfigQOR addresses at the local server, then
 * creates the page, the stores and a service scope holding raw pointers to them. A test connects,
 * shows the page and lets time pass with attendre() or patienter(), which run image() while the
 * loop turns. cliquer(), taper() and touche() play the user.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "LanceurTest.h"
#include "OffscreenRenderer.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/divers/CacheLocalNyx.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "corvelle/son/MoteurSon.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecretStore.h"
#include "support/ServerProcess.h"
#include "support/PackageSheet.h"

inline std::string styleDe(const platform::ui::Node& n, std::string_view nom) {
    const std::string* v = n.style(nom);
    return v ? *v : std::string("<none>");
}

// The login page on the real toolkit page, drawn by the offscreen renderer,
// against the local world server (account "Ana", password "bonjour1"), with
// its remembered login in a real SQLite file and the machine's secret service
// (which may be absent). Input goes through the page's event dispatcher.
class LoginFixture : public ::testing::Test {
protected:
    static constexpr int LARGEUR = 1280, HAUTEUR = 720;

    // One server process serves the whole suite, so what a test changes on it is still there for
    // the next.
    static void SetUpTestSuite() { serveur_ = std::make_unique<ServerProcess>(std::vector<std::string>{"--account", "Ana:bonjour1"}); }
    static void TearDownTestSuite() { serveur_.reset(); }

    void SetUp() override {
        rendu = platform::gfx::test::OffscreenRenderer::renderer(0x222222);
        ASSERT_TRUE(rendu);
        rendu->resize(LARGEUR, HAUTEUR);
        const std::string web = "http://127.0.0.1:" + std::to_string(serveur_->httpPort()) + "/";
        // Set before the page is built, because its options copy the resource and content
        // addresses from here.
        ConfigQOR::WEB = web;
        ConfigQOR::RESSOURCE = web + "ressources/";
        ConfigQOR::DATA_BRLQOR = web + "content/";
        ConfigQOR::VERSION = "1.2.1";
        page = std::make_unique<PageBrindle>(boucle, http, PageBrindle::Options{
            .largeur = float(LARGEUR), .hauteur = float(HAUTEUR), .feuille = packageStyleSheet(),
            .baseRessources = ConfigQOR::RESSOURCE, .baseContenu = ConfigQOR::DATA_BRLQOR});
        // Pictures without a set size take their natural one, as the host's page should give them.
        page->document().setImageStore(&page->images());
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, hence the clear() below and the removal in TearDown.
        dossier = std::filesystem::temp_directory_path() / ("brl-login-" + std::to_string(getpid()));
        std::filesystem::create_directories(dossier);
        stockage = std::make_unique<platform::KeyValueStore>((dossier / "stockage.sqlite").string());
        stockage->clear();
        secrets = std::make_unique<platform::SecretStore>(boucle);
        // The scope is given raw pointers, so it must be built after these objects and released
        // before them. Sound effects go to an empty function and stay silent.
        portee = std::make_unique<GameServiceScope>(ServiceSet{
            .loop = &boucle, .http = &http, .ticker = &ticker, .renderer = rendu.get(), .store = stockage.get(),
            .secrets = secrets.get(), .overlay = page->services(), .webRoot = web,
            .effectPlayer = [](const std::string&, double) {}});
    }
    void TearDown() override {
        // The window goes first, while the page and services it uses still exist; then the
        // launcher, the scope, the page and the stores. The folder is removed last, once the
        // SQLite file is closed.
        InterfaceLoginQOR::afficher(false);
        InterfaceLoginQOR::instance.reset();
        InterfaceLoginQOR::pontMagasin = nullptr;
        lanceur.reset();
        portee.reset();
        page.reset();
        secrets.reset();
        stockage.reset();
        std::filesystem::remove_all(dossier);
    }

    // Connects to the server and waits for the language it picks to be loaded.
    void connecter() {
        lanceur = std::make_unique<LanceurTest>(boucle, "127.0.0.1:" + std::to_string(serveur_->wsPort()));
        lanceur->connexion();
        attendre([&] { return !lanceur->langue_.empty(); });
    }
    // Connects, then shows the page as the launcher does after the intro.
    InterfaceLoginQOR& afficher() {
        connecter();
        InterfaceLoginQOR::afficher(true);
        image();
        return *InterfaceLoginQOR::instance;
    }

    // gtest's ASSERT needs a void function and returns from this helper alone: after a timeout the
    // test is marked failed, but its body carries on.
    void attendre(const std::function<bool()>& condition, std::int64_t ms = 10000) {
        ASSERT_TRUE(boucle.runUntil([&] {
            image();
            return condition();
        }, ms));
    }
    void patienter(std::int64_t ms) {
        // The condition is never met, so the loop runs for the full time while frames keep being
        // drawn.
        boucle.runUntil([&] {
            image();
            return false;
        }, ms);
    }
    void image() {
        AnimMath::etapeImage();
        page->miseAJour();
        ticker.tick(boucle.nowMs());
    }

    void cliquer(const I_Element& element) {
        // A frame first, so that the box read below reflects the latest layout.
        image();
        const auto& b = element.elementHTML->box();
        const float x = b.pageX + b.width / 2, y = b.pageY + b.height / 2;
        auto& e = page->evenements();
        // The pointer moves before the press, as a real mouse would, so hover handling comes ahead
        // of the click.
        e.pointerMove(x, y);
        e.pointerButton(x, y, platform::PointerButton::Left, true);
        e.pointerButton(x, y, platform::PointerButton::Left, false);
    }
    void taper(const I_ChampTexte& champ, const std::string& texte) {
        // The click gives the field the focus, without which the text would not reach it.
        cliquer(champ);
        page->evenements().textInput(texte);
    }
    void touche(const std::string& nom) {
        platform::KeyEvent k;
        k.key = k.code = nom;
        k.down = true;
        page->evenements().key(k);
        k.down = false;
        page->evenements().key(k);
    }

    static inline std::unique_ptr<ServerProcess> serveur_;
    std::unique_ptr<platform::gfx::Renderer> rendu;
    // Declared ahead of the client, page and stores built on it, and therefore destroyed after
    // them.
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    platform::FrameTicker ticker;
    std::unique_ptr<PageBrindle> page;
    std::unique_ptr<GameServiceScope> portee;
    std::filesystem::path dossier;
    std::unique_ptr<platform::KeyValueStore> stockage;
    std::unique_ptr<platform::SecretStore> secrets;
    std::unique_ptr<LanceurTest> lanceur;
};
