#include "corvelle/interface/brindle/I_Texte.h"

#include <cstdlib>

#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "platform/app/EventLoop.h"
#include "platform/ui/Markup.h"
#include "platform/ui/controls/EditableText.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

void concatener(const Node& n, std::string& out) {
    if (n.tag() == "br") out += '\n';
    out += n.text();
    for (const auto& c : n.children()) concatener(*c, out);
}

// The styles a run takes from the markup around it.
struct StyleRun {
    std::string couleur, taille;
    double opacite = 1;
};

std::string espacesReduits(const std::string& texte) {
    std::string out;
    for (char c : texte)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// The page lays out no inline boxes, so the markup becomes a row of runs that
// wraps: each text run carries its own styles, each line break is a full-width
// break in the row.
void aplatir(const Node& n, StyleRun style, Node& cible) {
    if (n.tag() == "br") {
        auto saut = Node::create("br");
        saut->setStyle("flex-basis", "100%");
        saut->setStyle("height", "0");
        cible.appendChild(std::move(saut));
        return;
    }
    if (const std::string* c = n.style("color")) style.couleur = *c;
    if (const std::string* t = n.style("font-size")) style.taille = *t;
    if (const std::string* o = n.style("opacity")) style.opacite *= std::atof(o->c_str());
    if (!n.text().empty()) {
        auto run = Node::create("span");
        run->setText(espacesReduits(n.text()));
        // Spaces at a run's edges separate it from its neighbours: they must stay.
        run->setStyle("white-space", "pre-wrap");
        run->setStyle("min-width", "0");
        if (!style.couleur.empty()) run->setStyle("color", style.couleur);
        if (!style.taille.empty()) run->setStyle("font-size", style.taille);
        if (style.opacite < 1) run->setStyle("opacity", Brindle::nombreCSS(style.opacite));
        cible.appendChild(std::move(run));
    }
    for (const auto& enfant : n.children()) aplatir(*enfant, style, cible);
}

}  // namespace

I_Texte::I_Texte(const std::string& texte) : I_Element("span"), champ(elementHTML) {
    ajouterCSS("I_Texte");
    defCSS("white-space", "pre-line");
    if (!texte.empty()) defTexte(texte);
}

// The editor's listeners point at it: it goes before the node's events can run again.
I_Texte::~I_Texte() {
    annulerMinuterie();
    edition_.reset();
}

I_Texte& I_Texte::defTexte(const std::string& chaine) {
    if (!edition_) elementHTML->removeAllChildren();
    if (enRuns_)
        for (const char* p : {"display", "flex-direction", "flex-wrap", "align-items"}) elementHTML->setStyle(p, "");
    enRuns_ = false;
    elementHTML->setText(chaine);
    if (edition_) edition_->setText(chaine);
    return *this;
}

I_Texte& I_Texte::defTexteHTML(const std::string& chaine) {
    elementHTML->removeAllChildren();
    elementHTML->setText("");
    defCSS({{"display", "flex"}, {"flex-direction", "row"}, {"flex-wrap", "wrap"}, {"align-items", "baseline"}});
    enRuns_ = true;
    for (const auto& n : platform::ui::Markup::parse(chaine)) aplatir(*n, {}, *elementHTML);
    return *this;
}

I_Texte& I_Texte::defTaille(Longueur taille) {
    defCSS("font-size", taille.css());
    return *this;
}

I_Texte& I_Texte::defCouleur(CouleurCSS couleur) {
    defCSS("color", couleur.css());
    return *this;
}

I_Texte& I_Texte::defAlignement(std::string_view alignement) {
    defCSS("text-align", alignement);
    return *this;
}

I_Texte& I_Texte::multiligne(bool oui) {
    // pre-line wraps like normal text but keeps the span's own line breaks.
    defCSS("white-space", oui ? "pre-line" : "nowrap");
    defCSS("word-break", oui ? "break-all" : "normal");
    return *this;
}

I_Texte& I_Texte::defPolice(std::string_view police) {
    defCSS("font-family", police);
    return *this;
}

std::string I_Texte::recupTexte() const {
    if (edition_) return edition_->text();
    std::string texte;
    concatener(*elementHTML, texte);
    return texte;
}

void I_Texte::annulerMinuterie() {
    if (dernierTimeoutEditable && Brindle::boucle) Brindle::boucle->clearTimer(dernierTimeoutEditable);
    dernierTimeoutEditable = 0;
}

I_Texte& I_Texte::defEditable(FonctionTexte changement) {
    changement_ = std::move(changement);
    activerSouris(true);
    defCSS("min-width", "3em");
    if (edition_) return *this;
    elementHTML->removeAllChildren();
    edition_ = std::make_unique<platform::ui::EditableText>(elementHTML, I_ChampTexte::servicesControles);
    ecouter(EventType::Input, [this](Evenement&) {
        annulerMinuterie();
        dernierTimeoutEditable = Brindle::attendre(DELAI_EDITION_MS, [this] {
            dernierTimeoutEditable = 0;
            if (changement_) changement_(recupTexte());
        });
    });
    ecouter(EventType::KeyDown, [this](Evenement& e) {
        if (e.key != "Enter") return;
        // Enter ends the edit instead of breaking the line.
        e.preventDefault();
        I_ChampTexte::retirerFocus(*elementHTML);
        annulerMinuterie();
        if (changement_) changement_(recupTexte());
    });
    return *this;
}
