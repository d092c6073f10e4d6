/*
 * Reads and writes the world options record field by field. The stream carries no field names, so
 * lire and ecrire must keep exactly the same order and widths. The rectangles and the music
 * entries each follow their own count, 32 bits for the first and 8 for the second. Music entries
 * stay raw strings on both paths, and musique splits one only when asked.
 */
#include "corvelle/donnees/DonneeOptionMonde.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "corvelle/donnees/Flottant.h"
#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

// Five 32-bit fields and one 16-bit margin make 22 bytes. With 44 bytes left, a count of 2 passes
// and 3 throws. Change this together with the rectangle's fields.
constexpr std::size_t TAILLE_RECTANGLE = 5 * 4 + 2;

}  // namespace

DonneeOptionMonde DonneeOptionMonde::lire(ChaineOctet& flux) {
    DonneeOptionMonde o;
    o.apparitionX = lireFlottantFini(flux, "options du monde", "apparitionX");
    o.apparitionY = lireFlottantFini(flux, "options du monde", "apparitionY");
    o.couleurFond = flux.l32s();
    o.lumiereMonde = flux.l32s();
    const std::int32_t n = flux.l32s();
    // A 32-bit count must not size the list beyond what the message holds.
    if (n < 0 || static_cast<std::size_t>(n) > flux.restant() / TAILLE_RECTANGLE) throw ErreurNyx(DEPASSEMENT_TAMPON);
    o.rectanglesLumiereMonde.resize(static_cast<std::size_t>(n));
    for (auto& r : o.rectanglesLumiereMonde) {
        r.x = flux.l32s();
        r.y = flux.l32s();
        r.largeur = flux.l32s();
        r.hauteur = flux.l32s();
        r.couleur = flux.l32s();
        r.marge = flux.l16s();
    }
    o.couleurCanopee = flux.l32s();
    o.couleurEau = flux.l32s();
    for (auto& v : o.vitessesEau) v = flux.l16s();
    for (int m = flux.l8(); m > 0; --m) o.listeMusique.push_back(flux.lChaine());
    return o;
}

void DonneeOptionMonde::ecrire(ChaineOctet& flux) const {
    ecrireFlottantFini(flux, apparitionX, "options du monde", "apparitionX");
    ecrireFlottantFini(flux, apparitionY, "options du monde", "apparitionY");
    flux.e32(couleurFond).e32(lumiereMonde);
    flux.e32(compteBorne(rectanglesLumiereMonde.size(), std::numeric_limits<std::int32_t>::max(), "rectangles de lumière"));
    for (const auto& r : rectanglesLumiereMonde)
        flux.e32(r.x).e32(r.y).e32(r.largeur).e32(r.hauteur).e32(r.couleur).e16(r.marge);
    flux.e32(couleurCanopee).e32(couleurEau);
    for (const int v : vitessesEau) flux.e16(v);
    flux.e8(compteBorne(listeMusique.size(), 255, "musiques"));
    for (const auto& m : listeMusique) flux.eChaine(m);
}

DonneeOptionMonde::Musique DonneeOptionMonde::musique(std::string_view entree) {
    // "a#0.5#b" gives path "a" and volume 0.5, as text from a second "#" on is dropped. The volume
    // isn't clamped.
    const auto diese = entree.find('#');
    Musique m{std::string(entree.substr(0, diese)), 1};
    if (diese == std::string_view::npos) return m;
    auto partie = entree.substr(diese + 1);
    partie = partie.substr(0, partie.find('#'));
    double v = 0;
    const auto [fin, erreur] = std::from_chars(partie.data(), partie.data() + partie.size(), v);
    // The whole part must parse: "0.5x" stops early and an empty part fails, so both keep volume
    // 1.
    if (erreur == std::errc() && fin == partie.data() + partie.size() && std::isfinite(v)) m.volume = v;
    return m;
}
