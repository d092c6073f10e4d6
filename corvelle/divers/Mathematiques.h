#pragma once
#include <array>

// Distances, angle normalisation and fast sine and cosine tables.
class Mathematiques {
public:
    static constexpr int DEMI_TABLE = 6281;  // indexes -6281..6281, step 0.001 rad

    // Fills the tables; called once at start by the connection's owner.
    static void initialisationTableCosSin();
    // Table values at trunc(a x 1000), wrapped by 6282 with the angle's sign kept.
    static double cosRapide(double a);
    static double sinRapide(double a);

    static double distance2Points(double x1, double y1, double x2, double y2);
    static double distanceCarre(double x1, double y1, double x2, double y2);
    // The angle in [-pi, pi).
    static double simplifierAngle(double a);
    // The signed smallest difference a1 - a2.
    static double angleMinEntre2Angles(double a1, double a2);

private:
    static int index(double a);
    static inline std::array<double, 2 * DEMI_TABLE + 1> tableCosinus{};
    static inline std::array<double, 2 * DEMI_TABLE + 1> tableSinus{};
    static inline bool initialisees = false;
};
