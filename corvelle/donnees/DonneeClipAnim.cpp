/*
 * Turns clip records into data trees and back. lire drops the prefix, then lireCorps branches on
 * the kind byte and calls itself for each animation of a creature. A timeline instead fills a
 * library of definitions, which must pass verifierCycles before it is attached. ecrire mirrors
 * this through ecrireCorps, which nests bodies without the prefix.
 */
#include "corvelle/donnees/DonneeClipAnim.h"

#include <algorithm>

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

// Gives null for an unknown name. The pointer aims into the vector, so a later ajouter may
// invalidate it.
const InfoClipAnim* BibliothequeClip::trouver(std::string_view nom) const {
    const auto p = parNom.find(nom);
    return p == parNom.end() ? nullptr : &listeInfoClip[p->second];
}

void BibliothequeClip::ajouter(InfoClipAnim definition) {
    // The size before the push is the slot the definition is about to fill, and the name must be
    // read before the move takes it. A repeated name leaves both definitions in the vector but
    // points the map at the later one.
    parNom[definition.nom] = listeInfoClip.size();
    listeInfoClip.push_back(std::move(definition));
}

std::string DonneeClipAnim::typeClip() const {
    switch (typeClipCode) {
        case IMAGE: return "I";
        case TIMELINE: return "A";
        case CREATURE: return "C";
        default: return "";
    }
}

DonneeClipAnim DonneeClipAnim::lire(ChaineOctet& flux) {
    flux.l16();  // prefix, meaningless on reading
    return lireCorps(flux);
}

DonneeClipAnim DonneeClipAnim::lireCorps(ChaineOctet& flux, int profondeur) {
    // The outermost body is depth 0, so depths 0 to 8 pass and depth 9 throws before its kind byte
    // is read.
    if (profondeur > PROFONDEUR_MAX) throw ErreurNyx("Clip trop imbriqué (plus de " + std::to_string(PROFONDEUR_MAX) + " niveaux)");
    DonneeClipAnim c;
    c.typeClipCode = flux.l8();
    switch (c.typeClipCode) {
        case IMAGE:
            c.codeAffichage = flux.lChaine();
            c.aAncrage = flux.lBool();
            if (c.aAncrage) {
                c.ancrageX = flux.l32s() / 1000.0;
                c.ancrageY = flux.l32s() / 1000.0;
            }
            break;
        case TIMELINE: {
            c.aSource = flux.lBool();
            if (c.aSource) c.sourceLocale = flux.lChaine();
            c.jouerEnBoucle = flux.lBool();
            auto bibliotheque = std::make_shared<BibliothequeClip>();
            const int n = flux.l16();
            // The count comes from the stream, so the reservation is also held to what the
            // remaining bytes allow: with 70 bytes left, at most 10 slots, even if the count says
            // 65535.
            bibliotheque->listeInfoClip.reserve(std::min<std::size_t>(n, flux.restant() / 7));
            for (int i = 0; i < n; ++i) bibliotheque->ajouter(InfoClipAnim::lire(flux));
            // Waits for the whole library, since a definition may name one that comes after it.
            verifierCycles(*bibliotheque);
            c.bibliotheque = std::move(bibliotheque);
            break;
        }
        case CREATURE:
            c.aSource = flux.lBool();
            if (c.aSource) c.sourceLocale = flux.lChaine();
            for (int n = flux.l8(); n > 0; --n) {
                std::string nom = flux.lChaine();
                c.animations.push_back({std::move(nom), lireCorps(flux, profondeur + 1)});
            }
            break;
        case REFERENCE: c.codeCache = flux.lChaine(); break;
        // An unknown kind reads no body and yields an empty clip, which ecrireCorps refuses to
        // write back.
        default: break;
    }
    return c;
}

void DonneeClipAnim::ecrire(ChaineOctet& flux) const {
    flux.e16(0xFFFF);
    ecrireCorps(flux);
}

void DonneeClipAnim::ecrireCorps(ChaineOctet& flux) const {
    switch (typeClipCode) {
        case IMAGE: {
            // The flag follows the scaled values, not aAncrage: 0.25 on x becomes 250 and sends
            // both numbers, while zero on both axes sends none and reads back as the default.
            const auto x = versEntier(ancrageX, 1000), y = versEntier(ancrageY, 1000);
            flux.e8(IMAGE).eChaine(codeAffichage).eBool(x != 0 || y != 0);
            if (x != 0 || y != 0) flux.e32(x).e32(y);
            return;
        }
        case TIMELINE: {
            flux.e8(TIMELINE).eBool(aSource);
            if (aSource) flux.eChaine(sourceLocale);
            flux.eBool(jouerEnBoucle);
            const auto* definitions = bibliotheque ? &bibliotheque->listeInfoClip : nullptr;
            // A timeline without a library goes out as a count of 0 and comes back with an empty
            // one.
            flux.e16(definitions ? compteBorne(definitions->size(), 65535, "définitions") : 0);
            if (definitions)
                for (const auto& d : *definitions) d.ecrire(flux);
            return;
        }
        case CREATURE:
            flux.e8(CREATURE).eBool(aSource);
            if (aSource) flux.eChaine(sourceLocale);
            flux.e8(compteBorne(animations.size(), 255, "animations"));
            for (const auto& a : animations) {
                flux.eChaine(a.nom);
                a.clip.ecrireCorps(flux);
            }
            return;
        case REFERENCE: flux.e8(REFERENCE).eChaine(codeCache); return;
        default: throw ErreurNyx("Type clip inconnu : " + std::to_string(typeClipCode));
    }
}

// Depth-first over "this definition shows that one", marking the path walked
// and measuring how deep each definition's children nest.
void DonneeClipAnim::verifierCycles(const BibliothequeClip& b) {
    // NEUF is not yet visited, EN_COURS lies on the path being walked, FINI has its totals
    // settled. Meeting an EN_COURS definition again therefore means a cycle.
    enum Etat : std::uint8_t { NEUF, EN_COURS, FINI };
    std::vector<Etat> etat(b.listeInfoClip.size(), NEUF);
    // Both start at 1 because a definition counts itself, as one level and as one clip.
    std::vector<std::size_t> hauteur(b.listeInfoClip.size(), 1), deplies(b.listeInfoClip.size(), 1);
    // An explicit stack replaces recursion. piste is the next track to look at, so a definition
    // resumes where it stopped once its child is done.
    struct Pas {
        std::size_t definition, piste;
    };
    std::vector<Pas> pile;
    // Tries each definition as a start, since some may not be reachable from the first.
    for (std::size_t depart = 0; depart < etat.size(); ++depart) {
        if (etat[depart] != NEUF) continue;
        etat[depart] = EN_COURS;
        pile.push_back({depart, 0});
        while (!pile.empty()) {
            Pas& pas = pile.back();
            // Copied because the push and pop below invalidate the reference pas.
            const std::size_t d = pas.definition;
            const auto& pistes = b.listeInfoClip[d].listeEnfant;
            if (pas.piste == pistes.size()) {
                etat[d] = FINI;
                pile.pop_back();
                // Clips this definition makes once shown whole, its children first.
                std::size_t n = 1;
                // The named children are finished by now, so their totals are final. A child
                // counts once per track that names it: if each definition names the previous one
                // twice, the totals run 1, 3, 7, 15, and the seventeenth reaches 131071 and is
                // refused.
                for (const auto& piste : pistes)
                    if (const auto e = b.parNom.find(piste.nom); e != b.parNom.end()) n += deplies[e->second];
                deplies[d] = std::min(n, CLIPS_DEPLIES_MAX + 1);
                if (deplies[d] > CLIPS_DEPLIES_MAX)
                    throw ErreurNyx("Clip refusé : la définition « " + b.listeInfoClip[d].nom + " » déplie plus de " +
                                    std::to_string(CLIPS_DEPLIES_MAX) + " clips");
                if (!pile.empty()) {
                    std::size_t& h = hauteur[pile.back().definition];
                    h = std::max(h, hauteur[d] + 1);
                }
                continue;
            }
            const auto p = b.parNom.find(pistes[pas.piste++].nom);
            // A track naming no definition of this library adds neither depth nor clips.
            if (p == b.parNom.end()) continue;
            const std::size_t e = p->second;
            if (etat[e] == EN_COURS) throw ErreurNyx("Clip refusé : la définition « " + p->first + " » se contient elle-même");
            if (etat[e] == FINI) {
                // A finished child is not walked again; its known height is carried up instead.
                hauteur[d] = std::max(hauteur[d], hauteur[e] + 1);
            } else {
                etat[e] = EN_COURS;
                pile.push_back({e, 0});
            }
            if (hauteur[d] > PROFONDEUR_MAX_DEFINITIONS || pile.size() > PROFONDEUR_MAX_DEFINITIONS)
                throw ErreurNyx("Clip refusé : définitions imbriquées sur plus de " +
                                std::to_string(PROFONDEUR_MAX_DEFINITIONS) + " niveaux");
        }
    }
}
