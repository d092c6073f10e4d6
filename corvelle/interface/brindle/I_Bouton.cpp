/*
 * A button built on a single node, whose label span and icons are added on demand. estActif, the
 * disabled attribute and the pointer setting change together in desactiver, and the click
 * listeners read estActif when they run, so the state can change after they are registered.
 */
#include "corvelle/interface/brindle/I_Bouton.h"

using platform::ui::EventType;
using platform::ui::Node;

I_Bouton::I_Bouton(std::optional<std::string> texte, FonctionEvenement clique) : I_Element("button") {
    ajouterCSS("I_Bouton");
    defCSS({{"display", "flex"}, {"flex-direction", "row"}, {"flex-shrink", "0"}, {"cursor", "pointer"}});
    activerSouris(true);
    if (texte) defTexte(*texte);
    if (clique) defClique(std::move(clique));
}

I_Bouton& I_Bouton::defTexte(const std::string& texte) {
    if (!champ) {
        champ = Node::create("span");
        champ->addClass("texte");
        // With the pointer off on the label, a press over the text lands on the button itself.
        Brindle::activerSouris(*champ, false);
        elementHTML->appendChild(champ);
    }
    champ->setText(texte);
    return *this;
}

I_Bouton& I_Bouton::ajouterIcone(const std::shared_ptr<I_Element>& icone) {
    ajouterIcone(icone->elementHTML);
    garder(icone);
    return *this;
}

I_Bouton& I_Bouton::ajouterIcone(const std::shared_ptr<Node>& icone) {
    icone->setStyle("margin", "0.1em");
    icone->setStyle("align-self", "center");
    // Each icon goes in first, so the last one added stands before earlier ones and the label.
    elementHTML->insertChild(0, icone);
    alignementEnfants("center");
    return *this;
}

I_Bouton& I_Bouton::desactiver(bool oui) {
    estActif = !oui;
    if (oui)
        elementHTML->setAttribute("disabled", "");
    else
        elementHTML->removeAttribute("disabled");
    activerSouris(!oui);
    defCSS("cursor", oui ? "default" : "pointer");
    return *this;
}

I_Bouton& I_Bouton::laisserEnfoncer(bool oui) {
    modeLaisserEnfoncer = oui;
    return desactiver(oui);
}

I_Bouton& I_Bouton::defClique(FonctionEvenement fonction) {
    fonctionClique = fonction;
    ecouter(EventType::Click, [this, fonction = std::move(fonction)](Evenement& e) {
        // Checked here too, so a click that reaches the node while disabled gives neither sound
        // nor call.
        if (!estActif) return;
        estEnfonce = false;
        Brindle::jouerEffet("bouton1", 0.5);
        if (fonction) fonction(e);
    });
    return *this;
}
