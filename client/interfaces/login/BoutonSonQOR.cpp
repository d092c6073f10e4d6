/*
 * Draws a clickable picture that switches the global volume between 0 and VOLUME_ACTIF.
 */
#include "client/interfaces/login/BoutonSonQOR.h"

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/OptionsQOR.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/son/MoteurSon.h"

BoutonSonQOR::BoutonSonQOR() : element_(std::make_shared<I_Image>(AccesJeuQOR::recupImageDistance("interface/jeu/pastille_menu.png"))) {
    element_->defLargeur(32).defHauteur(32);
    element_->defCSS({{"position", "absolute"}, {"top", "0.5em"}, {"left", "0.5em"}, {"cursor", "pointer"}});
    element_->activerSouris(true);
    element_->rendreCliquable([this](I_Image::Evenement&) { basculer(); });
}

void BoutonSonQOR::basculer() {
    // The state is read from the sound engine at each click, not remembered here. A volume of 0.3
    // goes to 0, and the next click gives 0.7, not 0.3.
    const bool allumer = MoteurSon::volume() == 0;
    OptionsQOR::changerVolumeGlobal(allumer ? VOLUME_ACTIF : 0);
    element_->chargerImage(
        AccesJeuQOR::recupImageDistance(allumer ? "interface/sons/general.png" : "interface/sons/general_coupe.png"));
}
