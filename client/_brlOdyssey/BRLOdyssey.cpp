/*
 * Runs the game from launch to disconnection as one object, reached through the static instance.
 * The constructor wires the shared services and loads the start resources, then ressourcesChargees
 * opens the connection. Once a language is chosen, the start data is loaded, and the closing of
 * the loading screen calls the parameterless lancement(), which builds the layers and starts the
 * frame loop. From there the logo leads to the intro and the intro to the login screen, until
 * authentification enters the game. A disconnection is final for the object: deconnecte_ makes the
 * later steps return early.
 */
#include "client/_brlOdyssey/BRLOdyssey.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ChatJeuQOR.h"
#include "client/_brlOdyssey/ClavierQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/_brlOdyssey/MoteurPerformance.h"
#include "client/_brlOdyssey/ParametresPageQOR.h"
#include "client/_brlOdyssey/PontHoteQOR.h"
#include "client/interfaces/chargement/ClipAnimPrechargeable.h"
#include "client/interfaces/chargement/InterfaceChargementQOR.h"
#include "client/interfaces/chargement/ModuleChargementDonneBinaire.h"
#include "client/interfaces/chargement/ModuleChargementImageClipAnimQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "client/interfaces/intro/IntroQOR.h"
#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "client/interfaces/menus/InterfaceDecoQOR.h"
#include "client/interfaces/menus/InterfaceLiensExternesQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/divers/Chips.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "corvelle/services/ServiceScope.h"
#include "corvelle/son/MoteurSon.h"
#include "corvelle/son/Son.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"
#include "platform/ui/Document.h"

namespace {

platform::gfx::TextStyle styleLog() {
    platform::gfx::TextStyle style;
    style.fontFamily = {"Lucida Console", "DejaVu Sans Mono", "monospace"};
    style.fontSize = 12;
    style.fill = 0x00FFFF;
    style.stroke = 0x000000;
    style.strokeThickness = 4;
    return style;
}

constexpr std::size_t NB_LIGNES_LOG = 10;

}  // namespace

bool BRLOdyssey::DEBUG() { return ParametresPageQOR::DEBUG; }

// Builds the game object, and does nothing while one is running. JEU_LANCE is set by the
// constructor after its scene check, so a launch that throws there can be tried again.
void BRLOdyssey::lancement(const Config& config, ServicesJeu services) {
    if (JEU_LANCE) return;
    jeu_.reset(new BRLOdyssey(config, std::move(services)));
}

void BRLOdyssey::fermerJeu() {
    // The object goes first, so its destructor can detach its layers and callbacks before the
    // shared pictures and filters are released.
    jeu_.reset();
    // Pictures, clips and filters hold GPU objects: released while the renderer still stands.
    bibliotheque.clear();
    vider();
    FILTRE_TOUCHE.reset();
    FILTRE_GEL.reset();
    JEU_LANCE = false;
}

BRLOdyssey::BRLOdyssey(const Config& config, ServicesJeu services)
    : ConnexionJeuQOR({.boucle = ServiceScope::loop(), .stockage = ServiceScope::storeIfAny(),
                       .langueSysteme = services.langueSysteme},
                      "brl-odyssey", config.version, ConfigQOR::SERVEUR_JEU, ConfigQOR::PORT_JEU),
      http_(ServiceScope::http()),
      ticker_(ServiceScope::ticker()),
      scene_(std::move(services.scene)),
      textures_(boucle(), http_),
      texturesClips_(textures_),
      ressources_(http_, textures_) {
    // Checked before the statics below are set, so a failed launch does not leave instance
    // pointing to a destroyed object.
    if (!scene_) throw MissingService("no scene: the host hands the launcher the scene it draws");
    instance = this;
    ConfigQOR::VERSION = config.version;
    ConfigQOR::DATA_BRLQOR = config.DATA_BRLQOR;
    JEU_LANCE = true;
    MoteurSon::DOSSIER_MUSIQUE = ConfigQOR::DATA_BRLQOR + "sons/";
    ClipAnim::defBibliotheque(ConfigQOR::DATA_BRLQOR, config.version);
    // This hands out the address of a member, and the callback below captures this. The destructor
    // resets both, or they would outlive the object.
    SourceTexturesClip::defSource(&texturesClips_);
    defApplication({.rendu = ServiceScope::rendererIfAny(), .ticker = &ticker_});
    surChangementTailleEcrans = [this](int w, int h) { changerTailleEcrans(w, h); };

    // The loading screen may not close by itself yet: chargerDonneesDemarrage allows it once the
    // start data module is queued.
    afficherChargement(false);
    texteChargement("Initializing shaders...");
    texteChargement("Initializing pixi script...");
    champLog = platform::gfx::Text::create("", styleLog());
    scene().addChild(champLog);

    texteChargement("Loading ressources...");
    ressources_.charger([this](auto ressources) { ressourcesChargees(std::move(ressources)); });
    PontHoteQOR::setRPC("In Login Screen", "Version: " + version(), "Burrowlark Odyssey", "");
}

// The scene comes from the host and can outlive the game, so whatever was added to it is taken out
// here, along with the statics that point into this object.
BRLOdyssey::~BRLOdyssey() {
    surChangementTailleEcrans = nullptr;
    // Zero means no loop is registered. deconnexionSocket zeroes the id after removing it, so it
    // is not removed twice.
    if (boucleId_) ticker_.remove(boucleId_);
    clavier.reset();
    // The log has no parent if a disconnection has already emptied the scene.
    if (champLog && champLog->parent()) champLog->parent()->removeChild(*champLog);
    if (coucheMonde) scene().removeChild(*coucheMonde);
    if (coucheInterfacePixi) scene().removeChild(*coucheInterfacePixi);
    if (auto logo = AnimLogoNyxforge::instance.lock()) scene().removeChild(*logo);
    if (auto intro = IntroQOR::instance.lock()) scene().removeChild(*intro);
    SourceTexturesClip::defSource(nullptr);
    if (instance == this) instance = nullptr;
}

// The logo and the intro follow the logical size.
void BRLOdyssey::changerTailleEcrans(int largeur, int hauteur) {
    if (auto logo = AnimLogoNyxforge::instance.lock()) logo->changerTaille(largeur, hauteur);
    if (auto intro = IntroQOR::instance.lock()) intro->changerTaille(largeur, hauteur);
}

void BRLOdyssey::texteChargement(const std::string& texte) {
    spdlog::info("[jeu] {}", texte);
    InterfaceChargementQOR::defTexte(texte);
}

void BRLOdyssey::ressourcesChargees(RessourcesDemarrageQOR::Bibliotheque ressources) {
    bibliotheque = std::move(ressources);
    texteChargement("Initializing binaries...");
    texteChargement("Connecting servers...");
    // The protocol is set up before the connection opens, so that it is ready when the first
    // message comes.
    ProtoQOR::initialisation(*this);
    connexion();
}

// Returns null for an unknown key. The pointer leads into the map itself, so it must not be kept
// past fermerJeu, which clears it.
const RessourceDemarrage* BRLOdyssey::recupRessource(const std::string& cle) {
    const auto it = bibliotheque.find(cle);
    return it == bibliotheque.end() ? nullptr : &it->second;
}

void BRLOdyssey::selectionLangue(const std::string& langue, const std::string&, std::function<void()> suite) {
    TradNyx::chargerFichierLangue(langue, fichierTraduction(), [this, vivant = std::weak_ptr(vivant_),
                                                                  suite = std::move(suite)] {
        // The file may arrive after the game has closed. The weak pointer tells, and this is not
        // touched before the check.
        if (vivant.expired()) return;
        suite();
        chargerDonneesDemarrage();
    });
}

// The loading screen fetches the start data file, dispatches it as if the
// server had sent it, and starts the game when it closes.
void BRLOdyssey::chargerDonneesDemarrage() {
    if (deconnecte_) return;
    // The module is added before automatic closing is allowed, so the screen has work pending when
    // it gets that permission.
    InterfaceChargementQOR::ajouterModule(std::make_shared<ModuleChargementDonneBinaire>(*this, http_));
    InterfaceChargementQOR::defPeutFinirAuto(true);
    InterfaceChargementQOR::finChargement([vivant = std::weak_ptr(vivant_)] {
        if (!vivant.expired() && instance) instance->lancement();
    });
}

void BRLOdyssey::lancement() {
    // lance_ keeps a second closing of the loading screen from building the layers and the loop
    // again.
    if (lance_ || deconnecte_) return;
    lance_ = true;
    spdlog::info("[jeu] game start");
    coucheMonde = platform::gfx::Container::create();
    coucheInterfacePixi = platform::gfx::Container::create();
    // The world goes in first, so the interface layer is drawn over it.
    scene().addChild(coucheMonde);
    scene().addChild(coucheInterfacePixi);
    initialisationMonde();
    // Set before the loop is registered, so the first frame measures its elapsed time from here.
    derniereBoucle = boucle().nowMs();
    boucleId_ = ticker_.add([this](const platform::FrameTicker&) { bouclePrincipale(); },
                            platform::TickerPriority::High);
    creerFiltres();
    // The pointer's logical position is kept by the host's input path; the
    // virtual thumb-stick is for the mobile edition only.
    if (ConfigQOR::AFFICHER_CHAMP_LOGIN) {
        // With this flag set, a login message goes out at once and the logo and intro are not
        // started.
        envoyer(ProtoMNyx::connexionJoueur("Souris", ""));
    } else {
        lancerEcransAccueil();
    }
}

void BRLOdyssey::creerFiltres() {
    FILTRE_TOUCHE = platform::gfx::ColorMatrixFilter::create();
    FILTRE_TOUCHE->brightness(100, true);
    FILTRE_GEL = platform::gfx::ColorMatrixFilter::create();
    auto gel = platform::gfx::ColorMatrixFilter::kIdentity;
    // The matrix has four rows of five values, so 0, 6 and 12 are the red, green and blue factors.
    // A grey of (100, 100, 100) becomes (30, 80, 110), a cold blue.
    gel[0] = 0.3f;
    gel[6] = 0.8f;
    gel[12] = 1.1f;
    FILTRE_GEL->setMatrix(gel);
}

void BRLOdyssey::initialisationMonde() {
    // The world is not built yet: an empty container holds its place.
    if (mondeEnCours) coucheMonde->removeChild(*mondeEnCours);
    mondeEnCours = platform::gfx::Container::create();
    coucheMonde->addChild(mondeEnCours);
}

void BRLOdyssey::bouclePrincipale() {
    const std::int64_t temps = boucle().nowMs();
    // Elapsed time is kept twice: raw in milliseconds, and as a capped count of sixtieths. After a
    // 200 ms stall tempsEcoule is 200 but dureeImageEnCours is 5.
    tempsEcoule = temps - derniereBoucle;
    dureeImageEnCours = dureeImage(tempsEcoule);
    derniereBoucle = temps;
    if (auto* performance = GameServiceScope::performance()) performance->boucle(temps);
    // Added again each frame so the log stays last among the scene's children, above a logo or
    // intro added since.
    scene().addChild(champLog);
    // The world's step, the skill bar's, the quest tracker's and the shader
    // clock join here as those parts arrive.
}

platform::gfx::Texture BRLOdyssey::chargerTexture(const std::string& url) { return textures_.load(url); }

void BRLOdyssey::lancerEcransAccueil() {
    // The music is prepared while the logo plays, as finLogo starts it as soon as the logo ends.
    MoteurSon::preparerCache("sounds/intro", ConfigQOR::RESSOURCE);
    auto logo = AnimLogoNyxforge::creer(ConfigQOR::DATA_BRLQOR + "interface/logo/", LARGEUR, HAUTEUR,
                                        [this] { finLogo(); }, [this](auto& url) { return chargerTexture(url); },
                                        ticker_);
    scene().addChild(logo);
}

void BRLOdyssey::finLogo() {
    // The logo can end after a disconnection, when the scene must stay empty and no music may
    // start.
    if (deconnecte_) return;
    lancerMusiqueIntro();
    auto intro = IntroQOR::creer([this] { afficherLogin(true); }, [this](auto& url) { return chargerTexture(url); },
                                 ticker_);
    scene().addChild(intro);
}

// The newest line comes first; an eleventh line pushes out the oldest. Without a running game the
// text is dropped.
void BRLOdyssey::log(const std::string& texte) {
    if (!instance) return;
    auto& lignes = instance->listeLigneChat;
    lignes.push_front(texte);
    if (lignes.size() > NB_LIGNES_LOG) lignes.pop_back();
    std::string tout;
    for (const auto& l : lignes) tout += (tout.empty() ? "" : "\n") + l;
    instance->champLog->setText(tout);
}

void BRLOdyssey::authentification(const ConnexionReussie& c) {
    id = c.idJoueur;
    username = c.nomJoueur;
    // An unknown community code falls back to ANGLAIS_INT, so the pointer is set before the chat
    // dereferences it below.
    communaute = &Communaute::recupParCode(c.communaute, Communaute::ANGLAIS_INT);
    spdlog::info("[jeu] logged in as {}", username);
    PontHoteQOR::setRPC("In Loading Screen", "Version: " + version(), "Burrowlark Odyssey", c.nomJoueur);
    // There is no music if the login did not go through the logo, as with AFFICHER_CHAMP_LOGIN.
    if (musiqueIntro) musiqueIntro->stop(1000);
    // The server adds the world's loading steps with its messages.
    afficherChargement(true);
    // The chat must exist before entrerEnJeu, which passes it to the keyboard. The position is
    // given as a function, so the chat can ask for the current one instead of keeping the one from
    // login.
    chat = ChatJeuQOR::creer(*this, c, *communaute, [this] { return std::pair(positionServeurX, positionServeurY); });
    ajouterInterface(chat);
    // The skill bar joins here once it exists.
    if (autorisationJoueur().estAdmin || DEBUG()) Chips::afficher(true, true);
    fermerLogin();
    InterfaceLiensExternesQOR::afficher();
    entrerEnJeu();
}

// Package files ("./pad.png") are read from the package's origin.
void BRLOdyssey::entrerEnJeu() {
    // The keyboard handler and the thumb-stick are made once; a later call only adds the game
    // context again.
    if (!clavier) {
        clavier = std::make_unique<ClavierQOR>(ClavierQOR::Liens{
            .clavier = Clavier::instance(),
            .positionServeur = [this] { return ClavierQOR::Position(positionServeurX, positionServeurY); },
            .coucheInterfacePixi = coucheInterfacePixi,
            .chat = chat});
        if (VERSION_MOBILE)
            clavier->ajouterManetteVirtuelle(
                [this](std::string_view chemin) {
                    // substr(2) drops the leading "./", so "./pad.png" becomes "pad.png" after the
                    // origin. A path shorter than two characters would throw.
                    return chargerTexture("http://burrowlark-odyssey.localhost/" + std::string(chemin.substr(2)));
                },
                ticker_, float(HAUTEUR));
    }
    clavier->ajouterContexteJeu();
}

void BRLOdyssey::deconnexionSocket(bool sansConnexion, int code, const std::string& raison) {
    // The first report wins: a later one would empty the page again and replace the notice and its
    // reason.
    if (deconnecte_) return;
    deconnecte_ = true;
    spdlog::info("[jeu] disconnected{} ({}{}{})", sansConnexion ? ": no connection" : "", code,
                 raison.empty() ? "" : ", ", raison);
    couperSon();
    // The loop has to stop before the scene is emptied for good, because bouclePrincipale puts the
    // log back in the scene each frame.
    if (boucleId_) ticker_.remove(boucleId_);
    boucleId_ = 0;
    // Only the notice remains: the scene and the page are emptied for good.
    scene().removeChildren();
    // The page is cleared before the notice is shown, or the notice would be removed with the
    // rest.
    viderPage();
    InterfaceDecoQOR::afficher(sansConnexion, code, raison);
}

void BRLOdyssey::viderPage() {
    if (!Brindle::document) return;
    // Children are taken from the back until none is left, so no iterator has to survive a
    // removal.
    auto& corps = Brindle::document->root();
    while (!corps.children().empty()) corps.removeChild(corps.children().back().get());
}

void BRLOdyssey::ajouterEtapeImagesClips(std::vector<std::shared_ptr<ClipAnim>> clips) {
    auto etape = std::make_shared<ModuleChargementImageClipAnimQOR>();
    // Each clip is wrapped in its own preloadable item, and all of them count as one loading step.
    // The vector is taken by value, so the pointers can be moved out.
    for (auto& clip : clips) etape->ajouterAnim(std::make_shared<ClipAnimPrechargeable>(std::move(clip)));
    InterfaceChargementQOR::ajouterModule(etape);
}

// With finAuto false, the screen waits for a later defPeutFinirAuto(true) before it may close by
// itself.
void BRLOdyssey::afficherChargement(bool finAuto) {
    InterfaceChargementQOR::afficher();
    InterfaceChargementQOR::defPeutFinirAuto(finAuto);
}

void BRLOdyssey::afficherLogin(bool premierAffichage) {
    // The intro's end callback can come after a disconnection, when only the notice may be on the
    // page.
    if (deconnecte_) return;
    spdlog::info("[jeu] login screen");
    InterfaceLoginQOR::afficher(premierAffichage);
}

void BRLOdyssey::fermerLogin() {
    InterfaceLoginQOR::enregistrerLoginUtilise();
    InterfaceLoginQOR::afficher(false);
}
