/*
 * Reads and writes a clip definition: header fields, labels, then child tracks. Labels go through
 * ajouterEtiquette, which keeps the list and the frame index in step; ecrire uses the list, so
 * labels sharing a frame all survive.
 */
#include "corvelle/donnees/InfoClipAnim.h"

#include <algorithm>

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

void InfoClipAnim::ajouterEtiquette(int image, std::string texte) {
    indexEtiquette[image] = texte;
    etiquettes.emplace_back(image, std::move(texte));
}

InfoClipAnim InfoClipAnim::lire(ChaineOctet& flux) {
    InfoClipAnim d;
    d.clipPrincipal = flux.lBool();
    d.nom = flux.lChaine();
    d.nbImage = flux.l16();
    d.jouerEnBoucle = flux.lBool();
    for (int n = flux.l8(); n > 0; --n) {
        const int image = flux.l16();
        d.ajouterEtiquette(image, flux.lChaine());
    }
    const int n = flux.l16();
    // The reserve is capped by what the stream can hold: a count of 65535 with 50 bytes left
    // reserves 10 tracks.
    d.listeEnfant.reserve(std::min<std::size_t>(n, flux.restant() / 5));  // a track takes 5 bytes at least
    for (int i = 0; i < n; ++i) {
        d.listeEnfant.push_back(InfoEnfantClipAnim::lire(flux));
        // The index isn't in the stream; it comes from the reading order.
        d.listeEnfant.back().index = i;
    }
    return d;
}

void InfoClipAnim::ecrire(ChaineOctet& flux) const {
    flux.eBool(clipPrincipal).eChaine(nom).e16(nbImage).eBool(jouerEnBoucle);
    flux.e8(compteBorne(etiquettes.size(), 255, "étiquettes"));
    for (const auto& [image, texte] : etiquettes) flux.e16(image).eChaine(texte);
    flux.e16(compteBorne(listeEnfant.size(), 65535, "pistes"));
    for (const auto& t : listeEnfant) t.ecrire(flux);
}
