// The editors' text form of clip records. JSON is read with nlohmann_json and
// written by hand, keys in the order the form gives them.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/reseau/ErreurNyx.h"

namespace {

// Degrees per radian, rounded: a quarter turn is written as about 90.00003. Writing multiplies and
// reading divides by this same value, so angles survive the trip up to floating-point rounding.
constexpr double DEGRES = 57.2958;

// Whole values lose their decimal point (12.0 gives "12"); the 1e15 bound keeps the cast within
// long long. Others take the shortest form that reads back to the same double, at most 24
// characters, so the buffer suffices.
std::string nombre(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char tampon[32];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v).ptr;
    return {tampon, fin};
}

// Backslashes and double quotes are escaped as the form says; control
// characters too, so that any name reads back as the JSON it must be.
std::string chaine(const std::string& s) {
    std::string sortie = "\"";
    for (const char c : s) {
        if (c == '\\' || c == '"') {
            sortie += '\\';
            sortie += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(c));
            sortie += u;
        } else {
            sortie += c;
        }
    }
    return sortie + '"';
}

// An object written key by key.
class Objet {
public:
    // valeurJson must already be JSON, so texts go through chaine first. A length above 1 means
    // that something follows the opening brace and a comma is due.
    Objet& cle(const char* nom, const std::string& valeurJson) {
        texte_ += texte_.size() > 1 ? "," : "";
        texte_ += chaine(nom) + ":" + valeurJson;
        return *this;
    }
    std::string fin() { return texte_ + "}"; }

private:
    std::string texte_ = "{";
};

std::string liste(const std::vector<std::string>& elements) {
    std::string s = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) s += (i ? "," : "") + elements[i];
    return s + "]";
}

// Leaves out values equal to their default. lireSequence puts the same defaults back for absent
// keys, so a default changed here must change there and in InfoSequence too.
std::string texteSequence(const InfoSequence& q) {
    Objet o;
    // The separator carries the interpolation flag: "0>12" moves towards the next sequence, "0,12"
    // holds its values.
    o.cle("plage", chaine(std::to_string(q.imageDepart) + (q.interpolationActive ? ">" : ",") + std::to_string(q.imageFin)));
    if (q.bezierActif)
        o.cle("bezier", liste({nombre(q.bezierX1), nombre(q.bezierY1), nombre(q.bezierX2), nombre(q.bezierY2)}));
    // A point at 0,0 is still written for a complex interpolation, because lireSequence sets that
    // flag only when "t" is present along with a rotation, skew or scale key.
    if (q.transformationX != 0 || q.transformationY != 0 || q.interpolationComplexe)
        o.cle("t", liste({nombre(q.transformationX), nombre(q.transformationY)}));
    const auto si = [&](const char* cle, double v, double defaut) {
        if (v != defaut) o.cle(cle, nombre(v));
    };
    si("ax", q.accrocheX, 0);
    si("ay", q.accrocheY, 0);
    si("px", q.posX, 0);
    si("py", q.posY, 0);
    si("r", q.rotation * DEGRES, 0);
    si("ra", q.typeRotationAuto, 0);
    si("sx", q.skewX * DEGRES, 0);
    si("sy", q.skewY * DEGRES, 0);
    si("ex", q.echelleX, 1);
    si("ey", q.echelleY, 1);
    si("a", q.alpha, 1);
    if (q.teinte != 0xFFFFFF) {
        char hex[12];
        // No padding: 0x00FF00 gives "ff00", which reads back to the same number in base 16.
        std::snprintf(hex, sizeof hex, "%x", q.teinte);
        o.cle("c", chaine(hex));
    }
    return o.fin();
}

// The track's index is not written: lireDefinition numbers tracks by their place in the array, so
// the order of listeEnfant carries it.
std::string textePiste(const InfoEnfantClipAnim& t) {
    Objet o;
    o.cle("nom", chaine(t.nom));
    if (t.aAncrage) o.cle("acc", liste({nombre(t.ancrageX), nombre(t.ancrageY)}));
    std::vector<std::string> sequences;
    for (const auto& q : t.listeSequence) sequences.push_back(texteSequence(q));
    return o.cle("seq", liste(sequences)).fin();
}

std::string texteDefinition(const InfoClipAnim& d) {
    Objet o;
    o.cle("nom", chaine(d.nom)).cle("nbImg", nombre(d.nbImage));
    // The key works in reverse: 1 means the clip does not loop, and an absent key means it does.
    if (!d.jouerEnBoucle) o.cle("boucle", "1");
    if (!d.etiquettes.empty()) {
        Objet evt;
        for (const auto& [image, texte] : d.etiquettes) evt.cle(std::to_string(image).c_str(), chaine(texte));
        o.cle("evt", evt.fin());
    }
    if (!d.listeEnfant.empty()) {
        std::vector<std::string> pistes;
        for (const auto& t : d.listeEnfant) pistes.push_back(textePiste(t));
        o.cle("enfants", liste(pistes));
    }
    return o.fin();
}

// Reading: every number must be finite and fit the field it goes into.
using Json = nlohmann::json;

double fini(const Json& v, const char* cle) {
    if (!v.is_number()) throw ErreurNyx(std::string("Clip texte : « ") + cle + " » n'est pas un nombre");
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw ErreurNyx(std::string("Clip texte : « ") + cle + " » n'est pas fini");
    return d;
}

// The default serves only for an absent key; one that is present with another type, null included,
// throws in fini.
double lu(const Json& o, const char* cle, double defaut) {
    const auto p = o.find(cle);
    return p == o.end() ? defaut : fini(*p, cle);
}

// Bounds are tested on the double, before the cast, since converting a value that int cannot hold
// is undefined. The fraction is then dropped: with bounds 0 and 255, 3.7 gives 3 but 255.5 is
// refused.
int entier(const Json& v, const char* cle, double min, double max) {
    const double d = fini(v, cle);
    if (d < min || d > max) throw ErreurNyx(std::string("Clip texte : « ") + cle + " » hors limites");
    return static_cast<int>(d);
}

// Demands the key with exactly this JSON type, so callers test contains first when the key is
// optional. The reference points into o, which must outlive it.
const Json& champ(const Json& o, const char* cle, Json::value_t type) {
    const auto p = o.find(cle);
    if (p == o.end() || p->type() != type) throw ErreurNyx(std::string("Clip texte : « ") + cle + " » manque ou est mal formé");
    return *p;
}

std::string texteOuVide(const Json& o, const char* cle) {
    const auto p = o.find(cle);
    if (p == o.end()) return {};
    if (!p->is_string()) throw ErreurNyx(std::string("Clip texte : « ") + cle + " » n'est pas un texte");
    return p->get<std::string>();
}

std::pair<double, double> paire(const Json& o, const char* cle) {
    const auto& v = champ(o, cle, Json::value_t::array);
    if (v.size() != 2) throw ErreurNyx(std::string("Clip texte : « ") + cle + " » attend deux nombres");
    return {fini(v[0], cle), fini(v[1], cle)};
}

InfoSequence lireSequence(const Json& o) {
    if (!o.is_object()) throw ErreurNyx("Clip texte : séquence mal formée");
    InfoSequence q;
    const std::string plage = champ(o, "plage", Json::value_t::string).get<std::string>();
    // Cuts at the first separator. Since borne wants each side to be wholly a number, a second
    // separator, a space or an empty side is refused: "0>12,3" fails on "12,3".
    const auto sep = plage.find_first_of(">,");
    if (sep == std::string::npos) throw ErreurNyx("Clip texte : plage « " + plage + " » mal formée");
    q.interpolationActive = plage[sep] == '>';
    const auto borne = [&](std::string_view s) {
        int v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || v < 0 || v > 65535)
            throw ErreurNyx("Clip texte : plage « " + plage + " » mal formée");
        return v;
    };
    q.imageDepart = borne(std::string_view(plage).substr(0, sep));
    q.imageFin = borne(std::string_view(plage).substr(sep + 1));
    if (o.contains("bezier")) {
        const auto& b = champ(o, "bezier", Json::value_t::array);
        if (b.size() != 4) throw ErreurNyx("Clip texte : « bezier » attend quatre nombres");
        // The record carries them as thousandths in 16 bits.
        const auto point = [&](int i) {
            const double v = fini(b[i], "bezier");
            // 65.535 x 1000 is 65535, the most that 16 bits hold.
            if (v < 0 || v > 65.535) throw ErreurNyx("Clip texte : « bezier » hors limites");
            return v;
        };
        q.bezierActif = true;
        q.bezierX1 = point(0), q.bezierY1 = point(1), q.bezierX2 = point(2), q.bezierY2 = point(3);
    }
    const bool matrice = o.contains("t");
    if (matrice) std::tie(q.transformationX, q.transformationY) = paire(o, "t");
    q.accrocheX = lu(o, "ax", 0), q.accrocheY = lu(o, "ay", 0);
    q.posX = lu(o, "px", 0), q.posY = lu(o, "py", 0);
    q.rotation = lu(o, "r", 0) / DEGRES;
    q.typeRotationAuto = o.contains("ra") ? entier(o.at("ra"), "ra", 0, 255) : 0;
    q.skewX = lu(o, "sx", 0) / DEGRES, q.skewY = lu(o, "sy", 0) / DEGRES;
    q.echelleX = lu(o, "ex", 1), q.echelleY = lu(o, "ey", 1);
    q.alpha = lu(o, "a", 1);
    // Presence counts, not value: beside "t", even "r":0 sets the flag, while without "t" none of
    // these keys does.
    for (const char* cle : {"r", "ra", "sx", "sy", "ex", "ey"}) q.interpolationComplexe |= matrice && o.contains(cle);
    // An absent or empty tint keeps the default white. The digits stand bare: "#ff0000" and "0xff"
    // are refused, as is a number beyond 32 bits.
    if (const auto c = texteOuVide(o, "c"); !c.empty()) {
        std::uint32_t v = 0;
        const auto r = std::from_chars(c.data(), c.data() + c.size(), v, 16);
        if (r.ec != std::errc{} || r.ptr != c.data() + c.size()) throw ErreurNyx("Clip texte : teinte « " + c + " » mal formée");
        q.teinte = v;
    }
    return q;
}

InfoClipAnim lireDefinition(const Json& o) {
    if (!o.is_object()) throw ErreurNyx("Clip texte : définition mal formée");
    InfoClipAnim d;
    d.nom = texteOuVide(o, "nom");
    d.nbImage = o.contains("nbImg") ? entier(o.at("nbImg"), "nbImg", 0, 65535) : 0;
    d.jouerEnBoucle = lu(o, "boucle", 0) != 1;
    if (o.contains("evt"))
        for (const auto& [cle, texte] : champ(o, "evt", Json::value_t::object).items()) {
            int image = 0;
            const auto r = std::from_chars(cle.data(), cle.data() + cle.size(), image);
            if (r.ec != std::errc{} || image < 0 || image > 65535 || !texte.is_string())
                throw ErreurNyx("Clip texte : étiquette « " + cle + " » mal formée");
            d.ajouterEtiquette(image, texte.get<std::string>());
        }
    if (o.contains("enfants"))
        for (const auto& p : champ(o, "enfants", Json::value_t::array)) {
            if (!p.is_object()) throw ErreurNyx("Clip texte : piste mal formée");
            InfoEnfantClipAnim t;
            t.nom = texteOuVide(p, "nom");
            // Taken before the push_back below, so the first track gets 0.
            t.index = static_cast<int>(d.listeEnfant.size());
            if (p.contains("acc")) {
                // The record carries a track's anchor in 16 bits.
                const auto& acc = champ(p, "acc", Json::value_t::array);
                if (acc.size() != 2) throw ErreurNyx("Clip texte : « acc » attend deux nombres");
                t.aAncrage = true;
                t.ancrageX = entier(acc[0], "acc", -32768, 32767);
                t.ancrageY = entier(acc[1], "acc", -32768, 32767);
            }
            if (p.contains("seq"))
                for (const auto& q : champ(p, "seq", Json::value_t::array)) t.ajouterSequence(lireSequence(q));
            d.listeEnfant.push_back(std::move(t));
        }
    return d;
}

DonneeClipAnim lireTimeline(std::string_view json) {
    // The last argument turns parse exceptions off: bad JSON comes back as a discarded value, and
    // callers see an ErreurNyx as for other malformed input.
    const Json o = Json::parse(json.begin(), json.end(), nullptr, false);
    if (o.is_discarded() || !o.is_object()) throw ErreurNyx("Clip texte : JSON illisible");
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::TIMELINE;
    // Presence alone sets aSource, so an empty source is still written back by texte.
    if (o.contains("source")) c.aSource = true, c.sourceLocale = texteOuVide(o, "source");
    c.jouerEnBoucle = lu(o, "boucle", 0) != 1;
    auto b = std::make_shared<BibliothequeClip>();
    if (o.contains("clip"))
        for (const auto& d : champ(o, "clip", Json::value_t::array)) b->ajouter(lireDefinition(d));
    // The first definition is the main clip. The text form carries no flag for it, so the order of
    // the array matters.
    if (!b->listeInfoClip.empty()) b->listeInfoClip.front().clipPrincipal = true;
    // Runs once all definitions are in, before c takes the library.
    DonneeClipAnim::verifierCycles(*b);
    c.bibliotheque = std::move(b);
    return c;
}

// Returns at least one part, even for an empty s, so callers may read parts[0]; "a,,b" gives "a",
// "" and "b". The parts are views into s and must not outlive it. sep must not be empty, or debut
// would never advance.
std::vector<std::string_view> decouper(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> parts;
    for (std::size_t debut = 0;;) {
        const auto p = s.find(sep, debut);
        parts.push_back(s.substr(debut, p == std::string_view::npos ? std::string_view::npos : p - debut));
        if (p == std::string_view::npos) return parts;
        debut = p + sep.size();
    }
}

double nombreTexte(std::string_view s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, and from_chars also accepts "inf" and "nan", hence the
    // finite test.
    if (r.ec != std::errc{} || r.ptr != s.data() + s.size() || !std::isfinite(v))
        throw ErreurNyx("Clip texte : ancrage « " + std::string(s) + " » mal formé");
    return v;
}

}  // namespace

// Counterpart of lireTexte: a letter and "#" give the type, the rest its content. A creature calls
// this again for each animation's clip.
std::string DonneeClipAnim::texte() const {
    switch (typeClipCode) {
        case IMAGE: {
            // Drops the first character of the code, which lireTexte puts back as "@": "@123"
            // gives "I#123". The anchor follows as a pair as soon as one coordinate is not zero,
            // as in "I#123,5,0".
            std::string s = "I#" + (codeAffichage.empty() ? std::string() : codeAffichage.substr(1));
            if (ancrageX != 0 || ancrageY != 0) s += "," + nombre(ancrageX) + "," + nombre(ancrageY);
            return s;
        }
        case TIMELINE: {
            Objet o;
            if (aSource) o.cle("source", chaine(sourceLocale));
            if (!jouerEnBoucle) o.cle("boucle", "1");
            std::vector<std::string> definitions;
            if (bibliotheque)
                for (const auto& d : bibliotheque->listeInfoClip) definitions.push_back(texteDefinition(d));
            return "A#" + o.cle("clip", liste(definitions)).fin();
        }
        case CREATURE: {
            std::string s = "C#";
            bool premier = true;
            // Joins the parts with "&&", none before the first: "C#source=x&&@marche=I#12".
            const auto partie = [&](const std::string& p) {
                s += (premier ? "" : "&&") + p;
                premier = false;
            };
            if (aSource) partie("source=" + sourceLocale);
            for (const auto& a : animations) partie("@" + a.nom + "=" + a.clip.texte());
            return s;
        }
        default: throw ErreurNyx("Type clip inconnu : " + std::to_string(typeClipCode));
    }
}

DonneeClipAnim DonneeClipAnim::lireTexte(std::string_view texte, int profondeur) {
    // Each animation inside a creature adds one level, so this limit bounds the recursion on
    // nested text.
    if (profondeur > PROFONDEUR_MAX) throw ErreurNyx("Clip trop imbriqué (plus de " + std::to_string(PROFONDEUR_MAX) + " niveaux)");
    // An empty text takes "?", which no case matches, and ends in the unknown type error.
    const char lettre = texte.empty() ? '?' : texte[0];
    const std::string_view corps = texte.size() >= 2 ? texte.substr(2) : std::string_view();
    if ((lettre == 'I' || lettre == 'A' || lettre == 'C') && (texte.size() < 2 || texte[1] != '#'))
        throw ErreurNyx("Clip texte : « # » attendu après « " + std::string(1, lettre) + " »");
    DonneeClipAnim c;
    switch (lettre) {
        case 'I': {
            const auto parts = decouper(corps, ",");
            c.codeAffichage = "@" + std::string(parts[0]);
            if (parts.size() >= 3) c.ancrageX = nombreTexte(parts[1]), c.ancrageY = nombreTexte(parts[2]);
            // Follows the values, not their presence: "I#12,0,0" has no anchor, just as texte
            // omits a pair of zeros.
            c.aAncrage = c.ancrageX != 0 || c.ancrageY != 0;
            return c;
        }
        case 'A': return lireTimeline(corps);
        case 'C':
            c.typeClipCode = CREATURE;
            // A part that starts with neither "source=" nor "@" is skipped; an empty body thus
            // gives a creature without animations.
            for (const auto part : decouper(corps, "&&")) {
                if (part.starts_with("source=")) {
                    c.aSource = true;
                    c.sourceLocale = part.substr(7);
                } else if (part.starts_with("@")) {
                    // The first "=" ends the name, so the nested text may hold others. In
                    // "@marche=I#12" it stands at 7: the name is the 6 characters from 1, and the
                    // clip text starts at 8.
                    const auto egal = part.find('=');
                    if (egal == std::string_view::npos) throw ErreurNyx("Clip texte : animation « " + std::string(part) + " » sans « = »");
                    c.animations.push_back({std::string(part.substr(1, egal - 1)), lireTexte(part.substr(egal + 1), profondeur + 1)});
                }
            }
            return c;
        default: throw ErreurNyx(std::string("Type anim inconnu : ") + lettre);
    }
}
