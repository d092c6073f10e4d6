/*
 * Runs the loading step that downloads the start data file and hands it to a connection module as
 * a message. A handler registered on the module copies the message body into corps, and the test
 * compares that copy with the same file fetched separately. The failure cases expect the step to
 * finish with corps still unset. The resource address must be set before the step is added, since
 * the download address is built from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EcranChargementFixture.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/chargement/ModuleChargementDonneBinaire.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "platform/net/HttpClient.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"

namespace {

constexpr std::uint16_t C_INITIALISATION = 0x8000;

// The start data file fetched from the local world server and dispatched
// through a real connection module's table, without a socket.
class DonneBinaireTest : public EcranChargementFixture {
protected:
    // One server process serves the whole suite; hote() and the tests rely on it running.
    static void SetUpTestSuite() { serveur_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { serveur_.reset(); }

    DonneBinaireTest() {
        ConfigQOR::VERSION = "1.2.1";
        // The emplace comes before the reading, so even an empty message would leave corps set and
        // count as dispatched.
        module.proto().ajouterPaquet(C_INITIALISATION, [this](MsgNyx& msg) {
            corps.emplace();
            while (msg.restant() > 0) corps->push_back(msg.l8());
        });
    }
    static std::string hote() { return "http://127.0.0.1:" + std::to_string(serveur_->httpPort()) + "/"; }
    // Frames until the step is done, the loop turning between them.
    bool attendreFin(const std::shared_ptr<ModuleChargementDonneBinaire>& etape) {
        // The condition itself plays a frame at each check, so the step advances while the loop
        // delivers network events. The result is false if time runs out.
        return boucle.runUntil([&] {
            image();
            return etape->estTermine;
        }, 20000);
    }

    static inline std::unique_ptr<ServerProcess> serveur_;
    platform::HttpClient http{boucle};
    ModuleNyx module{{.boucle = boucle}, "BurrowlarkOdyssey", "1.2.1", "127.0.0.1", 0};
    std::optional<std::vector<std::uint8_t>> corps;
};

TEST_F(DonneBinaireTest, StartDataArrivesAndIsDispatchedAsItsMessage) {
    ConfigQOR::RESSOURCE = hote() + "ressources/";
    EXPECT_EQ(ModuleChargementDonneBinaire::adresse(), hote() + "ressources/data.bin?v1.2.1");
    auto etape = std::make_shared<ModuleChargementDonneBinaire>(module, http);
    InterfaceChargementQOR::ajouterModule(etape);
    EXPECT_EQ(texte(), "⚙️ Getting binaires...");
    ASSERT_TRUE(attendreFin(etape));
    ASSERT_TRUE(corps) << "the 0x8000 handler was not called";

    const HttpResult fichier = httpRequest(serveur_->httpPort(), "/ressources/data.bin");
    ASSERT_EQ(fichier.status, 200u);
    // Guards the two code bytes read below and the begin() + 2 that skips them. The code is
    // big-endian: 0x80 then 0x00 gives 0x8000.
    ASSERT_GE(fichier.body.size(), 2u);
    EXPECT_EQ(std::uint8_t(fichier.body[0]) << 8 | std::uint8_t(fichier.body[1]), C_INITIALISATION);
    EXPECT_EQ(*corps, std::vector<std::uint8_t>(fichier.body.begin() + 2, fichier.body.end()))
        << "the handler reads the body after the two code bytes";
    images(60);
    EXPECT_FALSE(InterfaceChargementQOR::estAffiche()) << "the screen closes once its only step is done";
}

// Whatever went wrong, the step ends so the client goes on; nothing is dispatched.
TEST_F(DonneBinaireTest, MissingFileOrNoServerStillFinishes) {
    // The first address reaches the live server but names an absent folder; the second has no
    // server to answer at all.
    for (const std::string& base : {hote() + "absent/", std::string("http://127.0.0.1:1/ressources/")}) {
        SCOPED_TRACE(base);
        ConfigQOR::RESSOURCE = base;
        auto etape = std::make_shared<ModuleChargementDonneBinaire>(module, http);
        InterfaceChargementQOR::ajouterModule(etape);
        EXPECT_TRUE(attendreFin(etape));
        EXPECT_FALSE(corps);
    }
}

}  // namespace
