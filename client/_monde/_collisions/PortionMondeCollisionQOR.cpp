/*
 * Searches one grid cell by testing the segments it lists one after another. The path search
 * overwrites its result at each call, so nothing carries over from a previous cell, while the two
 * proximity searches add to an accumulator that can pass from cell to cell. Distances stay squared
 * throughout, which spares the square roots.
 */
#include "client/_monde/_collisions/PortionMondeCollisionQOR.h"

#include <algorithm>
#include <cmath>

#include "client/_monde/_collisions/SegmentCollisionQOR.h"

void PortionMondeCollisionQOR::retirerSegment(const SegmentCollisionQOR* segment) {
    const auto it = std::find(segments.begin(), segments.end(), segment);
    // Erasing shifts the later pointers down, which keeps the insertion order that settles ties in
    // the searches.
    if (it != segments.end()) segments.erase(it);
}

void PortionMondeCollisionQOR::rechercherIntersection(const SegmentCollisionQOR& chemin,
                                                      ResultatRechercheIntersectionQOR& resultat) const {
    resultat.reinitialiser();
    for (const SegmentCollisionQOR* s : segments) {
        const double t = s->intersectionExterne(chemin.x, chemin.y, chemin.dx, chemin.dy);
        // Must come before the comparison: a NaN stored as the first hit would make every later t
        // < NaN false and hide the real walls.
        if (std::isnan(t)) continue;
        if (!resultat.segmentRecontre || t < resultat.progressionIntersection) {
            resultat.progressionIntersection = t;
            resultat.segmentRecontre = s;
        }
    }
}

void PortionMondeCollisionQOR::rechercherExtremiteProche(RechercheExtremiteProcheQOR& recherche) const {
    ResultatRechercheExtremiteProcheQOR meilleur;
    auto essayer = [&](double px, double py) {
        const double ex = px - recherche.x, ey = py - recherche.y, d = ex * ex + ey * ey;
        if (!meilleur.trouve || d < meilleur.distanceCarre) meilleur.def(px, py, d);
    };
    for (const SegmentCollisionQOR* s : segments) {
        essayer(s->x, s->y);
        essayer(s->xFin(), s->yFin());
    }
    // The bound is inclusive: with distanceCarreMax 25, an end offset by (3, 4) is still proposed.
    if (meilleur.trouve && meilleur.distanceCarre <= recherche.distanceCarreMax)
        recherche.proposer(meilleur.x, meilleur.y, meilleur.distanceCarre);
}

void PortionMondeCollisionQOR::rechercherSegmentsProches(RechercheCollisionsProchesQOR& recherche) const {
    auto& liste = *recherche.resultats;
    for (const SegmentCollisionQOR* s : segments) {
        if (s->distanceCarrePoint(recherche.x, recherche.y) > recherche.distanceCarreMax) continue;
        // A segment crossing several cells is met once in each, hence the search before adding.
        if (std::find(liste.begin(), liste.end(), s) == liste.end()) liste.push_back(s);
    }
}
