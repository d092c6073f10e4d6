/*
 * Wraps one UI node and gives it chainable calls for style, children, clicks and dragging. The
 * node points back to its wrapper through its owner, which depuis reads, while the parent wrapper
 * holds shared pointers to the child wrappers attached through it. Listeners are registered
 * through ecouter, so that the destructor can remove them even from foreign nodes such as a drag
 * handle or the document root. A drag runs from commencerDeplacement on pointer down, through
 * deplacer on each move, to finirDeplacement on release.
 */
#include "corvelle/interface/brindle/I_Element.h"

#include <algorithm>
#include <charconv>

#include "platform/ui/Document.h"

using platform::ui::EventType;
using platform::ui::Node;

namespace {

// A transform offset: numbers above 1 are pixels, other non-zero numbers percentages.
std::string decalageCSS(const Longueur& v) {
    if (!v.nombre) return v.texte;
    double n = *v.nombre;
    if (n > 1) return Brindle::px(n);
    if (n != 0) return Brindle::pourcent(n);
    return "0";
}

// Takes a plain pixel value such as "12.5px", giving 12.5. A missing style, "50%" or text left
// between the number and the suffix gives nullopt, so the caller falls back to the layout.
std::optional<double> lirePixels(const std::string* valeur) {
    if (!valeur || valeur->size() < 3 || !valeur->ends_with("px")) return std::nullopt;
    double v = 0;
    auto fin = valeur->data() + valeur->size() - 2;
    auto res = std::from_chars(valeur->data(), fin, v);
    if (res.ec != std::errc() || res.ptr != fin) return std::nullopt;
    return v;
}

// Offset of the margin box inside the parent's padding box, from the last layout.
std::pair<double, double> decalageDansParent(const Node& n) {
    const auto& b = n.box();
    double x = b.x - b.margin[platform::ui::kLeft], y = b.y - b.margin[platform::ui::kTop];
    if (const Node* p = n.parent()) {
        x -= p->box().border[platform::ui::kLeft];
        y -= p->box().border[platform::ui::kTop];
    }
    return {x, y};
}

}  // namespace

I_Element::I_Element(std::string tag) : elementHTML(Node::create(std::move(tag))), styleNyx(Brindle::styleParDefaut) {
    elementHTML->setOwner(this);
    elementHTML->setAttribute("draggable", "false");
    // Elements ignore the mouse until activerSouris, rendreCliquable or rendreDeplacable turns it
    // on.
    Brindle::activerSouris(*elementHTML, false);
}

I_Element::~I_Element() {
    // The drag callbacks capture this and may sit on nodes that live longer than the wrapper, so
    // they have to go with it. Nodes already destroyed fail the lock and are skipped.
    for (auto& e : ecoutes_)
        if (auto n = e.noeud.lock()) n->removeEventListener(e.id);
    // The node is shared and may survive; clearing the owner keeps depuis from returning a dead
    // wrapper.
    if (elementHTML->owner() == this) elementHTML->setOwner(nullptr);
}

I_Element* I_Element::depuis(const Node& noeud) {
    // The cast is unchecked, so an owner has to be an I_Element. A node without a wrapper gives
    // null.
    return static_cast<I_Element*>(noeud.owner());
}

platform::ui::ListenerId I_Element::ecouter(const std::shared_ptr<Node>& noeud, EventType type,
                                            platform::ui::EventListener fn) {
    auto id = noeud->addEventListener(type, std::move(fn));
    // Keeps the node weakly, so listening to it does not prolong its life.
    ecoutes_.push_back({noeud, id});
    return id;
}

// An id of 0 means no listener. The caller's id is reset at the end, so calling this twice does no
// harm.
void I_Element::nePlusEcouter(platform::ui::ListenerId& id) {
    if (!id) return;
    auto it = std::find_if(ecoutes_.begin(), ecoutes_.end(), [id](const Ecoute& e) { return e.id == id; });
    if (it != ecoutes_.end()) {
        if (auto n = it->noeud.lock()) n->removeEventListener(id);
        ecoutes_.erase(it);
    }
    id = 0;
}

void I_Element::garder(const std::shared_ptr<I_Element>& enfant) {
    // A child that was moved elsewhere and comes back is dropped here and added afresh; one still
    // attached keeps its single entry.
    oublierEnfantsPartis();
    if (std::find(enfants_.begin(), enfants_.end(), enfant) == enfants_.end()) enfants_.push_back(enfant);
}

// Runs when another child is kept, not when a child leaves, so a detached child's wrapper can stay
// alive until then.
void I_Element::oublierEnfantsPartis() {
    std::erase_if(enfants_, [this](const auto& e) { return e->elementHTML->parent() != elementHTML.get(); });
}

I_Element& I_Element::activerSouris(bool oui) {
    Brindle::activerSouris(*elementHTML, oui);
    return *this;
}

// The same bordure serves as padding and margin. Without a colour the background is black, and
// without arrondi the radius comes from the style.
I_Element& I_Element::afficherFondUni(std::optional<CouleurCSS> couleur, Longueur bordure, std::optional<double> arrondi) {
    elementHTML->setStyle("background-color", couleur ? couleur->css() : "#000000");
    const std::string b = bordure.css();
    elementHTML->setStyle("padding", b);
    elementHTML->setStyle("margin", b);
    elementHTML->setStyle("border-radius", arrondi ? Brindle::px(*arrondi) : styleNyx.arrondiDivers);
    return *this;
}

I_Element& I_Element::nePasEcraser() {
    return defCSS("flex-shrink", "0");
}

double I_Element::recupLargeurTotale() const {
    // Brings the layout up to date first, so that styles set just before are counted in the box.
    Brindle::mettreAJour(*elementHTML);
    return elementHTML->box().width;
}

double I_Element::recupHauteurTotale() const {
    Brindle::mettreAJour(*elementHTML);
    return elementHTML->box().height;
}

I_Element& I_Element::defPosition(Longueur x, Longueur y) {
    elementHTML->setStyle("position", "absolute");
    elementHTML->setStyle("left", x.css());
    elementHTML->setStyle("top", y.css());
    return *this;
}

// Sides left out keep the style they had. Giving two opposite sides and no width or height makes
// the element span the space between them.
I_Element& I_Element::etirerDansParent(std::optional<Longueur> gauche, std::optional<Longueur> droite,
                                       std::optional<Longueur> haut, std::optional<Longueur> bas) {
    elementHTML->setStyle("position", "absolute");
    if (gauche) elementHTML->setStyle("left", gauche->css());
    if (droite) elementHTML->setStyle("right", droite->css());
    if (haut) elementHTML->setStyle("top", haut->css());
    if (bas) elementHTML->setStyle("bottom", bas->css());
    return *this;
}

// Writes the whole transform, so it replaces a shift set by I_Conteneur::centrerAuto, and the
// other way round.
I_Element& I_Element::translation(Longueur x, Longueur y) {
    return defCSS("transform", "translate(" + decalageCSS(x) + ", " + decalageCSS(y) + ")");
}

I_Element& I_Element::defLargeur(Longueur l) { return defCSS("width", l.css()); }
I_Element& I_Element::defLargeurMin(Longueur l) { return defCSS("min-width", l.css()); }
I_Element& I_Element::defLargeurMax(Longueur l) { return defCSS("max-width", l.css()); }
I_Element& I_Element::defHauteur(Longueur h) { return defCSS("height", h.css()); }
I_Element& I_Element::defHauteurMin(Longueur h) { return defCSS("min-height", h.css()); }
I_Element& I_Element::defHauteurMax(Longueur h) { return defCSS("max-height", h.css()); }

I_Element& I_Element::vider() {
    elementHTML->removeAllChildren();
    // Child wrappers that nobody else holds are destroyed here, along with their listeners.
    enfants_.clear();
    return *this;
}

I_Element& I_Element::margeAuto() { return defCSS("margin", "auto"); }

I_Element& I_Element::ajouterCSS(std::string_view classe) {
    elementHTML->addClass(classe);
    return *this;
}

I_Element& I_Element::supprimerCSS(std::string_view classe) {
    elementHTML->removeClass(classe);
    return *this;
}

I_Element& I_Element::defCSS(std::string_view nom, std::string_view valeur) {
    elementHTML->setStyle(nom, valeur);
    return *this;
}

I_Element& I_Element::defCSS(const std::vector<std::pair<std::string, std::string>>& table) {
    // Applied in table order, so the last of two entries with the same name wins.
    for (const auto& [nom, valeur] : table) elementHTML->setStyle(nom, valeur);
    return *this;
}

I_Element& I_Element::flexAlignement(std::string_view a) { return defCSS("align-self", a); }
I_Element& I_Element::justifierEnfants(std::string_view j) { return defCSS("justify-content", j); }
I_Element& I_Element::alignementEnfants(std::string_view a) { return defCSS("align-items", a); }
I_Element& I_Element::espacementEnfants(std::string_view e) { return defCSS("align-content", e); }
I_Element& I_Element::etirer(double ratio) { return defCSS("flex-grow", Brindle::nombreCSS(ratio)); }
I_Element& I_Element::ordre(int n) { return defCSS("order", std::to_string(n)); }

I_Element& I_Element::retirer() {
    // Detaches the node only; the parent's list still holds this wrapper until its next garder or
    // vider.
    elementHTML->remove();
    return *this;
}

I_Element& I_Element::rendreCliquable(FonctionEvenement fonction, bool rapide) {
    defCSS("pointer-events", "auto").defCSS("cursor", "pointer").defCSS("user-select", "none");
    // Removing the earlier listeners lets a repeated call replace the action rather than fire
    // both.
    nePlusEcouter(survolEntree_);
    nePlusEcouter(survolSortie_);
    nePlusEcouter(clic_);
    // A raw pointer is enough because the hover listeners sit on this very node; a shared one
    // would make the node keep itself alive.
    Node* n = elementHTML.get();
    survolEntree_ = ecouter(EventType::PointerEnter, [n, rapide](Evenement&) {
        if (rapide)
            n->setStyle("color", "#FFFFFF");
        else
            n->setStyle("filter", "brightness(120%)");
    });
    // Has to reset the same property that the enter listener set for this value of rapide.
    survolSortie_ = ecouter(EventType::PointerLeave, [n, rapide](Evenement&) { n->setStyle(rapide ? "color" : "filter", ""); });
    clic_ = ecouter(EventType::Click, [fonction = std::move(fonction)](Evenement& e) {
        // The sound plays even when fonction is empty.
        Brindle::jouerEffet("bouton1", 0.5);
        if (fonction) fonction(e);
    });
    return *this;
}

I_Element& I_Element::ajouterElementCentre(const std::shared_ptr<I_Element>& element, bool adapter) {
    // Auto margins centre a flex item on both axes, which vertical alignment
    // would only do for inline content.
    element->margeAuto();
    // Fills the parent, which leaves the auto margins no free space to share out.
    if (adapter) element->defLargeur("100%").defHauteur("100%");
    return appendChild(element);
}

// Besides attaching the node, keeps the wrapper alive through garder; element must not be null.
I_Element& I_Element::appendChild(const std::shared_ptr<I_Element>& element, bool derriere) {
    appendChild(element->elementHTML, derriere);
    garder(element);
    return *this;
}

// Attaches a bare node without adding to enfants_, so a wrapper it may have needs another holder.
// With derriere the node becomes the first child.
I_Element& I_Element::appendChild(const std::shared_ptr<Node>& element, bool derriere) {
    if (derriere)
        elementHTML->insertChild(0, element);
    else
        elementHTML->appendChild(element);
    return *this;
}

I_Element& I_Element::rendreDeplacable(RetourDeplacement retour) {
    return rendreDeplacable(elementHTML, std::move(retour));
}

I_Element& I_Element::rendreDeplacable(const I_Element& poignee, RetourDeplacement retour) {
    return rendreDeplacable(poignee.elementHTML, std::move(retour));
}

// The other two overloads end here. The styles go to the moved element, so a separate handle has
// to accept pointer events by itself.
I_Element& I_Element::rendreDeplacable(const std::shared_ptr<Node>& poignee, RetourDeplacement retour) {
    defCSS("pointer-events", "auto").defCSS("cursor", "pointer");
    // Dragging writes left and top, which only shift the element from its parent's edges once it
    // is absolute.
    placerEnAbsolu();
    retourBoucleDeplacement = std::move(retour);
    nePlusEcouter(appui_);
    appui_ = ecouter(poignee, EventType::PointerDown, [this](Evenement& e) { commencerDeplacement(e); });
    return *this;
}

void I_Element::placerEnAbsolu() {
    const bool dansPage = estDansPage();
    if (dansPage) Brindle::mettreAJour(*elementHTML);
    const std::string* pos = elementHTML->style("position");
    // Outside the page there is no computed style to ask, so the inline value decides.
    bool absolu = dansPage ? elementHTML->computed().position == platform::ui::Position::Absolute
                           : (pos && *pos == "absolute");
    if (absolu) return;
    // Starting from the laid-out offset keeps the element where it is seen; outside the page it
    // starts at 0, 0.
    auto [x, y] = dansPage ? decalageDansParent(*elementHTML) : std::pair<double, double>{0, 0};
    defPosition(x, y);
}

void I_Element::commencerDeplacement(const Evenement& e) {
    Node* racine = nullptr;
    std::shared_ptr<Node> racinePtr;
    if (auto* doc = elementHTML->document())
        racinePtr = doc->rootPtr();
    else if (Brindle::document)
        racinePtr = Brindle::document->rootPtr();
    racine = racinePtr.get();
    // Without a document there is nowhere to follow the pointer, so no drag starts.
    if (!racine) return;
    Brindle::mettreAJour(*elementHTML);
    auto [x, y] = decalageDansParent(*elementHTML);
    // An inline pixel value is taken as it stands; a left of "50%", for instance, cannot be read
    // and the laid-out offset is used.
    decalageDeplacementX = lirePixels(elementHTML->style("left")).value_or(x);
    decalageDeplacementY = lirePixels(elementHTML->style("top")).value_or(y);
    dernierX_ = e.x;
    dernierY_ = e.y;
    // Clears the listeners of a drag whose release never arrived, so that moves are not counted
    // twice.
    finirDeplacement();
    // Listens on the root so that the drag goes on when the pointer runs ahead of the element.
    deplacement_ = ecouter(racinePtr, EventType::PointerMove, [this](Evenement& ev) { deplacer(ev); });
    relache_ = ecouter(racinePtr, EventType::PointerUp, [this](Evenement&) { finirDeplacement(); });
}

void I_Element::deplacer(const Evenement& e) {
    if (!estDansPage()) {
        // The element was taken out of the page during the drag. This removes the move listener
        // now running, so nothing more is done after it.
        finirDeplacement();
        return;
    }
    // Adds the pointer's step since the last event: with left at 40, a move from 100 to 107 gives
    // 47. No layout has to be read during the drag.
    decalageDeplacementX += e.x - dernierX_;
    decalageDeplacementY += e.y - dernierY_;
    dernierX_ = e.x;
    dernierY_ = e.y;
    elementHTML->setStyle("left", Brindle::px(decalageDeplacementX));
    elementHTML->setStyle("top", Brindle::px(decalageDeplacementY));
    // Called after the styles are written, with the new left and top in pixels.
    if (retourBoucleDeplacement) retourBoucleDeplacement(decalageDeplacementX, decalageDeplacementY);
}

// Also runs when no drag is under way, where both ids are 0 and nothing happens. The move callback
// is not told of the end.
void I_Element::finirDeplacement() {
    nePlusEcouter(deplacement_);
    nePlusEcouter(relache_);
}
