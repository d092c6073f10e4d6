/*
 * Builds a slot's pictures once, at construction, from the item's code or, without an item, from
 * the slot number; both are const, so showing another item takes a new button.
 */
#include "client/interfaces/joueur/BoutonSlotEquipementQOR.h"

#include <string>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "corvelle/donnees/DonneeEquipement.h"
#include "corvelle/interface/brindle/I_Image.h"

namespace {

std::shared_ptr<I_Image> image(const std::string& chemin) {
    return std::make_shared<I_Image>(AccesJeuQOR::recupImageDistance(chemin));
}

// Positioned, so that the three layers paint in the order they were added.
std::shared_ptr<I_Image> calque(const std::string& chemin) {
    // 60 px offset by 1 leaves an even 1 px margin inside the 62 px square.
    auto i = image(chemin);
    i->defCSS({{"position", "absolute"}, {"left", "1px"}, {"top", "1px"}, {"width", "60px"}, {"height", "60px"}});
    return i;
}

}  // namespace

BoutonSlotEquipementQOR::BoutonSlotEquipementQOR(int slot, const DonneeEquipement* item, std::function<void()> clique)
    : I_Conteneur("colonne"), slot(slot), codeEquipement(item ? item->code : 0) {
    defLargeur(TAILLE).defHauteur(TAILLE).nePasEcraser();
    defCSS({{"position", "relative"}, {"box-sizing", "border-box"}, {"justify-content", "center"},
            {"align-items", "center"}});
    if (item) montrerItem(item->code);
    else montrerVide();
    if (clique) rendreCliquable([f = std::move(clique)](Evenement&) { f(); });
}

// The icon is positioned too: left unpositioned, it would paint beneath both layers, background
// included. Only the icon takes part in the centring, as the absolute layers are out of the flow.
void BoutonSlotEquipementQOR::montrerItem(int code) {
    auto icone = image("interface/icones/" + std::to_string(code) + ".png");
    icone->defCSS("position", "relative");
    appendChild(calque("interface/icones/fond1.png"));
    appendChild(icone);
    appendChild(calque("interface/icones/cadre1.png"));
}

// Slot 4, for example, shows equipement4.png.
void BoutonSlotEquipementQOR::montrerVide() {
    auto vide = image("interface/icones/equipement" + std::to_string(slot) + ".png");
    vide->defLargeur(TAILLE).defHauteur(TAILLE);
    appendChild(vide);
}
