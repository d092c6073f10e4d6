/*
 * A check box made of a holder and a label in a row. State changes here go through cocher: it sets
 * estCoche, swaps the node in the holder and then, if asked, calls fonctionClique; a click goes
 * through it with notification on, the constructor with it off.
 */
#include "corvelle/interface/brindle/I_BoutonEtat.h"

#include <algorithm>

using platform::ui::Node;

namespace {

std::shared_ptr<Node> noeud(std::string_view classe, std::string tag = "div") {
    auto n = Node::create(std::move(tag));
    n->addClass(classe);
    return n;
}

}  // namespace

I_BoutonEtat::I_BoutonEtat(std::optional<std::string> texte, FonctionEtat clique)
    : fonctionClique(std::move(clique)),
      fondCroix(noeud("cadre-croix")),
      croix(noeud("croix")),
      croixoff(noeud("croixoff")),
      champ(noeud("texte", "span")) {
    ajouterCSS("I_BoutonEtat");
    defCSS({{"display", "flex"}, {"flex-direction", "row"}, {"flex-shrink", "0"}, {"cursor", "pointer"}});
    activerSouris(true);

    // The tick sits above the box as ruby text, as the sheet expects.
    auto coche = Node::create("rt");
    coche->setText("\u2714");
    coche->setStyle("color", "green");
    croix->appendChild(coche);

    champ->setStyle("flex-grow", "10");
    champ->setStyle("min-width", "2em");
    Brindle::activerSouris(*champ, false);
    if (texte) champ->setText(*texte);

    elementHTML->appendChild(fondCroix);
    elementHTML->appendChild(champ);
    rendreCliquable([this](Evenement&) { cocher(!estCoche, true); });
    // Fills the still empty holder with the unchecked box, without a call to the handler.
    cocher(false);
}

I_BoutonEtat& I_BoutonEtat::defFonctionClique(FonctionEtat fonction) {
    fonctionClique = std::move(fonction);
    return *this;
}

I_BoutonEtat& I_BoutonEtat::cocher(bool oui, bool declencher) {
    estCoche = oui;
    // The members croix and croixoff hold both nodes, so the one taken out survives for the next
    // swap.
    fondCroix->removeAllChildren();
    fondCroix->appendChild(oui ? croix : croixoff);
    if (declencher && fonctionClique) fonctionClique(estCoche);
    return *this;
}

I_BoutonEtat& I_BoutonEtat::ajouterIcone(const std::shared_ptr<I_Element>& icone) {
    ajouterIcone(icone->elementHTML);
    garder(icone);
    return *this;
}

I_BoutonEtat& I_BoutonEtat::ajouterIcone(const std::shared_ptr<Node>& icone) {
    icone->setStyle("margin-left", "0.2em");
    const auto& enfants = elementHTML->children();
    // The label's position is looked up each time, so icons stand between box and label in the
    // order they were added.
    const auto rang = std::size_t(std::find(enfants.begin(), enfants.end(), champ) - enfants.begin());
    elementHTML->insertChild(rang, icone);
    alignementEnfants("center");
    return *this;
}
