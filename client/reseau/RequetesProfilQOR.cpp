/*
 * Builds each profile request by creating a message from its code, then writing its fields in a
 * fixed order. Nothing is sent and no state is kept, so the builders do not depend on one another.
 */
#include "client/reseau/RequetesProfilQOR.h"

MsgNyx RequetesProfilQOR::profilJoueur(std::string_view nom) {
    MsgNyx m = MsgNyx::nv(S_PROFIL_JOUEUR);
    m.eChaine(nom);
    return m;
}

MsgNyx RequetesProfilQOR::majMaquillage(bool actif) {
    MsgNyx m = MsgNyx::nv(S_MAQUILLAGE);
    m.eBool(actif);
    return m;
}

MsgNyx RequetesProfilQOR::changerTitre(int code) {
    MsgNyx m = MsgNyx::nv(S_CHANGER_TITRE);
    m.e16(code);
    return m;
}

MsgNyx RequetesProfilQOR::interfaceTalent() { return MsgNyx::nv(S_INTERFACE_TALENT); }

MsgNyx RequetesProfilQOR::interfaceInventory() { return MsgNyx::nv(S_INTERFACE_INVENTORY); }

MsgNyx RequetesProfilQOR::sendTrade(std::int32_t idJoueur) {
    MsgNyx m = MsgNyx::nv(S_TRADE_REQUEST);
    m.e32(idJoueur);
    return m;
}

MsgNyx RequetesProfilQOR::demandeAffichageEquipements(int slot) {
    MsgNyx m = MsgNyx::nv(S_DEMANDE_AFFICHAGE_EQUIPEMENTS);
    m.e8(slot);
    return m;
}

MsgNyx RequetesProfilQOR::selectionnerEquipement(int slot, int codeEquipement) {
    MsgNyx m = MsgNyx::nv(S_DEMANDE_CHANGEMENT_EQUIPEMENT);
    // The slot must come before the item code; a code of 0 is still written, so the message keeps
    // the same layout when it empties a slot.
    m.e8(slot).e16(codeEquipement);
    return m;
}
