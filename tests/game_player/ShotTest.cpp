/*
 * Checks how a shot flies, hits and ends by stepping a headless world frame by frame. A shot sets
 * itself up on its first frame and takes its side of the ring from the robot, so a test places the
 * robot, then fires, then steps. References that turn false once their object is destroyed show
 * whether the shot is still there. The explosion tests add a camera rig and a template, and end
 * the shot by calling Explode themselves.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/CameraManager.h"
#include "tests/game_player/PlayerWorld.h"

namespace game_player_test {
namespace {

using engine::LogLevel;
using engine::Ref;

class ShotTest : public PlayerWorld {
protected:
    // A shot from the template, turned `degrees` about the world z axis the way the robot turns them.
    SimpleShot& Fire(Vec3 position, float degrees) {
        // The instance has not run a frame yet; the angle becomes speeds on the next Step, so a
        // test can still change its fields.
        GameObject& shot =
            world.Instantiate(world.LoadTemplate("Shot_01"), position, Quat::Euler(0.f, 0.f, degrees));
        return *shot.GetComponent<SimpleShot>();
    }
    // Something to shoot at, with its volume at `position`.
    GameObject& Target(const std::string& tag, Vec3 position, bool withEnemy = true) {
        GameObject& target = world.CreateObject("Target");
        target.SetTag(tag);
        target.transform().SetPosition(position);
        target.AddComponent<engine::SphereCollider>(1.f);
        if (withEnemy) target.AddComponent<TargetEnemy>();
        return target;
    }
    // The robot stands where the shots read its side of the ring from; it is not alive, so it does not fire.
    void RobotAt(Vec3 position) {
        MakeRobot(position);
        Step();
    }

    const Vec3 high{0.f, -100.f, 20.f};  // low enough that no shot reaches the ceiling in its lifetime
};

TEST_F(ShotTest, TheAimAngleSplitsTheSpeedBetweenTurningAndClimbing) {
    struct Case {
        float degrees;  // the robot's turn of the shot about z
        float speedPercent;
        float climb;
        float turn;  // with the robot on the x ≤ 0 side; the other side turns the other way
    };
    // The angle's size over 90 is the share of 100 that goes into turning, and the rest climbs: 30
    // degrees gives 100 / 3 of turn and 200 / 3 of climb. The sign only picks the direction, so
    // 300 degrees counts as 60 the other way.
    const std::vector<Case> cases = {
        {0.f, 0.f, 100.f, 0.f},
        {45.f, 50.f, 50.f, 50.f},
        {-45.f, 50.f, 50.f, -50.f},
        {30.f, 100.f / 3.f, 200.f / 3.f, 100.f / 3.f},
        {-60.f, 200.f / 3.f, 100.f / 3.f, -200.f / 3.f},  // reads back as 300 degrees
        {90.f, 100.f, 0.f, 100.f},
        {-90.f, 100.f, 0.f, -100.f},
    };
    // OnRail(-10) lies at an x of about 10.4, so the second pass covers the side where the same
    // aim turns the shot the other way. An x of 0 counts with the negative side.
    for (Vec3 robot : {kRobotStart, OnRail(-10.f)}) {
        RobotAt(robot);
        const float side = robot.x > 0.f ? -1.f : 1.f;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, robot x " << robot.x);
            SimpleShot& shot = Fire(high, c.degrees);
            EXPECT_FALSE(shot.initialized);
            Step();
            EXPECT_TRUE(shot.initialized);
            EXPECT_NEAR(shot.speedPercent, c.speedPercent, 1e-3f);
            EXPECT_NEAR(shot.ySpeedFinal, c.climb, 1e-3f);
            EXPECT_NEAR(shot.xSpeedFinal, c.turn * side, 1e-3f);
            if (c.turn != 0.f) {
                EXPECT_EQ(shot.dir, c.turn * side > 0.f ? 1 : -1);
            }
            world.Destroy(&shot.gameObject());
        }
        world.Destroy(&player->gameObject());
        Step();
    }
}

TEST_F(ShotTest, AShotTurnsAboutTheRailCentreWhileItClimbs) {
    RobotAt(kRobotStart);
    const Vec3 start = kRobotStart + Vec3{0.f, 2.f, 0.f};
    SimpleShot& shot = Fire(start, 45.f);
    for (int frame = 1; frame <= 8; ++frame) {
        Step();
        float t = frame * kDt;
        // Worked out afresh from t, so an error that builds up from frame to frame would show.
        // After 8 frames t is 0.25, which makes 12.5 degrees round the ring and 12.5 units up.
        Vec3 expected =
            kCenter + Quat::AngleAxis(50.f * t, Vec3::Up()) * (start - kCenter) + Vec3{0.f, 50.f * t, 0.f};
        ExpectNear(shot.transform().Position(), expected);
        EXPECT_FLOAT_EQ(shot.time, t);
    }
}

TEST_F(ShotTest, AShotLivesHalfASecond) {
    RobotAt(kRobotStart);
    Ref<SimpleShot> shot = &Fire(high, 20.f);
    // Half a second is exactly 16 frames of 1/32 s: after 15 the shot has flown 0.46875 s and is
    // still there, and the 16th removes it.
    Step(15);
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(shot->time, 15 * kDt);
    Step();  // 0.5 s
    EXPECT_FALSE(shot);
}

TEST_F(ShotTest, AShotAboveTheCeilingIsGoneOnItsFirstMovingFrame) {
    struct Case {
        float height;
        float degrees;
        bool gone;
    };
    // A full climb of 100 units a second adds 3.125 in one frame, so a shot from 18 reaches
    // 21.125. The limit is strict, and a shot that only turns is held to it too.
    const std::vector<Case> cases = {
        {25.f, 0.f, true},    {25.f, 90.f, true},  // does not climb, but is up there already
        {18.f, 0.f, true},                         // climbs past 20 in its first frame
        {19.9f, 90.f, false},                      // stays below
        {20.f, 90.f, false},                       // at 20 is not above it
    };
    RobotAt(kRobotStart);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << ", " << c.degrees << " degrees");
        Ref<SimpleShot> shot = &Fire({0.f, c.height, 20.f}, c.degrees);
        Step();
        EXPECT_EQ(!shot, c.gone);
        if (shot) world.Destroy(&shot->gameObject());
        Step();
    }
}

TEST_F(ShotTest, OnlyEnemyTagsAreHitAndTheyTakeTwoHundred) {
    struct Case {
        const char* tag;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"Enemy", true},   {"Enemy_02", true}, {"Boss", true},      {"BossRing", true},
        {"Player", false}, {"Ground", false},  {"Untagged", false}, {"Damageable", false},
    };
    RobotAt(kRobotStart);
    // Far enough below the robot that its own collider cannot meet the shot.
    const Vec3 spot{0.f, -50.f, 20.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each target carries an enemy whatever its tag, so zero damage comes from the tag and not
        // from a lack of anyone to take it.
        GameObject& target = Target(c.tag, spot);
        Ref<SimpleShot> shot = &Fire(spot, 90.f);
        Step();
        auto* enemy = target.GetComponent<TargetEnemy>();
        EXPECT_EQ(enemy->damageTaken, c.hit ? 200.f : 0.f);
        EXPECT_EQ(!shot, c.hit);  // another tag: the shot flies on
        world.Destroy(&target);
        if (shot) world.Destroy(&shot->gameObject());
        Step();
    }
}

TEST_F(ShotTest, APartWithoutAnEnemyOfItsOwnPassesTheHitToItsRoot) {
    RobotAt(kRobotStart);
    const Vec3 spot{0.f, -50.f, 20.f};
    GameObject& boss = world.CreateObject("Prism");
    boss.SetTag("Boss");
    auto& bossEnemy = boss.AddComponent<TargetEnemy>();
    // Neither the ring nor this holder has an enemy, so the hit has to get past the direct parent
    // to reach the boss.
    GameObject& holder = boss.AddChild("Rings");
    GameObject& ring = holder.AddChild("Ring");
    ring.SetTag("BossRing");
    ring.transform().SetPosition(spot);
    ring.AddComponent<engine::SphereCollider>(1.f);
    Ref<SimpleShot> shot = &Fire(spot, 90.f);
    Step();
    EXPECT_EQ(bossEnemy.damageTaken, 200.f);
    EXPECT_FALSE(shot);

    // A part with an enemy of its own takes the hit itself.
    auto& ringEnemy = ring.AddComponent<TargetEnemy>();
    // The boss must stay at the first shot's 200; 400 would mean that the hit went to both.
    Fire(spot, 90.f);
    Step();
    EXPECT_EQ(ringEnemy.damageTaken, 200.f);
    EXPECT_EQ(bossEnemy.damageTaken, 200.f);
}

TEST_F(ShotTest, OfTwoOverlappingEnemiesOnlyOneIsHit) {
    RobotAt(kRobotStart);
    const Vec3 spot{0.f, -50.f, 20.f};
    auto* a = Target("Enemy", spot).GetComponent<TargetEnemy>();
    // With centres 0.5 apart and radii of 0.5 for the shot and 1 for each target, both are in
    // reach at once. Which one takes the hit is left open, so only the sums are checked.
    auto* b = Target("Enemy", spot + Vec3{0.5f, 0.f, 0.f}).GetComponent<TargetEnemy>();
    Ref<SimpleShot> shot = &Fire(spot, 90.f);
    Step();
    EXPECT_EQ(a->hits + b->hits, 1);
    EXPECT_EQ(a->damageTaken + b->damageTaken, 200.f);
    EXPECT_FALSE(shot);
}

TEST_F(ShotTest, AnEnemyTagWithoutAnyEnemyBehindItSpendsTheShotAndSaysSo) {
    RobotAt(kRobotStart);
    engine::LogCapture log;
    const Vec3 spot{0.f, -50.f, 20.f};
    Target("Enemy", spot, false);
    Ref<SimpleShot> shot = &Fire(spot, 90.f);
    Step();
    EXPECT_FALSE(shot);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Target"));
}

class ShotExplosionTest : public ShotTest {
protected:
    ShotExplosionTest() {
        rig = &world.CreateObject("Camera").AddComponent<skyrail::CameraManager>();
        world.RegisterTemplate("Explosion_01", [](GameObject&) {});
        // Comes last because it runs a frame: the rig and the template are in place by then, and a
        // test can fire at once.
        RobotAt(kRobotStart);
    }
    skyrail::CameraManager* rig = nullptr;
};

TEST_F(ShotExplosionTest, ExplodingShakesTheCameraLeavesAnExplosionWhereTheShotWasAndRemovesIt) {
    SimpleShot& shot = Fire(high, 30.f);
    Step();
    // Copied now because the shot goes with the next frame. It has already climbed about 2.08
    // units and turned about 1.04 degrees, so an explosion at the firing point would fail the
    // test.
    Vec3 position = shot.transform().Position();
    Quat rotation = shot.transform().Rotation();
    Ref<SimpleShot> alive = &shot;
    shot.Explode();
    EXPECT_EQ(rig->Shake().power, 5.f);
    EXPECT_EQ(rig->Shake().duration, 0.5f);
    EXPECT_EQ(rig->Shake().fadeOut, 2.f);
    GameObject* explosion = world.Find("Explosion_01");
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->transform().Position(), position);
    EXPECT_NEAR(Quat::Dot(explosion->transform().Rotation(), rotation), 1.f, 1e-6f);
    Step();
    EXPECT_FALSE(alive);
    EXPECT_NE(world.Find("Explosion_01"), nullptr);
}

TEST_F(ShotExplosionTest, AMissingExplosionTemplateIsReportedAndTheShotStillGoes) {
    engine::LogCapture log;
    SimpleShot& shot = Fire(high, 30.f);
    shot.explosionPath = "Explosion_Missing";
    Step();
    Ref<SimpleShot> alive = &shot;
    // The count must not change: no half-made explosion stays behind, and the shot itself still
    // counts until the next frame.
    int before = world.ObjectCount();
    shot.Explode();
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Explosion_Missing"));
    Step();
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game_player_test
