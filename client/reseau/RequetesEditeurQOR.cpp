/*
 * Builds a message made of its code alone, without fields.
 */
#include "client/reseau/RequetesEditeurQOR.h"

MsgNyx RequetesEditeurQOR::ouvertureEditeur() { return MsgNyx::nv(S_DEMANDE_OUVERTURE_EDITEUR); }
