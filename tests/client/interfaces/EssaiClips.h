#pragma once
// Records of clips for window tests, and a texture source that needs no network.
#include <cstdint>
#include <string>
#include <vector>

#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/reseau/MsgNyx.h"
#include "platform/gfx/image/Image.h"
#include "platform/gfx/scene/TextureSource.h"

// Clip pictures made on the spot: a square of one colour, sized and coloured
// by the first rule whose fragment the URL holds (16 x 16 white otherwise).
class SourceTexturesEssai : public SourceTexturesClip {
public:
    struct Regle {
        std::string fragment;
        int largeur, hauteur;
        std::uint32_t rgba;
    };
    SourceTexturesEssai() { defSource(this); }
    ~SourceTexturesEssai() override { defSource(nullptr); }
    platform::gfx::Texture charger(const std::string& url) override {
        demandes.push_back(url);
        Regle r{"", 16, 16, 0xFFFFFFFF};
        for (const auto& regle : regles)
            if (url.find(regle.fragment) != std::string::npos) {
                r = regle;
                break;
            }
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < r.largeur * r.hauteur; ++i)
            for (int d : {24, 16, 8, 0}) pixels.push_back(std::uint8_t(r.rgba >> d));
        return platform::gfx::Texture(
            platform::gfx::TextureSource::fromImage(platform::gfx::Image(r.largeur, r.hauteur, std::move(pixels))));
    }
    std::vector<std::string> demandes;
    std::vector<Regle> regles;
};

namespace essai {

// Anchored at its feet when given the picture's size.
inline DonneeClipAnim image(const std::string& chemin, int largeur = 0, int hauteur = 0) {
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::IMAGE;
    c.codeAffichage = "@" + chemin;
    c.aAncrage = largeur > 0;
    c.ancrageX = largeur / 2.0;
    c.ancrageY = hauteur;
    return c;
}

// A creature whose only animation, "statique", shows that picture.
inline DonneeClipAnim creature(const std::string& chemin, int largeur = 0, int hauteur = 0) {
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::CREATURE;
    c.animations.push_back({"statique", image(chemin, largeur, hauteur)});
    return c;
}

// The bytes of a message: two code bytes, then what ecrire writes.
template <typename F>
std::vector<std::uint8_t> message(std::uint16_t code, F ecrire) {
    MsgNyx m = MsgNyx::nv(code);
    ecrire(m);
    return {m.octets().begin(), m.octets().end()};
}

inline std::vector<std::uint8_t> octets(const MsgNyx& m) { return {m.octets().begin(), m.octets().end()}; }

}  // namespace essai

