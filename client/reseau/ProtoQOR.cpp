#include "client/reseau/ProtoQOR.h"

#include <initializer_list>

#include "client/reseau/ProtoDemarrageQOR.h"
#include "client/reseau/ProtoDeplacementQOR.h"
#include "client/reseau/ProtoEcurieQOR.h"
#include "client/reseau/ProtoProfilQOR.h"

// Each family of messages registers its own handlers from its own file; a new
// family (world, mobiles, combat, each window) adds its line here.
void ProtoQOR::initialisation(ModuleNyx& module) {
    for (auto enregistrer : {&ProtoDemarrageQOR::enregistrer,
                            &ProtoProfilQOR::enregistrer,
                            &ProtoEcurieQOR::enregistrer,
                            &ProtoDeplacementQOR::enregistrer}) enregistrer(module);
}
