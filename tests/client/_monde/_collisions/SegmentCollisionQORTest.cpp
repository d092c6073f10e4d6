/*
 * Checks where a straight path meets a wall segment and how far a point lies from one. A path is a
 * start plus a displacement, and the expected answer is the fraction of that displacement at which
 * the wall is met, or NaN when there is no meeting. The cases gather around ends, parallels and
 * zero lengths, where a small change in a comparison would alter the answer.
 */
#include "client/_monde/_collisions/SegmentCollisionQOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct CasIntersection {
    const char* nom;
    double px, py, pdx, pdy;  // the path
    double attendu;           // NaN: no meeting
};

TEST(SegmentCollisionQOR, IntersectionAvecUnChemin) {
    // The wall runs from (0, 0) to (0, 100).
    const auto mur = SegmentCollisionQOR::creerDepuisExtremites(0, 0, 0, 100, 7);
    // From x = -10 with a displacement of 20, the wall at x = 0 is met after 10 of 20, hence 0.5.
    // Both ends of the path and of the wall count as touching, while a displacement of 9 stops at
    // x = -1 and misses. Running along the wall is no meeting.
    const CasIntersection cas[] = {
        {"traverse au milieu", -10, 50, 20, 0, 0.5},
        {"s'arrete pile sur le mur", -10, 50, 10, 0, 1.0},
        {"part du mur", 0, 50, 10, 0, 0.0},
        {"touche l'extremite de depart", -10, 0, 20, 0, 0.5},
        {"touche l'extremite de fin", -10, 100, 20, 0, 0.5},
        {"s'arrete avant", -10, 50, 9, 0, NaN},
        {"passe au-dela de la fin", -10, 101, 20, 0, NaN},
        {"parallele", -10, 0, 0, 100, NaN},
        {"le long du mur", 0, -10, 0, 200, NaN},
        {"chemin de longueur nulle sur le mur", 0, 50, 0, 0, NaN},
        {"en oblique", -10, 0, 20, 40, 0.5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const double t = mur.intersectionExterne(c.px, c.py, c.pdx, c.pdy);
        // NaN equals nothing, itself included, so these cases need their own branch.
        if (std::isnan(c.attendu)) {
            EXPECT_TRUE(std::isnan(t)) << t;
        } else {
            EXPECT_DOUBLE_EQ(t, c.attendu);
        }
    }
    EXPECT_EQ(mur.identifiant, 7);
}

TEST(SegmentCollisionQOR, UnMurDeLongueurNulleNArreteRien) {
    const auto point = SegmentCollisionQOR::creerDepuisExtremites(5, 5, 5, 5);
    EXPECT_TRUE(std::isnan(point.intersectionExterne(0, 0, 10, 10)));
    EXPECT_FALSE(point.identifiant.has_value());
}

TEST(SegmentCollisionQOR, UnCheminViseSurLaJonctionDeDeuxMursEstArrete) {
    // Aimed exactly at the shared end, rounding put the path just past the end
    // of both walls, so it went through the joint.
    const double px = -219.34933762141338, py = -155.38200611056538;
    const double pdx = -120.84540465199308, pdy = 23.749383098333947;
    const auto a = SegmentCollisionQOR::creerDepuisExtremites(-326, -223, -262, -147);
    const auto b = SegmentCollisionQOR::creerDepuisExtremites(-262, -147, -92, -151);
    const double ta = a.intersectionExterne(px, py, pdx, pdy), tb = b.intersectionExterne(px, py, pdx, pdy);
    // Either wall may stop the path; the test leaves open which one does.
    EXPECT_TRUE(!std::isnan(ta) || !std::isnan(tb));
}

struct CasDistance {
    const char* nom;
    double x1, y1, x2, y2, px, py, attendu;
};

TEST(SegmentCollisionQOR, DistanceCarreDUnPoint) {
    // Past an end, the distance is measured to that end: (-3, 4) from (0, 0) gives 9 + 16 = 25,
    // where the endless line would give 16.
    const CasDistance cas[] = {
        {"en face du milieu", 0, 0, 100, 0, 50, 3, 9},
        {"avant le depart", 0, 0, 100, 0, -3, 4, 25},
        {"apres la fin", 0, 0, 100, 0, 103, -4, 25},
        {"sur le segment", 0, 0, 100, 100, 30, 30, 0},
        {"segment inverse", 100, 0, 0, 0, -3, 4, 25},
        {"segment de longueur nulle", 5, 5, 5, 5, 8, 9, 25},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto s = SegmentCollisionQOR::creerDepuisExtremites(c.x1, c.y1, c.x2, c.y2);
        EXPECT_DOUBLE_EQ(s.distanceCarrePoint(c.px, c.py), c.attendu);
        EXPECT_DOUBLE_EQ(s.distancePoint(c.px, c.py), std::sqrt(c.attendu));
    }
}

TEST(SegmentCollisionQOR, DefinitionsEtLongueurs) {
    SegmentCollisionQOR s;
    s.defDepuisExtremites(10, 20, 13, 24);
    EXPECT_EQ(s.dx, 3);
    EXPECT_EQ(s.dy, 4);
    EXPECT_EQ(s.xFin(), 13);
    EXPECT_EQ(s.yFin(), 24);
    EXPECT_EQ(s.determinerCarreLongueur(), 25);
    EXPECT_EQ(s.determinerLongueur(), 5);
    // def takes a start and a displacement, not two ends: 1 - 6 = -5.
    s.def(1, 2, -6, 8);
    EXPECT_EQ(s.determinerLongueur(), 10);
    EXPECT_EQ(s.xFin(), -5);
}

}  // namespace
