#pragma once
#include <cstdint>
#include <vector>

#include "client/_monde/_collisions/RecherchesCollisionQOR.h"

class SegmentCollisionQOR;

// One grid cell: the segments that pass through it, in insertion order. It
// does not own them.
class PortionMondeCollisionQOR {
public:
    explicit PortionMondeCollisionQOR(std::int32_t cle) : identifiant(cle) {}

    std::int32_t identifiant;
    std::vector<const SegmentCollisionQOR*> segments;

    void ajouterSegment(const SegmentCollisionQOR* segment) { segments.push_back(segment); }
    // Removes the first occurrence; an absent segment is ignored.
    void retirerSegment(const SegmentCollisionQOR* segment);
    bool neContientAucunSegment() const { return segments.empty(); }

    // Sets the result to the segment met first by the path (the smallest
    // fraction, the earlier segment on a tie), or resets it.
    void rechercherIntersection(const SegmentCollisionQOR& chemin, ResultatRechercheIntersectionQOR& resultat) const;
    // Reports the cell's nearest segment end within the bound (starts before
    // ends, segment by segment, first found on a tie).
    void rechercherExtremiteProche(RechercheExtremiteProcheQOR& recherche) const;
    // Appends the segments within the bound that the list does not hold yet.
    void rechercherSegmentsProches(RechercheCollisionsProchesQOR& recherche) const;
};
