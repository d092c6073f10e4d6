#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/ConnexionJeuQOR.h"
#include "client/_brlOdyssey/RegistresClipsQOR.h"
#include "client/_brlOdyssey/RessourcesDemarrageQOR.h"
#include "client/_brlOdyssey/TailleEcranQOR.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Text.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "platform/gfx/scene/TextureLoader.h"

class ClavierQOR;
namespace platform {
class HttpClient;
}  // namespace platform

// The launcher: builds the front door (loading screen, start resources,
// connection, language, start data), then the game start (layers, main loop,
// logo, intro, login screen), enters the game at login and tears the client
// down when the connection ends. One instance, made by lancement(config);
// loop thread only. Screens reach the game through AccesJeuQOR and
// TailleEcranQOR, whose names it carries too, as it carries the clip
// registries of RegistresClipsQOR; message families register their handlers
// from client/reseau.
class BRLOdyssey : public ConnexionJeuQOR, public AccesJeuQOR, public TailleEcranQOR, public RegistresClipsQOR {
public:
    // The start configuration (configQOR.json).
    struct Config {
        std::string version;
        std::string DATA_BRLQOR;
    };
    // What the host hands the game beside its services scope (a
    // GameServiceScope), which gives the loop, HTTP, ticker, storage and
    // monitor and must outlive the launcher. The host draws the scene.
    struct ServicesJeu {
        std::shared_ptr<platform::gfx::Container> scene;
        std::string langueSysteme = {};
    };

    // The launch entry: builds the launcher once; later calls do nothing.
    // Throws MissingService when the scope lacks the loop, HTTP or ticker.
    static void lancement(const Config& config, ServicesJeu services);
    // Destroys the launcher (its services scope does so before its services go).
    static void fermerJeu();
    static inline BRLOdyssey* instance = nullptr;
    static inline bool JEU_LANCE = false;
    static inline bool VERSION_MOBILE = false;
    static bool DEBUG();

    ~BRLOdyssey() override;
    // The screens' way to send, not the connection's (which throws when closed).
    using AccesJeuQOR::envoyer;

    // The game start, once the loading screen has finished.
    void lancement();
    // An empty world container in coucheMonde: the world itself is not built yet.
    void initialisationMonde();
    // One step per displayed frame, at high priority.
    void bouclePrincipale();

    // Puts a line at the top of the debug text; ten lines are kept.
    static void log(const std::string& texte);
    // The start resource with that key; null when unknown (a failed one is empty).
    static const RessourceDemarrage* recupRessource(const std::string& cle);

    std::string fichierTraduction() const override { return "brlqor"; }
    void selectionLangue(const std::string& langue, const std::string& drapeau, std::function<void()> suite) override;
    void authentification(const ConnexionReussie& connexion) override;
    void deconnexionSocket(bool sansConnexion, int code, const std::string& raison) override;

    std::shared_ptr<platform::gfx::Container> coucheMonde, coucheInterfacePixi, mondeEnCours;
    std::shared_ptr<platform::gfx::Text> champLog;
    std::deque<std::string> listeLigneChat;
    std::int64_t derniereBoucle = 0;
    // The last step's frame length (ms) and factor, for the world's step.
    std::int64_t tempsEcoule = 0;
    double dureeImageEnCours = 1;
    std::int32_t id = 0;
    std::string username;
    // The last position the server gave the local player; none until the world sends one.
    double positionServeurX = 0, positionServeurY = 0;
    // True once the connection is gone: the client is torn down for good.
    bool estDeconnecte() const { return deconnecte_; }
    platform::gfx::Container& scene() { return *scene_; }
    // The input controller, from login on.
    std::unique_ptr<ClavierQOR> clavier;

    static inline RessourcesDemarrageQOR::Bibliotheque bibliotheque;
    static inline std::map<int, std::string> indexAnimation;
    static inline std::map<int, std::string> indexSon;
    static inline std::shared_ptr<platform::gfx::ColorMatrixFilter> FILTRE_TOUCHE, FILTRE_GEL;

    // Adds the clip-picture step to the loading screen (the start data asks
    // for it), with those clips to pre-load.
    static void ajouterEtapeImagesClips(std::vector<std::shared_ptr<ClipAnim>> clips = {});

private:
    BRLOdyssey(const Config& config, ServicesJeu services);

    void texteChargement(const std::string& texte);
    void ressourcesChargees(RessourcesDemarrageQOR::Bibliotheque ressources);
    void chargerDonneesDemarrage();
    void lancerEcransAccueil();
    void finLogo();
    void changerTailleEcrans(int largeur, int hauteur);
    void entrerEnJeu();
    platform::gfx::Texture chargerTexture(const std::string& url);
    void viderPage();
    void creerFiltres();

    // The other front screens, each in its own folder.
    void afficherChargement(bool finAuto);
    void afficherLogin(bool premierAffichage);
    void fermerLogin();

    platform::HttpClient& http_;
    platform::FrameTicker& ticker_;
    std::shared_ptr<platform::gfx::Container> scene_;
    platform::gfx::TextureLoader textures_;
    ChargeurTexturesClip texturesClips_;
    RessourcesDemarrageQOR ressources_;
    platform::FrameCallbackId boucleId_ = 0;
    // Pending HTTP and translation callbacks hold it weakly: they do nothing once the launcher is gone.
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
    bool lance_ = false;
    bool deconnecte_ = false;

    static inline std::unique_ptr<BRLOdyssey> jeu_;
};
