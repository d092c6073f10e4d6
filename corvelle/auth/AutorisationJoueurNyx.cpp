/*
 * Keeps the received right codes and sets three flags from them once, at construction.
 */
#include "AutorisationJoueurNyx.h"

#include <algorithm>

// listeDroits is declared before the flags, so it is already filled when possede searches it.
AutorisationJoueurNyx::AutorisationJoueurNyx(std::vector<std::uint8_t> droits)
    : listeDroits(std::move(droits)),
      estArbitre(possede(EnumDroit::ARBITRE)),
      estModerateur(possede(EnumDroit::MODERATEUR)),
      estAdmin(possede(EnumDroit::ADMIN)) {}

bool AutorisationJoueurNyx::possede(EnumDroit droit) const {
    return std::find(listeDroits.begin(), listeDroits.end(), static_cast<std::uint8_t>(droit)) != listeDroits.end();
}
