/*
 * Checks the store of collision walls, which keeps an index by identifier and a grid of the cells
 * that walls cross. Adding, modifying and removing a wall must keep the two in step, since the
 * searches for ends, nearby walls and first hits rely on the grid. Small hand-placed layouts pin
 * down exact results, order and refused input; the last test compares the grid with a plain search
 * over random walls.
 */
#include "client/_monde/_collisions/GestionnaireCollisionsMondeQOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace {

using Grille = GrilleCollisionQOR;
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Key of the cell holding a world point, so that tests can name cells by coordinates.
std::int32_t cle(double x, double y) { return Grille::clePortion(Grille::indicePortion(x), Grille::indicePortion(y)); }

std::set<std::int32_t> identifiantsDe(const std::vector<const SegmentCollisionQOR*>& segments) {
    std::set<std::int32_t> ids;
    // Requires walls that carry an identifier; the optional is read unchecked. Being a set, the
    // result hides order and duplicates, so tests that care about those look at the list itself.
    for (const auto* s : segments) ids.insert(*s->identifiant);
    return ids;
}

TEST(GestionnaireCollisionsMondeQOR, UnSegmentOccupeChaquePortionQuIlTraverse) {
    GestionnaireCollisionsMondeQOR g;
    ASSERT_TRUE(g.ajouterSegmentCollisionAvecIdentifiant(50, 50, 250, 50, 1));
    ASSERT_TRUE(g.ajouterSegmentCollisionAvecIdentifiant(240, 60, 260, 70, 2));
    // Borders fall at x = 132 and 232, so wall 1 covers three cells. Wall 2 lies wholly in the
    // third, and no fourth cell appears.
    EXPECT_EQ(g.indexPortions().size(), 3u);
    const auto* partagee = g.recupPortion(cle(240, 60));
    ASSERT_NE(partagee, nullptr);
    EXPECT_EQ(partagee->identifiant, cle(240, 60));
    // A cell lists its walls in the order they were added, using the same pointers that a lookup
    // by identifier returns.
    EXPECT_EQ(partagee->segments, (std::vector<const SegmentCollisionQOR*>{g.recupSegmentCollision(1),
                                                                           g.recupSegmentCollision(2)}));

    // The cells it alone occupied go; the shared one stays with the other segment.
    EXPECT_TRUE(g.retirerSegmentCollisionDepuisIdentifiant(1));
    EXPECT_EQ(g.recupSegmentCollision(1), nullptr);
    EXPECT_EQ(g.indexPortions().size(), 1u);
    EXPECT_EQ(g.recupPortion(cle(240, 60))->segments.size(), 1u);
    EXPECT_EQ(g.indexSegments().size(), 1u);
}

TEST(GestionnaireCollisionsMondeQOR, IdentifiantsInconnusEtCoordonneesRefusees) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(0, 0, 10, 0, 1);
    EXPECT_FALSE(g.retirerSegmentCollisionDepuisIdentifiant(9));
    EXPECT_FALSE(g.modifierSegmentCollision(0, 0, 5, 5, 9));
    EXPECT_EQ(g.recupSegmentCollision(9), nullptr);
    EXPECT_EQ(g.determinerNombreFermeturesCollision(9), 0);

    // 2e7 is finite but beyond the accepted coordinate range, so it is refused just like NaN and
    // the infinities.
    const double refusees[] = {NaN, inf, -inf, 2e7};
    for (const double v : refusees) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(g.ajouterSegmentCollisionAvecIdentifiant(v, 0, 10, 10, 2));
        EXPECT_FALSE(g.ajouterSegmentCollisionAvecIdentifiant(0, 0, 10, v, 2));
        EXPECT_FALSE(g.modifierSegmentCollision(0, v, 10, 0, 1));
    }
    // The refused calls must leave no trace: no wall 2, and wall 1 still in its old place and its
    // single cell.
    EXPECT_EQ(g.indexSegments().size(), 1u);
    EXPECT_EQ(g.recupSegmentCollision(1)->dx, 10);
    EXPECT_EQ(g.indexPortions().size(), 1u);
}

TEST(GestionnaireCollisionsMondeQOR, ModifierDeplaceLeSegmentSurPlace) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(50, 50, 250, 50, 4);
    const SegmentCollisionQOR* avant = g.recupSegmentCollision(4);
    ASSERT_TRUE(g.modifierSegmentCollision(1000, 1000, 1000, 1010, 4));
    // The wall object keeps its address, so a pointer taken before the change stays valid and
    // shows the new coordinates.
    EXPECT_EQ(g.recupSegmentCollision(4), avant);
    EXPECT_EQ(avant->x, 1000);
    EXPECT_EQ(avant->dy, 10);
    EXPECT_EQ(*avant->identifiant, 4);
    EXPECT_EQ(g.indexPortions().size(), 1u);
    EXPECT_NE(g.recupPortion(cle(1000, 1000)), nullptr);
    // The old place no longer stops anything.
    EXPECT_TRUE(g.trouverSegmentsProches(150, 50, 10).empty());
}

TEST(GestionnaireCollisionsMondeQOR, UnIdentifiantDejaConnuNeLaissePasDeMurFantome) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(0, -50, 0, 50, 3);
    // Adding under a known identifier replaces the wall. The old one must also leave the grid, or
    // it would go on stopping moves with nothing left to remove it by.
    g.ajouterSegmentCollisionAvecIdentifiant(500, -50, 500, 50, 3);
    EXPECT_EQ(g.indexSegments().size(), 1u);
    EXPECT_EQ(g.recupSegmentCollision(3)->x, 500);
    // The path from x = -20 to 20 crosses the old wall at x = 0; arriving at exactly 20 shows that
    // it is gone.
    const auto arrivee = g.ajusterCibleDeplacementSuivantCollisions(-20, 0, 40, 0);
    EXPECT_EQ(arrivee.x, 20);
    g.retirerSegmentCollisionDepuisIdentifiant(3);
    // Cells are dropped once their last wall leaves, so the grid ends up empty.
    EXPECT_TRUE(g.indexPortions().empty());
}

TEST(GestionnaireCollisionsMondeQOR, IterationSureMemeQuandLeRappelRetireDesSegments) {
    GestionnaireCollisionsMondeQOR g;
    for (int id = 1; id <= 5; ++id) g.ajouterSegmentCollisionAvecIdentifiant(id * 10, 0, id * 10, 30, id);
    std::set<std::int32_t> vus;
    g.itererCollisions([&](const SegmentCollisionQOR& s) { vus.insert(*s.identifiant); });
    EXPECT_EQ(vus, (std::set<std::int32_t>{1, 2, 3, 4, 5}));

    int appels = 0;
    // The first call removes all five walls, including the one being visited. The four others must
    // then be skipped rather than reached through dead pointers, hence a single call.
    g.itererCollisions([&](const SegmentCollisionQOR&) {
        ++appels;
        for (int id = 1; id <= 5; ++id) g.retirerSegmentCollisionDepuisIdentifiant(id);
    });
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(g.indexSegments().empty());
}

TEST(GestionnaireCollisionsMondeQOR, ExtremitesExactementEnUnPoint) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(10, 10, 60, 10, 1);  // A ends where B starts
    g.ajouterSegmentCollisionAvecIdentifiant(60, 10, 60, 80, 2);
    g.ajouterSegmentCollisionAvecIdentifiant(5, 5, 5, 5, 3);  // zero length

    const auto jonction = g.extraireInfoExtremiteCollision(60, 10);
    EXPECT_EQ(jonction.x, 60);
    ASSERT_EQ(jonction.infosCollisionsConcernees.size(), 2u);
    EXPECT_EQ(*jonction.infosCollisionsConcernees[0].segment->identifiant, 1);
    // depart tells which end of the wall touches the point: false here because wall 1 ends at (60,
    // 10), true for wall 2, which starts there.
    EXPECT_FALSE(jonction.infosCollisionsConcernees[0].depart);
    EXPECT_EQ(*jonction.infosCollisionsConcernees[1].segment->identifiant, 2);
    EXPECT_TRUE(jonction.infosCollisionsConcernees[1].depart);

    const auto point = g.extraireInfoExtremiteCollision(5, 5);
    // A zero-length wall has both ends at the point, so it is listed twice, start first.
    ASSERT_EQ(point.infosCollisionsConcernees.size(), 2u);
    EXPECT_TRUE(point.infosCollisionsConcernees[0].depart);
    EXPECT_FALSE(point.infosCollisionsConcernees[1].depart);

    // Ends are compared exactly: 0.001 off finds nothing, and neither does a point in the middle
    // of wall 1.
    EXPECT_TRUE(g.extraireInfoExtremiteCollision(60, 10.001).infosCollisionsConcernees.empty());
    EXPECT_TRUE(g.extraireInfoExtremiteCollision(35, 10).infosCollisionsConcernees.empty());
    EXPECT_TRUE(g.extraireInfoExtremiteCollision(NaN, 10).infosCollisionsConcernees.empty());
}

TEST(GestionnaireCollisionsMondeQOR, NombreDeFermetures) {
    GestionnaireCollisionsMondeQOR g;
    // An open chain 1-2-3, a triangle 4-5-6 with a corner on cell borders (32, 32),
    // a lone wall 7 and a wall 8 whose start lies on 7 but not at one of its ends.
    g.ajouterSegmentCollisionAvecIdentifiant(-500, 0, -400, 0, 1);
    g.ajouterSegmentCollisionAvecIdentifiant(-400, 0, -400, 100, 2);
    g.ajouterSegmentCollisionAvecIdentifiant(-300, 100, -400, 100, 3);
    g.ajouterSegmentCollisionAvecIdentifiant(32, 32, 250, 32, 4);
    g.ajouterSegmentCollisionAvecIdentifiant(250, 32, 32, 300, 5);
    g.ajouterSegmentCollisionAvecIdentifiant(32, 300, 32, 32, 6);
    g.ajouterSegmentCollisionAvecIdentifiant(1000, 0, 1200, 0, 7);
    g.ajouterSegmentCollisionAvecIdentifiant(1100, 0, 1100, 50, 8);
    // Counts how many ends of a wall meet an end of another wall. Wall 1 is joined only at (-400,
    // 0), giving 1; wall 2 is joined at both ends, giving 2. Walls 7 and 8 touch, but not end to
    // end, giving 0. Entry 0 is filler so that the identifier can serve as the index.
    const int attendu[] = {0, 1, 2, 1, 2, 2, 2, 0, 0};
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(g.determinerNombreFermeturesCollision(id), attendu[id]);
    }
}

TEST(GestionnaireCollisionsMondeQOR, ExtremiteLaPlusProcheParmiToutesLesPortionsAPortee) {
    GestionnaireCollisionsMondeQOR g;
    // The search point (31, 50) lies at the right edge of its cell; the nearer end
    // is across the border at x = 38.
    g.ajouterSegmentCollisionAvecIdentifiant(22, 50, 22, 0, 1);
    g.ajouterSegmentCollisionAvecIdentifiant(38, 50, 90, 50, 2);
    const auto proche = g.trouverExtremiteCollisionProche(31, 50, 10);
    ASSERT_TRUE(proche.trouve);
    EXPECT_EQ(proche.x, 38);
    EXPECT_EQ(proche.y, 50);
    // The distance is squared: 38 - 31 = 7 gives 49, against 9 and 81 for the end at x = 22 in the
    // point's own cell. Stopping at the first cell with a result would pick the wrong one.
    EXPECT_EQ(proche.distanceCarre, 49);

    EXPECT_FALSE(g.trouverExtremiteCollisionProche(31, 50, 6.9).trouve);
    EXPECT_TRUE(g.trouverExtremiteCollisionProche(31, 50, 7).trouve);  // the bound is inclusive
    // Squaring a radius of -10 would make it look like 10, so the sign has to be tested before
    // that.
    EXPECT_FALSE(g.trouverExtremiteCollisionProche(31, 50, -10).trouve);
    EXPECT_FALSE(g.trouverExtremiteCollisionProche(31, 50, NaN).trouve);
    // An infinite radius must work without walking endless cells, even from a point far from any
    // wall.
    EXPECT_EQ(g.trouverExtremiteCollisionProche(-5000, 50, inf).x, 22);
    EXPECT_FALSE(GestionnaireCollisionsMondeQOR{}.trouverExtremiteCollisionProche(0, 0, inf).trouve);
}

TEST(GestionnaireCollisionsMondeQOR, SegmentsProchesUneFoisChacunDansLOrdreDuVoisinage) {
    GestionnaireCollisionsMondeQOR g;
    g.ajouterSegmentCollisionAvecIdentifiant(-300, 60, 400, 60, 1);  // across many cells, 10 away
    g.ajouterSegmentCollisionAvecIdentifiant(-20, 50, -20, 0, 2);   // other cell, 60 away
    g.ajouterSegmentCollisionAvecIdentifiant(50, 0, 50, 50, 3);     // own cell, 10 away
    g.ajouterSegmentCollisionAvecIdentifiant(900, 0, 900, 10, 4);   // far

    // Wall 1 crosses many cells of the neighbourhood but may appear only once.
    const auto proches = g.trouverSegmentsProches(40, 50, 10);
    ASSERT_EQ(proches.size(), 2u);
    EXPECT_EQ(*proches[0]->identifiant, 1);  // inserted first in the point's own cell
    EXPECT_EQ(*proches[1]->identifiant, 3);

    // Wall 2 is exactly 60 away (40 to -20), so this bound is inclusive as well.
    EXPECT_EQ(identifiantsDe(g.trouverSegmentsProches(40, 50, 60)), (std::set<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(g.trouverSegmentsProches(40, 50, inf).size(), 4u);
    EXPECT_TRUE(g.trouverSegmentsProches(40, 50, 9.9).empty());
    EXPECT_TRUE(g.trouverSegmentsProches(40, 50, -10).empty());
    EXPECT_TRUE(g.trouverSegmentsProches(inf, 50, 10).empty());

    // The list-filling form clears what the caller left in it.
    std::vector<const SegmentCollisionQOR*> liste{nullptr, nullptr};
    g.trouverSegmentsProches(40, 50, 10, liste);
    // Equality with the earlier result proves that the two null entries are gone and that both
    // forms give the same order.
    EXPECT_EQ(liste, proches);
}

TEST(GestionnaireCollisionsMondeQOR, MarquesDeFermeturePourLEditeur) {
    GestionnaireCollisionsMondeQOR g;
    // 1 and 2 meet at (100, 0); 2 goes on to (100, 100) where 3 starts; 3 ends free.
    g.ajouterSegmentCollisionAvecIdentifiant(0, 0, 100, 0, 1);
    g.ajouterSegmentCollisionAvecIdentifiant(100, 0, 100, 100, 2);
    g.ajouterSegmentCollisionAvecIdentifiant(100, 100, 0, 100, 3);
    using Statuts = std::vector<std::pair<std::int32_t, bool>>;
    // The flag is true when both ends of the wall are joined. Wall 1 is still free at (0, 0),
    // while wall 2 meets 1 and 3.
    EXPECT_EQ(g.statutsFermetureA(100, 0, std::nullopt), (Statuts{{1, false}, {2, true}}));
    // The optional identifier leaves that wall out of the list.
    EXPECT_EQ(g.statutsFermetureA(100, 0, 2), (Statuts{{1, false}}));
    // Closing the square closes every wall.
    g.ajouterSegmentCollisionAvecIdentifiant(0, 100, 0, 0, 4);
    // Wall 4 is left out of the list yet still counts as a neighbour: it is what closes wall 1 at
    // (0, 0).
    EXPECT_EQ(g.statutsFermetureA(0, 0, 4), (Statuts{{1, true}}));
    EXPECT_TRUE(g.statutsFermetureA(50, 50, std::nullopt).empty());
}

}  // namespace

namespace {

// The first wall a path meets, by asking every wall: what the grid must find.
double premierMurBrut(const std::vector<SegmentCollisionQOR>& murs, const SegmentCollisionQOR& chemin) {
    // Infinity doubles as the answer for a path that meets nothing.
    double premier = inf;
    // A wall that is not met gives NaN, and NaN < premier is false, so misses drop out without a
    // separate test.
    for (const auto& m : murs)
        if (const double t = m.intersectionExterne(chemin.x, chemin.y, chemin.dx, chemin.dy); t < premier) premier = t;
    return premier;
}

}  // namespace

// Thousands of paths of every length through 300 random walls: the grid,
// which visits only the cells a path crosses, finds the same first wall as a
// search over all of them (or, at a tie, one just as near).
TEST(GestionnaireCollisionsMondeQOR, LePremierMurDeLaGrilleEstCeluiDUneRechercheExhaustive) {
    // The fixed seed replays the same walls and paths on each run, so a failing path number can be
    // reproduced.
    std::mt19937 aleatoire(7);
    std::uniform_real_distribution<double> coord(-1000, 1000), longueur(0, 300), unite(0, 1);
    GestionnaireCollisionsMondeQOR g;
    std::vector<SegmentCollisionQOR> murs;
    // The identifier advances even when a wall is refused, so the loop ends on 300 accepted walls,
    // not on 300 attempts.
    for (std::int32_t id = 1; murs.size() < 300; ++id) {
        const double x = coord(aleatoire), y = coord(aleatoire);
        const double a = unite(aleatoire) * 6.283185307179586, l = 5 + longueur(aleatoire);
        // Rounded once, before both uses, so the grid and the plain list hold exactly the same
        // walls.
        const double x2 = std::round(x + std::cos(a) * l), y2 = std::round(y + std::sin(a) * l);
        if (!g.ajouterSegmentCollisionAvecIdentifiant(std::round(x), std::round(y), x2, y2, id)) continue;
        murs.push_back(SegmentCollisionQOR::creerDepuisExtremites(std::round(x), std::round(y), x2, y2, id));
    }
    int touches = 0;
    for (int i = 0; i < 5000; ++i) {
        const double x = coord(aleatoire), y = coord(aleatoire);
        // About one path in ten is 2000 long, to cross many cells; the others stay under 300.
        const double a = unite(aleatoire) * 6.283185307179586, l = unite(aleatoire) < 0.1 ? 2000 : longueur(aleatoire);
        const auto chemin = SegmentCollisionQOR::creerDepuisExtremites(x, y, x + std::cos(a) * l, y + std::sin(a) * l);
        ResultatRechercheIntersectionQOR r;
        const bool trouve = g.rechercherPremierMur(chemin, r);
        const double attendu = premierMurBrut(murs, chemin);
        ASSERT_EQ(trouve, attendu != inf) << "path " << i;
        if (!trouve) continue;
        ++touches;
        // Compares progress along the path rather than the wall found, since two walls can be met
        // at the same point.
        EXPECT_NEAR(r.progressionIntersection, attendu, 1e-9) << "path " << i;
    }
    EXPECT_GT(touches, 500) << "enough paths meet a wall to mean something";
}
