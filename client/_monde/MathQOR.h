#pragma once
#include "corvelle/divers/Mathematiques.h"

// The game's distance helpers: those of Mathematiques, and distances between two
// world objects taken from their server positions (`positionServeur`, with x and y).
class MathQOR {
public:
    static double distance2Points(double x1, double y1, double x2, double y2) {
        return Mathematiques::distance2Points(x1, y1, x2, y2);
    }
    static double distanceCarre(double x1, double y1, double x2, double y2) {
        return Mathematiques::distanceCarre(x1, y1, x2, y2);
    }
    static double simplifierAngle(double a) { return Mathematiques::simplifierAngle(a); }
    static double angleMinEntre2Angles(double a1, double a2) { return Mathematiques::angleMinEntre2Angles(a1, a2); }

    template <class Objet>
    static double distanceMobile(const Objet& m1, const Objet& m2) {
        return distance2Points(m1.positionServeur.x, m1.positionServeur.y, m2.positionServeur.x, m2.positionServeur.y);
    }
    template <class Objet>
    static double distanceCarreMobile(const Objet& m1, const Objet& m2) {
        return distanceCarre(m1.positionServeur.x, m1.positionServeur.y, m2.positionServeur.x, m2.positionServeur.y);
    }
};
