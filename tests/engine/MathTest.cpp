#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Curve.h"
#include "engine/math/Mat4.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/math/Vec3.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Turning, PositiveAngleAboutUpIsClockwiseSeenFromAbove) {
    // (x, z) -> (x cos t + z sin t, -x sin t + z cos t): +90 takes +x to -z, and +z to +x.
    Quat q = Quat::AngleAxis(90.f, Vec3::Up());
    ExpectNear(q * Vec3{1, 0, 0}, {0, 0, -1});
    ExpectNear(q * Vec3{0, 0, 1}, {1, 0, 0});
    Quat q30 = Quat::Euler(0, 30, 0);
    float c = std::cos(30.f * math::kDegToRad), s = std::sin(30.f * math::kDegToRad);
    ExpectNear(q30 * Vec3{2, 5, 3}, {2 * c + 3 * s, 5, -2 * s + 3 * c});
}

TEST(Euler, AppliesZThenXThenY) {
    Quat q = Quat::Euler(90, 90, 90);
    // z first: +x -> +y; then x 90: +y -> +z; then y 90: +z -> +x.
    ExpectNear(q * Vec3{1, 0, 0}, {1, 0, 0});
    Quat manual = Quat::AngleAxis(90, Vec3::Up()) * Quat::AngleAxis(90, Vec3::Right()) * Quat::AngleAxis(90, Vec3::Forward());
    Vec3 v{0.3f, -0.5f, 0.8f};
    ExpectNear(q * v, manual * v);
}

TEST(Euler, ReadBackLiesInZeroTo360AndRoundTrips) {
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{45, 0, 0}, {45, 0, 0}},
        {{0, 0, 180}, {0, 0, 180}},
    };
    for (const auto& c : cases) {
        Vec3 e = Quat::Euler(c.in).EulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        EXPECT_GE(e.x, 0.f);
        EXPECT_LT(e.y, 360.f);
    }
    // Straight down: still the same rotation.
    Quat down = Quat::Euler(90, 40, 0);
    Vec3 v{0.2f, 0.7f, -0.4f};
    ExpectNear(Quat::Euler(down.EulerAngles()) * v, down * v, 1e-3f);
}

TEST(LookRotation, RightAxisIsUpCrossForward) {
    Quat q = Quat::LookRotation({0, 0, 1});
    ExpectNear(q * Vec3::Right(), {1, 0, 0});
    Quat side = Quat::LookRotation({1, 0, 0});
    ExpectNear(side * Vec3::Forward(), {1, 0, 0});
    ExpectNear(side * Vec3::Right(), Vec3::Cross(Vec3::Up(), {1, 0, 0}));
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
}

TEST(RotateTowards, EdgeRules) {
    Quat from = Quat::Identity();
    Quat to = Quat::Euler(0, 90, 0);
    // A partial step: 30 degrees of 90.
    Quat step = Quat::RotateTowards(from, to, 30.f);
    EXPECT_NEAR(Quat::Angle(from, step), 30.f, 0.05f);
    // A step larger than the gap lands exactly on the target.
    EXPECT_LT(Quat::Angle(Quat::RotateTowards(from, to, 200.f), to), 1e-3f);
    // Nearly equal rotations (|dot| above 0.999999) give the target itself, even for a zero step.
    Quat close = Quat::Euler(0, 0.01f, 0);
    EXPECT_EQ(Quat::RotateTowards(from, close, 0.f), close);
    // Zero step on a real gap stays put.
    Quat still = Quat::RotateTowards(from, to, 0.f);
    EXPECT_NEAR(Quat::Angle(from, still), 0.f, 1e-3f);
    // The short way round for a target given with the opposite sign.
    Quat negTo{-to.x, -to.y, -to.z, -to.w};
    EXPECT_NEAR(Quat::Angle(from, Quat::RotateTowards(from, negTo, 30.f)), 30.f, 0.05f);
    // A negative step is applied unclamped: it moves away.
    EXPECT_NEAR(Quat::Angle(to, Quat::RotateTowards(from, to, -10.f)), 100.f, 0.1f);
}

TEST(Slerp, ClampedAndUnclamped) {
    Quat a = Quat::Identity();
    Quat b = Quat::Euler(0, 60, 0);
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 30.f, 0.05f);
    EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 2.f)), 60.f, 0.05f);
    EXPECT_NEAR(Quat::Angle(a, Quat::SlerpUnclamped(a, b, 2.f)), 120.f, 0.1f);
}

TEST(Angles, UnsignedAndSignedWithTinyGuard) {
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {0, 0, 1}), 90.f, 1e-4f);
    EXPECT_EQ(Vec3::Angle({0, 0, 0}, {1, 0, 0}), 0.f);
    EXPECT_EQ(Vec3::Angle({1e-9f, 0, 0}, {0, 1e-9f, 0}), 0.f);  // below the 1e-15 product guard
    // Sign follows from.z × to.x − from.x × to.z about up: negative when that is negative.
    Vec3 robot{-28, -14, 60}, centre{0, 0, 88};
    float s = Vec3::SignedAngle(robot, centre, Vec3::Up());
    float sign = robot.z * centre.x - robot.x * centre.z;
    EXPECT_GT(sign, 0.f);
    EXPECT_GT(s, 0.f);
    EXPECT_LT(Vec3::SignedAngle({28, -14, 60}, centre, Vec3::Up()), 0.f);
    EXPECT_GE(Vec3::SignedAngle({0, 0, 1}, {0, 0, 1}, Vec3::Up()), 0.f);
}

TEST(MoveTowards, ScalarsVectorsAndAnglesTheShortWay) {
    EXPECT_EQ(math::MoveTowards(0.f, 10.f, 3.f), 3.f);
    EXPECT_EQ(math::MoveTowards(9.f, 10.f, 3.f), 10.f);
    EXPECT_EQ(math::MoveTowards(0.f, -10.f, 3.f), -3.f);
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4.f), {4, 0, 0});
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4.f), {1, 0, 0});
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(10.f, 350.f, 5.f), 5.f);
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350.f, 10.f, 30.f), 10.f);
    EXPECT_FLOAT_EQ(math::DeltaAngle(350.f, 10.f), 20.f);
}

TEST(Smoothing, FractionFormAndRateForm) {
    EXPECT_FLOAT_EQ(math::SmoothTowards(0.f, 10.f, 5.f, 0.1f), 5.f);
    EXPECT_FLOAT_EQ(math::SmoothTowards(0.f, 10.f, 50.f, 0.1f), 10.f);  // fraction capped at 1
    EXPECT_FLOAT_EQ(math::StepTowards(0.f, 10.f, 5.f, 0.1f), 0.5f);
    EXPECT_FLOAT_EQ(math::StepTowards(9.8f, 10.f, 5.f, 0.1f), 10.f);
}

TEST(Mat4, TrsInverseAndPerspectiveDepth) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
    Vec3 p{0.5f, -1, 4};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    ExpectNear(m.MultiplyPoint3x4(p), Vec3{1, 2, 3} + Quat::Euler(10, 20, 30) * (p * 2.f));
    Mat4 proj = Mat4::Perspective(60, 1.f, 0.5f, 100.f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.5f}).z, -1.f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100.f}).z, 1.f, 1e-4f);
    EXPECT_GT(proj.MultiplyPoint({1, 0, 5}).x, 0.f);  // +x stays on the right
}

TEST(Curve, FlatTangentsAndHeldEnds) {
    Curve c{{0, 0}, {10, 1}};
    EXPECT_EQ(c.Evaluate(-5), 0.f);
    EXPECT_EQ(c.Evaluate(15), 1.f);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 0.5f);
    float s = 0.25f;
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 3 * s * s - 2 * s * s * s);
    Curve three{{0, 0}, {1, 2}, {3, -2}};
    EXPECT_FLOAT_EQ(three.Evaluate(1), 2.f);
    EXPECT_FLOAT_EQ(three.Evaluate(2), 0.f);
    EXPECT_EQ(Curve{}.Evaluate(1), 0.f);
}

TEST(Random, RangesAndRepeatability) {
    Random::Seed(7);
    int a = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);  // half-open
        sawLow |= v == 0;
        float f = Random::Range(2.f, 3.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 3.f);  // closed
        ASSERT_LE(Random::InsideUnitSphere().SqrLength(), 1.f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

}  // namespace
