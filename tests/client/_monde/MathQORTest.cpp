/*
 * Checks that distances use server positions and that angles are folded into one turn.
 */
#include "client/_monde/MathQOR.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

struct Objet {
    struct {
        double x, y;
    } positionServeur, positionVirtuelle;
};

TEST(MathQOR, LesDistancesEntreObjetsPrennentLaPositionServeur) {
    // The displayed position must not count: only where the server has the object.
    const Objet a{{10, 20}, {999, 999}}, b{{13, 24}, {-999, 0}};
    // The offsets are 3 and 4, hence 5, and 25 squared.
    EXPECT_DOUBLE_EQ(MathQOR::distanceMobile(a, b), 5);
    EXPECT_DOUBLE_EQ(MathQOR::distanceCarreMobile(a, b), 25);
    EXPECT_DOUBLE_EQ(MathQOR::distanceMobile(a, a), 0);
}

TEST(MathQOR, LesAnglesSontCeuxDeMathematiques) {
    // The range includes -pi but not pi.
    EXPECT_DOUBLE_EQ(MathQOR::simplifierAngle(std::numbers::pi), -std::numbers::pi);
    // Across zero: 0.1 + 2 pi - 6.2 = 0.1832.
    EXPECT_NEAR(MathQOR::angleMinEntre2Angles(0.1, 6.2), 0.1832, 1e-4);
}

}  // namespace
