#pragma once
#include <cstdint>
#include <string>

class OutilsAuthentification {
public:
    // The translated text shown for a failure code of the login answer.
    static std::string convertirErreurEnMessage(std::uint8_t code);
    // The translation key behind it ("" for the generic text with the code).
    static std::string cleErreur(std::uint8_t code);
};
