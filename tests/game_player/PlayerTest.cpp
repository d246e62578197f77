/*
 * Runs the player robot through a simulated world, one short frame at a time, and checks what it
 * does to its transforms, health, log lines and the objects it creates. A test gets a robot from
 * the inherited fixture, writes to the shared input object or calls the robot directly, steps the
 * world and then compares. MakeRobot gives a robot that is not yet alive; LiveRobot gives one
 * ready to move and fire. Player::alive, Player::instance and the HUD's volume event belong to no
 * single robot, so the loops that build a robot per case destroy it and step once before the next.
 * A second fixture adds the camera, rail line and death animator that damage reaches.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/hud/HudManager.h"
#include "tests/game_player/PlayerWorld.h"

namespace game_player_test {
namespace {

using engine::LogLevel;

// Adds nothing to PlayerWorld, but GoogleTest names a suite after its fixture class, so this keeps
// these tests in a suite apart from PlayerDamageTest below.
class PlayerTest : public PlayerWorld {};

// --- First frame -------------------------------------------------------------------------------------------

TEST_F(PlayerTest, FirstFrameMakesTheRobotTheScenesAtFullHealthWithNoScoreAndItsShotLoaded) {
    Player::alive = true;  // left over from somewhere: a new robot is not alive
    Player& p = MakeRobot();
    EXPECT_FALSE(Player::alive);
    // Both values are deliberately wrong before the first frame, so the checks below pass only if
    // that frame itself sets the score to 0 and fills the health up to maxHealth.
    p.currentScore = 77;
    p.currentHealth = 3.f;
    Step();
    EXPECT_EQ(Player::instance.Get(), &p);
    EXPECT_EQ(p.myTransform.Get(), &p.gameObject());
    EXPECT_EQ(p.currentScore, 0);
    EXPECT_EQ(p.currentHealth, p.maxHealth);
    EXPECT_EQ(p.maxHealth, 150.f);
    // The loaded template itself, not a copy of it.
    ASSERT_EQ(p.listShot.size(), 1u);
    // Loading the name again must give the very object held in the list. No shot may have been
    // built by then: loading a template does not count as firing.
    EXPECT_EQ(p.listShot[0], world.LoadTemplate("Shot_01"));
    EXPECT_EQ(shotsBuilt, 0);
}

TEST_F(PlayerTest, AMissingShotTemplateIsReportedAndTheRobotAimsWithoutFiring) {
    engine::LogCapture log;
    Player& p = MakeRobot();
    // The path is changed before the first Step because the template is loaded on the robot's
    // first frame; a later change would come after the load this test is about.
    p.shotPath.simple = "Shot_Missing";
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Shot_Missing"));
    EXPECT_TRUE(p.listShot.empty());
    // MakeRobot leaves the flag false, so the test sets it by hand; otherwise the missing shots
    // would be explained by a dead robot. The 8 frames last 0.25 s, longer than the 0.1 s between
    // shots, so a shot would have been due.
    Player::alive = true;
    input->inputSentryGun = {1.f, 0.f};
    Step(8);
    EXPECT_EQ(p.shootAngle, 90.f);
    EXPECT_EQ(shotsBuilt, 0);
}

TEST_F(PlayerTest, VolumesAreReadOnTheFirstFrameAndAgainWhenTheHudSavesItsOptions) {
    skyrail::SettingsManager::SetSoundVolume(0.5f);
    skyrail::SettingsManager::SetSfxVolume(0.25f);
    Player& p = MakeRobot();
    Step();
    EXPECT_EQ(p.soundVolume, 0.5f);
    EXPECT_EQ(p.sfxVolume, 0.25f);

    skyrail::SettingsManager::SetSoundVolume(0.8f);
    skyrail::SettingsManager::SetSfxVolume(0.4f);
    EXPECT_EQ(p.soundVolume, 0.5f);  // only the HUD's event makes it read again
    // The robot reads the settings inside Raise, so the new volumes are there without another
    // Step.
    skyrail::HudManager::OnVolumeUpdatedInGame.Raise();
    EXPECT_EQ(p.soundVolume, 0.8f);
    EXPECT_EQ(p.sfxVolume, 0.4f);

    // A destroyed robot no longer listens.
    world.Destroy(&p.gameObject());
    // The checks come after a frame has passed since Destroy. The last Raise then has no listener
    // left and must do nothing, in particular not reach back into the destroyed robot.
    Step();
    EXPECT_FALSE(Player::instance);
    EXPECT_FALSE(skyrail::HudManager::OnVolumeUpdatedInGame.HasSubscribers());
    skyrail::HudManager::OnVolumeUpdatedInGame.Raise();
}

// --- Movement ----------------------------------------------------------------------------------------------

TEST_F(PlayerTest, SignedAngleFromTheOriginFollowsTheSideOfThePoints) {
    struct Case {
        Vec3 from, to;
        float expected;
    };
    // The expected angle at either end, worked out apart from the code under test. The rail point
    // lies 30 sideways and 28.038476 forward of the origin, about 41.06 away, and acos(28.038476 /
    // 41.06) is about 46.9 degrees. The factor 57.29578 turns radians into degrees.
    const float side = std::acos(28.038476f / std::sqrt(30.f * 30.f + 28.038476f * 28.038476f)) * 57.29578f;
    const std::vector<Case> cases = {
        {kRobotStart, kCenter, 0.f},
        {OnRail(-30.f), kCenter, -side},  // clockwise of the centre seen from above: negative
        {OnRail(30.f), kCenter, side},
        {{1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, -90.f},
        {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}, 90.f},
        {{0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}, 180.f},  // straight behind: no side, counted positive
        {{0.f, 5.f, 0.f}, {0.f, 0.f, 1.f}, 90.f},
        {Vec3::Zero(), kCenter, 0.f},  // at the origin there is no direction
        {kRobotStart, Vec3::Zero(), 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from (" << c.from.x << ", " << c.from.y << ", " << c.from.z << ")");
        // Compared with a tolerance because the expected side angle goes through acos and a
        // rounded degree factor, so the last bits may differ.
        EXPECT_NEAR(Player::SignedAngleFromOrigin(c.from, c.to), c.expected, 1e-3f);
    }
}

TEST_F(PlayerTest, MovementInputInsideTheDeadZoneNeitherMovesNorSpinsAndOutsideItTurnsAboutTheCentre) {
    struct Case {
        float inputX;
        float ringDegrees;  // the turn of one frame about the centre
        float tilt;         // the lean after one frame, towards ±20 by 10 × 1/32 of the way
        float wheelSpeed;
    };
    // The turn of one frame at full input: 30 degrees a second for 1/32 s is 0.9375 degrees. The
    // turn scales with the input, so 0.5 gives 0.46875, while lean and wheel speed depend on the
    // sign alone: 0.1 already gives the full 6.25 and 1e9. The pair 0.0999 and 0.1 pins the edge
    // of the dead zone, with 0.1 itself counting as outside.
    const float step = 30.f * kDt;
    const std::vector<Case> cases = {
        {0.f, 0.f, 0.f, 0.f},
        {0.05f, 0.f, 0.f, 0.f},
        {-0.05f, 0.f, 0.f, 0.f},
        {0.0999f, 0.f, 0.f, 0.f},
        // Input to the right turns the robot the negative way round, leaning it forward.
        {0.1f, -0.1f * step, 6.25f, -1e9f},
        {-0.1f, 0.1f * step, -6.25f, 1e9f},
        {1.f, -step, 6.25f, -1e9f},
        {-1.f, step, -6.25f, 1e9f},
        {0.5f, -0.5f * step, 6.25f, -1e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input x " << c.inputX);
        Player& p = LiveRobot();
        // Taken before the input is set, so the comparison below shows whether this one frame
        // turned the wheel. It must do so exactly when wheelSpeed is not zero.
        Quat wheelBefore = p.robotWheel->transform().LocalRotation();
        input->inputMovement = {c.inputX, 0.f};
        Step();
        ExpectNear(p.transform().Position(), OnRail(c.ringDegrees));
        Vec3 euler = p.transform().EulerAngles();
        // Signed brings the angle into the range around zero, so a small negative turn is compared
        // as -0.9375 and not as 359.0625.
        EXPECT_NEAR(Signed(euler.y), c.ringDegrees, 1e-3f);  // the robot turns its facing with it
        EXPECT_NEAR(Signed(euler.x), c.tilt, 1e-3f);
        EXPECT_EQ(p.wheelSpeed, c.wheelSpeed);
        EXPECT_EQ(p.robotWheel->transform().LocalRotation() == wheelBefore, c.wheelSpeed == 0.f);
        EXPECT_EQ(p.speed, 30.f);
        world.Destroy(&p.gameObject());
        Step();
    }
}

TEST_F(PlayerTest, InsideTheDeadZoneTheRobotLevelsOut) {
    Player& p = LiveRobot();
    p.transform().SetEulerAngles({20.f, 0.f, 0.f});
    input->inputMovement = {0.05f, 0.f};
    Step();
    // One frame takes away 10 × 1/32 of the lean, so 20 degrees drop to 13.75. Each further frame
    // keeps 0.6875 of what is left; after 30 more about 0.0002 degrees remain, which is inside the
    // tolerance of 0.001.
    EXPECT_NEAR(Signed(p.transform().EulerAngles().x), 20.f - 20.f * 10.f * kDt, 1e-3f);
    Step(30);
    EXPECT_NEAR(Signed(p.transform().EulerAngles().x), 0.f, 1e-3f);
    ExpectNear(p.transform().Position(), kRobotStart);
}

TEST_F(PlayerTest, AtAnEndOfTheArcTheRobotCannotGoFurtherButCanComeBack) {
    struct Case {
        float ringDegrees;  // where the robot stands: its angle is beyond ±42 there
        float inputX;
        bool blocked;
        float tilt;
    };
    // Blocking depends on the side and the direction together. At ring -30 the signed angle is
    // about -46.9, and input to the right turns further the negative way, so it is stopped; input
    // to the left leads back towards the middle and must work although the angle is still beyond
    // the limit.
    const std::vector<Case> cases = {
        {-30.f, 1.f, true, 6.25f},                               // right, at the right-hand end
        {-30.f, -1.f, false, -6.25f},                            // back to the left
        {30.f, -1.f, true, -6.25f},                              // left, at the left-hand end
        {30.f, 1.f, false, 6.25f},    {-30.f, 0.f, false, 0.f},  // no input: nothing to block, nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ring " << c.ringDegrees << ", input " << c.inputX);
        Player& p = LiveRobot(OnRail(c.ringDegrees));
        float angle = Player::SignedAngleFromOrigin(OnRail(c.ringDegrees), kCenter);
        // Guards the table itself: if the limit were widened past 46.9 degrees, the robot would
        // not be at an end and the cases would prove nothing, so the test stops here.
        ASSERT_GT(std::fabs(angle), p.angleClamp);
        Quat wheelBefore = p.robotWheel->transform().LocalRotation();
        input->inputMovement = {c.inputX, 0.f};
        Step();
        EXPECT_NEAR(p.angle, angle, 1e-3f);
        EXPECT_EQ(p.speed, c.blocked ? 0.f : 30.f);
        // The turn runs against the sign of the input. From ring -30 with input -1, m is 1 and the
        // robot ends at -29.0625; a blocked robot keeps its place because its speed is 0.
        float m = c.inputX == 0.f ? 0.f : -c.inputX;
        float turn = c.blocked ? 0.f : m * 30.f * kDt;
        ExpectNear(p.transform().Position(), OnRail(c.ringDegrees + turn));
        // Blocked or not, it leans and its wheel spins.
        EXPECT_NEAR(Signed(p.transform().EulerAngles().x), c.tilt, 1e-3f);
        EXPECT_EQ(p.robotWheel->transform().LocalRotation() == wheelBefore, c.inputX == 0.f);
        world.Destroy(&p.gameObject());
        Step();
    }
}

TEST_F(PlayerTest, WheelSpinsOneWayOrTheOtherBySideOfTheSceneAndDirection) {
    struct Case {
        float ringDegrees;
        float inputX;
        float wheelSpeed;
    };
    // OnRail(-10) has x > 0, OnRail(10) x < 0.
    const std::vector<Case> cases = {
        {-10.f, -1.f, 1e9f},                     // moving left (m > 0) where x ≥ 0
        {-10.f, 1.f, -1e9f}, {10.f, 1.f, 1e9f},  // moving right (m < 0) where x < 0
        {10.f, -1.f, -1e9f}, {0.f, -1.f, 1e9f},  // x = 0 counts as the positive side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ring " << c.ringDegrees << ", input " << c.inputX);
        Player& p = LiveRobot(OnRail(c.ringDegrees));
        input->inputMovement = {c.inputX, 0.f};
        Step();
        EXPECT_EQ(p.wheelSpeed, c.wheelSpeed);
        world.Destroy(&p.gameObject());
        Step();
    }
}

TEST_F(PlayerTest, WithoutARailCentreTheRobotStaysPutButStillAims) {
    engine::LogCapture log;  // the game manager says the level has no centre
    // The centre goes before the robot is made, so the robot never has one to turn about. Full
    // input on both sticks then shows that a missing centre stops movement without stopping the
    // aim.
    world.Destroy(center);
    Player& p = LiveRobot();
    input->inputMovement = {1.f, 0.f};
    input->inputSentryGun = {1.f, 0.f};
    Step(4);
    ExpectNear(p.transform().Position(), kRobotStart);
    EXPECT_EQ(p.shootAngle, 90.f);
}

// --- Aiming ------------------------------------------------------------------------------------------------

TEST_F(PlayerTest, AimInputSetsTheArmTheHeadAndTheBodysMirror) {
    // A marker outside the range of any angle, telling the check below to expect the 10 degrees
    // set beforehand.
    constexpr float kUnchanged = 1000.f;  // the arm keeps the z angle it had (10 degrees)
    struct Case {
        Vec2 aim;
        float shootAngle;
        bool rest;
        bool mirrored;
        float armZ;
        float head;
    };
    const float deg = 57.29578f;
    // The aim angle is atan2(x, y), measured from straight up and positive to the right, then
    // clamped to ±90. Up to 45 degrees the arm is left alone and the head takes 40 plus the size
    // of the angle: 30 gives 70. Beyond that the head stays at 90 and the arm follows: about -63.4
    // is used as it is, while 63.4 becomes -116.6, because the body is mirrored for positive
    // angles.
    const std::vector<Case> cases = {
        {{0.f, 0.f}, 0.f, true, false, -90.f, 90.f},  // no aim: the rest pose
        {{0.f, 1.f}, 0.f, true, false, -90.f, 90.f},  // straight up: the rest pose too
        {{1.f, 0.f}, 90.f, false, true, -90.f, 90.f},
        {{-1.f, -1.f}, -90.f, false, false, -90.f, 90.f},  // -135 clamps to -90
        {{0.f, -1.f}, 90.f, false, true, -90.f, 90.f},     // 180 clamps to 90
        {{1.f, 1.f}, 45.f, false, true, kUnchanged, 85.f},
        {{1.f, std::sqrt(3.f)}, 30.f, false, true, kUnchanged, 70.f},
        {{-0.5f, 1.f},
         std::atan2(-0.5f, 1.f) * deg,
         false,
         false,
         kUnchanged,
         40.f - std::atan2(-0.5f, 1.f) * deg},
        {{-1.f, 0.5f}, std::atan2(-1.f, 0.5f) * deg, false, false, std::atan2(-1.f, 0.5f) * deg, 90.f},
        {{1.f, 0.5f}, std::atan2(1.f, 0.5f) * deg, false, true, std::atan2(1.f, 0.5f) * deg - 180.f, 90.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "aim (" << c.aim.x << ", " << c.aim.y << ")");
        Player& p = LiveRobot();
        p.robotHand->transform().SetEulerAngles({0.f, 0.f, 10.f});
        // A scale the aiming code does not produce itself. Finding 2 afterwards proves the rest
        // pose did not write it, and finding ±1 proves an aimed frame did.
        p.robotBody->transform().SetLocalScale({2.f, 2.f, 2.f});  // a rest frame leaves it alone
        input->inputSentryGun = c.aim;
        Step();
        EXPECT_NEAR(p.shootAngle, c.shootAngle, 1e-4f);
        float armZ = Signed(p.robotHand->transform().EulerAngles().z);
        EXPECT_NEAR(armZ, c.armZ == kUnchanged ? 10.f : c.armZ, 1e-2f);
        EXPECT_NEAR(Signed(p.robotHead->transform().LocalEulerAngles().x), c.head, 1e-2f);
        Vec3 bodyScale = p.robotBody->transform().LocalScale();
        if (c.rest) {
            EXPECT_EQ(bodyScale, Vec3(2.f, 2.f, 2.f));
        } else {
            EXPECT_EQ(bodyScale, c.mirrored ? Vec3(1.f, -1.f, 1.f) : Vec3::One());
            EXPECT_NEAR(p.targetAngle, c.shootAngle, 1e-4f);  // within one frame's turn: it jumps there
        }
        world.Destroy(&p.gameObject());
        Step();
    }
}

TEST_F(PlayerTest, TheArmFollowsALargeSwingOfTheAimAtItsTurnRate) {
    Player& p = LiveRobot();
    input->inputSentryGun = {1.f, 0.f};
    Step();
    EXPECT_EQ(p.targetAngle, 90.f);
    input->inputSentryGun = {-1.f, 0.f};  // half a turn: more than 5000 × 1/32 degrees
    Step();
    // From 90 to -90 both ways round are equally long, and the arm goes the increasing way. One
    // frame allows 156.25 degrees, so it reaches 246.25, which is -113.75 when signed.
    EXPECT_NEAR(Signed(p.targetAngle), 90.f + 5000.f * kDt - 360.f, 1e-3f);
    Step();
    // The remaining 23.75 degrees fit into one frame, so the arm lands on the target exactly and
    // does not swing past it.
    EXPECT_EQ(p.targetAngle, -90.f);
    EXPECT_NEAR(Signed(p.robotHand->transform().EulerAngles().z), -90.f, 1e-2f);
}

// --- Firing ------------------------------------------------------------------------------------------------

TEST_F(PlayerTest, RestAimNeverFiresHoweverLongItIsHeld) {
    LiveRobot();
    for (Vec2 aim : {Vec2{0.f, 0.f}, Vec2{0.f, 1.f}}) {
        input->inputSentryGun = aim;
        // 64 frames are 2 s for either aim, time enough for 20 shots if the rest pose were allowed
        // to fire. Straight up counts as rest because its angle is 0, the same as for no aim at
        // all.
        Step(64);
    }
    EXPECT_EQ(shotsBuilt, 0);
}

TEST_F(PlayerTest, HeldAimFiresOneShotPerFireRateOnTheSameBeatAtAnyFrameRate) {
    // The shots of 2 s of held fire leave on the first 1/30 s of game time at or after each 0.1 s, as they do at
    // 30 frames a second, whatever the frame time: 20 shots, none early, none a frame of 1/30 s late.
    for (int fps : {30, 60, 32, 144, 20}) {
        SCOPED_TRACE(fps);
        Player& p = LiveRobot();
        input->inputSentryGun = {1.f, 0.f};
        const float dt = 1.f / static_cast<float>(fps);
        std::vector<float> firedAt;
        for (int frame = 1; frame <= 2 * fps; ++frame) {
            int before = shotsBuilt;
            // Steps with the frame time of this case in place of the fixture's usual 1/32 s; that
            // is what lets the test compare frame rates.
            world.StepFrames(1, dt);
            if (shotsBuilt > before) firedAt.push_back(static_cast<float>(frame) * dt);
        }
        ASSERT_EQ(firedAt.size(), 20u);
        // A shot may be seen late by one step of 1/30 s, or by one frame where frames are longer:
        // at 20 frames a second the allowance is 0.05 s. The extra 0.0001 covers float rounding.
        const float slack = std::max(dt, 1.f / 30.f) + 1e-4f;
        for (size_t k = 0; k < firedAt.size(); ++k) {
            // Shot k is due at 0.1 × (k + 1) s, so the first is due at 0.1 s and the twentieth at
            // 2 s. Checking each against its own due time catches a drift that the count of 20
            // alone could hide.
            EXPECT_GE(firedAt[k], 0.1f * static_cast<float>(k + 1) - 1e-4f) << k;
            EXPECT_LE(firedAt[k], 0.1f * static_cast<float>(k + 1) + slack) << k;
        }
        EXPECT_LT(p.fireTime, 0.1f);
        world.Destroy(&p.gameObject());
        Step();
    }
}

TEST_F(PlayerTest, AfterAPauseInFiringTheFirstShotLeavesAtOnce) {
    Player& p = LiveRobot();
    // The time since the last shot grows while the robot rests. These 4 frames hold three whole
    // steps of 1/30 s, which is the 0.1 s a shot needs, so the next aimed frame can fire. Firing
    // then puts the time back to 0 and does not carry the surplus over.
    Step(4);  // 0.125 s without a shot
    EXPECT_EQ(shotsBuilt, 0);
    input->inputSentryGun = {-1.f, 1.f};
    Step();
    EXPECT_EQ(shotsBuilt, 1);
    EXPECT_EQ(p.fireTime, 0.f);
}

TEST_F(PlayerTest, WhileShootingIsBarredTheRobotAimsButNeitherFiresNorSounds) {
    Player& p = LiveRobot();
    auto& source = p.gameObject().AddComponent<engine::AudioSource>();
    p.asShoot = &source;
    p.listShootClip = {engine::AudioClip::Make("shot", 1, std::vector<float>(44100, 0.f))};
    p.canShoot = false;
    input->inputSentryGun = {1.f, 0.f};
    Step(8);
    EXPECT_EQ(shotsBuilt, 0);
    EXPECT_EQ(source.OneShotCount(), 0);
    // Game time has reached 0.25 s, or 7.5 steps of 1/30 s. The half step is not counted yet, so
    // fireTime is 7/30, about 0.233.
    EXPECT_NEAR(p.fireTime, 7.f / 30.f, 1e-5f) << "8 frames of 1/32 s hold 7 whole frames of 1/30 s";
    EXPECT_EQ(p.shootAngle, 90.f);
    EXPECT_EQ(p.robotBody->transform().LocalScale(), Vec3(1.f, -1.f, 1.f));
    // Allowed again, it fires at once: the time has kept growing.
    p.canShoot = true;
    // Exactly one shot leaves even though more than two firing periods have built up: the waiting
    // time is not paid out as a burst.
    Step();
    EXPECT_EQ(shotsBuilt, 1);
    EXPECT_EQ(source.OneShotCount(), 1);
}

TEST_F(PlayerTest, TheShotLeavesTheSpawnPointTurnedByTheAimAndMirroredOnTheNegativeSide) {
    struct Case {
        float ringDegrees;  // OnRail(-10) has x > 0, OnRail(10) x < 0
        Vec2 aim;
        float shotZ;  // the shot's z Euler angle, -180 to 180
        int dir;      // the turning direction the shot works out on its first frame
    };
    // The shot takes the aim angle as its z angle where x is positive and the negated angle where
    // x is negative: 45 at ring -10 becomes -45 at ring 10. The turning direction ignores the side
    // and follows the aim, -1 for right and 1 for left.
    const std::vector<Case> cases = {
        {-10.f, {1.f, 1.f}, 45.f, -1},   // aimed right: turns the way the robot goes right
        {-10.f, {-1.f, 1.f}, -45.f, 1},  // aimed left
        {10.f, {1.f, 1.f}, -45.f, -1},   // mirrored, and the same turn on this side
        {10.f, {-1.f, 1.f}, 45.f, 1},   {-10.f, {1.f, 0.f}, 90.f, -1}, {10.f, {-1.f, 0.f}, 90.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "ring " << c.ringDegrees << ", aim (" << c.aim.x << ", " << c.aim.y << ")");
        Player& p = LiveRobot(OnRail(c.ringDegrees));
        // Makes a shot due at once, so the single Step below fires it and no earlier frames are
        // needed.
        p.fireTime = p.fireRate;
        input->inputSentryGun = c.aim;
        Step();
        std::vector<SimpleShot*> shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        engine::Transform& shot = shots[0]->transform();
        Vec3 spawnPoint = p.shootSpawnPoint->transform().Position();
        EXPECT_EQ(p.spawnPos, spawnPoint);
        ExpectNear(shot.Position(), spawnPoint);
        EXPECT_NEAR(Signed(shot.EulerAngles().z), c.shotZ, 1e-3f);
        // The dot product of two unit quaternions is 1 when they describe the same rotation.
        // spawnRot is normalized first because its length would otherwise scale the result.
        EXPECT_NEAR(Quat::Dot(shot.Rotation(), p.spawnRot.Normalized()), 1.f, 1e-5f);

        Step();  // the shot's first frame
        EXPECT_EQ(shots[0]->dir, c.dir);
        // The speed follows the steepness of the shot, with 90 degrees as 100 percent: a shot at
        // 45 or -45 gets 50.
        EXPECT_NEAR(shots[0]->speedPercent, std::fabs(c.shotZ) * 100.f / 90.f, 1e-2f);
        world.Destroy(&p.gameObject());
        // Shots are objects of their own and do not go with the robot. One left over would break
        // the next case, which asserts that exactly one exists.
        for (SimpleShot* s : Shots())
            world.Destroy(&s->gameObject());
        Step();
    }
}

TEST_F(PlayerTest, EachShotPlaysTheFirstShotSound) {
    Player& p = LiveRobot();
    auto& source = p.gameObject().AddComponent<engine::AudioSource>();
    p.asShoot = &source;
    p.listShootClip = {engine::AudioClip::Make("shot", 1, std::vector<float>(44100, 0.f))};
    input->inputSentryGun = {1.f, 1.f};
    // These 4 frames hold three whole steps of 1/30 s, or 0.1 s, so one shot is due and with it
    // one sound.
    Step(4);
    EXPECT_EQ(shotsBuilt, 1);
    EXPECT_EQ(source.OneShotCount(), 1);
}

// --- Damage and death --------------------------------------------------------------------------------------

class PlayerDamageTest : public PlayerWorld {
protected:
    // Builds what a hit acts on besides the robot: a camera rig to shake and a rail line whose
    // animator receives the colour trigger through the animation manager. They are made before any
    // robot, so they are in place when a test asks for one.
    PlayerDamageTest() {
        GameObject& camera = world.CreateObject("Camera");
        rig = &camera.AddComponent<skyrail::CameraManager>();
        GameObject& line = world.CreateObject("RailLine");
        lineAnimator = &line.AddComponent<engine::Animator>();
        auto& animation = world.CreateObject("Animation").AddComponent<skyrail::AnimationManager>();
        animation.animLineRenderer = lineAnimator;
        animation.maxCountParticle = 0.f;
    }
    // A robot with its death animation, switched off until it dies.
    Player& DamageableRobot() {
        Player& p = LiveRobot();
        death = &p.gameObject().AddComponent<engine::Animator>();
        // Starting disabled matters: the damage test takes the enabled state as proof that the
        // death switched the animation on.
        death->SetEnabled(false);
        p.anim = death;
        return p;
    }

    skyrail::CameraManager* rig = nullptr;
    engine::Animator* lineAnimator = nullptr;
    // Belongs to the robot made last by DamageableRobot and is replaced on each call. Once that
    // robot is destroyed, the pointer must not be used until another has been made.
    engine::Animator* death = nullptr;
};

TEST_F(PlayerDamageTest, DamageLowersHealthDownToZeroAndTheLastOfItKills) {
    struct Case {
        std::vector<float> hits;
        float health;
        bool alive;
    };
    // Health stops at 0, and the robot dies at exactly 0 and not before: 149.5 leaves 0.5 and it
    // lives. The hits of a case come without a Step between them, so the death has to be recorded
    // inside ReceiveDamage for the second hit of {200, 50} to be ignored.
    const std::vector<Case> cases = {
        {{50.f}, 100.f, true},        {{149.5f}, 0.5f, true},
        {{150.f}, 0.f, false},        {{200.f}, 0.f, false},        // not -50
        {{100.f, 100.f}, 0.f, false}, {{200.f, 50.f}, 0.f, false},  // the second comes too late
        {{0.f}, 150.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first hit " << c.hits.front() << " of " << c.hits.size());
        Player& p = DamageableRobot();
        for (float hit : c.hits)
            p.ReceiveDamage(hit);
        EXPECT_EQ(p.currentHealth, c.health);
        EXPECT_EQ(Player::alive, c.alive);
        EXPECT_EQ(death->Enabled(), !c.alive);
        EXPECT_EQ(death->IsTriggerSet("Die"), !c.alive);
        world.Destroy(&p.gameObject());
        Step();
    }
}

TEST_F(PlayerDamageTest, AHitFlashesTheRailLineAndShakesTheCamera) {
    Player& p = DamageableRobot();
    p.ReceiveDamage(10.f);
    EXPECT_TRUE(lineAnimator->IsTriggerSet("Color02"));
    EXPECT_EQ(rig->Shake().power, 10.f);
    EXPECT_EQ(rig->Shake().duration, 0.5f);
    EXPECT_EQ(rig->Shake().fadeOut, 2.f);
}

TEST_F(PlayerDamageTest, DamageWhileNotAliveIsIgnored) {
    Player& p = DamageableRobot();
    Player::alive = false;
    p.ReceiveDamage(100.f);
    EXPECT_EQ(p.currentHealth, 150.f);
    EXPECT_FALSE(lineAnimator->IsTriggerSet("Color02"));
    // No shake may be running, which shows that the check for being alive comes before the effects
    // of a hit and not just before the loss of health.
    EXPECT_LE(rig->Shake().duration, 0.f);
    EXPECT_FALSE(death->IsTriggerSet("Die"));
}

TEST_F(PlayerDamageTest, TheDeathIsAnnouncedOnceOnTheNextFrame) {
    int deaths = 0;
    engine::Subscription listening = Player::OnPlayerDead.Subscribe([&] { ++deaths; });
    Player& p = DamageableRobot();
    Step(3);
    p.ReceiveDamage(200.f);
    // ReceiveDamage marks the robot dead but does not raise the event itself; the robot's next
    // frame does. Listeners therefore hear of a death one Step after the hit.
    EXPECT_EQ(deaths, 0);
    Step();
    EXPECT_EQ(deaths, 1);
    // A hit on a dead robot must not start a second announcement, and neither may the ten frames
    // that follow.
    p.ReceiveDamage(200.f);
    Step(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(p.currentHealth, 0.f);
}

TEST_F(PlayerDamageTest, ARobotThatWasNeverAliveAnnouncesNoDeath) {
    int deaths = 0;
    engine::Subscription listening = Player::OnPlayerDead.Subscribe([&] { ++deaths; });
    // Not being alive is not enough to announce a death: this robot is not alive for ten frames,
    // yet the event stays silent because no life has ended.
    MakeRobot();
    Step(10);
    EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerDamageTest, ADeadRobotNeitherMovesNorFires) {
    Player& p = DamageableRobot();
    p.ReceiveDamage(500.f);
    input->inputMovement = {1.f, 0.f};
    input->inputSentryGun = {1.f, 0.f};
    // 16 frames are 0.5 s, five firing periods at full aim, so a dead robot that still ran its
    // firing code would show up here.
    Step(16);
    ExpectNear(p.transform().Position(), kRobotStart);
    EXPECT_EQ(shotsBuilt, 0);
}

TEST_F(PlayerDamageTest, OnlyASpikeWheelRollingIntoTheRobotKillsIt) {
    struct Case {
        const char* tag;
        float health;
    };
    const std::vector<Case> cases = {
        {"Enemy_02", 0.f},  // one contact, full health gone
        {"Enemy", 150.f},
        {"Boss", 150.f},
        {"Untagged", 150.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Player& p = DamageableRobot();
        GameObject& other = world.CreateObject("Other");
        other.SetTag(c.tag);
        other.transform().SetPosition(kRobotStart);
        // A sphere of radius 1 placed on the robot's own position overlaps it from the start, so
        // one Step is enough to report the contact. The cases differ only in the tag, which
        // therefore decides alone.
        other.AddComponent<engine::SphereCollider>(1.f);
        Step();
        EXPECT_EQ(p.currentHealth, c.health);
        EXPECT_EQ(Player::alive, c.health > 0.f);
        world.Destroy(&p.gameObject());
        world.Destroy(&other);
        Step();
    }
}

TEST_F(PlayerDamageTest, LifeAndReviveOnlyWriteTheirLogLines) {
    engine::LogCapture log;
    Player& p = DamageableRobot();
    p.ReceiveDamage(50.f);
    p.ReceiveLife(50.f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Life received"));
    // The health stays at the 100 left after the hit, not 150. Likewise Revive below leaves both
    // the flag and the health as the death set them.
    EXPECT_EQ(p.currentHealth, 100.f);
    p.ReceiveDamage(200.f);
    p.Revive();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Revived"));
    EXPECT_FALSE(Player::alive);
    EXPECT_EQ(p.currentHealth, 0.f);
}

TEST_F(PlayerDamageTest, TheRobotIsFoundThroughItsPlayerInterface) {
    Player& p = DamageableRobot();
    skyrail::IPlayer* robot = p.gameObject().GetComponent<skyrail::IPlayer>();
    // The lookup by interface must give this very component, so damage dealt through it lowers the
    // same health: 150 - 5 = 145.
    ASSERT_EQ(robot, &p);
    robot->ReceiveDamage(5.f);
    EXPECT_EQ(p.currentHealth, 145.f);
}

// --- Power-ups ---------------------------------------------------------------------------------------------

TEST_F(PlayerTest, PowerUpsAreCreatedByIndexWhereTheirTemplateStands) {
    const Vec3 place{1.f, 2.f, 3.f};
    for (std::string_view path : Player::kPowerUpPaths)
        world.RegisterTemplate(
            std::string(path), [](GameObject&) {}, place);
    Player& p = LiveRobot();
    // Listed in the order of the indices, which does not follow the numbers in the names: index 3
    // makes PowerUp_Laser_02 and index 4 PowerUp_Laser_01.
    const std::vector<std::string> expected = {"PowerUp_Energy", "PowerUp_Sphere_01", "PowerUp_Explosion",
                                               "PowerUp_Laser_02", "PowerUp_Laser_01"};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        int before = world.ObjectCount();
        p.PowerUp(index);
        EXPECT_EQ(world.ObjectCount(), before + 1);
        GameObject* made = world.Find(expected[static_cast<size_t>(index)]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transform().Position(), place);
        // The new object stands free in the world at its template's place; it is not attached to
        // the robot and so does not move along with it.
        EXPECT_EQ(made->transform().Parent(), nullptr);
        world.Destroy(made);
        Step();
    }
    int before = world.ObjectCount();
    // The values just outside the range 0 to 4 on both sides and one far beyond it: the call must
    // return without creating anything.
    for (int index : {-1, 5, 100})
        p.PowerUp(index);
    EXPECT_EQ(world.ObjectCount(), before);
}

TEST_F(PlayerTest, AMissingPowerUpTemplateIsReportedAndCreatesNothing) {
    engine::LogCapture log;
    Player& p = LiveRobot();
    int before = world.ObjectCount();
    // No power-up template is registered in this test, so even a valid index has nothing to copy.
    // The failure shows in the log, and the object count stays as it was.
    p.PowerUp(4);
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PowerUp_Laser_01"));
}

TEST_F(PlayerTest, ThePowerUpGlowTakesItsColourWhenShownAndKeepsItWhenHidden) {
    Player& p = LiveRobot();
    GameObject& glow = p.gameObject().AddChild("Glow");
    auto& emitter = glow.AddComponent<engine::ParticleEmitter>();
    glow.SetActive(false);
    p.playerEffect = &glow;
    p.psPlayerEffect = &emitter;

    const engine::Color blue{0.2588235f, 0.4901772f, 1.f, 1.f};
    p.PowerUpEffect(blue, true);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(emitter.StartColor(), blue);
    // White is passed on purpose: hiding must ignore the colour it is given, so the emitter still
    // holds the blue from before.
    p.PowerUpEffect(engine::Color::White(), false);
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_EQ(emitter.StartColor(), blue);

    // Without the glow object the emitter is left alone.
    p.playerEffect = nullptr;
    const engine::Color orange{1.f, 0.543005f, 0.2588235f, 1.f};
    // The emitter is still set here, so the unchanged blue shows that the missing glow object
    // alone makes the call skip the colour as well.
    p.PowerUpEffect(orange, true);
    EXPECT_EQ(emitter.StartColor(), blue);
}

}  // namespace
}  // namespace game_player_test
