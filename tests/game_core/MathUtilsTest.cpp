/*
 * These tests pin down the ring and Bezier arithmetic of MathUtils, first as plain calls on
 * numbers and then through a BezierTest component that draws into a LineStrip. The chain tests
 * build on the single-curve function and compare sampled points with it. Sample k of a segment,
 * counting from 1 to 49, lies at t = k/49, so a segment's last sample sits exactly on the control
 * point it shares with the next one. The component test needs a stepped world because the strip is
 * filled during a frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GameCoreWorld.h"
#include "engine/core/World.h"
#include "engine/render/LineStrip.h"
#include "game/core/BezierTest.h"
#include "game/core/MathUtils.h"

using engine::Vec3;
using skyrail::MathUtils;

namespace {

// The tolerance is absolute. Floats near 60 are about 4e-6 apart, so the default leaves room for
// rounding in sine and cosine.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RingGeometry, AnglesGoFromPlusXTowardsPlusZAtTheCentresHeight) {
    const Vec3 c{3.f, 7.f, -2.f};
    struct Case {
        float angle;
        Vec3 expected;
    };
    // With the centre at (3, 7, -2) and radius 60, angle 0 gives x = 3 + 60 = 63 and angle 90
    // gives z = -2 + 60 = 58. 450 is a full turn plus 90 and has to land on the same point as 90.
    for (Case k :
         {Case{0.f, {63.f, 7.f, -2.f}}, Case{90.f, {3.f, 7.f, 58.f}}, Case{180.f, {-57.f, 7.f, -2.f}},
          Case{-90.f, {3.f, 7.f, -62.f}}, Case{450.f, {3.f, 7.f, 58.f}}}) {
        SCOPED_TRACE(k.angle);
        ExpectNear(MathUtils::FixPosOnPathByAngle(c, 60.f, k.angle), k.expected);
    }
    Vec3 zero = MathUtils::FixPosOnPathByAngle(c, 60.f, 0.f);
    EXPECT_EQ(zero, (Vec3{63.f, 7.f, -2.f}));
    ExpectNear(MathUtils::FixPosOnPathByAngle(c, 60.f, 360.f), zero);
}

TEST(RingGeometry, ReprojectingKeepsAPointAndPutsOneOnTheAxisOntoIt) {
    const Vec3 c{10.f, 0.f, 5.f};
    // Straight above the centre there is no horizontal direction to follow, and dividing by the
    // zero distance would give NaN. The point keeps its own height.
    EXPECT_EQ(MathUtils::FixPosOnPathByPos(c, {10.f, 42.f, 5.f}), (Vec3{10.f, 42.f, 5.f}));
    // An offset of about 1e-6 still counts as on the axis, so x and z snap to the centre exactly.
    EXPECT_EQ(MathUtils::FixPosOnPathByPos(c, {10.000001f, -3.f, 5.000001f}), (Vec3{10.f, -3.f, 5.f}));
    // Each point keeps its own distance from the axis: 60, about 41 and about 0.51 here.
    for (Vec3 p : {Vec3{70.f, 3.f, 5.f}, Vec3{-20.f, -8.f, 33.f}, Vec3{10.5f, 1.f, 4.9f}}) {
        ExpectNear(MathUtils::FixPosOnPathByPos(c, p), p);
    }
}

TEST(BezierCurve, EndsAreExactAndAPointCurveStaysPut) {
    const Vec3 p0{1.f, 2.f, 3.f}, p1{-4.f, 8.f, 0.5f}, p2{9.f, -1.f, 2.f}, p3{0.25f, 6.f, -7.f};
    EXPECT_EQ(MathUtils::CalculateCubicBezierPoint(0.f, p0, p1, p2, p3), p0);
    EXPECT_EQ(MathUtils::CalculateCubicBezierPoint(1.f, p0, p1, p2, p3), p3);
    ExpectNear(MathUtils::CalculateCubicBezierPoint(0.5f, p0, p0, p0, p0), p0, 1e-6f);
    // The middle of a straight curve with evenly spaced points is its middle; t is not clamped.
    const Vec3 a{0.f, 0.f, 0.f}, b{1.f, 0.f, 0.f}, d{2.f, 0.f, 0.f}, e{3.f, 0.f, 0.f};
    ExpectNear(MathUtils::CalculateCubicBezierPoint(0.5f, a, b, d, e), {1.5f, 0.f, 0.f});
    // Evenly spaced control points make x = 3t, so t = 2 runs on to 6, twice the length of the
    // curve.
    ExpectNear(MathUtils::CalculateCubicBezierPoint(2.f, a, b, d, e), {6.f, 0.f, 0.f});
}

TEST(BezierChain, SegmentsShareEndsAndSkipTheirStart) {
    std::vector<Vec3> points;
    for (int i = 0; i < 7; ++i)
        points.push_back({static_cast<float>(i), static_cast<float>(i * i), 0.f});
    // Neighbouring segments share an end, so n points make (n - 1) / 3 segments.
    EXPECT_EQ(MathUtils::BezierSegmentCount(4), 1);
    EXPECT_EQ(MathUtils::BezierSegmentCount(7), 2);

    std::vector<Vec3> out(98);
    EXPECT_EQ(MathUtils::SampleBezierChain(points, 49, out), 98);
    EXPECT_NE(out[0], points[0]);   // t = 0 is never drawn
    EXPECT_EQ(out[48], points[3]);  // the first segment ends on the shared point
    // Slot 49 is the second segment's first sample, at t = 1/49. Starting at t = 0 would write the
    // shared point twice.
    ExpectNear(out[49],
               MathUtils::CalculateCubicBezierPoint(1.f / 49.f, points[3], points[4], points[5], points[6]));
    EXPECT_EQ(out[97], points[6]);
}

TEST(BezierChain, AListThatIsNotThreeNPlusOneDrawsOnlyItsCompleteSegments) {
    // Six points make one complete segment; the last two have no end point and are left out rather than read
    // past the list.
    struct Case {
        int points;
        int segments;
    };
    for (Case k : {Case{0, 0}, Case{3, 0}, Case{5, 1}, Case{6, 1}, Case{8, 2}, Case{10, 3}}) {
        SCOPED_TRACE(k.points);
        EXPECT_EQ(MathUtils::BezierSegmentCount(k.points), k.segments);
        std::vector<Vec3> points(static_cast<size_t>(k.points), Vec3{1.f, 1.f, 1.f});
        // Three segments need 147 slots at most, so here the point count limits the result and not
        // the buffer.
        std::vector<Vec3> out(200);
        EXPECT_EQ(MathUtils::SampleBezierChain(points, 49, out), k.segments * 49);
    }
    std::vector<Vec3> points(7);
    std::array<Vec3, 10> small{};
    EXPECT_EQ(MathUtils::SampleBezierChain(points, 49, small), 10);  // never writes past the output
}

class BezierTestComponent : public game_core_test::GameCoreWorld {};

TEST_F(BezierTestComponent, DrawsTheChainInTheVerticalPlaneOfItsObject) {
    engine::GameObject& host = world.CreateObject("curve");
    // The host's x of 5 differs from the x of the control points checked below, which shows whose
    // x is drawn.
    host.transform().SetPosition({5.f, 0.f, 0.f});
    auto& strip = host.AddComponent<engine::LineStrip>();
    // Two segments fill 98 slots, which leaves slots 98 and 99 to show what happens past the
    // chain.
    strip.SetPointCount(100);
    std::vector<Vec3> positions{{0.f, 0.f, 0.f},  {1.f, 4.f, 2.f},   {2.f, 4.f, 4.f}, {3.f, 0.f, 6.f},
                                {4.f, -4.f, 8.f}, {5.f, -4.f, 10.f}, {6.f, 0.f, 12.f}};
    auto& curve = host.AddComponent<skyrail::BezierTest>();
    for (Vec3 p : positions) {
        engine::GameObject& point = world.CreateObject("point");
        point.transform().SetPosition(p);
        curve.controlPoints.emplace_back(&point);
    }
    Step();
    EXPECT_EQ(curve.CurveCount(), 2);
    EXPECT_EQ(strip.PointCount(), 100);  // the strip keeps its own point count
    EXPECT_EQ(strip.GetPosition(48), (Vec3{5.f, 0.f, 6.f}));
    EXPECT_EQ(strip.GetPosition(97), (Vec3{5.f, 0.f, 12.f}));
    EXPECT_EQ(strip.GetPosition(98), Vec3{});  // slots past the chain are untouched
    Vec3 mid = MathUtils::CalculateCubicBezierPoint(25.f / 49.f, positions[0], positions[1], positions[2],
                                                    positions[3]);
    // Slot 24 holds the 25th sample, hence t = 25/49 above; y and z come from the curve and x from
    // the host.
    ExpectNear(strip.GetPosition(24), {5.f, mid.y, mid.z});
}

}  // namespace
