/*
 * Builds the position message; the mask turns an angle of -1 into 255.
 */
#include "client/reseau/RequetesDeplacementQOR.h"

MsgNyx RequetesDeplacementQOR::synchroJoueur(double x, double y, int angle) {
    MsgNyx m = MsgNyx::nv(S_SYNCHRO_JOUEUR);
    m.eFloat(float(x)).eFloat(float(y)).e8(angle & 0xFF);
    return m;
}
