/*
 * Turns numbers and colours into CSS text, and readies a style sheet for the page by splitting the
 * scroll bar rules from the rest and completing picture addresses. chargerFeuille drives that
 * second part: comments are blanked, each block goes either to lireAscenseur or to the remaining
 * text, and resoudreAdresses rewrites that text before it is parsed. The other functions wrap host
 * services held in static members, with a fallback where one is not set: the sound engine for
 * effects, an immediate call for timers.
 */
#include "corvelle/interface/brindle/Brindle.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "corvelle/son/MoteurSon.h"
#include "platform/app/EventLoop.h"
#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace {

std::string_view rogner(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Comments become spaces (line breaks kept) so that warnings keep their lines.
std::string sansCommentaires(std::string_view css) {
    std::string out(css);
    for (std::size_t i = out.find("/*"); i != std::string::npos; i = out.find("/*", i)) {
        // Starting at i + 2 keeps the opener's own star from closing the comment; with no end
        // mark, the blanking runs to the end of the text.
        std::size_t fin = out.find("*/", i + 2);
        fin = fin == std::string::npos ? out.size() : fin + 2;
        for (std::size_t k = i; k < fin; ++k)
            if (out[k] != '\n') out[k] = ' ';
        i = fin;
    }
    return out;
}

// The text must be a number from end to end once the outer spaces and one "px" are off: "12px" and
// " 12 " give 12, while "1em" or "50%" give defaut.
float pixels(std::string_view v, float defaut) {
    v = rogner(v);
    if (v.ends_with("px")) v.remove_suffix(2);
    float f = defaut;
    auto res = std::from_chars(v.data(), v.data() + v.size(), f);
    return res.ec == std::errc() && res.ptr == v.data() + v.size() ? f : defaut;
}

// One scroll bar rule ("::-webkit-scrollbar", "-track", "-thumb") into the style.
void lireAscenseur(std::string_view selecteur, std::string_view corps, platform::ui::ScrollBarStyle& style) {
    while (!corps.empty()) {
        std::size_t fin = corps.find(';');
        std::string_view decl = corps.substr(0, fin);
        corps = fin == std::string_view::npos ? std::string_view{} : corps.substr(fin + 1);
        std::size_t deuxPoints = decl.find(':');
        if (deuxPoints == std::string_view::npos) continue;
        std::string_view nom = rogner(decl.substr(0, deuxPoints)), valeur = rogner(decl.substr(deuxPoints + 1));
        // The selector's suffix tells which part the rule styles: width counts only for the bare
        // selector, colours and radii only for track or thumb. A value that cannot be read leaves
        // the style as it was.
        const bool piste = selecteur.ends_with("-track"), pouce = selecteur.ends_with("-thumb");
        if (nom == "width" && !piste && !pouce) style.width = pixels(valeur, style.width);
        if (nom == "background-color" || nom == "background") {
            auto c = platform::ui::Color::parse(valeur);
            if (c && piste) style.track = *c;
            if (c && pouce) style.thumb = *c;
        }
        if (nom == "border-radius" && piste) style.trackRadius = pixels(valeur, style.trackRadius);
        if (nom == "border-radius" && pouce) style.thumbRadius = pixels(valeur, style.thumbRadius);
    }
}

}  // namespace

std::string Longueur::css() const {
    return nombre ? Brindle::px(*nombre) : texte;
}

std::string CouleurCSS::css() const {
    if (!nombre) return texte;
    // Room for seven characters and the end mark; the mask drops bits above 0xRRGGBB, which would
    // otherwise print as more digits. 0xFF becomes #0000FF.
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
    // Returns 0 when no loop is set: fn has then already run, before the caller goes on.
    if (boucle) return boucle->setTimeout(ms, std::move(fn));
    fn();
    return 0;
}

void Brindle::mettreAJour(const platform::ui::Node& element) {
    if (auto* doc = element.document()) doc->update();
}

std::string Brindle::resoudreAdresses(std::string_view css, const std::string& baseRessources,
                                      const std::string& baseContenu) {
    std::string out;
    out.reserve(css.size());
    std::size_t i = 0;
    for (std::size_t debut = css.find("url(", i); debut != std::string_view::npos; debut = css.find("url(", i)) {
        std::size_t fin = css.find(')', debut);
        // An address with no closing parenthesis ends the search; the text from i on is then
        // copied as it stands.
        if (fin == std::string_view::npos) break;
        std::string_view adresse = rogner(css.substr(debut + 4, fin - debut - 4));
        if (adresse.size() >= 2 && (adresse.front() == '"' || adresse.front() == '\'') && adresse.back() == adresse.front())
            adresse = adresse.substr(1, adresse.size() - 2);
        std::string resolue(adresse);
        if (adresse.starts_with("ressources/") && !baseRessources.empty())
            resolue = baseRessources + std::string(adresse.substr(11));
        else if (adresse.starts_with("brlqor/") && !baseContenu.empty())
            resolue = baseContenu + std::string(adresse.substr(7));
        // Each address is written back in double quotes, whether or not it had any: with a
        // resource base of "b/", url(ressources/a.png) becomes url("b/a.png").
        out.append(css.substr(i, debut - i)).append("url(\"").append(resolue).append("\")");
        i = fin + 1;
    }
    out.append(css.substr(i));
    return out;
}

Brindle::FeuilleStyle Brindle::chargerFeuille(std::string_view css, const std::string& baseRessources,
                                              const std::string& baseContenu, std::string_view nom) {
    FeuilleStyle resultat;
    const std::string texte = sansCommentaires(css);
    std::string reste;
    std::size_t i = 0;
    while (i < texte.size()) {
        std::size_t accolade = texte.find('{', i);
        std::size_t fin = accolade == std::string::npos ? std::string::npos : texte.find('}', accolade);
        if (fin == std::string::npos) {
            reste.append(texte, i);
            break;
        }
        std::string_view selecteur = rogner(std::string_view(texte).substr(i, accolade - i));
        if (selecteur.starts_with("::-webkit-scrollbar")) {
            lireAscenseur(selecteur, std::string_view(texte).substr(accolade + 1, fin - accolade - 1), resultat.ascenseurs);
            // The rule leaves only its line breaks behind, so that the rules after it stay on
            // their lines for the parser.
            for (std::size_t k = i; k <= fin; ++k)
                if (texte[k] == '\n') reste.push_back('\n');
        } else {
            reste.append(texte, i, fin + 1 - i);
        }
        i = fin + 1;
    }
    resultat.feuille = platform::ui::StyleSheet::parse(resoudreAdresses(reste, baseRessources, baseContenu), nom);
    return resultat;
}

std::string Brindle::nombreCSS(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    // Keep what a page would print: no float noise past a few decimals.
    if (s.find('.') != std::string::npos) {
        // 0.1 + 0.2 prints as 0.3000 and is cut to 0.3; -0.00001 prints as -0.0000, is cut to -0
        // and ends as 0.
        std::snprintf(buf, sizeof buf, "%.4f", v);
        s = buf;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        if (s == "-0") s = "0";
    }
    return s;
}
