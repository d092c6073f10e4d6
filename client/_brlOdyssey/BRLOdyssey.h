#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/_brlOdyssey/RessourcesDemarrageQOR.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/traduction/Communaute.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Text.h"
#include "platform/gfx/scene/TextureLoader.h"

class Son;
class I_Element;
class MsgNyx;
class MoteurPerformance;
class ContexteClavier;
class ChatNyx;
namespace platform {
class HttpClient;
class KeyValueStore;
class SecretStore;
}  // namespace platform

// The launcher and the game's connection: builds the front door (loading
// screen, start resources, connection, language, start data), then the game
// start (layers, main loop, logo, intro, login screen), enters the game at
// login and tears the client down when the connection ends. One instance,
// made by lancement(config); loop thread only.
class BRLOdyssey : public ModuleNyx {
public:
    // The start configuration (configQOR.json).
    struct Config {
        std::string version;
        std::string DATA_BRLQOR;
    };
    // What the host hands the game. Everything must outlive the launcher
    // (fermerJeu() before they go). The renderer draws scene; the host draws
    // it and polls the pads after the main loop's step.
    struct ServicesJeu {
        platform::EventLoop& boucle;
        platform::HttpClient& http;
        platform::FrameTicker& ticker;
        std::shared_ptr<platform::gfx::Container> scene;
        platform::KeyValueStore* stockage = nullptr;
        platform::SecretStore* secrets = nullptr;
        MoteurPerformance* performance = nullptr;
        std::string langueSysteme = {};
    };

    // The launch entry: builds the launcher once; later calls do nothing.
    static void lancement(const Config& config, ServicesJeu services);
    // Destroys the launcher (the host, before its services go; tests between runs).
    static void fermerJeu();
    static inline BRLOdyssey* instance = nullptr;
    static inline bool JEU_LANCE = false;
    static inline bool VERSION_MOBILE = false;
    static bool DEBUG();

    ~BRLOdyssey() override;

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
    void connexionServeur(const std::string& langue, const std::string& drapeau, const std::string& pays,
                          std::int32_t nombreJoueurs) override;
    void afficherInterfaceCreationCompte(const ImageCaptcha& captcha) override;
    void afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste, const std::string& langueActive,
                                          const std::string& paysActif) override;
    void actualiserDrapeauSelectionLangue(const std::string& drapeau) override;
    void authentification(const ConnexionReussie& connexion) override;
    void echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie) override;
    void messageChat(const std::string& message, const std::string& auteur, const Communaute* communaute,
                     int canal) override;
    void presence(const PresenceNyx& presence) override;
    void statistiqueServeur(const StatistiqueServeur& statistique) override;
    void pointCourbeStatistique(const std::string& nom, std::int32_t valeur1, std::int32_t valeur2) override;
    void couperSon() override;
    void jouerEffet(const std::string& nom, double volume) override;
    void deconnexionSocket(bool sansConnexion, int code, const std::string& raison) override;

    // The chat colour of a channel: -1 server notices, 1 staff; others keep the chat's.
    static std::optional<std::string> couleurCanal(int canal);

    std::shared_ptr<platform::gfx::Container> coucheMonde, coucheInterfacePixi, mondeEnCours;
    std::shared_ptr<platform::gfx::Text> champLog;
    std::shared_ptr<ChatNyx> chat;  // from login on
    std::deque<std::string> listeLigneChat;
    std::int64_t derniereBoucle = 0;
    // The last step's frame length (ms) and factor, for the world's step.
    std::int64_t tempsEcoule = 0;
    double dureeImageEnCours = 1;
    std::int32_t id = 0;
    std::string username;
    std::int32_t nbJoueur = 0;
    const Communaute* communaute = &Communaute::ANGLAIS_INT;
    // The last position the server gave the local player; none until the world sends one.
    double positionServeurX = 0, positionServeurY = 0;
    // True once the connection is gone: the client is torn down for good.
    bool estDeconnecte() const { return deconnecte_; }
    platform::gfx::Container& scene() { return *services_.scene; }

    static inline RessourcesDemarrageQOR::Bibliotheque bibliotheque;
    static inline std::map<int, std::string> indexAnimation;
    static inline std::map<int, std::string> indexSon;
    // Filled once clip records can be read; empty until then (see InitialisationQOR).
    static inline std::map<int, int> indexFX, indexMonstre, indexVetement;
    static inline std::shared_ptr<platform::gfx::ColorMatrixFilter> FILTRE_TOUCHE, FILTRE_GEL;

    // Adds the clip-picture step to the loading screen (the start data asks for it).
    static void ajouterEtapeImagesClips();

    // ---- screen geometry and shared services ----
    static inline int LARGEUR = 640, HAUTEUR = 480;
    static inline double DEMI_LARGEUR = 320, DEMI_HAUTEUR = 240;
    static inline double RATIO_LARGEUR = 1, RATIO_HAUTEUR = 1;
    static inline double SOURIS_X = 0, SOURIS_Y = 0;
    // Whether the canvas is shown at the window's height (stretched) or at its own size.
    static inline bool CANVAS_PLEINE_HAUTEUR = false;

    // Size the window reports when it cannot tell.
    static constexpr int LARGEUR_INCONNUE = 1600, HAUTEUR_INCONNUE = 900;

    // Told after every change of the logical size (the host's renderer).
    static inline std::function<void(int largeur, int hauteur)> surChangementTaille;

    // Applies the resize rule to a window of inner size w x h (0 or less: unknown);
    // the renderer, the logo and the intro follow.
    static void changerTailleFenetre(int w, int h);
    // Applies the rule only when the window's size differs from the logical size.
    static void redimensionnageFenetre(int w, int h);

    // Frame length in sixtieths of a second, capped at 5 so a stall does not jump.
    static double dureeImage(std::int64_t tempsEcoule);

    // Content server URL of a relative path, versioned so a new client bypasses caches.
    static std::string recupImageDistance(const std::string& chemin);

    // Sets the element's stacking order to the layer number and appends it to
    // the interface layer over the scene (Brindle::coucheInterface).
    static void ajouterInterface(const std::shared_ptr<I_Element>& element, int couche = 0);
    // Appends the element to the page body, above the interface layer. Both keep
    // only the node: the caller keeps the element alive (screens are single instances).
    static void ajouterAuCorps(const std::shared_ptr<I_Element>& element);
    // Sends through the game's connection; dropped (logged) when there is none or it is closed.
    static void envoyer(const MsgNyx& msg);

    // The looping intro music, from the end of the logo until login fades it out.
    static inline std::shared_ptr<Son> musiqueIntro;
    // Starts "sounds/intro" from the resource server at 0.7 in a loop, unless it is playing.
    static void lancerMusiqueIntro();

private:
    BRLOdyssey(const Config& config, ServicesJeu services);

    void texteChargement(const std::string& texte);
    void ressourcesChargees(RessourcesDemarrageQOR::Bibliotheque ressources);
    void chargerDonneesDemarrage();
    void lancerEcransAccueil();
    void finLogo();
    void creerChat(const ConnexionReussie& connexion);
    void commandesChat();
    void entrerEnJeu();
    platform::gfx::Texture chargerTexture(const std::string& url);
    void viderPage();

    // The other front screens, each in its own folder.
    void afficherChargement(bool finAuto);
    void afficherLogin(bool premierAffichage);
    void fermerLogin();
    void afficherDeconnexion(bool sansConnexion, int code, const std::string& raison);
    void afficherStatistiques();

    ServicesJeu services_;
    platform::gfx::TextureLoader textures_;
    RessourcesDemarrageQOR ressources_;
    platform::FrameCallbackId boucleId_ = 0;
    std::shared_ptr<ContexteClavier> contexteJeu_;
    // Pending HTTP and translation callbacks hold it weakly: they do nothing once the launcher is gone.
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
    bool lance_ = false;
    bool deconnecte_ = false;

    static inline std::unique_ptr<BRLOdyssey> jeu_;
};
