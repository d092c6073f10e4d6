#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A player community (language group), referred to by number on the wire.
struct Communaute {
    std::uint8_t code;
    std::string identifiant;
    std::string nomCommunaute;
    std::string nomLangue;
    std::string directionLangue;  // "ltr" or "rtl"

    static const Communaute ANGLAIS_INT;
    static const Communaute FRANCAISE;

    static std::span<const Communaute> toutes();
    static const Communaute& recupParCode(int code, const Communaute& defaut);
    static const Communaute& recupParIdentifiant(std::string_view identifiant, const Communaute& defaut);
};
