#pragma once
#include <string_view>

#include "corvelle/interface/brindle/I_Element.h"

// Hidden elements take no room; shown ones get back the display they use
// ("flex" for containers and fields, "" for texts, which the sheet styles).
inline void montrerElement(I_Element& element, bool oui, std::string_view affichage = "flex") {
    element.defCSS("display", oui ? affichage : "none");
}

inline bool estMontre(const I_Element& element) {
    const std::string* d = element.elementHTML->style("display");
    return !d || *d != "none";
}
