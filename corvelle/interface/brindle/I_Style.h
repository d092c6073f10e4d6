#pragma once
#include <string>

// The look every toolkit element shares (Brindle::styleParDefaut). The scroll
// bar fields describe the sheet's scroll bars; elements do not apply them.
struct I_Style {
    std::string police = "Verdana";
    std::string arrondiDivers = "10px";
    std::string espacementElement = "0.2em";
    std::string titrePolice = "Verdana";
    int largeurAscenseur = 3;
    std::string couleurFondAscenseur = "#281B12";
    std::string couleurAscenseur = "#97D64E";
};
