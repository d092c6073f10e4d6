/*
 * Checks that settings are read from storage at launch, applied to the sound engine, the
 * performance flags and the window, and written back as text when they change. The fixture builds
 * a real key/value store in a temporary folder and a service scope over it; the static option
 * calls then work through that scope, so a test must have one open before it touches a setting.
 * Opening the store again halfway through a test separates what was saved from what was merely
 * held in memory.
 */
#include "client/_brlOdyssey/OptionsQOR.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include <gtest/gtest.h>

#include "client/_brlOdyssey/CacheLocalQOR.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/_brlOdyssey/MoteurPerformance.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/EventLoop.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecretStore.h"

namespace {

namespace fs = std::filesystem;
using CLES = CacheLocalQOR::CLES;

// Stands in for the window. The fields are public so that a test can change the state behind the
// options' back or make the next request fail.
class FauxEcran : public OptionsQOR::Ecran {
public:
    bool estPleinEcran() const override { return plein; }
    bool demanderPleinEcran(bool oui) override {
        // Only entering can be refused; leaving succeeds even with refuse set. A refusal keeps
        // plein as it was.
        if (oui && refuse) return false;
        plein = oui;
        return true;
    }
    bool plein = false;
    bool refuse = false;
};

// Options over a real SQLite file, reopened to check what survives.
class OptionsQORTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an interrupted run with the same id may have left.
        dossier = fs::temp_directory_path() / ("brl-options-" + std::to_string(getpid()));
        fs::remove_all(dossier);
        ouvrir();
        // The options are static and outlive the fixture, so values from the previous test would
        // leak into this one without this reset.
        OptionsQOR::options = {};
    }
    void TearDown() override {
        // The scope holds raw pointers to the store, so it goes first; the store goes before its
        // folder is deleted.
        portee.reset();
        stockage.reset();
        fs::remove_all(dossier);
    }
    // Opens the storage file again, in a new scope (the sound engine starts afresh).
    void ouvrir(platform::SecretStore* secrets = nullptr) {
        portee.reset();
        // Assigning over the old store would build the new one before destroying the old, leaving
        // the same file open twice for a moment.
        stockage.reset();
        stockage = std::make_unique<platform::KeyValueStore>((dossier / "storage.sqlite").string());
        portee = std::make_unique<GameServiceScope>(ServiceSet{.store = stockage.get(), .secrets = secrets},
                                                    GameServiceSet{.performance = &performance, .screen = &ecran});
    }

    fs::path dossier;
    std::unique_ptr<platform::KeyValueStore> stockage;
    MoteurPerformance performance;
    FauxEcran ecran;
    // Declared last, hence destroyed first: it points at the store, the performance object and the
    // screen above.
    std::unique_ptr<GameServiceScope> portee;
};

TEST_F(OptionsQORTest, StoredVolumesOutsideZeroToOneAreIgnoredAtLaunch) {
    struct Cas {
        const char* texte;
        bool applique;
    };
    const Cas cas[] = {{"0.25", true}, {"0", true}, {"1", true}, {"1.5", false},
                       {"-0.1", false}, {"fort", false}, {"0.5x", false}, {"", false}};
    // A value must not linger from one turn to the next: after "1" is accepted, the "1.5" turn
    // expects the global volume back at 0.7.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        MoteurSon::initialiser(nullptr);
        CacheLocalQOR::enregistrer(CLES::VOLUME_MUSIQUE, c.texte);
        CacheLocalQOR::enregistrer(CLES::VOLUME_GLOBAL, c.texte);
        OptionsQOR::initialiser();
        // std::stod runs only for accepted texts; it would throw on "fort".
        EXPECT_DOUBLE_EQ(MoteurSon::volumeCanal(MoteurSon::CANAL_MUSIQUE.id), c.applique ? std::stod(c.texte) : 1);
        EXPECT_DOUBLE_EQ(MoteurSon::volume(), c.applique ? std::stod(c.texte) : 0.7);
        EXPECT_EQ(CacheLocalNyx::recup(CLES::VOLUME_MUSIQUE), c.texte) << "launch stores nothing back";
    }
}

TEST_F(OptionsQORTest, BooleansReadWithTheirDefaults) {
    OptionsQOR::initialiser();
    EXPECT_TRUE(performance.optionShaderEauActif) << "water is on when nothing is stored";
    EXPECT_FALSE(performance.optimisationAuto);
    EXPECT_FALSE(OptionsQOR::options.affichagePseudoJoueurPrincipal);

    // Both flags are set to the opposite of what is expected, so the second launch has to write
    // them itself.
    performance.optionShaderEauActif = false;
    performance.optimisationAuto = true;
    // Upper case is not recognised, so each flag falls back to its own default: water on,
    // automatic optimisation off.
    CacheLocalQOR::enregistrer(CLES::EFFETS_EAU, "TRUE");
    CacheLocalQOR::enregistrer(CLES::OPTIM_AUTO, "TRUE");
    CacheLocalQOR::enregistrer(CLES::EFFETS_LUMIERE, "false");
    CacheLocalQOR::enregistrer(CLES::AFFICHER_PSEUDO_PRINCIPAL, "true");
    OptionsQOR::initialiser();
    EXPECT_TRUE(performance.optionShaderEauActif);
    EXPECT_FALSE(performance.optimisationAuto);
    EXPECT_FALSE(performance.optionShaderLumiereActif);
    EXPECT_TRUE(OptionsQOR::options.affichagePseudoJoueurPrincipal);
}

TEST_F(OptionsQORTest, ChangesAreStoredInTextAndSurviveReopening) {
    OptionsQOR::initialiser();
    OptionsQOR::changerVolumeGlobal(0);     // the login screen's sound toggle: off...
    OptionsQOR::changerVolumeFX(0.35);
    OptionsQOR::activerOptimAuto(true);
    // With false as second argument the change is not saved, so the key is still absent after
    // reopening.
    OptionsQOR::changerVolumeMusique(0.9, false);
    EXPECT_DOUBLE_EQ(MoteurSon::volumeCanal(MoteurSon::CANAL_AMBIANCE.id), 0.35);
    ouvrir();
    EXPECT_EQ(CacheLocalNyx::recup(CLES::VOLUME_GLOBAL), "0");
    OptionsQOR::changerVolumeGlobal(0.7);  // ...and on again
    EXPECT_EQ(CacheLocalNyx::recup(CLES::VOLUME_GLOBAL), "0.7");
    EXPECT_DOUBLE_EQ(CacheLocalQOR::recupNombre(CLES::VOLUME_FX), 0.35);
    EXPECT_EQ(CacheLocalNyx::recup(CLES::OPTIM_AUTO), "true");
    EXPECT_FALSE(CacheLocalQOR::possede(CLES::VOLUME_MUSIQUE));
    // A missing number reads as NaN, which cannot be mistaken for a stored volume of 0.
    EXPECT_TRUE(std::isnan(CacheLocalQOR::recupNombre(CLES::VOLUME_MUSIQUE)));
}

TEST_F(OptionsQORTest, FullScreenFollowsTheWindow) {
    OptionsQOR::initialiser();
    OptionsQOR::activerPleinEcran(true, true);
    EXPECT_TRUE(ecran.plein);
    // The fake screen sends no notifications, so the test delivers them by hand.
    OptionsQOR::changementPleinEcran(true);  // the notification of our own request
    EXPECT_EQ(CacheLocalNyx::recup(CLES::PLEIN_ECRAN), "true");

    ecran.plein = false;  // the player leaves with Escape
    OptionsQOR::changementPleinEcran(false);
    EXPECT_EQ(CacheLocalNyx::recup(CLES::PLEIN_ECRAN), "false");

    // A refused request must neither store "true" nor leave the manual-change flag raised.
    ecran.refuse = true;
    OptionsQOR::activerPleinEcran(true, true);
    EXPECT_EQ(CacheLocalNyx::recup(CLES::PLEIN_ECRAN), "false");
    EXPECT_FALSE(OptionsQOR::changementPleinEcranManuel);
}

TEST_F(OptionsQORTest, ThePasswordIsNeverStoredInTheClear) {
    CacheLocalNyx::enregistrer(CLES::MDP, "motdepasse-secret");
    CacheLocalNyx::enregistrer(CLES::USERNAME, "Ana");
    ouvrir();
    EXPECT_FALSE(CacheLocalNyx::possede(CLES::MDP));
    EXPECT_EQ(CacheLocalNyx::recup(CLES::USERNAME), "Ana");
    // Asks the store directly, in case the cache layer merely hides a password that was written.
    EXPECT_FALSE(stockage->get(CLES::MDP).has_value());
    CacheLocalNyx::vider();
    EXPECT_FALSE(CacheLocalNyx::possede(CLES::USERNAME));
}

// With the secret service (or without one, where it is not remembered) the
// password still never reaches the key/value file.
TEST_F(OptionsQORTest, ThePasswordGoesToTheSecretStoreOnly) {
    platform::EventLoop loop;
    platform::SecretStore secrets(loop);
    ouvrir(&secrets);
    CacheLocalNyx::enregistrer(CLES::MDP, "motdepasse-secret");
    // Kept apart from the value because an empty answer is a valid outcome: the callback ran, but
    // no password was remembered.
    bool lu = false;
    std::optional<std::string> motDePasse;
    CacheLocalNyx::recupMotDePasse([&](std::optional<std::string> v) {
        lu = true;
        motDePasse = std::move(v);
    });
    ASSERT_TRUE(loop.runUntil([&] { return lu; }, 20000));
    if (motDePasse) {
        EXPECT_EQ(*motDePasse, "motdepasse-secret");
    }
    EXPECT_FALSE(stockage->get(CLES::MDP).has_value());
    EXPECT_FALSE(CacheLocalNyx::recup(CLES::MDP).has_value());
    CacheLocalNyx::supprimer(CLES::MDP);
    // The condition never holds, so the loop simply runs until its limit, giving the deletion a
    // chance to proceed.
    loop.runUntil([] { return false; }, 50);
    // Drops the scope that points at the local secret store before that store is destroyed at the
    // end of the test.
    ouvrir();
}

}  // namespace
