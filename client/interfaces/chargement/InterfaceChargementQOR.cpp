/*
 * Runs queued loading steps one at a time behind a full-window screen, then fades the screen out.
 * ajouterModule ties a step to the screen's texts, shows the screen if need be and starts the step
 * when none is running; the frame ticker then drives image, boucle and etapeModules. With the
 * queue empty, the close begins in boucle when both automatic switches are on, or in clic once
 * finChargement has armed the listeners. All of this works on one shared instance, which some
 * static methods create on demand and others leave alone when it is absent.
 */
#include "client/interfaces/chargement/InterfaceChargementQOR.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "platform/app/Clock.h"
#include "platform/ui/Document.h"

using platform::ui::EventType;

namespace {

platform::FrameTicker* tickerEcran = nullptr;

// initialiser and boucle must read the same clock, since boucle subtracts one reading from
// another.
std::int64_t maintenant() { return AnimMath::horloge ? AnimMath::horloge() : platform::monotonicMs(); }

constexpr const char* VERT = "#7BBD40";

}  // namespace

void InterfaceChargementQOR::defTicker(platform::FrameTicker* ticker) {
    if (ticker == tickerEcran) return;
    // Off the old one now, while it surely lives; a shown screen carries on with the new one.
    if (instance) instance->arreterBoucle();
    tickerEcran = ticker;
    // estAffiche is true only with an instance, so the pointer needs no test of its own here.
    if (estAffiche()) instance->demarrerBoucle();
}

InterfaceChargementQOR& InterfaceChargementQOR::recupInstance() {
    if (!instance) instance = std::make_shared<InterfaceChargementQOR>();
    return *instance;
}

InterfaceChargementQOR::InterfaceChargementQOR() : I_Conteneur("colonne") {
    defCSS({{"position", "absolute"}, {"left", "0"}, {"top", "0"}, {"width", "100%"}, {"height", "100%"},
            {"justify-content", "center"}, {"align-items", "center"}, {"background-color", "#111111"},
            {"z-index", std::to_string(COUCHE)}});
    auto colonne = std::make_shared<I_Conteneur>("colonne");
    colonne->defLargeur("100%").alignementEnfants("center");
    logo_ = std::make_shared<I_Image>();
    logo_->defLargeur("100%").defLargeurMax(1127);
    texte_ = std::make_shared<I_Texte>();
    texte_->defPolice("police-nom,Verdana,sans-serif").defCouleur(0x7BBD40);
    // The fixed heights of both texts keep the centred column from shifting when a text is
    // emptied.
    texte_->defCSS("margin-top", "1em").defHauteur("1em");
    texteSecondaire_ = std::make_shared<I_Texte>();
    texteSecondaire_->defTaille("0.8em").defCouleur(0x488fbd);
    texteSecondaire_->defCSS("margin-top", "0.6em").defHauteur("0.8em");
    colonne->appendChild(ligneVerte()).appendChild(logo_).appendChild(ligneVerte());
    colonne->appendChild(texte_).appendChild(texteSecondaire_);
    appendChild(colonne);
}

InterfaceChargementQOR::~InterfaceChargementQOR() { arreterBoucle(); }

std::shared_ptr<I_Element> InterfaceChargementQOR::ligneVerte() const {
    auto ligne = std::make_shared<I_Element>();
    ligne->defLargeur("100%").defHauteur(2).defCSS("background-color", VERT).defCSS("flex-shrink", "0");
    return ligne;
}

void InterfaceChargementQOR::afficher() {
    auto& ecran = recupInstance();
    AccesJeuQOR::ajouterAuCorps(instance);
    if (!estAffiche()) spdlog::warn("[chargement] no page to show the loading screen on");
    ecran.initialiser();
}

void InterfaceChargementQOR::initialiser() {
    if (afficherTransitionMonde) afficherTransitionMonde(false);
    // Here rather than at creation: the resource server may be set after the first use.
    if (const std::string logo = ConfigQOR::RESSOURCE + "game_logo.png"; logo_->adresse() != logo) logo_->chargerImage(logo);
    // A step that asked for a click cleared this for its own showing; a new showing starts with
    // the automatic close on again.
    finAuto_ = true;
    fermetureEnCours_ = false;
    alphaFermeture_ = 1;
    defCSS("opacity", "1");
    viderTextes();
    defCSS("cursor", "default");
    desarmerClic();
    // Starts the frame interval afresh. Time counted since an earlier showing would give a huge
    // delta, and a close begun on the first frame would end without any fade.
    derniereBoucle_ = maintenant();
    demarrerBoucle();
}

void InterfaceChargementQOR::viderTextes() {
    texte_->defTexte("");
    texteSecondaire_->defTexte("");
}

void InterfaceChargementQOR::ajouterModule(std::shared_ptr<ModuleChargementQOR> module) {
    if (!module) return;
    auto& ecran = recupInstance();
    module->interface = &ecran;
    module->texte = [](const std::string& t) { defTexte(t); };
    module->texteSecondaire = [](const std::string& t) { defTexteSecondaire(t); };
    ecran.listeModule_.push_back(module);
    // A screen already fading out is shown afresh, or it would leave with the step still queued.
    if (!estAffiche() || ecran.fermetureEnCours_) afficher();
    // After afficher, which turns finAuto back on: the step's wish must not be lost.
    if (!module->finAuto) ecran.finAuto_ = false;
    // With no step running, the first one starts inside this call and does not wait for a frame.
    if (!ecran.moduleEnCours_) ecran.lancerModuleSuivant();
}

bool InterfaceChargementQOR::estAffiche() { return instance && instance->elementHTML->parent() != nullptr; }

// Takes the screen away without the fade and without running the end callback. The queue stays as
// it is, and the loop stops itself on its next frame.
void InterfaceChargementQOR::fermer() {
    if (instance) instance->retirer();
}

void InterfaceChargementQOR::defTexte(const std::string& texte) {
    recupInstance().texte_->defTexte(PREFIXE_TEXTE + texte);
}

void InterfaceChargementQOR::defTexteSecondaire(const std::string& texte) {
    recupInstance().texteSecondaire_->defTexte(texte);
}

void InterfaceChargementQOR::defPeutFinirAuto(bool oui) { recupInstance().peutFinirAuto = oui; }

void InterfaceChargementQOR::finChargement(std::function<void()> fin) {
    if (!fin) {
        fermer();
        return;
    }
    auto& ecran = recupInstance();
    ecran.defCSS("cursor", "pointer");
    // initialiser takes these listeners off again, so the arming holds only until the screen is
    // next shown afresh.
    ecran.armerClic();
    ecran.fonctionFin_ = std::move(fin);
}

void InterfaceChargementQOR::armerClic() {
    // Arming twice would otherwise overwrite the identifiers and leave the first listeners with no
    // way to remove them.
    desarmerClic();
    appui_ = ecouter(EventType::PointerDown, [this](Evenement&) { clic(); });
    toucher_ = ecouter(EventType::TouchStart, [this](Evenement&) { clic(); });
    if (Brindle::document) touche_ = ecouter(Brindle::document->rootPtr(), EventType::KeyDown, [this](Evenement&) { clic(); });
}

void InterfaceChargementQOR::desarmerClic() {
    nePlusEcouter(appui_);
    nePlusEcouter(toucher_);
    nePlusEcouter(touche_);
}

// A press while steps remain is ignored, but the listeners stay armed, so a later press can still
// close the screen.
void InterfaceChargementQOR::clic() {
    if (listeModule_.empty() && !moduleEnCours_) commencerFermeture();
}

void InterfaceChargementQOR::lancerModuleSuivant() {
    if (moduleEnCours_ || listeModule_.empty()) return;
    // The running step stays at the head of the queue until etapeModules erases it. It is recorded
    // before depart, so a step that queues another from there does not start a second one.
    moduleEnCours_ = listeModule_.front();
    viderTextes();
    moduleEnCours_->depart();
}

void InterfaceChargementQOR::demarrerBoucle() {
    // A non-zero identifier means the loop is already registered; a second registration would step
    // the queue twice a frame.
    if (ecouteur_) return;
    if (!tickerEcran) {
        spdlog::warn("[chargement] no frame ticker: the loading screen cannot run its steps");
        return;
    }
    ticker_ = tickerEcran;
    ecouteur_ = ticker_->add([this](const platform::FrameTicker&) { image(); });
}

void InterfaceChargementQOR::arreterBoucle() {
    // The identifier is zeroed before the removal, so a repeated call, such as the destructor's,
    // does nothing.
    if (ecouteur_) ticker_->remove(std::exchange(ecouteur_, 0));
}

// A screen taken off the page is not told to stop: its next frame notices and ends the loop, which
// initialiser starts again at the next showing.
void InterfaceChargementQOR::image() {
    if (!estDansPage() || !elementHTML->parent()) {
        arreterBoucle();
        return;
    }
    // A step or the end callback may drop the program's last hold on the screen.
    const auto garde = instance;
    boucle();
}

void InterfaceChargementQOR::boucle() {
    const std::int64_t temps = maintenant();
    // Elapsed time in units of a 60 Hz frame: 16.6666 ms gives 1, and 50 ms gives about 3.
    const double delta = double(temps - derniereBoucle_) / 16.6666;
    derniereBoucle_ = temps;
    // The frame that finishes the last step does not also start the close; the next one finds the
    // queue empty and does.
    if (!listeModule_.empty())
        etapeModules(temps);
    else if (finAuto_ && peutFinirAuto)
        commencerFermeture();
    // Also stops here when the end callback has just shown the screen again, since initialiser
    // clears the flag.
    if (!fermetureEnCours_) return;
    // Each frame takes off a tenth of what is left, scaled by delta. At delta 1 the opacity goes
    // 1, 0.9, 0.81 and reaches the 0.01 limit after 44 frames, about 0.7 s. A delta of 12 gives
    // -0.2, which is under the limit too and ends the fade at once.
    alphaFermeture_ -= alphaFermeture_ * 0.1 * delta;
    if (alphaFermeture_ <= ALPHA_DETACHE) {
        alphaFermeture_ = 0;
        retirer();
    }
    defCSS("opacity", Brindle::nombreCSS(std::max(alphaFermeture_, 0.0)));
}

void InterfaceChargementQOR::etapeModules(std::int64_t temps) {
    // boucle comes here only with a step in the queue, so moduleEnCours_ is set after this call.
    lancerModuleSuivant();
    // This copy keeps the step alive through fin() and its removal from the queue.
    const auto module = moduleEnCours_;
    module->boucle(temps);
    if (!module->estTermine) return;
    module->fin();
    if (const auto it = std::find(listeModule_.begin(), listeModule_.end(), module); it != listeModule_.end())
        listeModule_.erase(it);
    // If other steps wait, the next one starts on the following frame, through
    // lancerModuleSuivant.
    if (moduleEnCours_ == module) moduleEnCours_ = nullptr;
    if (!listeModule_.empty()) return;
    // A waiting screen shows nothing of the last step, only the call to click when it waits for one.
    viderTextes();
    if (!finAuto_) defTexte(TEXTE_CLIC);
}

void InterfaceChargementQOR::commencerFermeture() {
    // With the queue empty and the switches on, boucle calls this on each frame of the fade;
    // without this test the opacity would go back to 1 every time.
    if (fermetureEnCours_) return;
    // Set first: the end callback may show the screen again, which must win.
    fermetureEnCours_ = true;
    alphaFermeture_ = 1;
    viderTextes();
    if (afficherTransitionMonde) afficherTransitionMonde(true);
    desarmerClic();
    defCSS("cursor", "default");
    // The callback is taken out before it runs, so it runs once, and a new one that it sets
    // through finChargement is kept.
    if (auto fin = std::exchange(fonctionFin_, nullptr)) fin();
}
