/*
 * Stores walls by identifier, files each one in the grid cells it crosses, and uses those cells to
 * stop and slide moves and to answer proximity and wall-end queries. segments_ owns the walls
 * while the cells hold plain pointers, so a wall must leave the grid before it is reshaped or
 * destroyed. A move goes through ajusterCibleDeplacementSuivantCollisions, which searches for the
 * first wall and lets glisser repeat that search after each hit. boite_ bounds the cells that have
 * been used and lets searches skip empty regions.
 */
#include "client/_monde/_collisions/GestionnaireCollisionsMondeQOR.h"

#include <algorithm>
#include <cmath>

namespace {

using Grille = GrilleCollisionQOR;

bool extremitesValides(double x1, double y1, double x2, double y2) {
    return GestionnaireCollisionsMondeQOR::coordonneeValide(x1) && GestionnaireCollisionsMondeQOR::coordonneeValide(y1) &&
           GestionnaireCollisionsMondeQOR::coordonneeValide(x2) && GestionnaireCollisionsMondeQOR::coordonneeValide(y2);
}

// The target c minus the part of (c - i) perpendicular to the wall.
PointCollisionQOR projeterLeLongDe(PointCollisionQOR c, PointCollisionQOR i, const SegmentCollisionQOR& mur) {
    const double vx = c.x - i.x, vy = c.y - i.y;
    // f is the cross product of the move and the wall over the wall's squared length. With i at
    // (0, 0), c at (3, 4) and a wall of direction (10, 0), f is -40 / 100 = -0.4 and the result is
    // (3, 0): the part along the wall is kept.
    const double f = (vx * mur.dy - vy * mur.dx) / mur.determinerCarreLongueur();
    return {c.x - f * mur.dy, c.y + f * mur.dx};
}

// Keeps in `plusTot` the earlier of the two hits; the new one on a tie.
void garderLePlusTot(ResultatRechercheIntersectionQOR& plusTot, const ResultatRechercheIntersectionQOR& autre) {
    if (!autre.segmentRecontre) return;
    if (!plusTot.segmentRecontre || autre.progressionIntersection <= plusTot.progressionIntersection) plusTot = autre;
}

}  // namespace

bool GestionnaireCollisionsMondeQOR::ajouterSegmentCollisionAvecIdentifiant(double x1, double y1, double x2, double y2,
                                                                            std::int32_t identifiant) {
    if (!extremitesValides(x1, y1, x2, y2)) return false;
    // An identifier already in use reshapes the existing wall, so pointers to it stay valid.
    if (segments_.contains(identifiant)) return modifierSegmentCollision(x1, y1, x2, y2, identifiant);
    auto segment = std::make_unique<SegmentCollisionQOR>(
        SegmentCollisionQOR::creerDepuisExtremites(x1, y1, x2, y2, identifiant));
    // The cells keep this raw pointer; moving the unique_ptr into the map afterwards does not move
    // the wall itself.
    placerDansGrille(segment.get());
    segments_.emplace(identifiant, std::move(segment));
    return true;
}

const SegmentCollisionQOR* GestionnaireCollisionsMondeQOR::recupSegmentCollision(std::int32_t identifiant) const {
    const auto it = segments_.find(identifiant);
    return it == segments_.end() ? nullptr : it->second.get();
}

bool GestionnaireCollisionsMondeQOR::modifierSegmentCollision(double x1, double y1, double x2, double y2,
                                                              std::int32_t identifiant) {
    const auto it = segments_.find(identifiant);
    if (it == segments_.end() || !extremitesValides(x1, y1, x2, y2)) return false;
    SegmentCollisionQOR& segment = *it->second;
    // The removal walks the cells of the wall's current geometry, so it must come before the new
    // ends are set. In the other order, cells crossed only by the old position would keep the
    // wall.
    retirerDeGrille(&segment);
    segment.defDepuisExtremites(x1, y1, x2, y2);
    placerDansGrille(&segment);
    return true;
}

bool GestionnaireCollisionsMondeQOR::retirerSegmentCollisionDepuisIdentifiant(std::int32_t identifiant) {
    const auto it = segments_.find(identifiant);
    if (it == segments_.end()) return false;
    // The cells must drop their pointers before the erase destroys the wall.
    retirerDeGrille(it->second.get());
    segments_.erase(it);
    return true;
}

const PortionMondeCollisionQOR* GestionnaireCollisionsMondeQOR::recupPortion(std::int32_t cle) const {
    const auto it = portions_.find(cle);
    return it == portions_.end() ? nullptr : &it->second;
}

void GestionnaireCollisionsMondeQOR::placerDansGrille(const SegmentCollisionQOR* s) {
    Grille::parcourirSegment(s->x, s->y, s->dx, s->dy, [&](int i, int j, double) {
        const std::int32_t cle = Grille::clePortion(i, j);
        portions_.try_emplace(cle, cle).first->second.ajouterSegment(s);
        // The box only grows here, and retirerDeGrille does not shrink it. It may therefore cover
        // cells that are now empty, which costs some lookups but misses no wall.
        boite_.etendre(i, j);
        return true;
    });
}

void GestionnaireCollisionsMondeQOR::retirerDeGrille(const SegmentCollisionQOR* s) {
    // Repeats the walk made by placerDansGrille on the same geometry to find the same cells again.
    Grille::parcourirSegment(s->x, s->y, s->dx, s->dy, [&](int i, int j, double) {
        const auto it = portions_.find(Grille::clePortion(i, j));
        if (it == portions_.end()) return true;
        it->second.retirerSegment(s);
        // A cell left without walls is erased, so a null from recupPortion means there is nothing
        // to test there.
        if (it->second.neContientAucunSegment()) portions_.erase(it);
        return true;
    });
}

bool GestionnaireCollisionsMondeQOR::cheminHorsGrille(const SegmentCollisionQOR& c) const {
    // A path with an invalid end has no usable cell indices and is treated as outside the grid,
    // hence as meeting no wall.
    if (boite_.vide() || !extremitesValides(c.x, c.y, c.xFin(), c.yFin())) return true;
    const int i0 = Grille::indicePortion(std::min(c.x, c.xFin())), i1 = Grille::indicePortion(std::max(c.x, c.xFin()));
    const int j0 = Grille::indicePortion(std::min(c.y, c.yFin())), j1 = Grille::indicePortion(std::max(c.y, c.yFin()));
    // Compares whole cell ranges, bounds included: with occupied columns 2 to 5, a path over
    // columns 6 to 8 is skipped, while one over 5 to 8 is searched.
    return i1 < boite_.iMin || i0 > boite_.iMax || j1 < boite_.jMin || j0 > boite_.jMax;
}

// The cells are visited in path order, but a wall's meeting point, recomputed
// near a cell border, may land in the neighbouring cell: a hit past the cell is
// kept aside rather than forgotten, so that a wall held only by the cell where
// it was found still stops the path.
bool GestionnaireCollisionsMondeQOR::rechercherPremierMur(const SegmentCollisionQOR& chemin,
                                                         ResultatRechercheIntersectionQOR& resultat) const {
    resultat.reinitialiser();
    if (cheminHorsGrille(chemin)) return false;
    ResultatRechercheIntersectionQOR dansPortion, plusLoin;
    Grille::parcourirSegment(chemin.x, chemin.y, chemin.dx, chemin.dy, [&](int i, int j, double tSortie) {
        if (const PortionMondeCollisionQOR* portion = recupPortion(Grille::clePortion(i, j))) {
            portion->rechercherIntersection(chemin, dansPortion);
            // tSortie is compared with the hit's progress along the path. Say a cell left at 0.40
            // yields a hit at 0.42: it goes to plusLoin and the walk continues. If the next cell,
            // left at 0.55, has a hit at 0.41, that one is taken and the walk ends; if it has
            // none, the hit at 0.42 ends the walk.
            if (dansPortion.segmentRecontre && dansPortion.progressionIntersection <= tSortie) {
                resultat = dansPortion;
                return false;
            }
            garderLePlusTot(plusLoin, dansPortion);
        }
        // A hit kept aside is first once the walk has passed it.
        return !(plusLoin.segmentRecontre && plusLoin.progressionIntersection <= tSortie);
    });
    // The hit found inside its cell still has to be compared with the one kept aside, which may be
    // earlier: 0.42 aside beats 0.50 in the cell.
    garderLePlusTot(plusLoin, resultat);
    resultat = plusLoin;
    return resultat.segmentRecontre != nullptr;
}

PointCollisionQOR GestionnaireCollisionsMondeQOR::ajusterCibleDeplacementSuivantCollisions(double x, double y, double dx,
                                                                                          double dy) const {
    // A move with an invalid start or target is refused whole, and the point stays where it is.
    if (!extremitesValides(x, y, x + dx, y + dy)) return {x, y};
    const double longueur = std::sqrt(dx * dx + dy * dy);
    // A zero move returns here, before the division by longueur that gives the unit direction.
    if (longueur == 0) return {x, y};
    SegmentCollisionQOR chemin;
    chemin.def(x, y, dx, dy);
    ResultatRechercheIntersectionQOR resultat;
    if (!rechercherPremierMur(chemin, resultat)) return {x + dx, y + dy};
    return glisser(chemin, resultat, dx / longueur, dy / longueur);
}

// Each hit stops the point short of the wall, then what is left of the move,
// still in the initial direction (u), is projected along that wall.
PointCollisionQOR GestionnaireCollisionsMondeQOR::glisser(SegmentCollisionQOR& chemin,
                                                          ResultatRechercheIntersectionQOR& resultat, double ux,
                                                          double uy) const {
    // The last two walls hit are remembered to detect a corner. Hitting A, then B, then A again
    // finds A in avantPrecedent and ends the slide at the stopping point. RENCONTRES_MAX bounds
    // the other cases, such as a path that keeps meeting new walls.
    const SegmentCollisionQOR *precedent = nullptr, *avantPrecedent = nullptr;
    for (int rencontres = 1; resultat.segmentRecontre; ++rencontres) {
        const SegmentCollisionQOR& mur = *resultat.segmentRecontre;
        const double longueur = chemin.determinerLongueur();
        // Progress is a fraction of the path, so the gap is divided by the path's length before it
        // is subtracted. The floor of 0 keeps a point already closer to the wall than the gap from
        // being pushed backwards.
        const double t = std::max(resultat.progressionIntersection - ECART_AVANT_COLLISION / longueur, 0.0);
        const PointCollisionQOR arret{chemin.x + t * chemin.dx, chemin.y + t * chemin.dy};
        // Back to the wall before the last one: wedged between the two.
        if (&mur == avantPrecedent || rencontres == RENCONTRES_MAX) return arret;
        // The distance not yet travelled on this leg: a path of length 10 stopped at t = 0.4
        // leaves 6. Those 6 are laid along the initial direction and then projected, so a slide at
        // an angle to the wall comes out shorter than 6.
        const double reste = (1 - t) * longueur;
        const PointCollisionQOR cible = projeterLeLongDe({arret.x + reste * ux, arret.y + reste * uy}, arret, mur);
        chemin.defDepuisExtremites(arret.x, arret.y, cible.x, cible.y);
        avantPrecedent = precedent;
        precedent = &mur;
        // Overwrites resultat for the next turn; when the slid path is free the loop ends and the
        // path's end is the answer.
        rechercherPremierMur(chemin, resultat);
    }
    return {chemin.xFin(), chemin.yFin()};
}

int GestionnaireCollisionsMondeQOR::anneauxVoisinage(int i, int j, double distanceMax) const {
    if (boite_.vide()) return 0;
    const int couvrir = boite_.anneauxPourCouvrir(i, j);
    // Kept as a double until it is known to be below couvrir, so a huge or infinite distance never
    // reaches the conversion to int. A distance of 2.5 cells needs 3 rings, or only 2 if those
    // already cover the box.
    const double besoin = std::ceil(distanceMax / TAILLE_PORTION_MONDE_COLLISION);
    return besoin >= couvrir ? couvrir : static_cast<int>(besoin);
}

template <class Rappel>
void GestionnaireCollisionsMondeQOR::parcourirVoisinage(double x, double y, double distanceMax, Rappel&& rappel) const {
    // Written as a negation so that a NaN distance is rejected along with negative ones.
    if (!(distanceMax >= 0) || !coordonneeValide(x) || !coordonneeValide(y)) return;
    const int i = Grille::indicePortion(x), j = Grille::indicePortion(y);
    Grille::parcourirVoisinage(i, j, anneauxVoisinage(i, j, distanceMax), boite_, [&](int a, int b) {
        if (const PortionMondeCollisionQOR* portion = recupPortion(Grille::clePortion(a, b))) rappel(*portion);
    });
}

ResultatRechercheExtremiteProcheQOR GestionnaireCollisionsMondeQOR::trouverExtremiteCollisionProche(
    double x, double y, double distanceMax) const {
    // The limit is squared to match squared distances. Squaring would hide a negative distanceMax,
    // but parcourirVoisinage receives the original value and rejects it.
    RechercheExtremiteProcheQOR recherche{x, y, distanceMax * distanceMax, {}};
    parcourirVoisinage(x, y, distanceMax,
                       [&](const PortionMondeCollisionQOR& portion) { portion.rechercherExtremiteProche(recherche); });
    return recherche.resultat;
}

std::vector<const SegmentCollisionQOR*> GestionnaireCollisionsMondeQOR::trouverSegmentsProches(double x, double y,
                                                                                              double distanceMax) const {
    std::vector<const SegmentCollisionQOR*> resultats;
    trouverSegmentsProches(x, y, distanceMax, resultats);
    return resultats;
}

void GestionnaireCollisionsMondeQOR::trouverSegmentsProches(double x, double y, double distanceMax,
                                                            std::vector<const SegmentCollisionQOR*>& resultats) const {
    // Cleared before the input is checked, so a refused search leaves an empty list and not the
    // previous results.
    resultats.clear();
    RechercheCollisionsProchesQOR recherche{x, y, distanceMax * distanceMax, &resultats};
    parcourirVoisinage(x, y, distanceMax,
                       [&](const PortionMondeCollisionQOR& portion) { portion.rechercherSegmentsProches(recherche); });
}

template <class Rappel>
void GestionnaireCollisionsMondeQOR::pourExtremitesEn(double x, double y, Rappel&& rappel) const {
    // Only the cell containing the point is examined, and ends must match its coordinates exactly,
    // with no tolerance. The flag given to rappel is true for a wall's start and false for its
    // end; a wall with both ends on the point is reported twice.
    if (!coordonneeValide(x) || !coordonneeValide(y)) return;
    const PortionMondeCollisionQOR* portion =
        recupPortion(Grille::clePortion(Grille::indicePortion(x), Grille::indicePortion(y)));
    if (!portion) return;
    for (const SegmentCollisionQOR* s : portion->segments) {
        if (s->x == x && s->y == y) rappel(s, true);
        if (s->xFin() == x && s->yFin() == y) rappel(s, false);
    }
}

InfoExtremiteCollisionQOR GestionnaireCollisionsMondeQOR::extraireInfoExtremiteCollision(double x, double y) const {
    InfoExtremiteCollisionQOR info{x, y, {}};
    pourExtremitesEn(x, y, [&](const SegmentCollisionQOR* s, bool depart) {
        info.infosCollisionsConcernees.push_back({s, depart});
    });
    return info;
}

// Gives 1 as soon as a wall other than identifiant has an end at the point, however many there
// are.
int GestionnaireCollisionsMondeQOR::fermeturesA(double x, double y, std::int32_t identifiant) const {
    bool touche = false;
    pourExtremitesEn(x, y, [&](const SegmentCollisionQOR* s, bool) { touche = touche || s->identifiant != identifiant; });
    return touche ? 1 : 0;
}

int GestionnaireCollisionsMondeQOR::determinerNombreFermeturesCollision(std::int32_t identifiant) const {
    const SegmentCollisionQOR* s = recupSegmentCollision(identifiant);
    if (!s) return 0;
    // The total runs from 0 to 2: a wall joined to three others at one end and free at the other
    // gives 1.
    return fermeturesA(s->x, s->y, identifiant) + fermeturesA(s->xFin(), s->yFin(), identifiant);
}

std::vector<std::pair<std::int32_t, bool>> GestionnaireCollisionsMondeQOR::statutsFermetureA(
    double x, double y, std::optional<std::int32_t> ignore) const {
    std::vector<std::pair<std::int32_t, bool>> statuts;
    pourExtremitesEn(x, y, [&](const SegmentCollisionQOR* s, bool depart) {
        // The ignored wall is only left out of the list; it still counts as a neighbour in
        // fermeturesA. If walls 1 and 2 meet here, 2 is free at its far end and 1 is ignored, the
        // result is the single pair (2, false).
        if (s->identifiant == ignore) return;
        const double ax = depart ? s->xFin() : s->x, ay = depart ? s->yFin() : s->y;
        const std::int32_t id = *s->identifiant;
        // True only when both ends of the wall touch another one: the end at this point and the
        // opposite end (ax, ay).
        statuts.emplace_back(id, fermeturesA(x, y, id) && fermeturesA(ax, ay, id));
    });
    return statuts;
}
