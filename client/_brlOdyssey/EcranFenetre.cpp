#include "client/_brlOdyssey/EcranFenetre.h"

#include "platform/app/Window.h"

bool EcranFenetre::estPleinEcran() const { return fenetre_.isFullscreen(); }

bool EcranFenetre::demanderPleinEcran(bool oui) { return fenetre_.setFullscreen(oui); }

bool EcranFenetre::notification(const platform::InputEvent& e) {
    const auto* changement = std::get_if<platform::FullscreenChanged>(&e);
    if (!changement) return false;
    if (changement->refused) {
        // As a refusal at the request: the option and the stored value say windowed.
        OptionsQOR::changementPleinEcranManuel = false;
        OptionsQOR::activerPleinEcran(false, false, true);
    } else {
        OptionsQOR::changementPleinEcran(changement->fullscreen);
    }
    return true;
}
