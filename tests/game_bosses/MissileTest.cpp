// Missiles: straight flight and the rising missile's life, contacts with the robot and the ground, health,
// the volley root that the last missile takes with it, the following missile's path and its mirror rule,
// and the silent explosion at the end of the level.
#include <gtest/gtest.h>

#include <vector>

#include "BossesWorld.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/MathUtils.h"
#include "game/enemies/FollowMissile.h"
#include "game/enemies/SimpleMissile.h"
#include "game/powerups/PowerUpShield.h"

using engine::GameObject;
using engine::Vec3;
using skyrail::FollowMissile;
using skyrail::SimpleMissile;

namespace game_bosses_test {
namespace {

// Builds missiles by hand in a running level, sends them contacts and damage directly, and steps
// the world to see what is left. Straight missiles come with their own marker and may hang under a
// shared root; following missiles take their path from a disabled Sentinel reached through its
// static instance. Results are read from the robot's health and from the number of tagged objects.
// Removed missiles and new explosions show in those numbers after a step, so the tests step before
// counting.
class Missile : public BossesWorld {
protected:
    void SetUp() override { StartLevel(); }

    // The fields are filled before the missile's first step. A dir of 1 rises and -1 falls. With a
    // parent the missile becomes a child of it, which is how the volley test gives three missiles
    // one root.
    SimpleMissile& MakeSimple(int dir, Vec3 at, GameObject* parent = nullptr) {
        GameObject& object = parent ? parent->AddChild("missile") : world.CreateObject("missile");
        object.transform().SetPosition(at);
        object.SetTag("Enemy");
        auto& m = object.AddComponent<SimpleMissile>();
        m.dir = dir;
        m.myTransform = &object;
        m.explosionObj = world.LoadTemplate("Explosion");
        GameObject& marker = world.CreateObject("marker");
        marker.SetTag("Marker");
        m.groundWarningObj = &marker;
        return m;
    }

    // A Sentinel standing at its centre station with its two aim points, never started (it does nothing).
    skyrail::SentinelBossManager& StandingBoss(Vec3 aim0, Vec3 aim1) {
        GameObject& object = world.CreateObject("boss");
        object.transform().SetPosition({0.f, 2.54f, 39.7f});
        auto& boss = object.AddComponent<skyrail::SentinelBossManager>();
        boss.SetEnabled(false);
        // Set by hand because the boss does not start; a following missile is given no reference
        // to it and finds it here.
        skyrail::SentinelBossManager::instance = &boss;
        boss.myTransform = &object;
        GameObject& a = world.CreateObject("aim0");
        a.transform().SetPosition(aim0);
        GameObject& b = world.CreateObject("aim1");
        b.transform().SetPosition(aim1);
        boss.followMissileTarget = {&a, &b};
        return boss;
    }

    // Call StandingBoss before the missile takes a step: the first step works out the path, and
    // two of its control points come from the boss's aim points.
    FollowMissile& MakeFollow(Vec3 at) {
        GameObject& object = world.CreateObject("follow");
        object.transform().SetPosition(at);
        object.SetTag("Enemy");
        auto& m = object.AddComponent<FollowMissile>();
        m.explosionObj = world.LoadTemplate("Explosion");
        return m;
    }
};

TEST_F(Missile, FliesAlongTheWorldsUpAxisWhateverItsTurn) {
    SimpleMissile& up = MakeSimple(1, {0.f, 0.f, 50.f});
    up.transform().SetRotation(engine::Quat::Euler(-90.f, 0.f, 0.f));
    SimpleMissile& down = MakeSimple(-1, {5.f, 30.f, 50.f});
    down.transform().SetRotation(engine::Quat::Euler(0.f, 45.f, 30.f));
    // Thirty frames of 1/30 s make one second: 0 rises to 20 and 30 falls to 10, a speed of 20
    // either way. Had the missiles flown along their own axes, the turns above would have bent
    // both courses.
    Step(30);
    EXPECT_NEAR(up.transform().Position().y, 20.f, 1e-3f);
    EXPECT_NEAR(down.transform().Position().y, 10.f, 1e-3f);
    EXPECT_FLOAT_EQ(down.transform().Position().x, 5.f);
    EXPECT_FLOAT_EQ(down.transform().Position().z, 50.f);
}

TEST_F(Missile, ARisingMissileTouchesNothingAndVanishesAfterItsLifeWithoutExploding) {
    SimpleMissile& up = MakeSimple(1, {0.f, 0.f, 50.f});
    Step();
    up.OnTriggerEnter(Touching("Player"));
    up.OnTriggerEnter(Touching("Ground"));
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth);
    // One step has run already, so this makes 59 frames or 1.97 s, just short of a life of 2 s.
    // Two more frames give 61, or 2.03 s, and the missile is gone.
    Step(58);  // 1.97 s
    EXPECT_EQ(Count("Enemy"), 1);
    Step(2);
    EXPECT_EQ(Count("Enemy"), 0);
    EXPECT_EQ(Count("Explosion"), 0);
    EXPECT_EQ(Count("Marker"), 1) << "a launch has no marker to take with it";
}

TEST_F(Missile, ContactsOfAFallingMissileAndAFollowingMissile) {
    struct Case {
        const char* tag;
        bool following;
        float healthLost;
        bool explodes;
    };
    const Case cases[] = {
        {"Player", false, 37.5f, true}, {"Ground", false, 0.f, true}, {"Enemy", false, 0.f, false},
        {"Player", true, 18.75f, true}, {"Ground", true, 0.f, true},  {"Boss", true, 0.f, false},
    };
    StandingBoss({0.f, 16.f, 36.f}, {17.f, 0.f, 30.f});
    for (const Case& c : cases) {
        // Health and old explosions are cleared before each case, and a missile that did not
        // explode is removed after it, so a case measures its own loss and its own explosion.
        player->currentHealth = player->maxHealth;
        for (GameObject* e : world.FindAllWithTag("Explosion"))
            world.Destroy(e);
        Step();
        skyrail::IEnemy* missile = nullptr;
        GameObject* object = nullptr;
        if (c.following) {
            FollowMissile& m = MakeFollow({0.f, 2.f, 40.f});
            missile = &m;
            object = &m.gameObject();
            Step();
            m.OnTriggerEnter(Touching(c.tag));
        } else {
            SimpleMissile& m = MakeSimple(-1, {0.f, 20.f, 40.f});
            missile = &m;
            object = &m.gameObject();
            Step();
            m.OnTriggerEnter(Touching(c.tag));
        }
        (void)missile;
        EXPECT_FLOAT_EQ(player->maxHealth - player->currentHealth, c.healthLost) << c.tag << " " << c.following;
        Step();
        EXPECT_EQ(Count("Explosion"), c.explodes ? 1 : 0) << c.tag << " " << c.following;
        if (!c.explodes) world.Destroy(object);
        Step();
    }
}

// A shield stands round the robot: a missile that reaches the robot has gone through the shield, and the
// shield takes it even when the robot's contact is told first in the step in which both begin. A shield that
// has shrunk away, or none at all, lets the missile strike.
TEST_F(Missile, AMissileThatReachesTheRobotThroughItsShieldIsTakenByTheShield) {
    struct Case {
        const char* what;
        bool following;
        bool shield;
        bool shrunk;
        float healthLost;
    };
    const Case cases[] = {
        {"falling, shield up", false, true, false, 0.f},    {"following, shield up", true, true, false, 0.f},
        {"falling, shield gone", false, true, true, 37.5f}, {"following, no shield", true, false, false, 18.75f},
    };
    engine::Collider& robotVolume = *player->GetComponent<engine::Collider>();
    const Vec3 robotAt = player->transform().Position();
    for (const Case& c : cases) {
        player->currentHealth = player->maxHealth;
        GameObject* shieldObject = nullptr;
        if (c.shield) {
            shieldObject = &world.CreateObject("shield");
            shieldObject->AddComponent<engine::SphereCollider>(0.8f);
            auto& shield = shieldObject->AddComponent<skyrail::PowerUpShield>();
            shield.myTransform = shieldObject;
            Step(30);  // grown round the robot
            if (c.shrunk) {
                // A size of 0 and another second of steps shrink the shield away while its object
                // still exists, so the shield's volume has to decide and not its mere presence.
                shield.defaultSize = 0.f;
                Step(30);
            }
        }
        // The numbers decide who is touched. A missile of radius 0.9 at distance 1.5 overlaps the
        // robot's radius 1, as 0.9 + 1 is more than 1.5, but does not reach a shield shrunk to a
        // point at the robot's middle, as 0.9 is less than 1.5.
        const Vec3 at = robotAt + Vec3{1.5f, 0.f, 0.f};  // at the robot's side, clear of a shrunk shield's middle
        GameObject* object = nullptr;
        if (c.following) {
            FollowMissile& m = MakeFollow(at);
            m.gameObject().AddComponent<engine::SphereCollider>(0.9f);
            // The contact is delivered before a step has seen the missile, so no contact with the
            // shield has been reported yet and the shield must be found without one.
            m.OnTriggerEnter(robotVolume);
            object = &m.gameObject();
        } else {
            SimpleMissile& m = MakeSimple(-1, at);
            m.gameObject().AddComponent<engine::SphereCollider>(0.9f);
            m.OnTriggerEnter(robotVolume);
            object = &m.gameObject();
        }
        EXPECT_FLOAT_EQ(player->maxHealth - player->currentHealth, c.healthLost) << c.what;
        EXPECT_TRUE(object->MarkedForDestruction()) << c.what << ": it goes off either way";
        Step();
        if (shieldObject) world.Destroy(shieldObject);
        Step();
    }
}

TEST_F(Missile, AContactWithTheRobotWhileThereIsNoRobotIsIgnored) {
    SimpleMissile& m = MakeSimple(-1, {0.f, 20.f, 40.f});
    Step();
    world.Destroy(&player->gameObject());
    Step();
    m.OnTriggerEnter(Touching("Player"));
    Step();
    EXPECT_EQ(Count("Enemy"), 1);
    EXPECT_EQ(Count("Explosion"), 0);
}

TEST_F(Missile, HealthOfBothKinds) {
    // Hits of 200 against 2000: the straight missile goes when it drops below 0, the following one at 0.
    StandingBoss({0.f, 16.f, 36.f}, {17.f, 0.f, 30.f});
    SimpleMissile& simple = MakeSimple(-1, {0.f, 20.f, 40.f});
    FollowMissile& follow = MakeFollow({0.f, 2.f, 40.f});
    GameObject& sparks = world.CreateObject("sparks");
    auto& emitter = sparks.AddComponent<engine::ParticleEmitter>();
    emitter.SetPlayOnAwake(false);
    emitter.SetLooping(false);
    simple.damageParticle = &emitter;
    Step();
    // Ten hits of 200 use up exactly 2000. At a health of 0 the straight missile still flies, and
    // the eleventh hit, to -200, destroys it.
    for (int hit = 1; hit <= 10; ++hit)
        simple.ReceiveDamage(200.f);
    EXPECT_FLOAT_EQ(simple.health, 0.f);
    EXPECT_FALSE(simple.Exploded());
    EXPECT_TRUE(emitter.IsPlaying());
    simple.ReceiveDamage(200.f);
    EXPECT_TRUE(simple.Exploded());

    // Nine hits leave 200. The tenth brings 0, which is enough for the following missile.
    for (int hit = 1; hit <= 9; ++hit)
        follow.ReceiveDamage(200.f);
    EXPECT_FALSE(follow.Exploded());
    follow.ReceiveDamage(200.f);
    EXPECT_TRUE(follow.Exploded());
    Step();
    EXPECT_EQ(Count("Explosion"), 2);
    EXPECT_EQ(Count("Enemy"), 0);
}

TEST_F(Missile, TwoFatalEventsInOneFrameMakeOneExplosion) {
    SimpleMissile& m = MakeSimple(-1, {0.f, 20.f, 40.f});
    Step();
    // This hit is more than twice the health and explodes the missile at once. The object is still
    // there until the step, so the two contacts do reach it and must do nothing.
    m.ReceiveDamage(5000.f);
    m.OnTriggerEnter(Touching("Player"));
    m.OnTriggerEnter(Touching("Ground"));
    Step();
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth) << "a missile that has exploded hurts nobody";
}

TEST_F(Missile, EachMissileOfAVolleyRemovesItselfAndItsMarkerAndTheLastOneTheRoot) {
    GameObject& root = world.CreateObject("volley");
    root.SetTag("Volley");
    std::vector<SimpleMissile*> missiles;
    for (int i = 0; i < 3; ++i)
        missiles.push_back(&MakeSimple(-1, {static_cast<float>(i) * 5.f, 20.f, 40.f}, &root));
    Step();
    missiles[0]->OnTriggerEnter(Touching("Ground"));
    Step();
    EXPECT_EQ(Count("Volley"), 1);
    EXPECT_EQ(Count("Marker"), 2);
    // The last two in the same frame: the root goes with the last.
    missiles[1]->ReceiveDamage(3000.f);
    // No step lies between this and the hit before it, so missiles[1] has exploded but its removal
    // has not been carried out. The root must still go, even though a sibling may be hanging under
    // it.
    missiles[2]->OnTriggerEnter(Touching("Ground"));
    Step();
    EXPECT_EQ(Count("Volley"), 0);
    EXPECT_EQ(Count("Enemy"), 0);
    EXPECT_EQ(Count("Marker"), 0);
    EXPECT_EQ(Count("Explosion"), 3);
}

TEST_F(Missile, TheFollowingPathRunsFromTheBossOverTheAimPointsToTheRobotMirroredOnTheLeft) {
    const Vec3 aim0{0.f, 16.f, 36.f};
    const Vec3 aim1{17.f, 0.f, 30.f};
    skyrail::SentinelBossManager& boss = StandingBoss(aim0, aim1);
    const Vec3 from = boss.transform().Position();
    struct Case {
        float robotX;
        float aim1X;  // the third control point's x
    };
    // A robot at 12 or at 0 keeps the third control point at 17, and one at -12 turns it to -17.
    // The middle, x = 0, therefore counts as the right side.
    for (const Case c : {Case{12.f, 17.f}, Case{0.f, 17.f}, Case{-12.f, -17.f}}) {
        PlaceRobotAtX(c.robotX);
        FollowMissile& m = MakeFollow(from);
        Step();
        const Vec3 robot = player->transform().Position();
        EXPECT_FLOAT_EQ(m.controlPoints[2].x, c.aim1X) << c.robotX;
        ASSERT_EQ(m.bezierCurvePoints.size(), 10u);
        const Vec3 p2{c.aim1X, aim1.y, aim1.z};
        // Sample i - 1 belongs to t = i / 10, so the start at t = 0 is not stored and the tenth
        // sample is the end point. For the robot at 12, the fifth sample has x = 3/8 · 17 + 1/8 ·
        // 12 = 7.875, as the boss and the first aim point stand at x = 0.
        for (int i = 1; i <= 10; ++i) {
            const Vec3 q = skyrail::MathUtils::CalculateCubicBezierPoint(static_cast<float>(i) / 10.f, from, aim0,
                                                                         p2, robot);
            EXPECT_NEAR(Vec3::Distance(m.bezierCurvePoints[static_cast<size_t>(i - 1)], q), 0.f, 1e-4f);
        }
        EXPECT_NEAR(Vec3::Distance(m.bezierCurvePoints.back(), robot), 0.f, 1e-4f)
            << "the last sample is where the robot was";
        world.Destroy(&m.gameObject());
        Step();
    }
}

TEST_F(Missile, AFollowingMissileWaitsAtTheHeightOfTheRobotsGunWhereItsShotsReachIt) {
    skyrail::SentinelBossManager& boss = StandingBoss({0.f, 16.f, 36.f}, {17.f, 0.f, 30.f});
    PlaceRobotAtX(5.f);
    engine::GameObject& gun = player->gameObject().AddChild("Gun");
    gun.transform().SetLocalPosition({0.f, 3.7f, 0.f});
    // The gun must be set before the missile's first step, which fixes the path. It sits 3.7 above
    // the robot, so at the ride height of -14.02 the path ends at -10.32. Without a gun, as in the
    // test before, it ends at the robot's own position.
    player->shootSpawnPoint = &gun;
    FollowMissile& m = MakeFollow(boss.transform().Position());
    Step();
    const Vec3 robot = player->transform().Position();
    const Vec3 end = m.bezierCurvePoints.back();
    EXPECT_NEAR(end.x, robot.x, 1e-4f);
    EXPECT_NEAR(end.z, robot.z, 1e-4f);
    EXPECT_NEAR(end.y, gun.transform().Position().y, 1e-4f) << "not at the robot's feet, under every shot";
}

TEST_F(Missile, AFollowingMissileHoversWhereTheRobotWasUntilSomethingHappens) {
    skyrail::SentinelBossManager& boss = StandingBoss({0.f, 16.f, 36.f}, {17.f, 0.f, 30.f});
    PlaceRobotAtX(5.f);
    const Vec3 target = player->transform().Position();
    FollowMissile& m = MakeFollow(boss.transform().Position());
    Step();
    // The path was sampled in the step before, so moving the robot now must not move the missile's
    // goal.
    PlaceRobotAtX(-20.f);  // drives away
    float travelled = 0.f;
    Vec3 last = m.transform().Position();
    for (int i = 0; i < 150; ++i) {
        Step();
        travelled += Vec3::Distance(last, m.transform().Position());
        last = m.transform().Position();
        // The distance flown is bounded by 40 units per second, so at most 40 after 30 frames,
        // with a little room for rounding. Passing a sample in mid-frame must not gain extra
        // distance.
        EXPECT_LE(travelled, 40.f * kFrame * static_cast<float>(i + 1) + 1e-3f);
    }
    EXPECT_NEAR(Vec3::Distance(m.transform().Position(), target), 0.f, 1e-4f);
    // 9 is the last index of the ten samples, and the missile must stop there and not run past the
    // end.
    EXPECT_EQ(m.indexPos, 9);
    const Vec3 parked = m.transform().Position();
    // Its nose points along the path's last segment as it arrives.
    const Vec3 lastLeg = m.bezierCurvePoints[9] - m.bezierCurvePoints[8];
    EXPECT_GT(Vec3::Dot(m.transform().Forward(), lastLeg.Normalized()), 0.9f);
    Step(60);
    EXPECT_EQ(m.transform().Position(), parked);
    EXPECT_FALSE(m.Exploded());
}

TEST_F(Missile, WhenTheEndWindowOpensEveryMissileInFlightExplodesSilently) {
    StandingBoss({0.f, 16.f, 36.f}, {17.f, 0.f, 30.f});
    MakeSimple(-1, {0.f, 25.f, 40.f});
    MakeSimple(1, {0.f, 0.f, 40.f});
    MakeFollow({0.f, 2.f, 40.f});
    Step();
    // The missiles have had a step to start before the event is raised. Here the rising missile
    // takes its marker with it too, whereas one whose life runs out leaves it behind.
    skyrail::HudManager::OnGameFinished.Raise();
    Step();
    EXPECT_EQ(Count("Enemy"), 0);
    EXPECT_EQ(Count("Explosion"), 3);
    EXPECT_EQ(Count("Marker"), 0) << "no marker outlives its missile";
    EXPECT_FLOAT_EQ(player->currentHealth, player->maxHealth);
}

}  // namespace
}  // namespace game_bosses_test
