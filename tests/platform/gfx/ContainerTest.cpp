/*
 * Checks the scene tree's transforms, child order and parent links without a renderer. Properties
 * are set on nodes, updateTransforms is called on the top node, and the world values or the child
 * list are read back. The same update also sorts children by z-index where that is switched on, so
 * order checks need it too. The last test needs no update, because parent links change at once in
 * addChild and removeChild.
 */
#include "platform/gfx/scene/Container.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace platform::gfx {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
// Both the sine and the cosine of 45 degrees, the angle of the skew cases.
constexpr float kDiag = std::numbers::sqrt2_v<float> / 2;

TEST(ContainerTransform, LocalPropertiesMapAPointAsExpected) {
    struct Case {
        const char* name;
        void (*setup)(Container&);
        Point in, out;
    };
    // The combined case fixes the order of the steps: pivot, scale, rotation, position. (2, 0)
    // less the pivot is (1, 0), scaled (2, 0), turned a quarter (0, 2), and moved (100, 2).
    const Case cases[] = {
        {"position", [](Container& c) { c.setPosition(10, 20); }, {1, 2}, {11, 22}},
        {"scale", [](Container& c) { c.setScale(2, 3); }, {1, 2}, {2, 6}},
        {"pivot", [](Container& c) { c.setPivot(5, 5); }, {5, 5}, {0, 0}},
        {"rotation", [](Container& c) { c.setRotation(kHalfPi); }, {1, 0}, {0, 1}},
        // Skew turns an axis rather than shearing it: x skew turns the y axis, y skew the x axis.
        {"skew x", [](Container& c) { c.setSkew(kHalfPi / 2, 0); }, {0, 1}, {kDiag, kDiag}},
        {"skew y", [](Container& c) { c.setSkew(0, kHalfPi / 2); }, {1, 0}, {kDiag, kDiag}},
        {"all", [](Container& c) { c.setPosition(100, 0), c.setPivot(1, 0), c.setScale(2, 2), c.setRotation(kHalfPi); },
         {2, 0}, {100, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Container::create();
        c.setup(*node);
        node->updateTransforms();
        const Point p = node->toGlobal(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4);
        EXPECT_NEAR(p.y, c.out.y, 1e-4);
        // Going back through toLocal checks the inverse of the same matrix.
        const Point back = node->toLocal(p);
        EXPECT_NEAR(back.x, c.in.x, 1e-4);
        EXPECT_NEAR(back.y, c.in.y, 1e-4);
    }
}

TEST(ContainerTransform, ChildrenFollowTheirParentWhenOnlyTheParentChanges) {
    auto root = Container::create(), child = Container::create(), leaf = Container::create();
    root->addChild(child);
    child->addChild(leaf);
    child->setPosition(5, 0);
    leaf->setPosition(1, 1);
    root->setAlpha(0.5f);
    child->setAlpha(0.5f);
    root->updateTransforms();
    // World values build up along the chain: 5 + 1 for the position, 0.5 * 0.5 for the alpha.
    EXPECT_FLOAT_EQ(leaf->worldTransform().tx, 6);
    EXPECT_FLOAT_EQ(leaf->worldAlpha(), 0.25f);

    root->setScale(2, 2);  // only the root is dirty
    root->updateTransforms();
    EXPECT_FLOAT_EQ(leaf->worldTransform().tx, 12);
    EXPECT_FLOAT_EQ(leaf->worldTransform().ty, 2);

    auto other = Container::create();
    // The leaf keeps its own position of (1, 1), so the move to another parent must by itself
    // cause its world transform to be worked out again.
    other->setPosition(100, 100);
    other->addChild(leaf);  // re-parenting picks up the new parent's transform
    other->updateTransforms();
    EXPECT_FLOAT_EQ(leaf->worldTransform().tx, 101);
}

std::string order(const Container& c) {
    std::string s;
    // Gives one digit per child, so it is readable for z-indices from 0 to 9.
    for (const auto& child : c.children()) s += char('0' + child->zIndex());
    return s;
}

TEST(ContainerChildren, SortableChildrenAreOrderedByZIndexStably) {
    auto root = Container::create();
    std::vector<std::shared_ptr<Container>> kids;
    for (int z : {3, 1, 2, 1, 0}) {
        kids.push_back(Container::create());
        kids.back()->setZIndex(z);
        root->addChild(kids.back());
    }
    root->updateTransforms();
    EXPECT_EQ(order(*root), "31210");  // not sortable: left alone
    root->setSortableChildren(true);
    root->updateTransforms();
    EXPECT_EQ(order(*root), "01123");
    EXPECT_EQ(root->children()[1], kids[1]);  // the two 1s keep their insertion order
    EXPECT_EQ(root->children()[2], kids[3]);
    // kids[0] was last in the sorted list and now ties with kids[4], which is first. It lands
    // behind it although it was inserted earlier: ties follow the current list order, not the
    // order of insertion.
    kids[0]->setZIndex(0);
    root->updateTransforms();
    EXPECT_EQ(order(*root), "00112");
    EXPECT_EQ(root->children()[1], kids[0]);
}

TEST(ContainerChildren, ReparentingRemovalAndCyclesAreHandled) {
    auto a = Container::create(), b = Container::create(), child = Container::create();
    a->addChild(child);
    // Adding to a second parent takes the child away from the first, so a node is never in two
    // lists.
    b->addChild(child);
    EXPECT_TRUE(a->children().empty());
    EXPECT_EQ(child->parent(), b.get());

    child->addChild(b);  // b is child's ancestor: refused
    EXPECT_TRUE(child->children().empty());
    // A node cannot become its own child either. The one entry left in b is child.
    b->addChild(b);
    EXPECT_EQ(b->children().size(), 1u);

    b->removeChild(*child);
    EXPECT_EQ(child->parent(), nullptr);
    a->addChild(child);
    // This drops the last owner of a, while child lives on through the local pointer. Its parent
    // link does not own the parent, so it has to be cleared here.
    a.reset();  // a dying parent leaves no dangling link in the child kept alive elsewhere
    EXPECT_EQ(child->parent(), nullptr);
}

}  // namespace
}  // namespace platform::gfx
