/*
 * Wraps an input node and its editor, with icons before it and an optional colour swatch with a
 * picker. Typing runs modification, which calls fonctionModification and then colours the swatch;
 * a confirmed picker colour takes the path back through couleurConfirmee and defTexte, which fills
 * the field and runs modification in turn. The text lives in the editor saisie_, and code here
 * reads it through recupTexte. The focus listeners look up their handlers when they fire, so
 * defFocus and defBlur can replace them at any time. Focus goes through the dispatcher evenements
 * when there is one, else straight to the node.
 */
#include "corvelle/interface/brindle/I_ChampTexte.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "corvelle/interface/brindle/I_Texte.h"
#include "platform/ui/controls/ColorPicker.h"
#include "platform/ui/controls/TextInput.h"
#include "platform/ui/events/EventDispatcher.h"

using platform::ui::EventType;
using platform::ui::Node;

void I_ChampTexte::donnerFocus(Node& noeud) {
    if (evenements) {
        evenements->focus(noeud);
        return;
    }
    // With no dispatcher, the state bit tells whether the node already has focus, so a second call
    // sends no second Focus event. The bit is set before the event goes out, so listeners see the
    // new state.
    if (noeud.state() & Node::kFocus) return;
    noeud.setState(Node::kFocus, true);
    platform::ui::Event e;
    e.type = EventType::Focus;
    e.target = e.currentTarget = &noeud;
    noeud.handleEvent(e);
}

void I_ChampTexte::retirerFocus(Node& noeud) {
    if (evenements) {
        // Only the node that holds the focus gives it up; a call for another node must not blur
        // the one in use.
        if (evenements->focused() == &noeud) evenements->blur();
        return;
    }
    if (!(noeud.state() & Node::kFocus)) return;
    noeud.setState(Node::kFocus, false);
    platform::ui::Event e;
    e.type = EventType::Blur;
    e.target = e.currentTarget = &noeud;
    noeud.handleEvent(e);
}

I_ChampTexte::SelecteurPlateforme::SelecteurPlateforme(const std::shared_ptr<Node>& pastille, bool alpha,
                                                      const std::string& position, FonctionTexte confirmer) {
    // A position that sideNamed does not know falls back to the left side.
    const auto cote = platform::ui::ColorPicker::sideNamed(position).value_or(platform::ui::ColorPicker::Side::Left);
    picker_ = std::make_unique<platform::ui::ColorPicker>(pastille, servicesControles, cote, alpha);
    picker_->onConfirm(std::move(confirmer));
}

I_ChampTexte::SelecteurPlateforme::~SelecteurPlateforme() = default;

bool I_ChampTexte::SelecteurPlateforme::defCouleur(const std::string& couleur) { return picker_->setColor(couleur); }

std::string I_ChampTexte::normaliserCouleur(const std::string& texte) {
    std::string chiffres = !texte.empty() && texte[0] == '#' ? texte.substr(1) : texte;
    // Zeros go in on the left, as for a number: "#ff" gives "#0000ff" and empty text "#000000".
    // Eight digits with alpha pass unchanged.
    if (chiffres.size() < 6) chiffres.insert(0, 6 - chiffres.size(), '0');
    return "#" + chiffres;
}

std::string I_ChampTexte::couleurConfirmee(std::string couleur, bool alpha) {
    for (char& c : couleur) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Nine characters are the hash and eight digits; cutting to seven drops the alpha pair, so
    // "#a1b2c3ff" gives "#A1B2C3".
    if (!alpha && couleur.size() == 9) couleur.resize(7);
    return couleur;
}

I_ChampTexte::I_ChampTexte(std::optional<std::string> aide, int taille, bool fond) : champ(Node::create("input")) {
    ajouterCSS("I_Champ");
    defCSS({{"display", "flex"}, {"flex-direction", "row"}});
    activerSouris(true);
    if (fond) ajouterCSS("fond");
    champ->addClass("texte");
    champ->setAttribute("type", "text");
    champ->setAttribute("spellcheck", "false");
    champ->setAttribute("size", std::to_string(std::max(1, taille)));
    if (aide) champ->setAttribute("placeholder", *aide);
    elementHTML->appendChild(champ);
    saisie_ = std::make_unique<platform::ui::TextInput>(champ, servicesControles);
    ecouter(champ, EventType::Input, [this](Evenement&) { modification(); });
    ecouter(champ, EventType::Focus, [this](Evenement&) {
        if (fonctionFocus) fonctionFocus();
    });
    ecouter(champ, EventType::Blur, [this](Evenement&) {
        if (fonctionBlur) fonctionBlur();
    });
}

// The input's editor holds listeners on the node: it goes before the node's events can run again.
I_ChampTexte::~I_ChampTexte() { saisie_.reset(); }

I_ChampTexte& I_ChampTexte::defMaxCaractere(int max) {
    champ->setAttribute("maxlength", std::to_string(std::max(0, max)));
    return *this;
}

I_ChampTexte& I_ChampTexte::defDirection(std::string_view direction) {
    defCSS("direction", direction);
    champ->setAttribute("dir", direction);
    return *this;
}

I_ChampTexte& I_ChampTexte::afficherFond(std::optional<CouleurCSS> couleur, double alpha) {
    ajouterCSS("fond");
    if (couleur) {
        // Two digits always: a single one would make the colour unreadable.
        const int octet = int(std::floor(std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0) * 255));
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", octet);
        // The two digits are appended to the colour, so it must come out as #RRGGBB: 0xFF0000 with
        // alpha 0.5 gives 127, written 7f, hence #FF00007f. An alpha that is not finite counts as
        // 1.
        defCSS("background-color", couleur->css() + hex);
    }
    return *this;
}

I_ChampTexte& I_ChampTexte::supprimerFond() {
    defCSS("background-color", "");
    return *this;
}

I_ChampTexte& I_ChampTexte::defTexteAide(const std::string& texte) {
    champ->setAttribute("placeholder", texte);
    return *this;
}

std::string I_ChampTexte::recupTexte() const { return saisie_->value(); }

I_ChampTexte& I_ChampTexte::desactiver(bool oui) {
    if (oui)
        champ->setAttribute("disabled", "");
    else
        champ->removeAttribute("disabled");
    return *this;
}

I_ChampTexte& I_ChampTexte::defTexte(std::optional<std::string> texte, bool declencher) {
    std::string valeur = texte.value_or("");
    // With the picker on, a given text is padded to a full colour; no text clears the field, while
    // the swatch then shows #000000.
    if (btnCouleur && texte) valeur = normaliserCouleur(valeur);
    saisie_->setValue(valeur);
    if (btnCouleur) {
        // Read back from the editor rather than taken from valeur, so the swatch follows what the
        // field really holds.
        btnCouleur->setStyle("background-color", normaliserCouleur(recupTexte()));
        if (selecteurCouleur) selecteurCouleur->defCouleur(normaliserCouleur(recupTexte()));
    }
    if (declencher) modification();
    return *this;
}

I_ChampTexte& I_ChampTexte::focus() {
    donnerFocus(*champ);
    return *this;
}

void I_ChampTexte::inserer(const std::shared_ptr<Node>& noeud) {
    const auto& enfants = elementHTML->children();
    // The place just before the input, so successive icons keep the order they were added in.
    const auto rang = std::size_t(std::find(enfants.begin(), enfants.end(), champ) - enfants.begin());
    elementHTML->insertChild(rang, noeud);
}

I_ChampTexte& I_ChampTexte::ajouterIcone(
    const std::variant<std::string, std::shared_ptr<Node>, std::shared_ptr<I_Element>>& icone) {
    if (const auto* texte = std::get_if<std::string>(&icone)) {
        auto etiquette = std::make_shared<I_Texte>(*texte);
        // "pre" keeps leading and trailing spaces of the label, which normal white space handling
        // would drop.
        etiquette->defCSS("white-space", "pre").defCSS("padding", "0.2em");
        inserer(etiquette->elementHTML);
        garder(etiquette);
        return *this;
    }
    std::shared_ptr<Node> noeud;
    if (const auto* element = std::get_if<std::shared_ptr<I_Element>>(&icone)) {
        if (!*element) return *this;
        noeud = (*element)->elementHTML;
        inserer(noeud);
        garder(*element);
    } else {
        noeud = std::get<std::shared_ptr<Node>>(icone);
        if (!noeud) return *this;
        inserer(noeud);
    }
    noeud->setStyle("margin", "0.1em");
    noeud->setStyle("margin-left", "0.3em");
    noeud->setStyle("align-self", "center");
    return *this;
}

I_ChampTexte& I_ChampTexte::defCouleur(CouleurCSS couleur) {
    champ->setStyle("color", couleur.css());
    return *this;
}

I_ChampTexte& I_ChampTexte::defModeMotDePasse() {
    modeMotDePasse = true;
    champ->setAttribute("type", "password");
    return *this;
}

I_ChampTexte& I_ChampTexte::defActionEntree(FonctionTexte fonction, bool perteFocusAussi) {
    fonctionEntree = std::move(fonction);
    // Both earlier listeners go first: a new call replaces them, and one without perteFocusAussi
    // ends the call on blur.
    nePlusEcouter(entree_);
    nePlusEcouter(perteEntree_);
    entree_ = ecouter(champ, EventType::KeyDown, [this](Evenement& e) {
        if (e.key != "Enter" || !fonctionEntree) return;
        // The text is handed over before the field gives up the focus.
        fonctionEntree(recupTexte());
        retirerFocus(*champ);
    });
    if (perteFocusAussi)
        perteEntree_ = ecouter(champ, EventType::Blur, [this](Evenement&) {
            if (fonctionEntree) fonctionEntree(recupTexte());
        });
    return *this;
}

I_ChampTexte& I_ChampTexte::defChangement(FonctionTexte fonction) {
    fonctionModification = std::move(fonction);
    return *this;
}

I_ChampTexte& I_ChampTexte::defFocus(FonctionFocus fonction) {
    fonctionFocus = std::move(fonction);
    return *this;
}

I_ChampTexte& I_ChampTexte::defBlur(FonctionFocus fonction) {
    fonctionBlur = std::move(fonction);
    return *this;
}

I_ChampTexte& I_ChampTexte::activerSelecteurCouleur(bool oui, bool alpha, const std::string& position) {
    if (!oui) {
        if (btnCouleur) btnCouleur->remove();
        btnCouleur.reset();
        selecteurCouleur.reset();
        return *this;
    }
    selecteurAlphaActif = alpha;
    if (!btnCouleur) {
        btnCouleur = Node::create();
        btnCouleur->addClass("selecteur");
        Brindle::activerSouris(*btnCouleur, true);
        inserer(btnCouleur);
    }
    btnCouleur->setStyle("background-color", recupTexte());
    if (!selecteurCouleur) {
        FonctionTexte confirmer = [this](const std::string& couleur) {
            // The alpha flag is read at confirmation, so a later call's choice applies. The last
            // argument makes a picked colour reach fonctionModification as typed text does.
            defTexte(couleurConfirmee(couleur, selecteurAlphaActif), true);
        };
        // A factory, when set, supplies the picker in place of the platform's; both get the same
        // confirm function.
        if (fabriqueSelecteur)
            selecteurCouleur = fabriqueSelecteur(btnCouleur, alpha, position, std::move(confirmer));
        else
            selecteurCouleur = std::make_unique<SelecteurPlateforme>(btnCouleur, alpha, position, std::move(confirmer));
        selecteurCouleur->defCouleur(normaliserCouleur(recupTexte()));
    }
    return *this;
}

void I_ChampTexte::modification() {
    const std::string texte = recupTexte();
    if (fonctionModification) fonctionModification(texte);
    // Tested after the handler, which may have turned the picker off.
    if (!btnCouleur) return;
    // Only swatch and picker get the padded form; the field keeps what was typed, so "#1" is not
    // turned into "#000001" in mid-entry.
    const std::string couleur = normaliserCouleur(texte);
    btnCouleur->setStyle("background-color", couleur);
    if (selecteurCouleur) selecteurCouleur->defCouleur(couleur);
}
