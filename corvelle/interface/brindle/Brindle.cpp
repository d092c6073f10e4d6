#include "corvelle/interface/brindle/Brindle.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "corvelle/son/MoteurSon.h"
#include "platform/app/EventLoop.h"
#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

std::string Longueur::css() const {
    return nombre ? Brindle::px(*nombre) : texte;
}

std::string CouleurCSS::css() const {
    if (!nombre) return texte;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", *nombre & 0xFFFFFFu);
    return buf;
}

void Brindle::activerSouris(platform::ui::Node& element, bool oui) {
    element.setStyle("pointer-events", oui ? "auto" : "none");
    element.setStyle("user-select", oui ? "auto" : "none");
}

void Brindle::jouerEffet(const std::string& nom, double volume) {
    if (lecteurEffet)
        lecteurEffet(nom, volume);
    else
        MoteurSon::jouerEffet(nom, volume);
}

std::uint64_t Brindle::attendre(std::int64_t ms, std::function<void()> fn) {
    if (boucle) return boucle->setTimeout(ms, std::move(fn));
    fn();
    return 0;
}

void Brindle::mettreAJour(const platform::ui::Node& element) {
    if (auto* doc = element.document()) doc->update();
}

std::string Brindle::nombreCSS(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    // Keep what a page would print: no float noise past a few decimals.
    if (s.find('.') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.4f", v);
        s = buf;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        if (s == "-0") s = "0";
    }
    return s;
}
