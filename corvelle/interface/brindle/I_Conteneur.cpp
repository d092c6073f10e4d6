/*
 * Builds a flex box that styles the children handed to ajouterElement, keeps its scroll offset
 * across a refill and can dress itself as a framed window. Children go through ajouterUn, which
 * reads the spacing, stretch and scroll settings at that moment, so these have to be set before
 * adding. vider saves the scroll offset, and the next ajouterElement in scroll mode starts a timer
 * that puts it back. The frame and title are made on first use, and a new call to modeFenetre
 * attaches them again after vider.
 */
#include "corvelle/interface/brindle/I_Conteneur.h"

#include "platform/ui/Document.h"

namespace {

std::string fractionCSS(const Longueur& v) {
    return v.nombre ? Brindle::pourcent(*v.nombre * 100) : v.texte;
}

}  // namespace

I_Conteneur::I_Conteneur(const std::string& mode) : espacementElement(Brindle::styleParDefaut.espacementElement) {
    ajouterCSS("I_Conteneur");
    defCSS("display", "flex").defCSS("align-content", "flex-start");
    modeLigne(mode == "ligne");
    multiligne(false);
    // The base constructor switches the mouse off for the node, so a container has to switch it on
    // again.
    activerSouris(true);
}

I_Conteneur& I_Conteneur::modeLigne(bool oui, bool centrerVertical) {
    estEnModeLigne = oui;
    defCSS("flex-direction", oui ? "row" : "column");
    // Going back to a column does not undo an earlier centring, since align-items is left alone
    // then.
    if (oui && centrerVertical) alignementEnfants("center");
    return *this;
}

I_Conteneur& I_Conteneur::multiligne(bool oui) {
    estMultiligne = oui;
    defCSS("flex-wrap", oui ? "wrap" : "nowrap");
    return *this;
}

I_Conteneur& I_Conteneur::espacement(Longueur e) {
    espacementElement = e.css();
    return *this;
}

I_Conteneur& I_Conteneur::etirerContenu(bool oui) {
    modeEtirementContenu = oui;
    return *this;
}

std::shared_ptr<I_Conteneur> I_Conteneur::nouvelEnfant(const char* mode, const Remplir& remplir) {
    auto enfant = std::make_shared<I_Conteneur>(mode);
    enfant->multiligne(false);
    enfant->espacementElement = espacementElement;
    // Attached before remplir runs, so the callback fills a container that already has its parent.
    appendChild(enfant);
    if (remplir) remplir(*enfant);
    return enfant;
}

std::shared_ptr<I_Conteneur> I_Conteneur::nouvelleLigne(const Remplir& remplir) { return nouvelEnfant("ligne", remplir); }
std::shared_ptr<I_Conteneur> I_Conteneur::nouvelleColonne(const Remplir& remplir) {
    return nouvelEnfant("colonne", remplir);
}

void I_Conteneur::ajouterUn(const std::shared_ptr<I_Element>& e) {
    if (!e) return;
    // In a scrolling column, flex items would otherwise shrink to fit the box instead of
    // overflowing it.
    if (modeAscenseurActif) e->nePasEcraser();
    // A margin set beforehand wins, including the one from margeAuto.
    if (!espacementElement.empty() && !e->elementHTML->style("margin")) e->defCSS("margin", espacementElement);
    if (modeEtirementContenu) e->etirer(1);
    appendChild(e);
}

I_Conteneur& I_Conteneur::ajouterElement(std::initializer_list<std::shared_ptr<I_Element>> elements) {
    for (const auto& e : elements) ajouterUn(e);
    // Several additions in a row share one timer, because the flag stays up until it fires.
    if (modeAscenseurActif && dernierePositionAscenseur != 0 && !calageAscenseurEnCours) programmerCalageAscenseur();
    return *this;
}

void I_Conteneur::programmerCalageAscenseur() {
    calageAscenseurEnCours = true;
    std::weak_ptr<platform::ui::Node> noeud = elementHTML;
    // Through the node: the container may be gone when the timer fires.
    Brindle::attendre(1, [noeud] {
        auto n = noeud.lock();
        auto* self = n ? dynamic_cast<I_Conteneur*>(I_Element::depuis(*n)) : nullptr;
        // The destructor of I_Element clears the node's owner, so a node that outlived its
        // container ends here.
        if (!self) return;
        self->calageAscenseurEnCours = false;
        // Checked again because defilementHaut or activerAscenseur(false) may have run since the
        // timer was set.
        if (!self->modeAscenseurActif || self->dernierePositionAscenseur == 0) return;
        n->setScroll(n->scrollLeft(), static_cast<float>(self->dernierePositionAscenseur));
        // Used up, so that later additions do not pull the view back.
        self->dernierePositionAscenseur = 0;
    });
}

I_Conteneur& I_Conteneur::vider() {
    // Read before the children go, since an emptied box has nothing left to scroll.
    dernierePositionAscenseur = elementHTML->scrollTop();
    I_Element::vider();
    return *this;
}

// With the defaults, left and top of 50% put the corner at the parent's middle, and
// translate(-50%, -50%) moves the box back by half its own size. Two zero shifts leave an earlier
// transform in place.
I_Conteneur& I_Conteneur::centrerAuto(Longueur x, Longueur y, double tx, double ty) {
    defCSS("position", "absolute").defCSS("left", fractionCSS(x)).defCSS("top", fractionCSS(y));
    if (tx != 0 || ty != 0)
        defCSS("transform", "translate(" + Brindle::pourcent(tx * 100) + ", " + Brindle::pourcent(ty * 100) + ")");
    return *this;
}

I_Conteneur& I_Conteneur::activerAscenseur(bool oui) {
    modeAscenseurActif = oui;
    if (oui)
        defCSS("height", "100%").defCSS("overflow-x", "hidden").defCSS("overflow-y", "scroll");
    else
        defCSS("overflow-x", "hidden").defCSS("overflow-y", "hidden");
    return *this;
}

I_Conteneur& I_Conteneur::defilementBas() {
    Brindle::mettreAJour(*elementHTML);
    const auto& b = elementHTML->box();
    // A scrollHeight of 500 with a clientHeight of 200 gives 300; content that fits gives 0. The
    // update above makes the sizes count recent additions.
    float fin = std::max(0.f, b.scrollHeight - b.clientHeight);
    elementHTML->setScroll(elementHTML->scrollLeft(), fin);
    dernierePositionAscenseur = fin;
    return *this;
}

I_Conteneur& I_Conteneur::defilementHaut() {
    elementHTML->setScroll(elementHTML->scrollLeft(), 0);
    dernierePositionAscenseur = 0;
    return *this;
}

I_Conteneur& I_Conteneur::afficherFondCadre() {
    ajouterCSS("fond");
    if (!cadre) {
        cadre = std::make_shared<I_Element>();
        cadre->ajouterCSS("cadre").activerSouris(false);
    }
    // Holds after creation and again after vider has detached the frame.
    if (cadre->elementHTML->parent() != elementHTML.get()) appendChild(cadre, true);
    return *this;
}

I_Conteneur& I_Conteneur::modeFenetre(const std::string& titreFenetre, Fermer fermer) {
    afficherFondCadre();
    ajouterCSS("I_Fenetre");
    if (!titre) creerTitre();
    if (titre->elementHTML->parent() != elementHTML.get()) appendChild(titre, true);
    defTitreFenetre(titreFenetre);
    // Without fermer, a button from an earlier call stays with its old action.
    if (fermer) {
        if (!boutonFermer) {
            boutonFermer = std::make_shared<I_Element>("button");
            boutonFermer->ajouterCSS("bouton-fermer");
        }
        // rendreCliquable drops its former listeners, so a second call swaps the action instead of
        // adding one. It also turns the mouse on for the button, whose parent frame has it off.
        boutonFermer->rendreCliquable([this, fermer = std::move(fermer)](Evenement&) { fermer(*this); });
        cadre->appendChild(boutonFermer);
    }
    return static_cast<I_Conteneur&>(defHauteurMin(40));
}

// The text sits between two decorations, centred on the title plate.
void I_Conteneur::creerTitre() {
    titre = std::make_shared<I_Element>();
    titre->ajouterCSS("titre").defCSS("white-space", "nowrap").activerSouris(false);
    auto gauche = std::make_shared<I_Element>();
    gauche->ajouterCSS("decoration").ajouterCSS("gauche");
    texteTitre_ = std::make_shared<I_Element>("span");
    auto droite = std::make_shared<I_Element>();
    droite->ajouterCSS("decoration").ajouterCSS("droite");
    titre->appendChild(gauche).appendChild(texteTitre_).appendChild(droite);
}

const std::string& I_Conteneur::texteTitre() const {
    // Gives the returned reference something lasting to point to while no title has been built.
    static const std::string vide;
    return texteTitre_ ? texteTitre_->elementHTML->text() : vide;
}

I_Conteneur& I_Conteneur::defTitreFenetre(const std::string& texte) {
    if (texteTitre_) texteTitre_->elementHTML->setText(texte);
    return *this;
}
