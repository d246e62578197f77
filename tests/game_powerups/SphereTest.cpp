// The sphere: its firing chance every half second, its homing shots, its finale; and the generic damage
// volume in both of its modes.
#include "engine/physics/SphereCollider.h"
#include "game/powerups/PowerUpSphere.h"
#include "game/powerups/PowerUpSphereShot.h"
#include "game/powerups/PowerUpSphereTrigger.h"
#include "game/powerups/PowerUpTrigger.h"
#include "tests/game_powerups/PowerUpsWorld.h"

namespace game_powerups_test {
namespace {

using skyrail::PowerUpSphereShot;

// About 67 units from the robot, so a firing volume of radius 10 here stays well clear of it.
constexpr Vec3 kSphereAt{0.f, 30.f, 0.f};

// The firing volume makes its shots from this template, so counting in the template's builder
// counts shots fired. A shot from `MakeShot` is built the same way and raises `shots` too.
class Sphere : public PowerUpsWorld {
protected:
    Sphere() {
        world.RegisterTemplate("PowerUpSphereShot", [this](GameObject& root) {
            root.AddComponent<engine::SphereCollider>(0.3f);
            root.AddComponent<PowerUpSphereShot>();
            ++shots;
        });
    }
    // The firing volume, registered after whatever the test placed first.
    skyrail::PowerUpSphereTrigger& MakeVolume(float radius = 10.f) {
        GameObject& object = world.CreateObject("FiringVolume");
        object.transform().SetPosition(kSphereAt);
        object.AddComponent<engine::SphereCollider>(radius);
        return object.AddComponent<skyrail::PowerUpSphereTrigger>();
    }
    // A shot made by hand, `distance` units from a target on x.
    PowerUpSphereShot& MakeShot(GameObject& target, float distance) {
        // The shot starts on the negative x side and flies towards positive x. Its target is set
        // before `Init`, and both come before the first frame that moves it.
        GameObject& object = world.Instantiate(world.LoadTemplate("PowerUpSphereShot"),
                                               target.transform().Position() - Vec3{distance, 0.f, 0.f},
                                               engine::Quat::Identity());
        auto& shot = *object.GetComponent<PowerUpSphereShot>();
        shot.target = &target;
        shot.Init();
        return shot;
    }
    int shots = 0;
};

// Both targets are 4 units from the volume's centre, so distance doesn't favour either. One
// half-second clock serves the whole volume: after 66 frames (2.06 s) there are four shots, not
// four for each target.
TEST_F(Sphere, TwoEnemiesInsideGetOneShotPerHalfSecondBetweenThem) {
    TargetEnemy& a = MakeTarget(kSphereAt + Vec3{4.f, 0.f, 0.f}, "Enemy", "Enemy", 0.5f);
    TargetEnemy& b = MakeTarget(kSphereAt + Vec3{-4.f, 0.f, 0.f}, "Boss", "Boss", 0.5f);
    MakeVolume();
    StepSeconds(0.5f);
    EXPECT_EQ(shots, 0);
    Step(2);
    EXPECT_EQ(shots, 1);
    StepSeconds(1.5f);
    EXPECT_EQ(shots, 4);
    // At 50 units a second, four frames cover 6.25 units, more than the 4 between the volume's
    // centre and the target.
    Step(4);  // the last shot arrives
    // Each shot reaches the first contact reported after the half second: the first-registered target.
    EXPECT_EQ(a.damageTaken, 4 * PowerUpSphereShot::kDamage);
    EXPECT_EQ(b.damageTaken, 0.f);
}

// The first contact reported after the half second uses up the chance, even if it is nothing to
// fire at. The other object is created before the rock, so its contact comes first each time and
// the rock is spared although it is in reach.
TEST_F(Sphere, AnythingElseInsideSpendsTheChanceAndWheelsAreNeverFiredAt) {
    struct Case {
        const char* what;
        const char* tag;
    };
    for (const Case& c : {Case{"the robot", "Player"}, Case{"an untagged object", "Untagged"},
                          Case{"a spike wheel", "Enemy_02"}}) {
        GameObject& first = world.CreateObject(c.what);
        first.SetTag(c.tag);
        first.transform().SetPosition(kSphereAt + Vec3{0.f, 2.f, 0.f});
        first.AddComponent<engine::SphereCollider>(0.5f);
        TargetEnemy& rock = MakeTarget(kSphereAt + Vec3{3.f, 0.f, 0.f});
        auto& volume = MakeVolume();
        shots = 0;
        // Time for about six chances, so a single one that went to the rock would show.
        StepSeconds(3.f);
        EXPECT_EQ(shots, 0) << c.what;
        EXPECT_EQ(rock.hits, 0) << c.what;
        EXPECT_LE(volume.time, 0.5f) << c.what;  // spent, again and again
        world.Destroy(&first);
        world.Destroy(&rock.gameObject());
        world.Destroy(&volume.gameObject());
        // A frame between cases, so that the removed objects are out of the world before the next
        // volume looks for contacts.
        Step();
    }
}

// 30 units at 50 a second take 0.6 s. After 16 frames the shot has gone 25 units; after 21 frames
// it could have gone 32.8, so it has arrived. The target's small radius of 0.2 keeps the moment of
// contact close to the full distance.
TEST_F(Sphere, AShotReachesAStillTarget30UnitsAwayIn0_6Seconds) {
    TargetEnemy& rock = MakeTarget({0.f, 20.f, 0.f}, "Enemy", "Enemy", 0.2f);
    engine::Ref<PowerUpSphereShot> shot = &MakeShot(rock.gameObject(), 30.f);
    StepSeconds(0.5f);
    EXPECT_TRUE(shot);
    EXPECT_EQ(rock.hits, 0);
    StepSeconds(0.15f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(rock.hits, 1);
    EXPECT_EQ(rock.damageTaken, 250.f);
}

// The target is 60 units away, and the two radii shorten that only to 58.7, still beyond the 50
// units a shot can fly in its one second.
TEST_F(Sphere, AShotDiesAfterOneSecondFiftyUnitsAlong) {
    TargetEnemy& rock = MakeTarget({0.f, 20.f, 0.f});
    const Vec3 start = rock.transform().Position() - Vec3{60.f, 0.f, 0.f};
    engine::Ref<PowerUpSphereShot> shot = &MakeShot(rock.gameObject(), 60.f);
    // 31 frames are 0.97 s and 48.4 units, the last whole frame before one second. The two after
    // it pass the limit.
    Step(31);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(Vec3::Distance(shot->transform().Position(), start), 50.f * 31.f * kDt, 1e-3f);
    Step(2);
    EXPECT_FALSE(shot);
    EXPECT_EQ(rock.hits, 0);
}

// The ring has the tag and the volume but no enemy of its own. The damage has to find the
// `TargetEnemy` on its parent. The wheel sits halfway along the path, so the shot must cross it
// without being used up.
TEST_F(Sphere, AShotPassesThroughWheelsAndHurtsABossThroughItsRing) {
    GameObject& boss = world.CreateObject("Prism");
    auto& core = boss.AddComponent<TargetEnemy>();
    GameObject& ring = boss.AddChild("Ring");
    ring.SetTag("BossRing");
    ring.transform().SetPosition({0.f, 20.f, 0.f});
    ring.AddComponent<engine::SphereCollider>(1.f);
    TargetEnemy& wheel = MakeTarget({-10.f, 20.f, 0.f}, "Enemy_02");
    engine::Ref<PowerUpSphereShot> shot = &MakeShot(ring, 20.f);
    // 16 frames allow 25 units of flight; contact comes after 18.7.
    StepSeconds(0.5f);
    EXPECT_EQ(wheel.hits, 0);
    EXPECT_EQ(core.damageTaken, 250.f);
    EXPECT_FALSE(shot);
}

// Losing the target neither removes the shot nor sends it elsewhere: it stays where it is until
// its one second is over.
TEST_F(Sphere, AShotWhoseTargetIsGoneStopsAndDiesOfAge) {
    TargetEnemy& rock = MakeTarget({0.f, 20.f, 0.f});
    engine::Ref<PowerUpSphereShot> shot = &MakeShot(rock.gameObject(), 40.f);
    Step(4);
    world.Destroy(&rock.gameObject());
    Step();
    // Taken after the frame that follows the removal, when the shot has already noticed that its
    // target is gone.
    const Vec3 stopped = shot->transform().Position();
    Step(10);
    ExpectNear(shot->transform().Position(), stopped);
    StepSeconds(1.f);
    EXPECT_FALSE(shot);
}

// Two clocks follow each other: 40 s of play, then half a second in which both explosions show
// before the object goes. The dial goes off with it.
TEST_F(Sphere, LivesFortySecondsOfPlayThenShowsItsFinaleAndGoesHalfASecondLater) {
    GameObject& object = world.CreateObject("PowerUp_Sphere_01");
    auto& sphere = object.AddComponent<skyrail::PowerUpSphere>();
    GameObject& first = object.AddChild("Explosion1");
    GameObject& second = object.AddChild("Explosion2");
    first.SetActive(false);
    second.SetActive(false);
    sphere.firstExplosion = &first;
    sphere.secondExplosion = &second;
    engine::Ref<GameObject> ref = &object;
    Step();
    EXPECT_TRUE(TimerShown());
    world.time().timeScale = 0.f;
    // 2000 frames would be 62.5 s, longer than the whole life, so a clock that ran during the
    // pause would show at once.
    Step(2000);  // paused: the clock holds
    world.time().timeScale = 1.f;
    // 1277 frames and the first make 39.94 s; the three frames of the next step carry it to 40.03
    // s.
    StepSeconds(39.9f);
    EXPECT_FALSE(first.ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
    StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(TimerShown());
}

// All targets use the default Enemy layer, so only the tag and the mode tell the cases apart.
// Wheels are hurt on entry but not by staying inside, and boss rings are left alone on entry.
TEST_F(PowerUpsWorld, DamageVolumesHurtOnEntryOrOnEveryStepInside) {
    struct Case {
        bool onEnter;
        const char* tag;
        int hitsIn10Steps;  // the step of entering is not yet a step inside
    };
    const Case cases[] = {
        {true, "Enemy", 1},    {true, "Enemy_02", 1},  {true, "Boss", 1},     {true, "BossRing", 0},
        {false, "Enemy", 9},   {false, "Boss", 9},    {false, "Enemy_02", 0}, {false, "Untagged", 0},
    };
    for (const Case& c : cases) {
        TargetEnemy& target = MakeTarget({0.f, 40.f, 0.f}, c.tag);
        GameObject& volume = world.CreateObject("Volume");
        volume.transform().SetPosition({0.f, 40.f, 0.5f});
        volume.AddComponent<engine::SphereCollider>(2.f);
        auto& trigger = volume.AddComponent<skyrail::PowerUpTrigger>();
        trigger.damageToApply = 30.f;
        // Set before the first step, so the mode is already chosen when the contact begins. In ten
        // steps the first is the entry and nine are inside, giving 30 damage in one mode and 270
        // in the other.
        trigger.useOnTriggerEnter = c.onEnter;
        Step(10);
        EXPECT_EQ(target.hits, c.hitsIn10Steps) << c.tag << (c.onEnter ? " on entry" : " inside");
        EXPECT_EQ(target.damageTaken, 30.f * static_cast<float>(c.hitsIn10Steps)) << c.tag;
        world.Destroy(&target.gameObject());
        world.Destroy(&volume);
        Step();
    }
}

}  // namespace
}  // namespace game_powerups_test
