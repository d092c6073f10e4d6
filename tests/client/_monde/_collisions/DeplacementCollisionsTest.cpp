#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "client/_monde/_collisions/GestionnaireCollisionsMondeQOR.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Cas {
    const char* nom;
    double x, y, dx, dy;
    double ax, ay;  // expected arrival
};

TEST(DeplacementCollisions, ArretEtGlissementContreUnMur) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(100, -200, 100, 200, 1);  // a wall at x = 100
    const double diag = 1 / std::sqrt(2.0);
    const Cas cas[] = {
        {"libre", 0, 0, 50, 30, 50, 30},
        {"s'arrete pile sur le mur", 90, 0, 10, 0, 99, 0},
        {"traverse de face", 50, 0, 100, 0, 99, 0},
        {"traverse de l'autre cote", 150, 0, -100, 0, 101, 0},
        // One unit short along the path, then the rest slides along the wall.
        {"glisse en oblique", 50, 0, 100, 100, 100 - diag, 100},
        {"arrive a moins d'une unite", 99.5, 0, 10, 0, 99.5, 0},
        {"le long du mur", 100, -100, 0, 150, 100, 50},
        {"longueur nulle", 40, 40, 0, 0, 40, 40},
        {"longue traversee", -5e6, 0, 1e7, 0, 99, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto a = g.ajusterCibleDeplacementSuivantCollisions(c.x, c.y, c.dx, c.dy);
        EXPECT_NEAR(a.x, c.ax, 1e-9);
        EXPECT_NEAR(a.y, c.ay, 1e-9);
    }
}

TEST(DeplacementCollisions, UnDeplacementNonFiniOuHorsLimitesResteAuDepart) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(100, -200, 100, 200, 1);
    const Cas cas[] = {
        {"dx pas un nombre", 0, 0, NaN, 0, 0, 0},
        {"dy infini", 0, 0, 0, inf, 0, 0},
        {"arrivee hors limites", 0, 0, 2e7, 0, 0, 0},
        {"depart hors limites", -2e7, 5, 1, 0, -2e7, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto a = g.ajusterCibleDeplacementSuivantCollisions(c.x, c.y, c.dx, c.dy);
        EXPECT_EQ(a.x, c.ax);
        EXPECT_EQ(a.y, c.ay);
    }
}

TEST(DeplacementCollisions, CoinRentrantCoinceDevantLePremierMurAuTroisiemeContact) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(100, 0, 100, 100, 1);  // A
    g.ajouterSegmentCollisionAvecIdentifiant(0, 100, 100, 100, 2);  // B, joined to A at (100, 100)
    // Hits A (stopped 1 unit short along the path), slides up into B (1 unit
    // short), slides right into A again less than a unit away: wedged there.
    const auto a = g.ajusterCibleDeplacementSuivantCollisions(50, 50, 100, 60);
    EXPECT_NEAR(a.x, 100 - 100 / std::sqrt(100.0 * 100 + 60 * 60), 1e-9);
    EXPECT_NEAR(a.y, 99, 1e-9);
}

TEST(DeplacementCollisions, GlisseDImageEnImageLeLongDUnMurDePlusieursPortions) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(-1000, 0, 1000, 0, 1);
    double x = -500, y = -10;
    for (int image = 0; image < 300; ++image) {
        const auto a = g.ajusterCibleDeplacementSuivantCollisions(x, y, 3, 2);
        x = a.x, y = a.y;
        ASSERT_LT(y, 0) << "image " << image;
    }
    // The move keeps its whole progress along the wall, one unit short along the
    // first hit's path.
    EXPECT_NEAR(x, 400, 1e-6);
    EXPECT_NEAR(y, -2 / std::sqrt(13.0), 1e-9);
}

TEST(DeplacementCollisions, UnMurQuiCommenceSurUneFrontiereArreteTousLesCheminsQuiVisentSonExtremite) {
    // Recomputed near x = 32 (a cell border), the meeting point often fell in the
    // cell to the left, where this wall is not stored: the path went through.
    std::mt19937 aleatoire(7);
    std::uniform_int_distribution<int> bout(1, 60), pente(-60, 60);
    std::uniform_real_distribution<double> px(0, 31), py(20, 100), depassement(1.01, 2);
    int verifies = 0;
    for (int n = 0; n < 2000; ++n) {
        GestionnaireCollisionsMondeQOR g;
        const int bx = bout(aleatoire), by = pente(aleatoire);
        g.ajouterSegmentCollisionAvecIdentifiant(32, 60, 32 + bx, 60 + by, 1);
        const double x = px(aleatoire), y = py(aleatoire), k = depassement(aleatoire);
        SegmentCollisionQOR chemin;
        chemin.def(x, y, (32 - x) * k, (60 - y) * k);
        const auto& mur = *g.recupSegmentCollision(1);
        if (std::isnan(mur.intersectionExterne(chemin.x, chemin.y, chemin.dx, chemin.dy))) continue;
        ++verifies;
        ResultatRechercheIntersectionQOR resultat;
        ASSERT_TRUE(g.rechercherPremierMur(chemin, resultat)) << "wall to (" << 32 + bx << ", " << 60 + by
                                                              << "), path from (" << x << ", " << y << ")";
        EXPECT_EQ(resultat.segmentRecontre, &mur);
    }
    EXPECT_GT(verifies, 1000);
}

// Walls chained head to tail around a room, given by its corners.
void fermer(GestionnaireCollisionsMondeQOR& g, const std::vector<PointCollisionQOR>& coins) {
    for (std::size_t k = 0; k < coins.size(); ++k) {
        const auto& a = coins[k];
        const auto& b = coins[(k + 1) % coins.size()];
        g.ajouterSegmentCollisionAvecIdentifiant(a.x, a.y, b.x, b.y, static_cast<std::int32_t>(k));
    }
}

// Even-odd point-in-polygon test.
bool dedans(const std::vector<PointCollisionQOR>& coins, PointCollisionQOR p) {
    bool d = false;
    for (std::size_t k = 0, l = coins.size() - 1; k < coins.size(); l = k++) {
        const auto &a = coins[k], &b = coins[l];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) d = !d;
    }
    return d;
}

TEST(DeplacementCollisions, PersonneNeSortDUnePieceFermee) {
    // Moves of every length and direction, many aimed straight at a corner where
    // two walls meet; corners on cell borders (32) and walls over many cells.
    const std::vector<std::vector<PointCollisionQOR>> pieces = {
        {{32, 32}, {432, 32}, {432, 332}, {32, 332}},
        {{-262, -147}, {-92, -151}, {40, 132}, {-180, 250}, {-326, -223}},
        {{0, 0}, {300, 0}, {300, 300}, {150, 40}, {0, 300}},  // concave
    };
    std::mt19937 aleatoire(11);
    std::uniform_real_distribution<double> longueur(0, 400), angle(0, 6.283185307179586), unite(0, 1);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        SCOPED_TRACE(p);
        const auto& coins = pieces[p];
        GestionnaireCollisionsMondeQOR g;
        fermer(g, coins);
        PointCollisionQOR m{(coins[0].x + coins[1].x + coins[2].x) / 3, (coins[0].y + coins[1].y + coins[2].y) / 3};
        ASSERT_TRUE(dedans(coins, m));
        for (int pas = 0; pas < 20000; ++pas) {
            double dx, dy;
            if (unite(aleatoire) < 0.3) {
                const auto& coin = coins[pas % coins.size()];
                const double k = 1 + unite(aleatoire);
                dx = (coin.x - m.x) * k, dy = (coin.y - m.y) * k;
            } else {
                const double a = angle(aleatoire), l = longueur(aleatoire);
                dx = std::cos(a) * l, dy = std::sin(a) * l;
            }
            const auto suivant = g.ajusterCibleDeplacementSuivantCollisions(m.x, m.y, dx, dy);
            ASSERT_TRUE(dedans(coins, suivant)) << "step " << pas << " from (" << m.x << ", " << m.y << ") by (" << dx
                                                << ", " << dy << ")";
            m = suivant;
        }
    }
}

}  // namespace
