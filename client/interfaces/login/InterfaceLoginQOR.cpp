/*
 * Builds the login page's four panels up front and shows one at a time; changerAffichage makes the
 * switch and records the panel in affichageEnCours. A login or account request locks the page with
 * activationInterface(false), and a refusal reaching echec, or a change of panel, unlocks it.
 * affichageEnCours then decides where an error is shown and which fields enregistrerLoginUtilise
 * reads. The stores must be given through defStockage before the instance is made, since the
 * constructor is what reads the remembered login.
 */
#include "client/interfaces/login/InterfaceLoginQOR.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/login/BoutonSonQOR.h"
#include "client/interfaces/login/FenetreChoixPseudoQOR.h"
#include "client/interfaces/login/FenetreErreurQOR.h"
#include "client/interfaces/login/FenetreCreationCompteQOR.h"
#include "client/interfaces/login/FenetreLanguesQOR.h"
#include "client/interfaces/login/FenetreLoginQOR.h"
#include "client/interfaces/login/MemoireLoginQOR.h"
#include "client/interfaces/login/PanneauMagasinQOR.h"
#include "client/interfaces/login/TexteSplashQOR.h"
#include "client/interfaces/login/Visibilite.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/auth/ErreurAuthentification.h"
#include "corvelle/auth/OutilsAuthentification.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "corvelle/reseau/TypesBaseNyx.h"

namespace {

// Kept outside the instance, so the stores given once stay known when the page is destroyed and
// built again.
MemoireLoginQOR memoire;

std::string urlCSS(const std::string& adresse) { return "url(\"" + adresse + "\")"; }

// A picture laid over the whole page, beneath its content.
std::shared_ptr<I_Element> calqueFond(const std::string& chemin) {
    auto calque = std::make_shared<I_Element>();
    calque->defCSS({{"position", "absolute"}, {"left", "0"}, {"top", "0"}, {"width", "100%"}, {"height", "100%"},
                    {"background-image", urlCSS(AccesJeuQOR::recupImageDistance(chemin))},
                    {"background-repeat", "no-repeat"}, {"background-position", "center"}});
    return calque;
}

}  // namespace

void InterfaceLoginQOR::defStockage(platform::KeyValueStore* stockage, platform::SecretStore* secrets) {
    memoire.defStockage(stockage, secrets);
}

// Building an instance does not put its page on screen: only montrer attaches it. A captcha, a
// language list or a refusal that arrives when there is no instance therefore builds a detached
// page.
InterfaceLoginQOR& InterfaceLoginQOR::recupInstance() {
    if (!instance) instance = std::make_shared<InterfaceLoginQOR>();
    return *instance;
}

// The order matters: construireFenetres appends to the page and makes the windows,
// remplirLoginMemorise writes into the login one, and changerAffichage dereferences all four
// panels.
InterfaceLoginQOR::InterfaceLoginQOR() : page(std::make_shared<I_Conteneur>()) {
    construirePage();
    construireFenetres();
    remplirLoginMemorise();
    changerAffichage(TypeAffichage::LOGIN);
}

InterfaceLoginQOR::~InterfaceLoginQOR() { *vivant_ = false; }

void InterfaceLoginQOR::construirePage() {
    page->defLargeur("100%").defHauteur("100%");
    page->defCSS({{"position", "absolute"}, {"left", "0"}, {"top", "0"}, {"align-items", "center"},
                  {"justify-content", "flex-start"}, {"overflow", "hidden"},
                  {"background-image", urlCSS(AccesJeuQOR::recupImageDistance("interface/intro/fond.jpg"))},
                  {"background-repeat", "no-repeat"}, {"background-position", "center"}});
    page->appendChild(calqueFond("interface/intro/herbe.png"), true);
    logo = std::make_shared<I_Image>(ConfigQOR::RESSOURCE + "game_logo.png");
    logo->defLargeur("65%").defCSS({{"transform", "translate(-60px, 0)"}, {"flex-shrink", "0"}});
    splash = std::make_unique<TexteSplashQOR>();
    page->appendChild(logo).appendChild(splash->element());
    // Not appended to the page, so montrer and cacher have to attach and remove it on their own.
    son = std::make_unique<BoutonSonQOR>();
}

void InterfaceLoginQOR::construireFenetres() {
    // Creating an account and choosing a language open no panel here. Each asks the server, and
    // the panel appears when the captcha or the list comes back through
    // afficherConteneurCreationCompte or afficherConteneurSelectionLangue. The lambdas hold a raw
    // this, valid only as long as the instance.
    login = std::make_unique<FenetreLoginQOR>(FenetreLoginQOR::Actions{
        .valider = [this] { validationLogin(); },
        .creerCompte = [] { AccesJeuQOR::envoyer(ProtoMNyx::demandeCaptcha()); },
        .choisirLangue = [this] {
            // The language choice is not among listeBoutons, which activationInterface disables,
            // so this test keeps it from asking for the list while a request is pending.
            if (active_) AccesJeuQOR::envoyer(ProtoMNyx::demanderListeLangues());
        }});
    creation = std::make_unique<FenetreCreationCompteQOR>(FenetreCreationCompteQOR::Actions{
        .creer = [this](const std::string& n, const std::string& m, const std::string& e) { creerCompte(n, m, e); },
        .annuler = [this] { changerAffichage(TypeAffichage::LOGIN); }});
    langues = std::make_unique<FenetreLanguesQOR>(FenetreLanguesQOR::Actions{
        .choisir = [this](const std::string& langue) { choisirLangue(langue); },
        .fermer = [this] { changerAffichage(TypeAffichage::LOGIN); }});
    magasin = std::make_unique<PanneauMagasinQOR>(PanneauMagasinQOR::Actions{
        .connexionMagasin = [this] { connexionMagasin(); },
        .connexionCompte = [this] { changerAffichage(TypeAffichage::LOGIN); }});
    page->appendChild(login->fenetre).appendChild(creation->fenetre).appendChild(langues->fenetre);
    page->appendChild(magasin->panneau);
    // activationInterface locks what these two lists hold, and cacher empties the fields. A new
    // field or button left out of them would stay live while the page is locked.
    listeChampsTexte = {login->champPseudo, login->champMotDePasse, creation->champPseudo, creation->champMotDePasse,
                        creation->champConfirmation, creation->champMail};
    listeBoutons = {login->boutonLogin, login->boutonCreerCompte, creation->boutonValider, creation->boutonAnnuler};
}

// The password comes later from the secret store: it only fills a field the player left empty.
void InterfaceLoginQOR::remplirLoginMemorise() {
    if (auto nom = memoire.nom()) login->champPseudo->defTexte(*nom);
    // The answer may come after the instance is gone. The weak_ptr expires together with vivant_,
    // so this is touched only while the instance exists; capturing the shared_ptr itself would
    // keep the flag alive and defeat the test.
    memoire.motDePasse([this, vivant = std::weak_ptr<bool>(vivant_)](std::optional<std::string> motDePasse) {
        if (vivant.expired() || !motDePasse || !login->champMotDePasse->recupTexte().empty()) return;
        login->champMotDePasse->defTexte(*motDePasse);
    });
}

void InterfaceLoginQOR::afficher(bool oui) {
    if (oui) {
        recupInstance().montrer();
        return;
    }
    // Going through recupInstance here would build a whole page only to hide it.
    if (!instance) return;
    instance->cacher();
    // The page is not shown again once closed: its fields, which hold on to the
    // toolkit page's services, are let go on the next turn unless it came back.
    Brindle::attendre(0, [] {
        // Works on the static instance and captures nothing, so if liberer ran in between, this
        // merely resets an empty pointer.
        if (!estAffiche()) instance.reset();
    });
}

void InterfaceLoginQOR::liberer() {
    if (!instance) return;
    // Dropping the instance releases only its own references, so the page and the sound button are
    // first taken out of the document.
    instance->cacher();
    instance.reset();
}

void InterfaceLoginQOR::montrer() {
    AccesJeuQOR::ajouterInterface(page);
    AccesJeuQOR::ajouterInterface(son->element());
    // An empty std::function tests false, which selects LOGIN. This comes after the page is
    // attached because placerFocus, at the end of changerAffichage, does nothing while the page is
    // out of the document.
    changerAffichage(pontMagasin ? TypeAffichage::LOGIN_STEAM : TypeAffichage::LOGIN);
    // The welcome's count, until the server tells another.
    if (ModuleNyx::instance) login->majNbJoueur(ModuleNyx::instance->nombreJoueurs());
    // Set before the animation starts, so the page is not seen at full opacity ahead of the first
    // step from 0 to 1.
    page->defCSS("opacity", "0");
    AnimMath::animObjet(page, [p = page.get()](double v) { p->defCSS("opacity", Brindle::nombreCSS(v)); }, 0, 1,
                        DUREE_APPARITION_MS)
        ->defMouvement(Mouvement::easeOutExpo)
        ->boucleAuto(true);
    if (Brindle::boucle) splash->demarrer(*Brindle::boucle);
}

// Only the name-and-password window has fields to start in; it may come later.
void InterfaceLoginQOR::placerFocus() {
    // The flag is spent by the first call that gets through, so the focus is placed once per
    // instance. A failed condition leaves it set: a page opened on LOGIN_STEAM keeps it until the
    // player moves to the name-and-password window.
    if (!mettreFocusSurChampsTexte || affichageEnCours != TypeAffichage::LOGIN || !page->estDansPage()) return;
    mettreFocusSurChampsTexte = false;
    if (login->champPseudo->recupTexte().empty())
        login->champPseudo->focus();
    else
        login->champMotDePasse->focus();
}

void InterfaceLoginQOR::cacher() {
    // enregistrerLoginUtilise reads these same fields, so it has to run before this or it would
    // save empty text.
    for (const auto& champ : listeChampsTexte) champ->defTexte("");
    splash->arreter();
    page->retirer();
    son->element()->retirer();
}

bool InterfaceLoginQOR::estAffiche() { return instance && instance->page->estDansPage(); }

void InterfaceLoginQOR::majNbJoueur(int n) {
    // A count that arrives while the page is away is dropped; montrer takes the number from
    // ModuleNyx when the page opens.
    if (estAffiche()) instance->login->majNbJoueur(n);
}

void InterfaceLoginQOR::majDrapeauSelectionLangue(const std::string& pays) { recupInstance().login->majDrapeau(pays); }

void InterfaceLoginQOR::changerAffichage(TypeAffichage type) {
    // Each change of panel unlocks the page, so code that switches and then sends a request must
    // lock after the switch, not before it.
    activationInterface(true);
    for (I_Conteneur* panneau : {login->fenetre.get(), creation->fenetre.get(), langues->fenetre.get(), magasin->panneau.get()})
        montrerElement(*panneau, false);
    login->masquerErreur();
    creation->masquerErreur();
    switch (type) {
        case TypeAffichage::LOGIN: montrerElement(*login->fenetre, true); break;
        case TypeAffichage::CREATION_COMPTE: montrerElement(*creation->fenetre, true); break;
        case TypeAffichage::SELECTION_LANGUE: montrerElement(*langues->fenetre, true); break;
        case TypeAffichage::LOGIN_STEAM: montrerElement(*magasin->panneau, true); break;
    }
    // Set before placerFocus, which tests it.
    affichageEnCours = type;
    placerFocus();
}

void InterfaceLoginQOR::activationInterface(bool oui) {
    // The request methods test active_ themselves. The store panel's plates are in neither list
    // below, so for them the test in connexionMagasin is what stops a second request.
    active_ = oui;
    page->defCSS("filter", oui ? "" : "grayscale(100%)");
    for (const auto& champ : listeChampsTexte) champ->desactiver(!oui);
    for (const auto& bouton : listeBoutons) bouton->desactiver(!oui);
    langues->activer(oui);
}

void InterfaceLoginQOR::validationLogin() {
    // A second press while the page is locked ends here instead of sending the login twice.
    if (!active_) return;
    activationInterface(false);
    login->masquerErreur();
    AccesJeuQOR::envoyer(ProtoMNyx::connexionJoueur(login->champPseudo->recupTexte(),
                                                   login->champMotDePasse->recupTexte()));
}

void InterfaceLoginQOR::connexionMagasin() {
    if (!active_) return;
    // The identity is asked for before the page is locked. With the order reversed, a store that
    // gives none would leave the page grey, since no request goes out and no answer would unlock
    // it.
    const auto identite = pontMagasin ? pontMagasin() : std::nullopt;
    if (!identite) {
        spdlog::warn("[login] the store tells no identity: no store login");
        return;
    }
    activationInterface(false);
    // The ticket takes the place of the password, and the last argument tells this kind of login
    // from the one in validationLogin.
    AccesJeuQOR::envoyer(ProtoMNyx::connexionJoueur(identite->identite, identite->ticket, EnumTypeAuthentification::STEAM));
}

void InterfaceLoginQOR::creerCompte(const std::string& nom, const std::string& motDePasse, const std::string& mail) {
    if (!active_) return;
    activationInterface(false);
    AccesJeuQOR::envoyer(ProtoMNyx::creationCompte(nom, motDePasse, mail, "empty"));
}

void InterfaceLoginQOR::afficherConteneurCreationCompte(const ImageCaptcha& captcha) {
    // Both the first captcha, which opens the panel, and the one echec asks for after a refusal
    // arrive here. The second skips changerAffichage because that would clear the error; echec has
    // already unlocked the page.
    InterfaceLoginQOR& i = recupInstance();
    // A fresh captcha after a refusal leaves the refusal's text in view.
    if (i.affichageEnCours != TypeAffichage::CREATION_COMPTE) i.changerAffichage(TypeAffichage::CREATION_COMPTE);
    i.creation->defCaptcha(captcha);
}

void InterfaceLoginQOR::afficherConteneurSelectionLangue(const std::vector<LangueProposee>& liste,
                                                         const std::string& langueActive, const std::string& paysActif) {
    InterfaceLoginQOR& i = recupInstance();
    // Filled while the panel is still hidden, so the previous list is not seen changing.
    i.langues->remplir(liste, langueActive, paysActif);
    i.changerAffichage(TypeAffichage::SELECTION_LANGUE);
}

void InterfaceLoginQOR::choisirLangue(const std::string& langue) {
    // The list closes at once, without waiting for the server to answer the choice.
    changerAffichage(TypeAffichage::LOGIN);
    AccesJeuQOR::envoyer(ProtoMNyx::choisirLangue(langue));
}

void InterfaceLoginQOR::echecAuthentification(std::uint8_t code, const std::string& suggestion, const std::string&) {
    recupInstance().echec(code, suggestion);
}

void InterfaceLoginQOR::echec(std::uint8_t code, const std::string& suggestion) {
    // Done before the cases are told apart, because several of them return early and each must
    // leave the page usable.
    activationInterface(true);
    // Only the login panel loses its password; on the creation panel the typed values stay, ready
    // to be corrected.
    if (affichageEnCours == TypeAffichage::LOGIN) login->champMotDePasse->defTexte("");
    if (code == std::uint8_t(ErreurAuthentification::MAIL_DUPLIQUE)) {
        login->afficherSuggestions(suggestion);
        return;
    }
    // Shows no error message: the suggestion goes to the name window, whose answer sends the
    // account creation.
    if (code == std::uint8_t(ErreurAuthentification::PAS_DE_COMPTE)) {
        demanderPseudoMagasin(suggestion);
        return;
    }
    const std::string texte = OutilsAuthentification::convertirErreurEnMessage(code);
    if (affichageEnCours == TypeAffichage::CREATION_COMPTE) {
        creation->afficherErreur(texte);
        // The server spends a captcha on every attempt: the next one needs a new one.
        AccesJeuQOR::envoyer(ProtoMNyx::demandeCaptcha());
        return;
    }
    if (affichageEnCours == TypeAffichage::LOGIN_STEAM) {
        // The previous window leaves the document before its pointer is replaced; otherwise
        // successive errors could pile up on screen.
        if (fenetreErreur) fenetreErreur->fenetre->retirer();
        fenetreErreur = std::make_unique<FenetreErreurQOR>(texte);
        AccesJeuQOR::ajouterAuCorps(fenetreErreur->fenetre);
        return;
    }
    // Only the login panel answers a login: the language list lies over it.
    if (affichageEnCours != TypeAffichage::LOGIN) changerAffichage(TypeAffichage::LOGIN);
    // Comes after the possible switch, since changerAffichage hides the error text.
    login->afficherErreur(texte);
    // echecAuthentification may have just built the instance, whose page is then not in the
    // document and cannot take the focus.
    if (page->estDansPage()) login->champMotDePasse->focus();
}

void InterfaceLoginQOR::demanderPseudoMagasin(const std::string& suggestion) {
    if (choixPseudo) choixPseudo->fenetre->retirer();
    choixPseudo = std::make_unique<FenetreChoixPseudoQOR>(suggestion, [](const std::string& nom) {
        // The bridge is asked again when the name is confirmed, so the identity and ticket sent
        // are those it gives at that moment. The lambda captures nothing and does not depend on
        // the login instance.
        const auto magasin = pontMagasin ? pontMagasin() : std::nullopt;
        if (!magasin) {
            spdlog::warn("[login] no store bridge: the store account is not created");
            return;
        }
        AccesJeuQOR::envoyer(ProtoMNyx::creationCompteSteam(magasin->identite, magasin->ticket, nom));
    });
    AccesJeuQOR::ajouterAuCorps(choixPseudo->fenetre);
    choixPseudo->champPseudo->focus();
}

void InterfaceLoginQOR::enregistrerLoginUtilise() {
    // The fields read are those of the panel in use at success. On the store and language panels
    // neither branch matches, and the remembered login stays as it was.
    if (!instance) return;
    const InterfaceLoginQOR& i = *instance;
    // A store login has no name or password of its own to remember.
    if (i.affichageEnCours == TypeAffichage::CREATION_COMPTE)
        memoire.enregistrer(i.creation->champPseudo->recupTexte(), i.creation->champMotDePasse->recupTexte());
    else if (i.affichageEnCours == TypeAffichage::LOGIN)
        memoire.enregistrer(i.login->champPseudo->recupTexte(), i.login->champMotDePasse->recupTexte());
}
