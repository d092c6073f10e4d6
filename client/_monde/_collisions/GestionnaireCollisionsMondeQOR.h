#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

#include "client/_monde/_collisions/GrilleCollisionQOR.h"
#include "client/_monde/_collisions/PortionMondeCollisionQOR.h"
#include "client/_monde/_collisions/RecherchesCollisionQOR.h"
#include "client/_monde/_collisions/SegmentCollisionQOR.h"

// The world's walls, kept in a uniform grid so that every query touches only
// the cells along its path or within its radius. Created empty with the world
// and replaced at each world reset; main thread only. The queries allocate
// nothing once warm (the list-filling overloads reuse the caller's list).
//
// Coordinates must be finite and within LIMITE_COORDONNEE: a segment beyond is
// not stored, a move from or to beyond is refused (its start is returned) and a
// query around such a point finds nothing.
class GestionnaireCollisionsMondeQOR {
public:
    static constexpr double POSITION_MIN = GrilleCollisionQOR::POSITION_MIN;
    static constexpr double TAILLE_PORTION_MONDE_COLLISION = GrilleCollisionQOR::TAILLE_PORTION;
    static constexpr double ECART_AVANT_COLLISION = 1.0;
    static constexpr double LIMITE_COORDONNEE = 1e7;
    // Hits of one move beyond which the point stays where the last one stopped it.
    static constexpr int RENCONTRES_MAX = 16;

    using Segments = std::unordered_map<std::int32_t, std::unique_ptr<SegmentCollisionQOR>>;
    using Portions = std::unordered_map<std::int32_t, PortionMondeCollisionQOR>;

    // An identifier already registered is moved to the new ends, so that no
    // earlier wall lingers in the grid out of reach. False (nothing changes) for
    // coordinates out of bounds.
    bool ajouterSegmentCollisionAvecIdentifiant(double x1, double y1, double x2, double y2, std::int32_t identifiant);
    // None for an unknown identifier. The segment keeps its address while it is
    // registered, modifications included.
    const SegmentCollisionQOR* recupSegmentCollision(std::int32_t identifiant) const;
    // Unknown identifiers and out-of-bounds ends do nothing (false).
    bool modifierSegmentCollision(double x1, double y1, double x2, double y2, std::int32_t identifiant);
    bool retirerSegmentCollisionDepuisIdentifiant(std::int32_t identifiant);

    // Where a point at (x, y) that wants to move by (dx, dy) ends up: stopped
    // ECART_AVANT_COLLISION short of the first wall along its path, then slid
    // along it in the initial direction.
    PointCollisionQOR ajusterCibleDeplacementSuivantCollisions(double x, double y, double dx, double dy) const;
    // The first wall met along the path; false (and a reset result) when none.
    bool rechercherPremierMur(const SegmentCollisionQOR& chemin, ResultatRechercheIntersectionQOR& resultat) const;

    // Negative or NaN distances find nothing.
    ResultatRechercheExtremiteProcheQOR trouverExtremiteCollisionProche(double x, double y, double distanceMax) const;
    std::vector<const SegmentCollisionQOR*> trouverSegmentsProches(double x, double y, double distanceMax) const;
    // The same into the caller's list, cleared first.
    void trouverSegmentsProches(double x, double y, double distanceMax,
                                std::vector<const SegmentCollisionQOR*>& resultats) const;
    // Ends exactly equal to (x, y), looked up in that point's cell.
    InfoExtremiteCollisionQOR extraireInfoExtremiteCollision(double x, double y) const;
    // 0, 1 or 2: the ends of the segment where another segment starts or ends.
    int determinerNombreFermeturesCollision(std::int32_t identifiant) const;
    // The editor's closure marks at (x, y): for each segment with an end there,
    // but `ignore`, whether it is closed (that point and its other end both
    // touch another segment). The world forwards them to the editor.
    std::vector<std::pair<std::int32_t, bool>> statutsFermetureA(double x, double y,
                                                                 std::optional<std::int32_t> ignore) const;

    // Calls fonction(const SegmentCollisionQOR&) once for every registered
    // segment, order not significant. The callback may add, modify or remove
    // segments: it sees those registered when the iteration began and still
    // registered when their turn comes.
    template <class Fonction>
    void itererCollisions(Fonction&& fonction) const;

    const Segments& indexSegments() const { return segments_; }
    const Portions& indexPortions() const { return portions_; }
    const PortionMondeCollisionQOR* recupPortion(std::int32_t cle) const;

    static bool coordonneeValide(double v) { return std::abs(v) <= LIMITE_COORDONNEE; }

private:
    void placerDansGrille(const SegmentCollisionQOR* segment);
    void retirerDeGrille(const SegmentCollisionQOR* segment);
    bool cheminHorsGrille(const SegmentCollisionQOR& chemin) const;
    int anneauxVoisinage(int i, int j, double distanceMax) const;
    template <class Rappel>
    void parcourirVoisinage(double x, double y, double distanceMax, Rappel&& rappel) const;
    PointCollisionQOR glisser(SegmentCollisionQOR& chemin, ResultatRechercheIntersectionQOR& resultat, double ux,
                              double uy) const;
    template <class Rappel>
    void pourExtremitesEn(double x, double y, Rappel&& rappel) const;
    int fermeturesA(double x, double y, std::int32_t identifiant) const;

    Segments segments_;
    Portions portions_;
    GrilleCollisionQOR::Boite boite_;
};

template <class Fonction>
void GestionnaireCollisionsMondeQOR::itererCollisions(Fonction&& fonction) const {
    std::vector<std::int32_t> identifiants;
    identifiants.reserve(segments_.size());
    for (const auto& [identifiant, segment] : segments_) identifiants.push_back(identifiant);
    for (const std::int32_t identifiant : identifiants) {
        if (const SegmentCollisionQOR* s = recupSegmentCollision(identifiant)) fonction(*s);
    }
}
