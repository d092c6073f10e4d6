/*
 * Checks the arithmetic that maps world coordinates to square cells of side 100, and the two walks
 * over them: along a segment, and outward in rings around a cell. Both walks hand cells to a
 * callback, and the tests record them in sequence, because the order of visits is part of what is
 * checked, not just the set of cells.
 */
#include "client/_monde/_collisions/GrilleCollisionQOR.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Grille = GrilleCollisionQOR;
using Cellules = std::vector<std::pair<int, int>>;

TEST(GrilleCollisionQOR, AdressageDesPortions) {
    // Borders fall at -32768 + 100 i, so at ... -68, 32, 132 ...
    const struct {
        double v;
        int indice;
    } cas[] = {{-32768, 0}, {-32767.5, 0}, {-32768.5, -1}, {-68, 327}, {-68.5, 326},
               {31.99, 327}, {32, 328},     {131.5, 328},   {132, 329}, {32767, 655}};
    // Indices round down, not toward zero: -32768.5 gives -1, and -68.5 gives 326 because 32699.5
    // / 100 is 326.995. A border belongs to the cell it opens, so 32 is already in 328.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Grille::indicePortion(c.v), c.indice);
    }
    EXPECT_EQ(Grille::debutPortion(328), 32);
    EXPECT_EQ(Grille::debutPortion(-1), -32868);
    // The column sits above the low 16 bits: (1, 2) gives 65536 + 2. A row of -1 has all its bits
    // set and would swallow the column if it were combined unmasked.
    EXPECT_EQ(Grille::clePortion(1, 2), 65538);
    EXPECT_EQ(Grille::clePortion(328, 327), (328 << 16) | 327);
    // A negative row must not erase the column from the key.
    EXPECT_NE(Grille::clePortion(3, -1), Grille::clePortion(4, -1));
}

// Takes two end points, while the walk itself takes a start and a displacement.
Cellules parcourir(double x1, double y1, double x2, double y2, std::vector<double>* sorties = nullptr) {
    Cellules vues;
    Grille::parcourirSegment(x1, y1, x2 - x1, y2 - y1, [&](int i, int j, double tSortie) {
        vues.emplace_back(i, j);
        if (sorties) sorties->push_back(tSortie);
        return true;
    });
    return vues;
}

TEST(GrilleCollisionQOR, ParcoursLeLongDUnSegment) {
    const struct {
        const char* nom;
        double x1, y1, x2, y2;
        Cellules attendu;
    } cas[] = {
        {"trois portions vers la droite", 50, 50, 250, 50, {{328, 328}, {329, 328}, {330, 328}}},
        {"vers la gauche", 40, 50, -70, 50, {{328, 328}, {327, 328}, {326, 328}}},
        {"vers le haut", 50, 140, 50, 20, {{328, 329}, {328, 328}, {328, 327}}},
        {"par un coin: x d'abord", 22, 22, 42, 42, {{327, 327}, {328, 327}, {328, 328}}},
        {"par un coin vers le bas a gauche", 42, 42, 22, 22, {{328, 328}, {327, 328}, {327, 327}}},
        {"dans une seule portion", 40, 40, 60, 70, {{328, 328}}},
        {"longueur nulle", 40, 40, 40, 40, {{328, 328}}},
        {"finit sur une frontiere", 50, 50, 132, 50, {{328, 328}, {329, 328}}},
        {"sous la premiere frontiere", -32760, 50, -32790, 50, {{0, 328}, {-1, 328}}},
    };
    // A path exactly through the corner (32, 32) steps in x first, both ways, so it also visits
    // one side cell instead of jumping diagonally.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(parcourir(c.x1, c.y1, c.x2, c.y2), c.attendu);
    }
}

TEST(GrilleCollisionQOR, LeParcoursDonneLaSortieDeChaquePortionEtSArreteSurFaux) {
    std::vector<double> sorties;
    parcourir(50, 50, 250, 50, &sorties);
    ASSERT_EQ(sorties.size(), 3u);
    // The exit is a fraction of the whole segment: (132 - 50) / 200 = 0.41, then 182 / 200 = 0.91.
    // The last cell is capped at 1.
    EXPECT_DOUBLE_EQ(sorties[0], 0.41);
    EXPECT_DOUBLE_EQ(sorties[1], 0.91);
    EXPECT_DOUBLE_EQ(sorties[2], 1.0);

    int visites = 0;
    // The second visit returns false, so the third cell is never reached.
    Grille::parcourirSegment(50, 50, 200, 0, [&](int, int, double) { return ++visites < 2; });
    EXPECT_EQ(visites, 2);
}

Cellules voisinage(int n, const Grille::Boite& boite) {
    Cellules vues;
    Grille::parcourirVoisinage(5, 5, n, boite, [&](int i, int j) { vues.emplace_back(i, j); });
    return vues;
}

TEST(GrilleCollisionQOR, VoisinageParAnneauxDansLOrdre) {
    Grille::Boite large;
    large.etendre(-100, -100);
    large.etendre(100, 100);
    EXPECT_EQ(voisinage(0, large), (Cellules{{5, 5}}));
    // A ring goes column by column, low row then high row, and adds the two sides without their
    // corners last.
    EXPECT_EQ(voisinage(1, large), (Cellules{{5, 5}, {4, 4}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 6}, {4, 5}, {6, 5}}));
    EXPECT_EQ(voisinage(2, large).size(), 25u);

    // Cells outside the occupied box are skipped; the order of the rest holds.
    Grille::Boite droite;
    droite.etendre(5, 0);
    droite.etendre(9, 9);
    EXPECT_EQ(voisinage(1, droite), (Cellules{{5, 5}, {5, 4}, {5, 6}, {6, 4}, {6, 6}, {6, 5}}));
    // An empty box yields no cell at all, not even the centre.
    EXPECT_TRUE(voisinage(3, Grille::Boite{}).empty());
}

}  // namespace
