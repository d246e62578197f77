/*
 * Checks, frame by frame through a simulated world, how a camera rig takes over from an intro
 * animation, follows a pivot and shakes, and how the manager of the scene opening spawns effects,
 * turns lights and rocks the city centre. The rig fixture wires a disabled rig, an intro animator
 * and the manager together, so a test that needs a running rig first plays the intro. The scene
 * fixtures hold the manager alone, and each test fills in the objects it needs. Frame counts
 * assume 30 frames a second unless a test steps with its own interval.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "GameCoreWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"

using engine::Vec3;
using skyrail::AnimationManager;
using skyrail::CameraManager;
using Shake = skyrail::CameraManager::ShakeParameters;

namespace {

// The intro's end pose: beside the origin on +x, looking back along −x, pitched down 20 degrees.
const Vec3 kIntroEndPosition{40.f, 25.f, 5.f};
// The yaw is 270 and not -90 because the hand-over test compares it raw with the rig's stored
// angle.
const Vec3 kIntroEndAngles{20.f, 270.f, 0.f};

// "Intro" has no curves, so the camera keeps its scene position for that second. "End" then holds
// the pose with a single key at time 0, and it alone carries the "Done" tag.
std::shared_ptr<const engine::AnimatorController> IntroController() {
    return engine::AnimatorBuilder()
        .State("Intro")
        .Length(1.f)
        .State("End")
        .Tag("Done")
        .Loop(1.f)
        .Position("", {{0.f, kIntroEndPosition}})
        .Rotation("", {{0.f, kIntroEndAngles}})
        .Transition("Intro", "End")
        .AtEnd()
        .Build();
}

// No transition uses up a trigger here, so one that is set can still be read by a test frames
// later, until it is reset.
std::shared_ptr<const engine::AnimatorController> IdleController() {
    return engine::AnimatorBuilder().State("Idle").Loop(1.f).Build();
}

class CameraRig : public game_core_test::GameCoreWorld {
protected:
    // The references are initialised in the order they are declared, and the animator and the rig
    // are added to the camera, so `camera` must stay declared ahead of them.
    CameraRig()
        : camera(world.CreateObject("camera")),
          pivot(world.CreateObject("pivot")),
          cameraAnimator(camera.AddComponent<engine::Animator>(IntroController())),
          rig(camera.AddComponent<CameraManager>()) {
        // An empty effect is enough for these tests; without the template the manager would log an
        // error during the intro.
        world.RegisterTemplate("InitialEffect", [](engine::GameObject&) {});
        // Far from the intro's end pose, so a test can tell whether anything has moved the camera
        // yet.
        camera.transform().SetPosition({0.f, 50.f, -80.f});
        rig.SetEnabled(false);  // switched off in the scene until the intro ends
        rig.pivot = &pivot;
        engine::GameObject& fog = world.CreateObject("fog");
        engine::GameObject& line = world.CreateObject("line");
        fogAnimator = &fog.AddComponent<engine::Animator>(IdleController());
        lineAnimator = &line.AddComponent<engine::Animator>(IdleController());
        intro = &world.CreateObject("animation").AddComponent<AnimationManager>();
        intro->cameraManager = &rig;
        intro->animCamera = &cameraAnimator;
        intro->animFog = fogAnimator;
        intro->animLineRenderer = lineAnimator;
    }

    // Steps until the rig has started (the intro lasts one second).
    void PlayIntro() {
        // Sixty frames are two seconds, twice the intro, so a hand-over that never comes ends in a
        // failure and not in an endless loop.
        for (int i = 0; i < 60 && !rig.Started(); ++i)
            Step();
        // ASSERT_TRUE returns from the function it stands in, which therefore has to return void.
        ASSERT_TRUE(rig.Started());
    }

    engine::GameObject& camera;
    engine::GameObject& pivot;
    engine::Animator& cameraAnimator;
    CameraManager& rig;
    engine::Animator* fogAnimator = nullptr;
    engine::Animator* lineAnimator = nullptr;
    AnimationManager* intro = nullptr;
};

TEST_F(CameraRig, TheRigWaitsForTheIntroAndTakesItsEndPoseAsTheRestPose) {
    pivot.transform().SetPosition({0.f, 0.f, 0.f});
    // Twenty frames are about 0.67 s, still inside the one-second intro.
    Step(20);
    EXPECT_FALSE(intro->initialCameraAnimDone);
    EXPECT_FALSE(rig.Started());
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    EXPECT_EQ(camera.transform().Position(), (Vec3{0.f, 50.f, -80.f}));  // the rig has not moved it
    EXPECT_FALSE(fogAnimator->IsTriggerSet("Initialize"));

    PlayIntro();
    EXPECT_TRUE(intro->initialCameraAnimDone);
    EXPECT_TRUE(fogAnimator->IsTriggerSet("Initialize"));
    EXPECT_TRUE(lineAnimator->IsTriggerSet("Initialize"));
    EXPECT_EQ(CameraManager::Instance(), &rig);
    EXPECT_FALSE(cameraAnimator.Enabled());  // the intro no longer drives the camera
    EXPECT_NEAR(rig.initialPosition.y, kIntroEndPosition.y, 1e-4f);
    EXPECT_NEAR(rig.initialAngle.x, kIntroEndAngles.x, 1e-3f);
    EXPECT_NEAR(rig.initialAngle.y, kIntroEndAngles.y, 1e-3f);
    EXPECT_NEAR(rig.initialAngle.z, 0.f, 1e-3f);

    // The hand-over is made once: the rig switched off again stays off.
    rig.SetEnabled(false);
    // Cleared so that a second hand-over would show up as the trigger being set again.
    fogAnimator->ResetTrigger("Initialize");
    Step(5);
    EXPECT_FALSE(rig.Enabled());
    EXPECT_FALSE(fogAnimator->IsTriggerSet("Initialize"));
}

TEST_F(CameraRig, TheCameraStaysBesideThePivotAtTheIntroHeightAndFacesIt) {
    PlayIntro();
    for (float yaw : {0.f, 30.f, 75.f, -40.f, 160.f}) {
        SCOPED_TRACE(yaw);
        // Off the origin on each axis, so an offset taken from the world and not from the pivot
        // would fail.
        pivot.transform().SetPosition({3.f, 1.f, -2.f});
        pivot.transform().SetEulerAngles({0.f, yaw, 0.f});
        Step();  // one frame at 30 frames per second puts the camera on its target
        Vec3 right = pivot.transform().Right();
        // The target lies 32.5 units along the pivot's right axis, with the height from the intro
        // and not from the pivot. At yaw 0 that is (3 + 32.5, 25, -2).
        Vec3 expected{3.f + right.x * 32.5f, kIntroEndPosition.y, -2.f + right.z * 32.5f};
        Vec3 at = camera.transform().Position();
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        EXPECT_NEAR(at.z, expected.z, 1e-3f);
        // Seen from above the camera, the pivot's line is not square to the camera's right axis; each frame
        // turns the camera most of the remaining way.
        Step(20);
        // The position was final after one frame; only the rotation was still settling.
        EXPECT_LT(Vec3::Distance(camera.transform().Position(), at), 1e-3f);
        Vec3 toCamera = at - pivot.transform().Position();
        EXPECT_NEAR(Vec3::Dot(camera.transform().Right(), toCamera), 0.f, 1e-2f);  // square to the line
        // The right axis is also square to the line when the camera faces away, so the sign of the
        // forward axis decides between the two.
        Vec3 flat{-toCamera.x, 0.f, -toCamera.z};
        EXPECT_GT(Vec3::Dot(camera.transform().Forward(), flat), 0.f);  // looking at the pivot
        EXPECT_NEAR(camera.transform().EulerAngles().x, kIntroEndAngles.x, 1e-2f);
        float roll = camera.transform().EulerAngles().z;
        // Angles may read just below 360, so 359.995 has to count as 0.005 away from level.
        EXPECT_NEAR(std::fmin(roll, 360.f - roll), 0.f, 1e-2f);
    }
}

TEST_F(CameraRig, AShakeRunsAloneAndForDurationOverFadeOutSeconds) {
    rig.ShakeOnce(Shake(10.f, 2.f, 1.f));  // the rig has not started: ignored
    EXPECT_LE(rig.Shake().duration, 0.f);
    PlayIntro();

    struct Case {
        Shake shake;
        int framesRunning;
    };
    // At 30 frames per second: 0.5 / 2 is 0.25 s, which ends in the 8th frame; 2 / 1 lasts 60 frames.
    for (Case k : {Case{Shake(5.f, 0.5f, 2.f), 8}, Case{Shake(10.f, 2.f, 1.f), 60}}) {
        SCOPED_TRACE(k.shake.duration);
        rig.ShakeOnce(k.shake);
        EXPECT_EQ(rig.Shake().power, k.shake.power);
        int frames = 0;
        while (rig.Shake().duration > 0.f && frames < 200) {
            // Were it taken, this one would last 9 / 0.1 = 90 seconds and the loop would run into
            // its limit of 200 frames.
            rig.ShakeOnce(Shake(50.f, 9.f, 0.1f));  // dropped while one runs, however strong
            EXPECT_EQ(rig.Shake().power, k.shake.power);
            Step();
            ++frames;
        }
        // One frame of slack covers rounding in the summed frame times.
        EXPECT_NEAR(frames, k.framesRunning, 1);
    }
    rig.ShakeOnce(Shake(7.f, 1.f, 1.f));  // the frame after the end: taken
    EXPECT_EQ(rig.Shake().power, 7.f);
}

TEST_F(CameraRig, AShakeIsAJitterAroundTheRestPoseAndRunsWithoutAPivot) {
    PlayIntro();
    pivot.transform().SetPosition({0.f, 0.f, 0.f});
    Step();
    const Vec3 rest = camera.transform().Position();
    rig.ShakeOnce(Shake(5.f, 0.5f, 2.f));
    const float dt = 1.f / 30.f;
    bool moved = false;
    // Seven frames stay inside the shake, which ends in its 8th, so each sample is taken while it
    // runs.
    for (int i = 0; i < 7; ++i) {
        Step();
        float off = Vec3::Distance(camera.transform().Position(), rest);
        // The limit is 5 x 1/30 x 0.5, about 0.083 units from the rest pose.
        EXPECT_LE(off, 5.f * dt * 0.5f + 1e-4f);
        moved = moved || off > 1e-4f;
    }
    EXPECT_TRUE(moved);
    Step(3);
    EXPECT_LT(Vec3::Distance(camera.transform().Position(), rest), 1e-3f);  // back on the rest pose

    // Without a pivot there is no rest pose to measure from, so the frame is compared with the one
    // before it.
    rig.pivot.Reset();
    rig.ShakeOnce(Shake(5.f, 0.5f, 2.f));
    Vec3 before = camera.transform().Position();
    Vec3 anglesBefore = camera.transform().EulerAngles();
    Step();
    Vec3 after = camera.transform().Position();
    EXPECT_GT(Vec3::Distance(after, before), 0.f);
    EXPECT_LE(Vec3::Distance(after, before), 5.f * dt * 0.5f + 1e-4f);
    for (int axis = 0; axis < 3; ++axis) {
        // DeltaAngle takes the short way round, so a turn from 359.9 to 0.1 counts as 0.2 degrees.
        float turn =
            std::fabs(engine::math::DeltaAngle(anglesBefore[axis], camera.transform().EulerAngles()[axis]));
        EXPECT_LE(turn, 5.f * 2.f * dt + 1e-3f) << axis;
    }
}

TEST_F(CameraRig, AShakeLooksTheSamePerSecondAtThirtyAndSixtyFramesASecond) {
    // The boss's shake (10, 2, 1) over its two seconds: as large a jitter at either rate (up to 10 x 1/30 / 2
    // units from the rest pose) and a new one every 1/30 s, not every frame.
    PlayIntro();
    pivot.transform().SetPosition({0.f, 0.f, 0.f});
    Step();
    const Vec3 rest = camera.transform().Position();
    const float bound = 10.f * (1.f / 30.f) * 0.5f;
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        const float dt = 1.f / static_cast<float>(fps);
        rig.ShakeOnce(Shake(10.f, 2.f, 1.f));
        float largest = 0.f;
        int jitters = 0;
        Vec3 last = rest;
        for (int f = 0; f < 2 * fps; ++f) {
            world.StepFrames(1, dt);
            const Vec3 at = camera.transform().Position();
            largest = std::max(largest, Vec3::Distance(at, rest));
            // Counts changes of position, not frames: at 60 frames a second the 120 frames should
            // show only about 60.
            if (Vec3::Distance(at, last) > 1e-6f) ++jitters;
            last = at;
        }
        EXPECT_LE(largest, bound + 1e-4f);
        // The bound is about 0.167 and this floor 0.1. A jitter scaled by the frame time would
        // reach at most 0.083 at 60 frames a second and fail here.
        EXPECT_GT(largest, 0.6f * bound) << "as large as at 30 frames a second";
        EXPECT_NEAR(jitters, 60, 2);
        world.StepFrames(fps / 10, dt);  // the end of the shake
        // Must hold before the next rate is tried, because a shake asked for while one runs is
        // dropped.
        ASSERT_LE(rig.Shake().duration, 0.f);
        EXPECT_LT(Vec3::Distance(camera.transform().Position(), rest), 1e-3f);
    }
}

TEST_F(CameraRig, AShakeThatWouldNeverEndIsRefused) {
    PlayIntro();
    engine::LogCapture log;
    rig.ShakeOnce(Shake(5.f, 0.5f, 0.f));
    EXPECT_LE(rig.Shake().duration, 0.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fadeOut above 0"));
    // A refused shake must not block the next valid one.
    rig.ShakeOnce(Shake(5.f, 0.5f, 2.f));
    EXPECT_GT(rig.Shake().duration, 0.f);
}

class SceneOpening : public game_core_test::GameCoreWorld {
protected:
    // The tag lets a test count the spawned effects.
    SceneOpening() : manager(world.CreateObject("animation").AddComponent<AnimationManager>()) {
        world.RegisterTemplate("InitialEffect", [](engine::GameObject& root) { root.SetTag("Effect"); });
    }
    AnimationManager& manager;
};

class SceneOpeningWithoutEffects : public game_core_test::GameCoreWorld {
protected:
    // The template is left unregistered on purpose, so the manager's attempt to load it fails.
    SceneOpeningWithoutEffects() { world.CreateObject("animation").AddComponent<AnimationManager>(); }
};

TEST_F(SceneOpening, ThreeOpeningEffectsComeAHalfSecondInAndThenEverySecond) {
    auto effects = [&] { return world.FindAllWithTag("Effect").size(); };
    struct Check {
        int frames;
        size_t count;
    };
    // The frames add up: the checks fall at 0.4, 0.6, 1.4, 1.6, 2.6 and 12.6 s, around spawns due
    // at 0.5, 1.5 and 2.5 s. The last one shows that no fourth effect follows.
    for (Check c : {Check{12, 0}, Check{6, 1}, Check{24, 1}, Check{6, 2}, Check{30, 3}, Check{300, 3}}) {
        Step(c.frames);
        EXPECT_EQ(effects(), c.count) << "at " << world.time().time << " s";
    }
    EXPECT_EQ(manager.currentCountParticle, 3.f);
}

TEST_F(SceneOpeningWithoutEffects, AMissingOpeningEffectIsReportedOnce) {
    engine::LogCapture log;
    // About 6.7 s, well past the time the third effect is due, so a report for each attempt would
    // be counted too.
    Step(200);
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.text.find("InitialEffect") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

// From 350 to 20 the short way is 30 degrees up through 0, but the light goes down 330 degrees. At
// 50 degrees per second that takes 6.6 s, or 198 of the 240 frames.
TEST_F(SceneOpening, ALightTurnsTowardsItsTargetOnTheRawAngleAt50DegreesPerSecond) {
    engine::GameObject& light = world.CreateObject("light");
    light.transform().SetLocalEulerAngles({30.f, 350.f, 0.f});
    manager.lights = {&light};
    manager.lightRotationY = {20.f};
    float last = 350.f;
    bool passed200 = false;
    for (int i = 0; i < 240; ++i) {
        Step();
        float yaw = light.transform().LocalEulerAngles().y;
        EXPECT_LE(yaw, last + 1e-3f);  // always down, never across 0
        EXPECT_GE(yaw, 20.f - 1e-3f);
        // A frame turns the light by about 1.67 degrees, so a window of 2 degrees either side
        // cannot be stepped over.
        passed200 = passed200 || std::fabs(yaw - 200.f) < 2.f;
        last = yaw;
    }
    EXPECT_TRUE(passed200);
    EXPECT_NEAR(last, 20.f, 1e-3f);
    EXPECT_NEAR(light.transform().LocalEulerAngles().x, 30.f, 1e-2f);  // pitch stays
}

TEST_F(SceneOpening, LightTimersPickWholeSecondRatesAndTargetsUpTo100) {
    engine::GameObject& light = world.CreateObject("light");
    manager.lights = {&light};
    manager.lightRotationY = {0.f};
    manager.lightRate = {0.f};
    // Already past the rate of 0, so the first frame picks a new rate and the 0 never enters the
    // set.
    manager.lightTime = {1.f};
    std::set<float> rates;
    // A hundred seconds at no more than 4 s a pick give some 25 picks, enough for each rate to
    // turn up.
    for (int i = 0; i < 3000; ++i) {
        Step();
        rates.insert(manager.lightRate[0]);
        EXPECT_GE(manager.lightRotationY[0], 0.f);
        EXPECT_LE(manager.lightRotationY[0], 100.f);
    }
    EXPECT_EQ(rates, (std::set<float>{2.f, 3.f, 4.f}));

    // Timer lists shorter than the light list stop the timer step for every light.
    engine::GameObject& second = world.CreateObject("second light");
    manager.lights.push_back(&second);
    // Nine is beyond each rate the timer can pick, so a timer still running would change it.
    manager.lightTime = {9.f};
    Step(5);
    EXPECT_EQ(manager.lightTime[0], 9.f);
}

TEST_F(SceneOpening, TheCityCentreRocksBetweenItsTurningPointsAtAnySpeed) {
    engine::GameObject& centre = world.CreateObject("centre");
    manager.centerCity = &centre;
    for (float speed : {10.f, 200.f}) {
        SCOPED_TRACE(speed);
        centre.transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
        manager.centerCityRotSpeed = speed;
        // The centre may pass a turning point by up to one frame's turn: 0.33 degrees at speed 10,
        // 6.67 at speed 200.
        float step = speed / 30.f;
        float low = 0.f, high = 0.f;
        // Thirty seconds: at speed 10 the 45 degrees between the turning points take 4.5 s, so
        // both are reached several times.
        for (int i = 0; i < 900; ++i) {
            Step();
            float roll = centre.transform().EulerAngles().z;
            // Brings the angle into a signed range, so 330 reads as -30 and can be compared with
            // the lower turning point.
            if (roll > 180.f) roll -= 360.f;
            low = std::fmin(low, roll);
            high = std::fmax(high, roll);
        }
        EXPECT_LE(low, -29.f);
        EXPECT_GE(low, -31.f - step);
        EXPECT_GE(high, 14.f);
        EXPECT_LE(high, 16.f + step);
    }
}

TEST_F(SceneOpening, TheRobotFlashesTheRailLine) {
    engine::GameObject& line = world.CreateObject("line");
    auto& lineAnimator = line.AddComponent<engine::Animator>(IdleController());
    manager.LineRendererColor("Color02");  // no line yet: nothing happens
    manager.animLineRenderer = &lineAnimator;
    manager.LineRendererColor("Color02");
    EXPECT_TRUE(lineAnimator.IsTriggerSet("Color02"));
    // No frame is stepped in this test, so the instance has to be set without waiting for an
    // update.
    EXPECT_EQ(AnimationManager::instance.Get(), &manager);
}

}  // namespace
