#pragma once
#include "client/_brlOdyssey/OptionsQOR.h"
#include "platform/app/InputEvent.h"

namespace platform {
class Window;
}

// Full screen of the options, played by the game window. The window must outlive
// the adapter. Loop thread only.
class EcranFenetre : public OptionsQOR::Ecran {
public:
    explicit EcranFenetre(platform::Window& fenetre) : fenetre_(fenetre) {}

    bool estPleinEcran() const override;
    bool demanderPleinEcran(bool oui) override;

    // Hands the window's full-screen notification to the options; a request the
    // window manager refused is a refusal, as if the window had said no at once.
    // Other events are not its business. True when the event was one.
    static bool notification(const platform::InputEvent& e);

private:
    platform::Window& fenetre_;
};
