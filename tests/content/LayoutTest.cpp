// The city layout against the places the game's rules fix: the robot's arc and angle, the spike wheels, the
// shots, the asteroids, the bonuses, both bosses and the camera. Where the pieces do not exist as scene
// objects, the rules are applied as the game states them (the ring formula, the robot's angle from the
// origin, a wheel's rolling sense, a shot's climb and turn).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/Layout.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"
#include "game/player/Player.h"

namespace L = content::layout;
using engine::Vec3;

namespace {

constexpr float kDegToRad = 0.017453292f;

// A point of the rail's circle at a ring angle, at a height.
Vec3 OnRail(float ringAngle, float height) {
    Vec3 p = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, ringAngle);
    p.y = height;
    return p;
}

// Where the robot stands `offset` ring degrees from the middle of its arc.
Vec3 Robot(float offset) {
    return OnRail(L::kArcMiddleAngle + offset, L::kRideHeight);
}

float RobotAngle(float offset) {
    return skyrail::Player::SignedAngleFromOrigin(Robot(offset), L::kMapCenter);
}

float HorizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float RingAngleOf(Vec3 p) {
    float a = std::atan2(p.z - L::kMapCenter.z, p.x - L::kMapCenter.x) / kDegToRad;
    return a < 0.f ? a + 360.f : a;
}

// --- The robot's arc
// -----------------------------------------------------------------------------------------

TEST(RobotArc, TheAngleFromTheOriginReachesTheClampAtTheArcsEnds) {
    // Moving right (the robot's m < 0) takes it to x > 0, where its angle is negative; it is stopped once the
    // angle is below −42. Moving left, positive and above 42.
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side > 0.f ? "right end" : "left end");
        float before = RobotAngle(side * (L::kArcHalfWidth - 0.5f));
        float after = RobotAngle(side * (L::kArcHalfWidth + 0.5f));
        EXPECT_LT(std::fabs(before), L::kAngleClamp);
        EXPECT_GT(std::fabs(after), L::kAngleClamp);
        EXPECT_EQ(std::signbit(after), side > 0.f) << "angle " << after;
        EXPECT_NEAR(std::fabs(RobotAngle(side * L::kArcHalfWidth)), L::kAngleClamp, 0.3f);
    }
}

TEST(RobotArc, TheAngleGrowsSteadilyFromTheMiddleSoTheRobotIsFreeInsideTheArc) {
    for (float side : {1.f, -1.f}) {
        float previous = std::fabs(RobotAngle(side * 0.25f));
        for (float offset = 0.5f; offset <= L::kArcHalfWidth; offset += 0.25f) {
            float size = std::fabs(RobotAngle(side * offset));
            EXPECT_GT(size, previous) << "at " << side * offset << " ring degrees from the middle";
            EXPECT_LT(size, L::kAngleClamp + 0.3f);
            previous = size;
        }
    }
    // A robot moving at 30 degrees per second at 30 frames per second cannot step over the clamp: one frame
    // changes its angle by well under a degree.
    EXPECT_LT(std::fabs(RobotAngle(L::kArcHalfWidth + 1.f) - RobotAngle(L::kArcHalfWidth)), 1.f);
}

TEST(RobotArc, TheArcIsSplitAtTheMiddleAndItsEndsReachTheSentinelsSideStations) {
    EXPECT_NEAR(Robot(0.f).x, 0.f, 1e-4f);
    const float endX = Robot(L::kArcHalfWidth).x;
    EXPECT_GT(endX, L::kSentinelSideX);          // the robot can call a side station
    EXPECT_GT(endX, L::kSentinelStations[0].x);  // and stands under it at the arc's end
    EXPECT_NEAR(Robot(-L::kArcHalfWidth).x, -endX, 1e-3f);
    EXPECT_LT(std::fabs(Robot(0.f).x), L::kSentinelCentreX);  // the middle calls the centre station
}

TEST(RobotArc, TheGameManagerRobotAndRigUseTheLayoutsNumbers) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("parts");
    EXPECT_EQ(object.AddComponent<skyrail::GameManager>().mapRadius, L::kMapRadius);
    EXPECT_EQ(object.AddComponent<skyrail::Player>().angleClamp, L::kAngleClamp);
    EXPECT_EQ(object.AddComponent<skyrail::CameraManager>().DistanceTarget(), L::kCameraDistance);
}

// --- Spike wheels
// --------------------------------------------------------------------------------------------

TEST(SpikeWheels, TheBossesWheelsStartOutsideTheArcAndRollIntoItBeforeAnyLimit) {
    for (float start : L::kBossWheelAngles) {
        SCOPED_TRACE(start);
        Vec3 placed = OnRail(start, L::kRideHeight);
        // A wheel placed at x ≥ 0 turns clockwise (its ring angle falls), one at x < 0 the other way.
        float step = placed.x < 0.f ? 1.f : -1.f;
        EXPECT_GT(std::fabs(start - L::kArcMiddleAngle), L::kArcHalfWidth);
        bool reachedArc = false;
        for (float a = start; std::fabs(a - start) < 180.f; a += step) {
            if (std::fabs(a - L::kArcMiddleAngle) <= L::kArcHalfWidth) {
                reachedArc = true;
                break;
            }
            for (float limit : L::kMapLimitAngles)
                EXPECT_GT(std::fabs(a - limit), 3.f) << "meets a limit first";
        }
        EXPECT_TRUE(reachedArc);
    }
}

TEST(SpikeWheels, TheLimitsStandOutsideTheArcAndEveryWheelLeavesThroughOne) {
    for (float limit : L::kMapLimitAngles) {
        EXPECT_GT(std::fabs(limit - L::kArcMiddleAngle), L::kArcHalfWidth + 20.f) << limit;
    }
    // A wheel that rolls through the arc from the right leaves through the left limit, and the other way.
    EXPECT_LT(L::kMapLimitAngles[0], L::kArcMiddleAngle - L::kArcHalfWidth);
    EXPECT_GT(L::kMapLimitAngles[1], L::kArcMiddleAngle + L::kArcHalfWidth);
    EXPECT_LT(OnRail(L::kMapLimitAngles[0], L::kRideHeight).x, 0.f);
    EXPECT_GT(OnRail(L::kMapLimitAngles[1], L::kRideHeight).x, 0.f);
}

TEST(SpikeWheels, WheelsRollOnTheRobotsPathWhereItsSidewaysShotsReachThem) {
    // Wheels place themselves on the rail's circle and then at their rolling height: over the whole arc that
    // is exactly where the robot rides.
    for (float offset = -L::kArcHalfWidth; offset <= L::kArcHalfWidth; offset += 4.f) {
        Vec3 wheel = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius,
                                                             L::kArcMiddleAngle + offset);
        wheel.y = L::kRideHeight;
        Vec3 robot = Robot(offset);
        EXPECT_NEAR((wheel - robot).Length(), 0.f, 1e-3f) << offset;
    }
    // A shot aimed sideways keeps the robot's height and turns round the centre at its full speed (degrees
    // per second): within its life it covers more than half the arc, so from anywhere on the arc it reaches a
    // wheel at the nearer end, and from the middle one at either end.
    EXPECT_GT(L::kShotClimbSpeed * L::kShotLifeTime, L::kArcHalfWidth + 10.f);
    // A wheel at the top of its jump is still below the height at which shots vanish.
    EXPECT_LT(L::kWheelJumpHeight, L::kShotCeiling);
    EXPECT_GT(L::kWheelJumpHeight, L::kRideHeight);
}

// --- Asteroids, bonuses and the ground
// ------------------------------------------------------------------------

TEST(Asteroids, TheyEnterWithinReachOfTheShotsAndSinkOntoTheGroundBeforeTheirFloor) {
    const float entry = L::kMapCenter.y;
    EXPECT_GT(entry, L::kRideHeight);
    EXPECT_LT(entry, L::kShotCeiling);
    // A shot fired straight up from the robot's height passes the entry height before it dies of age.
    EXPECT_LT((entry - L::kRideHeight) / L::kShotClimbSpeed, L::kShotLifeTime);
    // Sinking past the robot, an asteroid meets the ground slab (it hurts the city) before it gives up at
    // −35.
    EXPECT_LT(L::kGroundTop, L::kRideHeight);
    EXPECT_GT(L::kGroundTop - L::kGroundThickness, L::kAsteroidFloor);
    // The slab spans the whole ring.
    EXPECT_GT(L::kGroundHalfSize, L::kMapRadius + 10.f);
}

TEST(Asteroids, BonusesComeToRestJustUnderTheRobotAboveTheRail) {
    EXPECT_LT(L::kBonusRestHeight, L::kRideHeight);
    EXPECT_GT(L::kBonusRestHeight, L::kRailHeight);
    EXPECT_GT(L::kBonusRestHeight, L::kGroundTop);
    EXPECT_LT(L::kRideHeight - L::kBonusRestHeight, 1.f);
}

// --- The bosses
// ----------------------------------------------------------------------------------------------

TEST(PrismBoss, ItsBeamTargetsStartOnTheRailUnderTheRobotAndSweepTheWholeArc) {
    // The start lies on the rail's circle, at the middle of the arc, on the rail's surface under the robot.
    EXPECT_NEAR(HorizontalDistance(L::kPrismTargetStart, L::kMapCenter), L::kMapRadius, 0.01f);
    EXPECT_NEAR(RingAngleOf(L::kPrismTargetStart), L::kArcMiddleAngle, 0.01f);
    EXPECT_FLOAT_EQ(L::kPrismTargetStart.y, L::kRailHeight);
    EXPECT_NEAR(L::kRailFrontZ, L::kPrismTargetStart.z, 1e-4f);
    // Circling the centre it passes under every place of the robot, less than the hub's height below it ...
    const float below = L::kRideHeight - L::kPrismTargetStart.y;
    EXPECT_GT(below, 0.f);
    EXPECT_LT(below, 2.f);
    // ... and turns back only past the arc's ends, still on its circle.
    EXPECT_GT(L::kPrismTargetTurnX, Robot(L::kArcHalfWidth).x);
    EXPECT_LT(L::kPrismTargetTurnX, L::kMapRadius);
}

TEST(PrismBoss, ItsSpikeWheelsAndAsteroidsComeInOnTheRail) {
    for (float angle : L::kPrismAsteroidAngles) {
        EXPECT_LT(std::fabs(angle - L::kArcMiddleAngle), 45.f) << angle;
    }
}

TEST(SentinelBoss, ItsStationsFloatInsideTheRingJustInFrontOfTheRobot) {
    for (const Vec3& station : L::kSentinelStations) {
        SCOPED_TRACE(::testing::Message() << station.x << ", " << station.y << ", " << station.z);
        EXPECT_NEAR(station.z, 40.f, 3.f);
        EXPECT_GT(station.y, L::kWheelJumpHeight);  // above the jumping wheels
        EXPECT_LT(station.y, L::kMapCenter.y);      // below where asteroids enter
        const float d = HorizontalDistance(station, L::kMapCenter);
        EXPECT_LT(d, L::kMapRadius);
        EXPECT_GT(d, L::kMapRadius - 6.f);
    }
}

// --- The camera
// ----------------------------------------------------------------------------------------------

TEST(Camera, TheRestPoseIsWhereTheRigPutsItOutsideTheRingFacingTheCentre) {
    const Vec3 right = engine::Quat::Euler(0.f, L::kCameraPivotYaw, 0.f) * Vec3::Right();
    const Vec3 rigTarget{L::kCameraPivot.x + right.x * L::kCameraDistance, L::kCameraHeight,
                         L::kCameraPivot.z + right.z * L::kCameraDistance};
    EXPECT_NEAR((rigTarget - L::kCameraRest).Length(), 0.f, 1e-4f);
    EXPECT_NEAR(HorizontalDistance(L::kCameraRest, L::kMapCenter), L::kMapRadius + L::kCameraDistance, 1e-3f);
    const Vec3 forward = engine::Quat::Euler(L::kCameraPitch, 0.f, 0.f) * Vec3::Forward();
    const Vec3 toCentre = L::kMapCenter - L::kCameraRest;
    const float facing = (forward.x * toCentre.x + forward.z * toCentre.z) /
                         (std::hypot(forward.x, forward.z) * std::hypot(toCentre.x, toCentre.z));
    EXPECT_GT(facing, 0.9999f);
}

TEST(Camera, FromItsRestPoseItSeesEverythingThatHappensOnTheArc) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("camera");
    object.transform().SetPosition(L::kCameraRest);
    object.transform().SetEulerAngles({L::kCameraPitch, 0.f, 0.f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(L::kCameraFieldOfView);
    struct Case {
        std::string what;
        Vec3 point;
    };
    std::vector<Case> cases;
    for (float offset : {-L::kArcHalfWidth, 0.f, L::kArcHalfWidth}) {
        std::string at = std::to_string(offset);
        cases.push_back({"the robot's hub at " + at, Robot(offset)});
        cases.push_back({"the rail under it at " + at, OnRail(L::kArcMiddleAngle + offset, L::kRailHeight)});
        cases.push_back({"an asteroid entering over it at " + at,
                         OnRail(L::kArcMiddleAngle + offset, L::kMapCenter.y + 1.5f)});
    }
    for (float angle : L::kBossWheelAngles)
        cases.push_back({"a boss's wheel at " + std::to_string(angle), OnRail(angle, L::kRideHeight)});
    for (const Vec3& station : L::kSentinelStations)
        cases.push_back({"a Sentinel station", station});
    cases.push_back({"the Prism's beam target", L::kPrismTargetStart});
    // The robot is whole on the screen at either end of its arc: its wheel, its sides and its head.
    constexpr float kRobotHalfWidth = 2.5f;
    constexpr float kRobotHeadHeight = 3.f;
    for (float offset : {-L::kArcHalfWidth, L::kArcHalfWidth}) {
        std::string at = std::to_string(offset);
        cases.push_back({"the robot's left side at " + at, Robot(offset) - Vec3{kRobotHalfWidth, 0.f, 0.f}});
        cases.push_back({"the robot's right side at " + at, Robot(offset) + Vec3{kRobotHalfWidth, 0.f, 0.f}});
        cases.push_back({"the robot's head at " + at, Robot(offset) + Vec3{0.f, kRobotHeadHeight, 0.f}});
    }
    // From the squarest window a desktop offers to the widest.
    camera.SetMinimumAspect(L::kCameraMinimumAspect);
    for (auto [width, height] : {std::pair{800, 600}, {1280, 1024}, {1280, 720}, {1920, 1080}, {2560, 1080}}) {
        world.screen().width = width;
        world.screen().height = height;
        const std::string shape = std::to_string(width) + "x" + std::to_string(height) + ": ";
        for (const Case& c : cases) {
            Vec3 p = camera.WorldToScreenPoint(c.point);
            EXPECT_GT(p.z, 0.f) << shape << c.what;
            EXPECT_GT(p.x, 0.f) << shape << c.what;
            EXPECT_LT(p.x, static_cast<float>(width)) << shape << c.what;
            EXPECT_GT(p.y, 0.f) << shape << c.what;
            EXPECT_LT(p.y, static_cast<float>(height)) << shape << c.what;
        }
    }
}

// --- The city below
// ------------------------------------------------------------------------------------------

TEST(City, ItsStreetsLieFarBelowTheRailAndTheGround) {
    EXPECT_LT(L::kCityRoofLimit, L::kGroundTop - L::kGroundThickness);
    EXPECT_LT(L::kCityFloor, L::kCityRoofLimit - 30.f);
    // The intro comes down over the low roofs only.
    EXPECT_GT(L::kCityLowZone, L::kIntroStartRadius + 10.f);
    EXPECT_GT(L::kIntroStartHeight, 0.f);
}

}  // namespace
