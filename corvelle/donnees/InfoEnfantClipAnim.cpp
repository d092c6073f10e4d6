/*
 * Keeps a track's sequences and finds the one that covers a frame. Reading passes each sequence to
 * ajouterSequence, which links it to its predecessor, stores it and paints its frames into
 * plages_. Writing uses listeSequence alone, as the ranges and links are rebuilt on reading.
 */
#include "corvelle/donnees/InfoEnfantClipAnim.h"

#include <algorithm>

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

// Ranges are disjoint, so only the last one starting at or before the image can cover it; the end
// test catches gaps. The pointer aims into listeSequence and may dangle after another
// ajouterSequence.
const InfoSequence* InfoEnfantClipAnim::sequenceA(int image) const {
    auto p = plages_.upper_bound(image);
    if (p == plages_.begin()) return nullptr;
    --p;
    return image < p->second.fin ? &listeSequence[p->second.sequence] : nullptr;
}

void InfoEnfantClipAnim::ajouterSequence(InfoSequence sequence) {
    if (listeSequence.empty()) imageDepart = sequence.imageDepart;
    // Linking comes before the append, while back() is still the previous sequence.
    if (!listeSequence.empty() && listeSequence.back().interpolationActive) listeSequence.back().lierSuivante(sequence);
    const int debut = sequence.imageDepart, fin = sequence.imageFin;
    listeSequence.push_back(std::move(sequence));
    couvrir(debut, fin, static_cast<std::uint32_t>(listeSequence.size() - 1));
}

// Paints [debut, fin) over the ranges already there, cutting those it overlaps.
// Each range is cut or removed once, so a track costs O(n log n) to index
// whatever order its sequences come in.
void InfoEnfantClipAnim::couvrir(int debut, int fin, std::uint32_t sequence) {
    // An empty or reversed span covers no frame, though its sequence stays in the list.
    if (fin <= debut) return;
    auto p = plages_.lower_bound(debut);
    if (p != plages_.begin()) {
        auto avant = std::prev(p);
        // Copied because the end is cut before the right-hand remainder is made. Painting [3, 6)
        // over [0, 10) leaves [0, 3) and [6, 10) around the new range.
        const Plage ancienne = avant->second;
        if (ancienne.fin > debut) {
            avant->second.fin = debut;
            if (ancienne.fin > fin) plages_.emplace(fin, ancienne);
        }
    }
    while (p != plages_.end() && p->first < fin) {
        // Painting [3, 8) over [0, 5) and [5, 10) keeps [0, 3) and [8, 10). The remainder starts
        // at fin, which ends the loop.
        if (p->second.fin > fin) plages_.emplace(fin, p->second);
        p = plages_.erase(p);
    }
    plages_.emplace(debut, Plage{fin, sequence});
}

InfoEnfantClipAnim InfoEnfantClipAnim::lire(ChaineOctet& flux) {
    InfoEnfantClipAnim t;
    t.nom = flux.lChaine();
    t.aAncrage = flux.lBool();
    if (t.aAncrage) {
        t.ancrageX = flux.l16s();
        t.ancrageY = flux.l16s();
    }
    const int n = flux.l16();
    t.listeSequence.reserve(std::min<std::size_t>(n, flux.restant() / 7));  // a sequence takes 7 bytes at least
    for (int i = 0; i < n; ++i) t.ajouterSequence(InfoSequence::lire(flux));
    return t;
}

void InfoEnfantClipAnim::ecrire(ChaineOctet& flux) const {
    flux.eChaine(nom).eBool(aAncrage);
    if (aAncrage) flux.e16(ancrageX).e16(ancrageY);
    flux.e16(compteBorne(listeSequence.size(), 65535, "séquences"));
    for (const auto& s : listeSequence) s.ecrire(flux);
}
