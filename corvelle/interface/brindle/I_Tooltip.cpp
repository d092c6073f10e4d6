/*
 * Shows a copy of some content beside whichever target the pointer is on, using one tooltip
 * element shared by the whole program. afficher ties a target to its content and placement in a
 * Lien, which the target's listeners keep alive. A start event leads to commencer, which fills the
 * tooltip, hangs it under the document root and listens there for moves; each move goes to placer,
 * and an end event to finir. actif_ names the link being shown, and only that link may take the
 * tooltip down.
 */
#include "corvelle/interface/brindle/I_Tooltip.h"

#include "corvelle/interface/brindle/I_Texte.h"
#include "platform/ui/Document.h"

using platform::ui::EventType;
using platform::ui::ListenerId;
using platform::ui::Node;

struct I_Tooltip::Lien {
    // Weak, because the target's own listeners hold this link: a strong pointer would form a cycle
    // and neither would be freed.
    std::weak_ptr<Node> cible;
    std::shared_ptr<Node> contenu;
    std::shared_ptr<I_Element> contenuElement;  // keeps a toolkit content's listeners alive
    Accroche accroche = SOURIS;
    double decalageX = 0, decalageY = 0;
    std::weak_ptr<Node> racine;
    // Ids of the move listeners on the root, set only while this link is followed.
    std::array<ListenerId, EVT_DEPLACEMENT.size()> deplacements{};
};

namespace {

// Attributes a copy keeps: what decides how a node looks.
constexpr std::string_view ATTRIBUTS_COPIES[] = {"src", "alt", "type", "value", "placeholder", "disabled",
                                                 "label", "selected", "checked", "dir", "lang"};

// Copies the whole subtree. A node has one parent, so showing the original would pull it out of
// its place. Listeners are not carried over, nor are attributes outside the list above.
std::shared_ptr<Node> copier(const Node& source) {
    auto copie = Node::create(source.tag());
    copie->setId(source.id());
    for (const auto& c : source.classes()) copie->addClass(c);
    for (const auto& [nom, valeur] : source.inlineStyle()) copie->setStyle(nom, valeur);
    for (auto nom : ATTRIBUTS_COPIES)
        if (const std::string* v = source.attribute(nom)) copie->setAttribute(nom, *v);
    copie->setText(source.text());
    for (const auto& enfant : source.children()) copie->appendChild(copier(*enfant));
    return copie;
}

// A target outside any document falls back to the toolkit's document; with neither the result is
// null and commencer shows nothing.
std::shared_ptr<Node> racineDe(const Node& cible) {
    if (auto* doc = cible.document()) return doc->rootPtr();
    return Brindle::document ? Brindle::document->rootPtr() : nullptr;
}

}  // namespace

I_Tooltip::I_Tooltip() {
    ajouterCSS("I_Tooltip");
    defCSS({{"position", "absolute"}, {"z-index", "100000"}});
    // The tooltip may lie under the pointer; if it took mouse events it would come between the
    // pointer and the target and end the hover.
    activerSouris(false);
}

I_Tooltip& I_Tooltip::instance() {
    static const std::shared_ptr<I_Tooltip> partage = std::make_shared<I_Tooltip>();
    return *partage;
}

// Giving either offset switches off the default for both: HAUT with x = 5 yields {5, 0}, not {5,
// -20}.
std::array<double, 2> I_Tooltip::decalagesParDefaut(Accroche accroche, std::optional<double> x, std::optional<double> y) {
    if (x || y) return {x.value_or(0), y.value_or(0)};
    switch (accroche) {
        case SOURIS: return {20, 0};
        case HAUT: return {0, -20};
        case BAS: return {0, 20};
        case GAUCHE: return {-20, 0};
        case DROITE: return {20, 0};
        case CENTRE: break;
    }
    return {0, 0};
}

// Returns a point in pixels and a shift in percent of the tooltip's own size, so that size need
// not be known. For HAUT, a target at (100, 200) 80 wide with dy = -20 gives (140, 180) and -50,
// -100: a tooltip of 60 by 30 then covers 110 to 170 across and 150 to 180 down, 20 pixels above
// the target. SOURIS ignores the rectangle.
I_Tooltip::Placement I_Tooltip::calculerPlacement(Accroche accroche, const Rectangle& c, double sourisX, double sourisY,
                                                  double dx, double dy) {
    const double centreX = c.x + c.largeur / 2, centreY = c.y + c.hauteur / 2;
    switch (accroche) {
        case SOURIS: return {sourisX + dx, sourisY + dy, 0, 0};
        case HAUT: return {centreX + dx, c.y + dy, -50, -100};
        case BAS: return {centreX + dx, c.y + c.hauteur + dy, -50, 0};
        case GAUCHE: return {c.x + dx, centreY + dy, -100, -50};
        case DROITE: return {c.x + c.largeur + dx, centreY + dy, 0, -50};
        case CENTRE: break;
    }
    return {centreX + dx, centreY + dy, -50, -50};
}

void I_Tooltip::afficher(const I_Element& cible, Contenu contenu, Accroche accroche, std::optional<double> decalageX,
                         std::optional<double> decalageY) {
    afficher(cible.elementHTML, std::move(contenu), accroche, decalageX, decalageY);
}

// Plain text is wrapped in a styled I_Texte, while elements and nodes are used as given. A null
// target or null content installs no listener.
void I_Tooltip::afficher(const std::shared_ptr<Node>& cible, Contenu contenu, Accroche accroche,
                         std::optional<double> decalageX, std::optional<double> decalageY) {
    if (!cible) return;
    auto lien = std::make_shared<Lien>();
    lien->cible = cible;
    lien->accroche = accroche;
    const auto [dx, dy] = decalagesParDefaut(accroche, decalageX, decalageY);
    lien->decalageX = dx;
    lien->decalageY = dy;
    if (auto* texte = std::get_if<std::string>(&contenu)) {
        auto bulle = std::make_shared<I_Texte>(*texte);
        bulle->afficherFondUni("#000000EE", "0.4em", 6).defCSS("font-size", "0.8em");
        lien->contenuElement = bulle;
    } else if (auto* element = std::get_if<std::shared_ptr<I_Element>>(&contenu)) {
        lien->contenuElement = *element;
    } else {
        lien->contenu = std::get<std::shared_ptr<Node>>(contenu);
    }
    if (lien->contenuElement) lien->contenu = lien->contenuElement->elementHTML;
    if (!lien->contenu) return;

    // The shared tooltip lives to the end, so the target's listeners need no
    // removal: they go with the target.
    I_Tooltip& bulle = instance();
    // The link is captured by value, so the content lives as long as the target's listeners do.
    for (EventType type : EVT_DEBUT)
        cible->addEventListener(type, [&bulle, lien](Evenement& e) { bulle.commencer(lien, e); });
    for (EventType type : EVT_FIN)
        cible->addEventListener(type, [&bulle, lien](Evenement& e) {
            bulle.finir(*lien);
            e.preventDefault();
        });
}

void I_Tooltip::commencer(const std::shared_ptr<Lien>& lien, const Evenement& e) {
    auto cible = lien->cible.lock();
    auto racine = cible ? racineDe(*cible) : nullptr;
    if (!racine) return;
    // One target at a time: a tooltip still shown for another stops following it.
    if (auto precedent = actif_.lock(); precedent && precedent != lien) finir(*precedent);
    actif_ = lien;
    // The content is copied afresh at each start, so the tooltip shows it as it is now, not as it
    // was when afficher was called.
    vider();
    elementHTML->appendChild(copier(*lien->contenu));
    racine->appendChild(elementHTML);
    // A start event can come again for a link already followed; without this its earlier move
    // listeners would stay on the root with their ids overwritten.
    for (ListenerId& id : lien->deplacements) nePlusEcouter(id);
    lien->racine = racine;
    for (std::size_t i = 0; i < EVT_DEPLACEMENT.size(); ++i)
        lien->deplacements[i] = ecouter(racine, EVT_DEPLACEMENT[i], [this, lien](Evenement& ev) { placer(lien, ev); });
    // Uses the start event's own coordinates, so the tooltip is in place before the first move.
    placer(lien, e);
}

// The root's listeners hold the link, so this can still run after the target has died, and then it
// ends the display itself. A target that is alive but off the page is sent a PointerOut instead,
// which its other listeners receive too.
void I_Tooltip::placer(const std::shared_ptr<Lien>& lien, const Evenement& e) {
    auto cible = lien->cible.lock();
    if (!cible || !cible->document()) {
        if (!cible) {
            finir(*lien);
            return;
        }
        // Gone from the page: its own end handling hides the tooltip.
        Evenement sortie;
        sortie.type = EventType::PointerOut;
        sortie.target = sortie.currentTarget = cible.get();
        cible->handleEvent(sortie);
        return;
    }
    // The tooltip can be taken off the page while its target stays; it is then hung under the root
    // again.
    if (!estDansPage())
        if (auto racine = lien->racine.lock()) racine->appendChild(elementHTML);
    Rectangle rect;
    // The box is needed only when placing against the target, so following the pointer skips the
    // layout update. Otherwise layout is refreshed first, or the box could be out of date.
    if (lien->accroche != SOURIS) {
        Brindle::mettreAJour(*cible);
        const auto& b = cible->box();
        rect = {b.pageX, b.pageY, b.width, b.height};
    }
    const Placement p = calculerPlacement(lien->accroche, rect, e.x, e.y, lien->decalageX, lien->decalageY);
    defCSS("left", Brindle::px(p.gauche)).defCSS("top", Brindle::px(p.haut));
    defCSS("transform", "translate(" + Brindle::pourcent(p.decalageX) + ", " + Brindle::pourcent(p.decalageY) + ")");
}

// May be called for a link that is not shown. If B has taken over from A, a late end event on A
// finds actif_ naming B and leaves the tooltip up.
void I_Tooltip::finir(Lien& lien) {
    for (ListenerId& id : lien.deplacements) nePlusEcouter(id);
    if (actif_.lock().get() == &lien) {
        actif_.reset();
        retirer();
    }
}
