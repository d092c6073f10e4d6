#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gfx/scene/ColorMatrixFilter.h"

// A colour kept both as channels (0-255) and as hue, saturation and lightness (0-1,
// hue in turns), always in step.
class Couleur {
public:
    static constexpr std::uint32_t BLANC_PUR = 0xFFFFFF;
    static constexpr std::uint32_t BLANC_CASSE = 0xC2C2DA;
    static constexpr std::uint32_t VERT = 0x009D9D;
    static constexpr std::uint32_t ORANGE_FC = 0xFF8547;
    static constexpr std::uint32_t VERT_POMME = 0x2ECF73;
    static constexpr std::uint32_t BLEU = 0x6C77C0;
    static constexpr std::uint32_t ROUGE = 0xCB546B;
    static constexpr std::uint32_t JAUNE = 0xBABD2F;
    static constexpr std::uint32_t ROSE = 0xED67EA;
    static constexpr std::uint32_t ROUGE_ADMIN = 0xEB1D51;
    static constexpr std::uint32_t BLEU_MC = 0x2F7FCC;
    static constexpr std::uint32_t GRIS = 0x60608F;
    static constexpr std::uint32_t ARGENT = 0xE3E3E3;
    static constexpr std::uint32_t DORE = 0xFFD991;
    static constexpr std::uint32_t ORANGE = 0xF79337;
    static constexpr const char* _ORANGE = "#F79337";
    static constexpr const char* _VERT = "#009D9D";
    static constexpr const char* _VERT_POMME = "#2ECF73";

    // One shared filter (brightness 1.3) that lights scene objects up while hovered.
    // It lives until the process ends, so it outlives every object that uses it.
    static const std::shared_ptr<platform::gfx::ColorMatrixFilter>& filtreLumiere();

    explicit Couleur(std::uint32_t rvb = 0);
    // "#RRGGBB" or "RRGGBB"; anything unreadable gives black.
    explicit Couleur(std::string_view hexadecimal);

    void defCouleurRVB(int r, int v, int b);
    void defCouleurTSL(double t, double s, double l);
    void defLuminosite(double l);
    std::uint32_t recupEntier() const;

    // Each channel multiplied by the factor, clamped to 0-255 and truncated.
    static std::uint32_t contrasteCouleur(std::uint32_t couleur, double facteur);

    int rouge = 0, vert = 0, bleu = 0;
    double teinte = 0, saturation = 0, luminosite = 0;

private:
    void calculerTSL();
    void calculerRVB();
};
