/*
 * Builds the stable messages, each from its code followed by its fields in the order of the
 * chained calls; a recall carries no field.
 */
#include "client/reseau/RequetesEcurieQOR.h"

MsgNyx RequetesEcurieQOR::spawnerFamilier(int identifiant) {
    MsgNyx m = MsgNyx::nv(S_SPAWN_FAMILIER);
    m.e16(identifiant);
    return m;
}

MsgNyx RequetesEcurieQOR::rappelerFamilier() { return MsgNyx::nv(S_RAPPELER_FAMILIER); }

MsgNyx RequetesEcurieQOR::changerNomFamilier(int identifiant, std::string_view nom) {
    MsgNyx m = MsgNyx::nv(S_CHANGEMENT_NOM_FAMILIER);
    m.e16(identifiant).eChaine(nom);
    return m;
}
