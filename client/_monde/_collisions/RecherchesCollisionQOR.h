#pragma once
#include <cstdint>
#include <limits>
#include <vector>

class SegmentCollisionQOR;

// The plain records that the collision searches fill. The segments they point
// to belong to the manager: valid until that segment is removed or the manager
// destroyed (a modified segment keeps its address and takes its new ends).

struct PointCollisionQOR {
    double x = 0, y = 0;
};

struct ResultatRechercheIntersectionQOR {
    // Fraction of the path at which it meets `segmentRecontre`; NaN when none.
    double progressionIntersection = std::numeric_limits<double>::quiet_NaN();
    const SegmentCollisionQOR* segmentRecontre = nullptr;

    void reinitialiser() { *this = {}; }
};

struct ResultatRechercheExtremiteProcheQOR {
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    double distanceCarre = std::numeric_limits<double>::quiet_NaN();
    bool trouve = false;

    void reinitialiser() { *this = {}; }
    void def(double nx, double ny, double nd) {
        x = nx, y = ny, distanceCarre = nd, trouve = true;
    }
};

struct InfoCollisionExtremiteQOR {
    const SegmentCollisionQOR* segment = nullptr;
    bool depart = false;  // true: the point is the segment's start; false: its end
};

struct InfoExtremiteCollisionQOR {
    double x = 0, y = 0;
    std::vector<InfoCollisionExtremiteQOR> infosCollisionsConcernees;
};

// Accumulator of the nearest-end search: keeps the first report, then only a
// strictly nearer one.
struct RechercheExtremiteProcheQOR {
    double x = 0, y = 0, distanceCarreMax = 0;
    ResultatRechercheExtremiteProcheQOR resultat;

    void proposer(double px, double py, double distanceCarre) {
        if (!resultat.trouve || distanceCarre < resultat.distanceCarre) resultat.def(px, py, distanceCarre);
    }
};

// Accumulator of the near-segments search; fills the caller's list, which it
// does not own.
struct RechercheCollisionsProchesQOR {
    double x = 0, y = 0, distanceCarreMax = 0;
    std::vector<const SegmentCollisionQOR*>* resultats = nullptr;
};
