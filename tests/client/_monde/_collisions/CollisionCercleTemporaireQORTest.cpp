/*
 * Checks a temporary circle that holds back moves leading from inside it to outside. A circle must
 * be defined before it retains anything, and an unusable radius undefines it again.
 */
#include "client/_monde/_collisions/CollisionCercleTemporaireQOR.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CollisionCercleTemporaireQOR, RetientCeuxQuiSontDedans) {
    CollisionCercleTemporaireQOR cercle;
    EXPECT_FALSE(cercle.retientDeplacement(0, 0, 1000, 0));
    cercle.defCollisionCercleTemporaire(100, 100, 300);
    ASSERT_TRUE(cercle.estDefini());
    // The edge counts as inside: with centre (100, 100) and radius 300, arriving at (100, 400) is
    // free, while leaving (400, 100) by one unit is retained. A NaN arrival is never inside, so it
    // is retained too.
    const struct {
        const char* nom;
        double x, y, dx, dy;
        bool retenu;
    } cas[] = {
        {"du centre a 350", 100, 100, 350, 0, true},
        {"de 400 vers le centre", 500, 100, -400, 0, false},
        {"dehors vers dehors a travers", -300, 100, 800, 0, false},
        {"dedans vers dedans", 100, 100, 100, 100, false},
        {"du bord vers dehors", 400, 100, 1, 0, true},
        {"vers le bord exactement", 100, 100, 0, 300, false},
        {"vers une cible qui n'est pas un nombre", 100, 100, std::numeric_limits<double>::quiet_NaN(), 0, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(cercle.retientDeplacement(c.x, c.y, c.dx, c.dy), c.retenu);
    }
}

TEST(CollisionCercleTemporaireQOR, RayonNulNegatifOuNonFiniEfface) {
    const double rayons[] = {0, -5, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double r : rayons) {
        SCOPED_TRACE(r);
        CollisionCercleTemporaireQOR cercle;
        cercle.defCollisionCercleTemporaire(0, 0, 300);
        // The valid circle defined first must be erased, not kept, when the new radius is
        // unusable.
        cercle.defCollisionCercleTemporaire(0, 0, r);
        EXPECT_FALSE(cercle.estDefini());
        EXPECT_FALSE(cercle.retientDeplacement(0, 0, 1000, 0));
    }
}

}  // namespace
