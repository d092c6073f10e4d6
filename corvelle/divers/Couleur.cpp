/*
 * Converts colours between red-green-blue and hue-saturation-lightness. Each setter stores one set
 * of fields and recomputes the other, so writing a public field directly would leave the two sets
 * in disagreement. Channels are rounded to integers, while hue, saturation and lightness given by
 * the caller are kept at full precision.
 */
#include "Couleur.h"

#include <algorithm>
#include <cmath>

Couleur::Couleur(std::uint32_t rvb) {
    defCouleurRVB(static_cast<int>(rvb >> 16 & 0xFF), static_cast<int>(rvb >> 8 & 0xFF), static_cast<int>(rvb & 0xFF));
}

Couleur::Couleur(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    std::uint32_t v = 0;
    bool lisible = hex.size() == 6;
    for (char c : hex) {
        int n = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (n < 0) lisible = false;
        // An unreadable character still shifts in 0xF, but lisible is false by then and v is
        // discarded.
        v = v << 4 | static_cast<std::uint32_t>(n & 0xF);
    }
    *this = Couleur(lisible ? v : 0u);
}

void Couleur::defCouleurRVB(int r, int v, int b) {
    rouge = std::clamp(r, 0, 255);
    vert = std::clamp(v, 0, 255);
    bleu = std::clamp(b, 0, 255);
    calculerTSL();
}

void Couleur::defCouleurTSL(double t, double s, double l) {
    // Unlike the other two, the hue is stored unclamped. It must stay within 0-1, because
    // calculerRVB wraps by one turn at most.
    teinte = t;
    saturation = std::clamp(s, 0.0, 1.0);
    luminosite = std::clamp(l, 0.0, 1.0);
    calculerRVB();
}

// Starts from the stored hue and saturation, so going to lightness 0 and back to 0.5 recovers the
// hue, which black channels alone could not give.
void Couleur::defLuminosite(double l) { defCouleurTSL(teinte, saturation, l); }

std::uint32_t Couleur::recupEntier() const {
    return static_cast<std::uint32_t>(rouge) << 16 | static_cast<std::uint32_t>(vert) << 8 | static_cast<std::uint32_t>(bleu);
}

std::uint32_t Couleur::contrasteCouleur(std::uint32_t couleur, double facteur) {
    auto canal = [&](int decalage) {
        const double v = static_cast<double>(couleur >> decalage & 0xFF) * facteur;
        // The clamp keeps a channel from spilling into its neighbour: 200 * 1.3 = 260 is held at
        // 255, while 128 * 1.3 = 166.4 becomes 166.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)) << decalage;
    };
    return canal(16) | canal(8) | canal(0);
}

void Couleur::calculerTSL() {
    const double r = rouge / 255.0, v = vert / 255.0, b = bleu / 255.0;
    const double max = std::max({r, v, b}), min = std::min({r, v, b});
    luminosite = (max + min) / 2;
    // Greys have no hue, and leaving here avoids dividing by a zero e below.
    if (max == min) {
        teinte = saturation = 0;
        return;
    }
    const double e = max - min;
    saturation = luminosite > 0.5 ? e / (2 - max - min) : e / (max + min);
    // Counts in sixths of a turn, with red at 0, green at 2 and blue at 4. Adding 6 keeps reds
    // that lean to blue positive: 0xFF0080 gives -0.502 + 6 = 5.498, then 0.916 after the
    // division.
    if (max == r) teinte = (v - b) / e + (v < b ? 6 : 0);
    else if (max == v) teinte = (b - r) / e + 2;
    else teinte = (r - v) / e + 4;
    teinte /= 6;
}

void Couleur::calculerRVB() {
    auto composante = [](double p, double q, double t) {
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 1.0 / 2) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    double r = luminosite, v = luminosite, b = luminosite;
    if (saturation != 0) {
        const double q = luminosite < 0.5 ? luminosite * (1 + saturation) : luminosite + saturation - luminosite * saturation;
        const double p = 2 * luminosite - q;
        // q and p are the highest and lowest channel levels. Hue 1/3, saturation 1 and lightness
        // 0.5 give q = 1 and p = 0, so the channels come out as 0, 1, 0: pure green.
        r = composante(p, q, teinte + 1.0 / 3);
        v = composante(p, q, teinte);
        b = composante(p, q, teinte - 1.0 / 3);
    }
    rouge = static_cast<int>(std::lround(r * 255));
    vert = static_cast<int>(std::lround(v * 255));
    bleu = static_cast<int>(std::lround(b * 255));
}

const std::shared_ptr<platform::gfx::ColorMatrixFilter>& Couleur::filtreLumiere() {
    // The shared_ptr is allocated and never deleted, so no destructor releases the filter during
    // process exit.
    static const auto* filtre = new std::shared_ptr<platform::gfx::ColorMatrixFilter>([] {
        auto f = platform::gfx::ColorMatrixFilter::create();
        f->brightness(1.3f);
        return f;
    }());
    return *filtre;
}
