/*
 * Checks how a Transform turns local poses into world poses and back, and how the hierarchy
 * behaves when objects are reparented, reordered or looked up. Tests build small parent and child
 * chains in the fixture's world, set one side of the pose and compare the other with values worked
 * out by hand or with the object's own matrix. The numbers rest on the axes used here: y is up, z
 * is forward, x is right, and a turn of +90 about up takes +z to +x and +x to -z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure tells which one is off. The tolerance absorbs the rounding
// that rotations leave.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& parent = world.CreateObject("p").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = parent.gameObject().AddChild("c").transform();
    child.SetLocalPosition({0, 0, 1});
    // Turned 90 about up, +z becomes +x; scaled by 2.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    // The way back undoes the parent in reverse: the offset from it is (0, 5, 0), the turn about
    // up leaves that as it is, and the scale of 2 halves it to 2.5.
    child.SetPosition({10, 5, 0});
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(child.WorldToLocalMatrix().MultiplyPoint3x4(child.Position()), {0, 0, 0});
}

TEST_F(TransformTest, PointsUnderATurnedMirroredParentAreWhereTheMatrixDrawsThem) {
    // Parents that mirror (one or three negative axes) or stretch unevenly, with turned children below: the
    // world point of a child, its children's points and the way back all follow the drawn matrix.
    struct Case {
        const char* name;
        Vec3 parentScale;
    };
    const Case cases[] = {
        {"mirrored in y", {1, -1, 1}},
        {"mirrored in all three", {-1, -1, -1}},
        {"stretched and mirrored", {2, -0.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = world.CreateObject("parent").transform();
        parent.SetPosition({3, 1, -2});
        parent.SetRotation(Quat::Euler(10, 35, 20));
        parent.SetLocalScale(c.parentScale);
        Transform& child = parent.gameObject().AddChild("child").transform();
        child.SetLocalPosition({0.5f, 2, 0.25f});
        child.SetLocalRotation(Quat::Euler(0, 0, 70));
        Transform& tip = child.gameObject().AddChild("tip").transform();
        tip.SetLocalPosition({0, 1.5f, 0});

        // Taken before the tip moves; it stays valid because the child and its parent are not
        // touched again in this round.
        const Mat4 drawn = child.LocalToWorldMatrix();
        ExpectNear(tip.Position(), drawn.MultiplyPoint3x4({0, 1.5f, 0}));
        ExpectNear(tip.Position(), tip.LocalToWorldMatrix().MultiplyPoint3x4(Vec3::Zero()));
        ExpectNear(child.TransformPoint({1, -2, 0.5f}), drawn.MultiplyPoint3x4({1, -2, 0.5f}));
        ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, -2, 0.5f})), {1, -2, 0.5f});
        // Placing by world position lands there.
        tip.SetPosition({4, 4, 4});
        ExpectNear(tip.Position(), {4, 4, 4});
        ExpectNear(tip.LocalToWorldMatrix().MultiplyPoint3x4(Vec3::Zero()), {4, 4, 4});
        world.Destroy(&parent.gameObject());
    }
}

TEST_F(TransformTest, AFlattenedParentStillMapsPointsBackWithoutDividingByZero) {
    Transform& parent = world.CreateObject("flat").transform();
    parent.SetPosition({1, 2, 3});
    parent.SetLocalScale({2, 0, 1});
    // The offset from the parent is (4, 7, 0). Its x is divided by 2, while the flattened y has no
    // inverse and comes back as 0 instead of infinity or NaN.
    const Vec3 local = parent.InverseTransformPoint({5, 9, 3});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    ExpectNear(local, {2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform& a = world.CreateObject("a").transform();
    a.SetPosition({5, 0, 0});
    Transform& b = world.CreateObject("b").transform();
    b.SetPosition({1, 1, 1});
    // By default the world pose is kept and the local one is recomputed: 1 - 5 = -4 in x.
    b.SetParent(&a);
    ExpectNear(b.Position(), {1, 1, 1});
    ExpectNear(b.LocalPosition(), {-4, 1, 1});
    // With false the local pose is kept instead, so (-4, 1, 1) is now read as the world position.
    b.SetParent(nullptr, false);
    ExpectNear(b.Position(), {-4, 1, 1});
    a.SetParent(&a);  // refused: no loops
    EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(TransformTest, ChildrenSiblingsRootAndFind) {
    GameObject& root = world.CreateObject("root");
    GameObject& x = root.AddChild("x");
    root.AddChild("y");
    GameObject& z = root.AddChild("z");
    x.AddChild("deep");
    EXPECT_EQ(root.transform().ChildCount(), 3);
    EXPECT_EQ(z.transform().SiblingIndex(), 2);
    z.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &z.transform());
    // An index past the last child gives null, as does a path whose last step is not found.
    EXPECT_EQ(root.transform().GetChild(7), nullptr);
    EXPECT_EQ(&root.transform().Find("x/deep")->Root(), &root.transform());
    EXPECT_EQ(root.transform().Find("x/none"), nullptr);
}

TEST_F(TransformTest, TurningTranslatingAndLooking) {
    Transform& t = world.CreateObject("t").transform();
    t.Rotate(Vec3::Up(), 90.f);
    t.Translate({0, 0, 1});  // own forward, now +x
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
    t.SetPosition({10, 0, 0});
    t.SetRotation(Quat::Identity());
    // Turns both the position about the pivot and the object itself: (10, 0, 0) goes to (0, 0,
    // -10), and its forward goes from +z to +x.
    t.RotateAround({0, 0, 0}, Vec3::Up(), 90.f);
    ExpectNear(t.Position(), {0, 0, -10});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.LookAt({0, 0, 0});
    ExpectNear(t.Forward(), {0, 0, 1});
    ExpectNear(t.Right(), {1, 0, 0});
    // Angles read back are brought into one turn: 370 - 360 = 10.
    t.SetEulerAngles({0, 370, 0});
    EXPECT_NEAR(t.EulerAngles().y, 10.f, 1e-3f);
}

}  // namespace
