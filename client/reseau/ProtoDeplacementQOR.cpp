#include "client/reseau/ProtoDeplacementQOR.h"

#include "client/_brlOdyssey/ClavierQOR.h"
#include "client/reseau/ProtoProfilQOR.h"
#include "corvelle/reseau/ModuleNyx.h"

namespace {

// Another mobile's message stops at its identifier, as for a mobile the world does not hold.
void bloquerDeplacement(MsgNyx& msg) {
    if (!ProtoProfilQOR::estJoueurPrincipal(msg.l32s())) return;
    const bool bloque = msg.lBool();
    if (ClavierQOR::instance) ClavierQOR::instance->bloquerDeplacement(bloque);
}

}  // namespace

void ProtoDeplacementQOR::enregistrer(ModuleNyx& module) {
    module.proto().ajouterPaquet(C_BLOQUER_DEPLACEMENT, bloquerDeplacement);
}
