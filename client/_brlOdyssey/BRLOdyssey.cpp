/*
 * Takes the game client from launch to the disconnection notice. The static lancement builds the
 * single launcher, whose constructor loads the start resources; their arrival opens the
 * connection, a chosen language brings the translation and start data, and the end of loading
 * calls the member lancement, which starts the layers and the frame loop. A successful login then
 * adds the chat and the game keys. Late callbacks check vivant_ or deconnecte_ before acting, as
 * the launcher may be gone or the connection closed. The logical screen size is static and can
 * change without a launcher.
 */
#include "client/_brlOdyssey/BRLOdyssey.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/MoteurPerformance.h"
#include "client/_brlOdyssey/ParametresPageQOR.h"
#include "client/_brlOdyssey/PontHoteQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/clavier/ContexteClavier.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/net/HttpClient.h"
#include "client/interfaces/chargement/InterfaceChargementQOR.h"
#include "client/interfaces/chargement/ModuleChargementDonneBinaire.h"
#include "client/interfaces/chargement/ModuleChargementImageClipAnimQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "client/interfaces/menus/InterfaceDecoQOR.h"
#include "client/interfaces/menus/InterfaceLiensExternesQOR.h"
#include "corvelle/divers/Chips.h"
#include "client/interfaces/intro/IntroQOR.h"
#include "corvelle/interface/brindle/I_Element.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "platform/ui/Document.h"
#include "corvelle/reseau/ErreurNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/son/MoteurSon.h"
#include "corvelle/son/Son.h"

namespace {

// The logical size and, for each axis, how many window pixels one logical pixel covers: above 1
// the window is larger than the logical size, below 1 smaller.
struct Taille {
    int largeur, hauteur;
    double ratioLargeur, ratioHauteur;
    bool pleineHauteur;
};

// The longer side is fixed at `cote`; the other follows the window's shape,
// rounded up when shrinking (so nothing is cut) and down when growing.
Taille ajuster(double w, double h, double cote, double (*arrondi)(double)) {
    // A square window takes the second branch. Example: 3840 x 2001 with a side of 1920 gives a
    // ratio of 2 and a height of 1000.5, rounded up to 1001.
    if (w > h) {
        const double ratio = w / cote;
        const int hauteur = int(arrondi(h / ratio));
        // The rounded side gets its own ratio, computed from the rounded value, so that logical
        // height times ratio gives back the window's height: 2001 / 1001 is about 1.999, not 2.
        return {int(cote), hauteur, ratio, h / hauteur, true};
    }
    const double ratio = h / cote;
    const int largeur = int(arrondi(w / ratio));
    return {largeur, int(cote), w / largeur, ratio, true};
}

// One side over 1920 is enough to shrink, but both must be under 1280 to enlarge. So 1600 x 900
// and 1280 x 720 stay as they are, while 960 x 541 becomes 1280 x 721.
Taille regle(int w, int h) {
    if (w > 1920 || h > 1920) return ajuster(w, h, 1920, std::ceil);
    if (w < 1280 && h < 1280) return ajuster(w, h, 1280, std::floor);
    return {w, h, 1, 1, false};
}

}  // namespace

void BRLOdyssey::changerTailleFenetre(int w, int h) {
    // One unknown side replaces both, so a real width is never paired with a made-up height. The
    // 1600 x 900 used instead passes through the rule unchanged.
    if (w <= 0 || h <= 0) {
        w = LARGEUR_INCONNUE;
        h = HAUTEUR_INCONNUE;
    }
    const Taille t = regle(w, h);
    LARGEUR = t.largeur;
    HAUTEUR = t.hauteur;
    // Dividing by 2.0 keeps the half pixel of an odd size: a height of 1001 gives 500.5.
    DEMI_LARGEUR = LARGEUR / 2.0;
    DEMI_HAUTEUR = HAUTEUR / 2.0;
    RATIO_LARGEUR = t.ratioLargeur;
    RATIO_HAUTEUR = t.ratioHauteur;
    CANVAS_PLEINE_HAUTEUR = t.pleineHauteur;
    // Listeners run after all the statics are set, so they can read the new halves and ratios. The
    // logo and intro are held weakly and are skipped when they no longer exist.
    if (surChangementTaille) surChangementTaille(LARGEUR, HAUTEUR);
    if (auto logo = AnimLogoNyxforge::instance.lock()) logo->changerTaille(LARGEUR, HAUTEUR);
    if (auto intro = IntroQOR::instance.lock()) intro->changerTaille(LARGEUR, HAUTEUR);
}

void BRLOdyssey::redimensionnageFenetre(int w, int h) {
    if (w != LARGEUR || h != HAUTEUR) changerTailleFenetre(w, h);
}

// Example: 33 ms gives about 1.98, and anything over about 83 ms gives 5.
double BRLOdyssey::dureeImage(std::int64_t tempsEcoule) {
    return std::min(double(tempsEcoule) / 16.66666, 5.0);
}

// The parts are joined as they are: the base must bring its own trailing slash, and the path must
// not carry a query, since "?v=" is added after it.
std::string BRLOdyssey::recupImageDistance(const std::string& chemin) {
    return ConfigQOR::DATA_BRLQOR + chemin + "?v=" + ConfigQOR::VERSION;
}

// A track that has stopped is not resumed: a new one is made and replaces it. Looping is set
// before playback starts.
void BRLOdyssey::lancerMusiqueIntro() {
    if (musiqueIntro && musiqueIntro->lectureEnCours()) return;
    MoteurSon::preparerCache("sounds/intro", ConfigQOR::RESSOURCE);
    musiqueIntro = MoteurSon::jouerMusique("sounds/intro", 0.7, false);
    musiqueIntro->jouerEnBoucle();
    musiqueIntro->lecture();
}

// The z-index is set even when there is no interface layer, but the element is then attached
// nowhere and has to be added again later.
void BRLOdyssey::ajouterInterface(const std::shared_ptr<I_Element>& element, int couche) {
    element->style().setStyle("z-index", std::to_string(couche));
    if (Brindle::coucheInterface) Brindle::coucheInterface->appendChild(element->elementHTML);
}

void BRLOdyssey::ajouterAuCorps(const std::shared_ptr<I_Element>& element) {
    if (Brindle::document) Brindle::document->root().appendChild(element->elementHTML);
}

// The caller is not told when a message is lost. Only ErreurNyx is caught; another exception would
// pass through to the caller.
void BRLOdyssey::envoyer(const MsgNyx& msg) {
    if (!ModuleNyx::instance) {
        spdlog::warn("[jeu] message dropped: no connection");
        return;
    }
    try {
        ModuleNyx::instance->envoyer(msg);
    } catch (const ErreurNyx& e) {
        spdlog::warn("[jeu] message dropped: {}", e.what());
    }
}

// ---- the launcher ----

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

// Joins the words from index debut on with single spaces: {"a", "b", "c"} from 1 gives "b c". A
// start past the end gives an empty text.
std::string joindre(const std::vector<std::string>& mots, std::size_t debut) {
    std::string texte;
    for (std::size_t i = debut; i < mots.size(); ++i) {
        if (!texte.empty()) texte += ' ';
        texte += mots[i];
    }
    return texte;
}

constexpr std::size_t NB_LIGNES_LOG = 10;

}  // namespace

bool BRLOdyssey::DEBUG() { return ParametresPageQOR::DEBUG; }

// The constructor sets JEU_LANCE and fermerJeu clears it, so a new launch is possible after a
// close. The constructor is private, hence new instead of make_unique.
void BRLOdyssey::lancement(const Config& config, ServicesJeu services) {
    if (JEU_LANCE) return;
    jeu_.reset(new BRLOdyssey(config, std::move(services)));
}

// The launcher goes first, since its destructor still uses the scene. The library and the filters
// are static and would outlive it, so they are released by hand.
void BRLOdyssey::fermerJeu() {
    jeu_.reset();
    // Pictures and filters hold GPU objects: released while the renderer still stands.
    bibliotheque.clear();
    FILTRE_TOUCHE.reset();
    FILTRE_GEL.reset();
    JEU_LANCE = false;
}

// The base is built from the parameter before it is moved from; after that, the other members must
// read services_. They are initialised in the order the class declares them, so services_ has to
// stay ahead of textures_ and ressources_.
BRLOdyssey::BRLOdyssey(const Config& config, ServicesJeu services)
    : ModuleNyx({.boucle = services.boucle, .stockage = services.stockage, .langueSysteme = services.langueSysteme},
                "brl-odyssey", config.version, ConfigQOR::SERVEUR_JEU, ConfigQOR::PORT_JEU),
      services_(std::move(services)),
      textures_(services_.boucle, services_.http),
      ressources_(services_.http, textures_) {
    instance = this;
    // These are set first because the paths built below, and later every versioned address, are
    // read from ConfigQOR.
    ConfigQOR::VERSION = config.version;
    ConfigQOR::DATA_BRLQOR = config.DATA_BRLQOR;
    JEU_LANCE = true;
    MoteurSon::DOSSIER_MUSIQUE = ConfigQOR::DATA_BRLQOR + "sons/";
    TradNyx::configurer(&services_.http, ConfigQOR::WEB);

    // These statics point into the host's services; the destructor sets them back to null.
    InterfaceChargementQOR::defTicker(&services_.ticker);
    InterfaceLoginQOR::defStockage(services_.stockage, services_.secrets);
    // The screen may not finish by itself yet: chargerDonneesDemarrage allows it once its loading
    // step is queued.
    afficherChargement(false);
    texteChargement("Initializing shaders...");
    texteChargement("Initializing pixi script...");
    champLog = platform::gfx::Text::create("", styleLog());
    scene().addChild(champLog);

    texteChargement("Loading ressources...");
    ressources_.charger([this](auto ressources) { ressourcesChargees(std::move(ressources)); });
    PontHoteQOR::setRPC("In Login Screen", "Version: " + version(), "Burrowlark Odyssey", "");
}

// The launcher can be destroyed before the game has started, so the loop, the key context, the
// layers and the screens are each tested first.
BRLOdyssey::~BRLOdyssey() {
    if (boucleId_) services_.ticker.remove(boucleId_);
    if (contexteJeu_) Clavier::instance().supprimerContexte(*contexteJeu_);
    if (champLog && champLog->parent()) champLog->parent()->removeChild(*champLog);
    if (coucheMonde) scene().removeChild(*coucheMonde);
    if (coucheInterfacePixi) scene().removeChild(*coucheInterfacePixi);
    if (auto logo = AnimLogoNyxforge::instance.lock()) scene().removeChild(*logo);
    if (auto intro = IntroQOR::instance.lock()) scene().removeChild(*intro);
    InterfaceLoginQOR::defStockage(nullptr, nullptr);
    InterfaceChargementQOR::defTicker(nullptr);
    if (instance == this) instance = nullptr;
}

void BRLOdyssey::texteChargement(const std::string& texte) {
    spdlog::info("[jeu] {}", texte);
    InterfaceChargementQOR::defTexte(texte);
}

// The library is stored and the protocol initialised before connecting, so both are ready when the
// first server message arrives.
void BRLOdyssey::ressourcesChargees(RessourcesDemarrageQOR::Bibliotheque ressources) {
    bibliotheque = std::move(ressources);
    texteChargement("Initializing binaries...");
    texteChargement("Connecting servers...");
    ProtoQOR::initialisation(*this);
    connexion();
}

// The pointer leads into the static map: it stops being valid when the library is replaced or
// fermerJeu clears it.
const RessourceDemarrage* BRLOdyssey::recupRessource(const std::string& cle) {
    const auto it = bibliotheque.find(cle);
    return it == bibliotheque.end() ? nullptr : &it->second;
}

void BRLOdyssey::selectionLangue(const std::string& langue, const std::string&, std::function<void()> suite) {
    // The weak copy of vivant_ is tested before this is touched, because the file may arrive after
    // the launcher is destroyed. The caller's continuation runs before the start data is
    // requested.
    TradNyx::chargerFichierLangue(langue, fichierTraduction(), [this, vivant = std::weak_ptr(vivant_),
                                                                  suite = std::move(suite)] {
        if (vivant.expired()) return;
        suite();
        chargerDonneesDemarrage();
    });
}

// The loading screen fetches the start data file, dispatches it as if the
// server had sent it, and starts the game when it closes.
void BRLOdyssey::chargerDonneesDemarrage() {
    if (deconnecte_) return;
    // The step is added before automatic finishing is allowed; otherwise the screen could close
    // with the start data not yet loaded.
    InterfaceChargementQOR::ajouterModule(std::make_shared<ModuleChargementDonneBinaire>(*this, services_.http));
    InterfaceChargementQOR::defPeutFinirAuto(true);
    InterfaceChargementQOR::finChargement([vivant = std::weak_ptr(vivant_)] {
        if (!vivant.expired() && instance) instance->lancement();
    });
}

void BRLOdyssey::connexionServeur(const std::string&, const std::string&, const std::string&,
                                  std::int32_t nombreJoueurs) {
    nbJoueur = nombreJoueurs;
    InterfaceLoginQOR::majNbJoueur(nombreJoueurs);
}

void BRLOdyssey::lancement() {
    // lance_ is not reset, so the game starts once per launcher, and not at all if the connection
    // ended while loading.
    if (lance_ || deconnecte_) return;
    lance_ = true;
    spdlog::info("[jeu] game start");
    coucheMonde = platform::gfx::Container::create();
    coucheInterfacePixi = platform::gfx::Container::create();
    // The world layer is added before the interface layer, so the interface is drawn over it.
    scene().addChild(coucheMonde);
    scene().addChild(coucheInterfacePixi);
    initialisationMonde();
    // Set before the loop is registered; from its initial 0, the first step would report the whole
    // clock value as elapsed time.
    derniereBoucle = services_.boucle.nowMs();
    boucleId_ = services_.ticker.add([this](const platform::FrameTicker&) { bouclePrincipale(); },
                                     platform::TickerPriority::High);
    FILTRE_TOUCHE = platform::gfx::ColorMatrixFilter::create();
    FILTRE_TOUCHE->brightness(100, true);
    FILTRE_GEL = platform::gfx::ColorMatrixFilter::create();
    // Rows of five values, one row per colour: entries 0, 6 and 12 scale red, green and blue. A
    // grey of 100, 100, 100 becomes 30, 80, 110; alpha is left as it was.
    auto gel = platform::gfx::ColorMatrixFilter::kIdentity;
    gel[0] = 0.3f;
    gel[6] = 0.8f;
    gel[12] = 1.1f;
    FILTRE_GEL->setMatrix(gel);
    // The pointer's logical position is kept by the host's input path; the
    // virtual thumb-stick is for the mobile edition only.
    if (ConfigQOR::AFFICHER_CHAMP_LOGIN) {
        // This branch skips the logo, the intro and the login screen: a login message goes out at
        // once, and a successful answer continues in authentification.
        envoyer(ProtoMNyx::connexionJoueur("Souris", ""));
    } else {
        lancerEcransAccueil();
    }
}

// coucheMonde must exist, so lancement creates it first. A second call swaps the old container for
// an empty one.
void BRLOdyssey::initialisationMonde() {
    // The world is not built yet: an empty container holds its place.
    if (mondeEnCours) coucheMonde->removeChild(*mondeEnCours);
    mondeEnCours = platform::gfx::Container::create();
    coucheMonde->addChild(mondeEnCours);
}

void BRLOdyssey::bouclePrincipale() {
    const std::int64_t temps = services_.boucle.nowMs();
    tempsEcoule = temps - derniereBoucle;
    dureeImageEnCours = dureeImage(tempsEcoule);
    derniereBoucle = temps;
    if (services_.performance) services_.performance->boucle(temps);
    // Added again at each step so that the debug text stays last in the scene, above screens that
    // joined after it.
    scene().addChild(champLog);
    // The world's step, the skill bar's, the quest tracker's and the shader
    // clock join here as those parts arrive.
}

platform::gfx::Texture BRLOdyssey::chargerTexture(const std::string& url) { return textures_.load(url); }

// The intro music is cached while the logo plays, ready for finLogo. No pointer to the logo is
// kept here: the scene holds it, and its static instance finds it for resizing and removal.
void BRLOdyssey::lancerEcransAccueil() {
    MoteurSon::preparerCache("sounds/intro", ConfigQOR::RESSOURCE);
    auto logo = AnimLogoNyxforge::creer(ConfigQOR::DATA_BRLQOR + "interface/logo/", LARGEUR, HAUTEUR,
                                        [this] { finLogo(); }, [this](auto& url) { return chargerTexture(url); },
                                        services_.ticker);
    scene().addChild(logo);
}

// Second link of the chain: the logo's end starts the music and the intro, and the intro's end
// shows the login screen. The connection may have closed meanwhile, hence the test.
void BRLOdyssey::finLogo() {
    if (deconnecte_) return;
    lancerMusiqueIntro();
    auto intro = IntroQOR::creer([this] { afficherLogin(true); }, [this](auto& url) { return chargerTexture(url); },
                                 services_.ticker);
    scene().addChild(intro);
}

// The newest line goes first and the eleventh pushes out the oldest. The whole text is then
// rebuilt: logging "a" then "b" shows "b" above "a".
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
    // Set before creerChat, which takes the text direction from it.
    communaute = &Communaute::recupParCode(c.communaute, Communaute::ANGLAIS_INT);
    spdlog::info("[jeu] logged in as {}", username);
    PontHoteQOR::setRPC("In Loading Screen", "Version: " + version(), "Burrowlark Odyssey", c.nomJoueur);
    if (musiqueIntro) musiqueIntro->stop(1000);
    // The server adds the world's loading steps with its messages.
    afficherChargement(true);
    creerChat(c);
    // The skill bar joins here once it exists.
    if (autorisationJoueur().estAdmin || DEBUG()) afficherStatistiques();
    fermerLogin();
    InterfaceLiensExternesQOR::afficher();
    entrerEnJeu();
}

// Each login makes a new chat that replaces the last one. Clicking a name runs the "profil"
// command with that name.
void BRLOdyssey::creerChat(const ConnexionReussie& c) {
    chat = std::make_shared<ChatNyx>(*this, Longueur("400px"), Longueur("300px"), communaute->directionLangue);
    chat->activerSelectionTexte(false);
    chat->defTailleMessageMax(c.longueurMaxMessage);
    chat->defCliqueNom([this](const std::string& nom) {
        if (chat) chat->commande("profil " + nom);
    });
    commandesChat();
    ajouterInterface(chat);
}

void BRLOdyssey::commandesChat() {
    chat->ajouterCommande("mss", [](const std::vector<std::string>& mots) {
        envoyer(ProtoMNyx::messageChatStaff(1, joindre(mots, 0)));
    });
    chat->ajouterCommande("son", [](const std::vector<std::string>&) {
        MoteurSon::sourdine(!MoteurSon::estEnSourdine());
    });
    chat->ajouterCommande("a", [](const std::vector<std::string>&) {});
    // No local player mobile yet: the position is the last one the server gave, 0, 0 before any.
    chat->ajouterCommande("p", [this](const std::vector<std::string>&) {
        // The cast drops the decimals toward zero: 12.9 shows as 12 and -3.7 as -3.
        chat->ajouterMessage("Position : " + std::to_string(std::int64_t(positionServeurX)) + ", " +
                                 std::to_string(std::int64_t(positionServeurY)),
                             "-");
    });
}

// In-game keys: Enter opens the chat; the game's other bindings join this
// context as they arrive.
void BRLOdyssey::entrerEnJeu() {
    // The context is built once and kept for later logins. Its handler reads chat when the key is
    // pressed, so it reaches the current chat even after a replacement.
    if (!contexteJeu_) {
        contexteJeu_ = std::make_shared<ContexteClavier>();
        contexteJeu_->defAppuyerTouche("Enter", [this] {
            if (chat) chat->focusChat();
        });
    }
    Clavier::instance().ajouterContexte(contexteJeu_);
}

std::optional<std::string> BRLOdyssey::couleurCanal(int canal) {
    if (canal == -1) return "#606060";
    if (canal == 1) return "#ED67EA";
    return std::nullopt;
}

// Chat bubbles over the author's mobile join once the world has mobiles.
void BRLOdyssey::messageChat(const std::string& message, const std::string& auteur, const Communaute* c, int canal) {
    // There is no chat before login, so messages arriving earlier are dropped.
    if (!chat) return;
    auto ligne = chat->ajouterMessage(message, auteur, c);
    if (const auto couleur = couleurCanal(canal); couleur && ligne) ligne->defCouleur(*couleur);
}

void BRLOdyssey::presence(const PresenceNyx& p) {
    PontHoteQOR::setRPC(p.details, p.etat, p.grandTexte, p.petitTexte, p.idGroupe, p.tailleGroupe, p.maxGroupe,
                        p.secretRejoindre);
}

// The server's figures: name, place, colour, duration and the place's duration.
void BRLOdyssey::statistiqueServeur(const StatistiqueServeur& s) {
    // The figures are dropped unless the panel is shown. The signed colour keeps its bits when
    // cast: -1 becomes 0xFFFFFFFF.
    if (Chips::estAffiche) Chips::valeurServeur(s.nom, s.libelle, std::uint32_t(s.valeur1), s.valeur2, s.valeur3);
}

void BRLOdyssey::pointCourbeStatistique(const std::string& nom, std::int32_t couleur, std::int32_t valeur) {
    if (Chips::estAffiche) Chips::valeurCourbe(nom, std::uint32_t(couleur), valeur);
}

void BRLOdyssey::afficherInterfaceCreationCompte(const ImageCaptcha& captcha) {
    InterfaceLoginQOR::afficherConteneurCreationCompte(captcha);
}

void BRLOdyssey::afficherInterfaceSelectionLangue(const std::vector<LangueProposee>& liste,
                                                  const std::string& langueActive, const std::string& paysActif) {
    InterfaceLoginQOR::afficherConteneurSelectionLangue(liste, langueActive, paysActif);
}

void BRLOdyssey::actualiserDrapeauSelectionLangue(const std::string& drapeau) {
    InterfaceLoginQOR::majDrapeauSelectionLangue(drapeau);
}

void BRLOdyssey::echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string& cookie) {
    spdlog::info("[jeu] login refused, code {}", code);
    InterfaceLoginQOR::echecAuthentification(code, suggestion, cookie);
}

// Muting comes first, then the sounds already playing are cut.
void BRLOdyssey::couperSon() {
    MoteurSon::sourdine(true);
    MoteurSon::couperTousLesSons();
}

void BRLOdyssey::jouerEffet(const std::string& nom, double volume) { MoteurSon::jouerEffet(nom, volume); }

void BRLOdyssey::deconnexionSocket(bool sansConnexion, int code, const std::string& raison) {
    if (deconnecte_) return;
    // Set before the teardown, so only the first disconnection is handled, and a late end of logo,
    // intro or loading finds the flag and opens nothing.
    deconnecte_ = true;
    spdlog::info("[jeu] disconnected{} ({}{}{})", sansConnexion ? ": no connection" : "", code,
                 raison.empty() ? "" : ", ", raison);
    couperSon();
    if (boucleId_) services_.ticker.remove(boucleId_);
    // Zero tells the destructor that the loop is already removed.
    boucleId_ = 0;
    // Only the notice remains: the scene and the page are emptied for good.
    scene().removeChildren();
    viderPage();
    // Shown last, because viderPage would otherwise remove the notice along with the rest.
    afficherDeconnexion(sansConnexion, code, raison);
}

// Removes the last child until none is left, reading the list afresh each time because every
// removal changes it.
void BRLOdyssey::viderPage() {
    if (!Brindle::document) return;
    auto& corps = Brindle::document->root();
    while (!corps.children().empty()) corps.removeChild(corps.children().back().get());
}

void BRLOdyssey::ajouterEtapeImagesClips() {
    InterfaceChargementQOR::ajouterModule(std::make_shared<ModuleChargementImageClipAnimQOR>());
}

void BRLOdyssey::afficherChargement(bool finAuto) {
    InterfaceChargementQOR::afficher();
    InterfaceChargementQOR::defPeutFinirAuto(finAuto);
}
// The intro's callback can come after a disconnection; without this test the login screen would
// open over the notice.
void BRLOdyssey::afficherLogin(bool premierAffichage) {
    if (deconnecte_) return;
    spdlog::info("[jeu] login screen");
    InterfaceLoginQOR::afficher(premierAffichage);
}

void BRLOdyssey::fermerLogin() {
    InterfaceLoginQOR::enregistrerLoginUtilise();
    InterfaceLoginQOR::afficher(false);
}
void BRLOdyssey::afficherDeconnexion(bool sansConnexion, int code, const std::string& raison) {
    InterfaceDecoQOR::afficher(sansConnexion, code, raison);
}

void BRLOdyssey::afficherStatistiques() { Chips::afficher(true, true); }
