/*
 * Keeps one shared button row behind a static pointer: the first display builds it and later
 * displays hand over the same object, so buttons added to it stay. Buttons are appended in call
 * order, each picture being fetched by name.
 */
#include "client/interfaces/menus/InterfaceLiensExternesQOR.h"

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "corvelle/divers/UtilHTML.h"
#include "corvelle/interface/brindle/I_Image.h"

InterfaceLiensExternesQOR::InterfaceLiensExternesQOR() : I_Conteneur("ligne") { defPosition(10, 10); }

void InterfaceLiensExternesQOR::afficher() {
    if (!instance) instance = std::make_shared<InterfaceLiensExternesQOR>();
    AccesJeuQOR::ajouterInterface(instance);
}

bool InterfaceLiensExternesQOR::estAffiche() { return instance && instance->estDansPage(); }

std::shared_ptr<I_Image> InterfaceLiensExternesQOR::ajouterBouton(const std::string& image,
                                                                  std::optional<std::string> lien) {
    auto bouton = std::make_shared<I_Image>(AccesJeuQOR::recupImageDistance("interface/bouton-" + image + ".png"));
    // The address is moved into the handler, which owns its text and can use it long after this
    // call has returned.
    if (lien) bouton->rendreCliquable([adresse = std::move(*lien)](Evenement&) { UtilHTML::ouvrirLien(adresse); });
    ajouterElement(bouton);
    return bouton;
}
