/*
 * Routes the stable messages to static functions of the stable window and keeps no state of its
 * own.
 */
#include "client/reseau/ProtoEcurieQOR.h"

#include "client/interfaces/ecurie/InterfaceEcurie.h"
#include "corvelle/reseau/ModuleNyx.h"

namespace {

void ecurieFamiliers(MsgNyx& msg) { InterfaceEcurie::afficher(msg); }

void changementNomFamilier(MsgNyx& msg) {
    // Read into locals first: the fields must leave the message in order, and C++ does not fix the
    // order in which call arguments are evaluated.
    const int identifiant = msg.l16();
    const std::string nom = msg.lChaine();
    InterfaceEcurie::changerNom(identifiant, nom);
}

void changerFamilierEnCours(MsgNyx& msg) { InterfaceEcurie::changerFamilierEnCours(msg.l16()); }

}  // namespace

void ProtoEcurieQOR::enregistrer(ModuleNyx& module) {
    module.proto().ajouterPaquet(C_ECURIE_FAMILIERS, ecurieFamiliers);
    module.proto().ajouterPaquet(C_CHANGEMENT_NOM_FAMILIER, changementNomFamilier);
    module.proto().ajouterPaquet(C_CHANGER_FAMILIER_EN_COURS, changerFamilierEnCours);
}
