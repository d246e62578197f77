// The steerable laser: its bend along the gun's circle, its shortening to what it hit last along the beam,
// the damage rule, the hidden beam while the aim is let go, and the robot's normal shots while it lives; and
// the first laser's end when its content switches its reference off.
#include <cmath>

#include "engine/render/LineStrip.h"
#include "game/powerups/LaserMaterialOffset.h"
#include "game/powerups/PowerUpLaserFirst.h"
#include "game/powerups/PowerUpLaserSecond.h"
#include "tests/game_powerups/PowerUpsWorld.h"

namespace game_powerups_test {
namespace {

using skyrail::PowerUpLaserSecond;

// Sets the stage for the steerable laser's tests. The beam and background pointers belong to the
// laser built last: each MakeLaser call overwrites them, so a test that builds several lasers in
// turn reads the strips of its newest one.
class Laser : public PowerUpsWorld {
protected:
    Laser() {
        // As in the city: the robot faces out of the ring, so its yaw is 90 at the rail's near point.
        player->transform().SetEulerAngles({0.f, 90.f, 0.f});
    }
    // Builds the laser at the gun without running a frame, so the caller sets the aim first or
    // afterwards and then steps. The strips get three points each, matching the points 0 to 2 that
    // Point reads.
    PowerUpLaserSecond& MakeLaser(int damage = 2000) {
        GameObject& object = world.CreateObject("PowerUp_Laser_02");
        object.transform().SetPosition(kGunAt);
        beam = &object.AddChild("Beam").AddComponent<engine::LineStrip>();
        beam->SetPointCount(3);
        background = &object.AddChild("Background").AddComponent<engine::LineStrip>();
        background->SetPointCount(3);
        auto& laser = object.AddComponent<PowerUpLaserSecond>();
        laser.lineRenderer = beam;
        laser.lineRendererBackground = background;
        laser.initialEffect = {&object.AddChild("Flare"), &object.AddChild("Sparks")};
        laser.damageToApply = damage;
        return laser;
    }
    // Reads the laser's own point objects, not the drawn strip, so a test can compare the two. The
    // index is unchecked and must be 0, 1 or 2.
    Vec3 Point(const PowerUpLaserSecond& laser, int i) const {
        return laser.targetPos[static_cast<size_t>(i)]->transform().Position();
    }
    engine::LineStrip* beam = nullptr;
    engine::LineStrip* background = nullptr;
};

// Distance from the world's vertical axis, with height left out. A bent beam must keep this at the
// gun's 60 units for each of its points.
float Horizontal(Vec3 p) {
    return std::sqrt(p.x * p.x + p.z * p.z);
}

// The division is done in integers and cuts towards zero: 7 / 4 gives 1, 3 / 4 gives 0, and -7 / 4
// gives -1, where rounding down would give -2.
TEST(LaserDamage, IsAQuarterOfTheBaseInWholeNumbers) {
    const std::pair<int, float> cases[] = {{7, 1.f}, {3, 0.f}, {4, 1.f}, {2000, 500.f}, {2003, 500.f}, {-7, -1.f}};
    for (auto [base, damage] : cases) EXPECT_EQ(PowerUpLaserSecond::FrameDamage(base), damage) << base;
}

TEST_F(Laser, AimedUpItRisesFromTheGunAimedSidewaysItBendsAlongTheGunsCircle) {
    input->inputSentryGun = {0.f, 1.f};
    PowerUpLaserSecond& laser = MakeLaser();
    Step();
    EXPECT_FLOAT_EQ(laser.rayFromSpawnPos, 60.f);
    ExpectNear(Point(laser, 0), kGunAt);
    ExpectNear(Point(laser, 1), kGunAt + Vec3{0.f, 10.f, 0.f});
    ExpectNear(Point(laser, 2), kGunAt + Vec3{0.f, 20.f, 0.f});
    ExpectNear(beam->GetPosition(2), Point(laser, 2));

    input->inputSentryGun = {1.f, 0.f};  // right: the beam runs round the ring towards +x
    Step(3);
    EXPECT_FLOAT_EQ(laser.targetAngle, -90.f);
    float previousX = kGunAt.x;
    for (int i = 0; i < 3; ++i) {
        Vec3 p = Point(laser, i);
        EXPECT_NEAR(Horizontal(p), 60.f, 1e-3f) << i;
        EXPECT_NEAR(p.y, kGunAt.y, 1e-3f) << i;
        // Point 0 is the gun itself and has nothing to be compared with. From x = 0 on a circle of
        // radius 60, two arcs of 10 units gain about 9.95 and 9.68 in x, so a margin of 9 allows
        // for the bend but still catches a beam that bunches up or runs the wrong way.
        if (i > 0) {
            EXPECT_GT(p.x, previousX + 9.f) << i;
        }
        previousX = p.x;
        ExpectNear(background->GetPosition(i), p);
    }
}

TEST_F(Laser, TheBeamTurnsAtMost5000DegreesPerSecond) {
    input->inputSentryGun = {1.f, 0.f};
    PowerUpLaserSecond& laser = MakeLaser();
    Step();
    EXPECT_FLOAT_EQ(laser.targetAngle, -90.f);
    input->inputSentryGun = {-1.f, 0.1f};  // far left: 174 degrees away
    Step();
    EXPECT_NEAR(laser.targetAngle, -90.f + 5000.f * kDt, 1e-3f);
    // With frames of 1/32 s the limit is 156.25 degrees a frame. Of the 174 degrees about 18 are
    // left over, less than the limit, so this second frame must land on the aimed angle without
    // overshooting it.
    Step();
    EXPECT_NEAR(laser.targetAngle, laser.laserAngle, 1e-3f);
}

TEST_F(Laser, ItEndsOnWhatItHitLastAlongTheBeamAndBurnsItEveryFrame) {
    struct Placed {
        float height;  // above the gun, on the upright beam
        const char* tag;
        const char* layer;
    };
    struct Case {
        const char* what;
        std::vector<Placed> targets;
        int burnt;          // index of the target that takes damage, -1 for none
        float length;       // the beam's length after the first frame
    };
    // The upright beam has two segments of 10 units, so heights 5 and 6 lie on the first, 14 and
    // 15 on the second, and 20 is the full length. A hit shortens the beam to the height at which
    // the target was placed.
    const Case cases[] = {
        {"an asteroid on the second segment", {{15.f, "Enemy", "Enemy"}}, 0, 15.f},
        {"a wheel on the first segment", {{6.f, "Enemy_02", "Enemy"}}, 0, 6.f},
        {"a boss part on the second segment", {{14.f, "BossRing", "Boss"}}, 0, 14.f},
        {"the later segment's hit wins", {{5.f, "Enemy", "Enemy"}, {15.f, "Enemy", "Enemy"}}, 1, 15.f},
        {"an unlisted tag last along the beam clears the hit", {{5.f, "Enemy", "Enemy"}, {15.f, "Untagged", "Enemy"}}, -1, 20.f},
        {"an enemy on another layer is not seen", {{15.f, "Enemy", "Default"}}, -1, 20.f},
        {"nothing on the beam", {}, -1, 20.f},
    };
    for (const Case& c : cases) {
        std::vector<TargetEnemy*> targets;
        for (const Placed& p : c.targets)
            targets.push_back(&MakeTarget(kGunAt + Vec3{0.f, p.height, 0.f}, p.tag, p.layer, 1.f));
        input->inputSentryGun = {0.f, 1.f};
        // 2003 does not divide evenly by 4, so a fractional 500.75 would show up against the
        // expected 500.
        PowerUpLaserSecond& laser = MakeLaser(2003);
        Step();  // laid out at the gun as it starts, the beam is tested on its first frame
        EXPECT_NEAR(laser.currentDist, c.length, 1e-3f) << c.what;
        for (size_t t = 0; t < targets.size(); ++t) {
            // An expected index of -1 matches no target, so in those cases each one must stay
            // undamaged.
            bool burnt = static_cast<int>(t) == c.burnt;
            // 2003 ÷ 4 = 500 per 1/30 s, its share for a frame of this world.
            EXPECT_FLOAT_EQ(targets[t]->damageTaken, burnt ? 500.f * engine::ReferenceFrames(kDt) : 0.f)
                << c.what << " " << t;
        }
        // Nine frames on top of the first make ten. The length is checked again because the
        // shortened beam must keep finding its target and not creep or flicker.
        if (c.burnt >= 0) {
            Step(9);
            EXPECT_FLOAT_EQ(targets[static_cast<size_t>(c.burnt)]->damageTaken,
                            10 * 500.f * engine::ReferenceFrames(kDt))
                << c.what;
            EXPECT_NEAR(laser.currentDist, c.length, 1e-3f) << c.what;
        }
        // The next case places its own laser and targets at the same gun; leftovers from this one
        // would lie on its beam and change the result.
        world.Destroy(&laser.gameObject());
        for (TargetEnemy* t : targets) world.Destroy(&t->gameObject());
        Step();
    }
}

TEST_F(Laser, WithNothingHitTheBeamRelaxesBackToItsRestLength) {
    TargetEnemy& rock = MakeTarget(kGunAt + Vec3{0.f, 8.f, 0.f});
    input->inputSentryGun = {0.f, 1.f};
    PowerUpLaserSecond& laser = MakeLaser();
    Step(3);
    EXPECT_NEAR(laser.currentDist, 8.f, 1e-3f);
    world.Destroy(&rock.gameObject());
    Step();
    const float before = laser.currentDist;
    Step();
    // Each frame closes a share of 10 * kDt of the gap to 20. With 1/32 s that is 0.3125, so a
    // beam of length 8 would grow by 3.75 to 11.75. Sixty more frames shrink the gap far below the
    // tolerance.
    EXPECT_NEAR(laser.currentDist, before + (20.f - before) * 10.f * kDt, 1e-3f);
    Step(60);
    EXPECT_NEAR(laser.currentDist, 20.f, 1e-3f);
}

TEST_F(Laser, AtThirtyAndSixtyFramesASecondItBurnsAndComesBackAlikePerSecond) {
    // Per second of game time: the burn of 30 frames of 1/30 s, and the beam back after 2/30 s of aiming.
    struct Case {
        int fps;
        int damageBase;
        float burntPerSecond;
        int framesToShow;  // aimed frames until the beam shows again
    };
    const Case cases[] = {{30, 7, 30.f, 2}, {60, 7, 30.f, 4}, {30, 3, 0.f, 2}, {60, 3, 0.f, 4}, {30, 2003, 15000.f, 2},
                          {60, 2003, 15000.f, 4}};
    for (const Case& c : cases) {
        const float dt = 1.f / static_cast<float>(c.fps);
        TargetEnemy& rock = MakeTarget(kGunAt + Vec3{0.f, 15.f, 0.f});
        input->inputSentryGun = {0.f, 1.f};
        PowerUpLaserSecond& laser = MakeLaser(c.damageBase);
        world.StepFrames(c.fps, dt);
        // The tolerance scales with the expected burn: 0.15 for 15000, and exactly zero for a base
        // of 3, whose quarter is 0 and must not build up over the frames.
        EXPECT_NEAR(rock.damageTaken, c.burntPerSecond, c.burntPerSecond * 1e-5f) << c.fps << " fps, " << c.damageBase;
        input->inputSentryGun = {};
        // The beam has to be hidden before the count starts, or the loop below would end at 0
        // frames.
        world.StepFrames(3, dt);
        input->inputSentryGun = {0.f, 1.f};
        int frames = 0;
        // The cap of 20 keeps a beam that never returns from hanging the test; the count then
        // fails the check below.
        while (!beam->Enabled() && frames < 20) {
            world.StepFrames(1, dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToShow) << c.fps << " fps";
        world.Destroy(&laser.gameObject());
        world.Destroy(&rock.gameObject());
        Step();
    }
}

TEST_F(Laser, LettingGoOfTheAimHidesTheBeamAndAimingShowsItOnTheSecondFrame) {
    TargetEnemy& rock = MakeTarget(kGunAt + Vec3{0.f, 15.f, 0.f});
    input->inputSentryGun = {0.f, 1.f};
    PowerUpLaserSecond& laser = MakeLaser();
    Step(2);
    EXPECT_TRUE(beam->Enabled());
    input->inputSentryGun = {};
    Step();
    EXPECT_FALSE(beam->Enabled());
    EXPECT_FALSE(background->Enabled());
    EXPECT_FALSE(laser.initialEffect[0]->ActiveSelf());
    EXPECT_FALSE(laser.initialEffect[1]->ActiveSelf());
    const float damage = rock.damageTaken;
    Step(10);
    EXPECT_EQ(rock.damageTaken, damage);  // no burn while hidden
    input->inputSentryGun = {0.f, 1.f};
    // These frames are 1/30 s because the beam returns after 2/30 s of aiming, not after a number
    // of frames: two frames of 1/32 s make 0.0625 s and would fall just short of 0.0667 s.
    world.StepFrames(1, 1.f / 30.f);
    EXPECT_FALSE(beam->Enabled());
    world.StepFrames(1, 1.f / 30.f);  // the second frame at 30 frames a second
    EXPECT_TRUE(beam->Enabled());
    EXPECT_TRUE(background->Enabled());
    EXPECT_TRUE(laser.initialEffect[1]->ActiveSelf());
}

TEST_F(Laser, WhileItLivesTheRobotFiresNoShotsAndAfter20SecondsItIsGone) {
    int shots = 0;
    world.RegisterTemplate("Shot_01", [&shots](GameObject&) { ++shots; });
    player->listShot = {world.LoadTemplate("Shot_01")};
    input->inputSentryGun = {0.5f, 0.5f};
    // Held as a Ref because the laser is destroyed during the test, and the Ref then tests false
    // where a plain reference would dangle.
    engine::Ref<PowerUpLaserSecond> laser = &MakeLaser();
    Step();
    EXPECT_FALSE(player->canShoot);
    EXPECT_TRUE(GlowOn());
    EXPECT_TRUE(TimerShown());
    StepSeconds(19.f);
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(laser);
    // The first frame and the 19 seconds leave the laser just under a second; this takes it past
    // 20.
    StepSeconds(1.1f);
    EXPECT_FALSE(laser);
    EXPECT_TRUE(player->canShoot);
    EXPECT_FALSE(GlowOn());
    EXPECT_FALSE(TimerShown());
    Step(2);
    EXPECT_GT(shots, 0);
}

TEST_F(PowerUpsWorld, TheFirstLaserGoesWhenItsReferenceSwitchesOff) {
    GameObject& root = world.CreateObject("PowerUp_Laser_01");
    GameObject& fan = root.AddChild("Fan");
    GameObject& reference = fan.AddChild("Reference");
    auto& guard = root.AddComponent<skyrail::PowerUpLaserFirst>();
    guard.objRoot = &root;
    guard.objReference = &reference;
    engine::Ref<GameObject> ref = &root;
    // Surviving five frames with the reference on ties the later end to the switch-off.
    Step(5);
    EXPECT_TRUE(ref);
    fan.SetActive(false);  // a parent of the reference switched off counts
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(PowerUpsWorld, TheLaserTextureFlowsAndWrapsBelowMinus100) {
    GameObject& object = world.CreateObject("Beam");
    auto& strip = object.AddComponent<engine::LineStrip>();
    strip.SetMaterial(engine::Material::Create("Additive"));
    auto& flow = object.AddComponent<skyrail::LaserMaterialOffset>();
    flow.speed = 32.f;
    Step();
    EXPECT_FLOAT_EQ(strip.GetMaterial()->GetTextureOffset("_MainTex").x, -1.f);
    // One more frame takes -99.5 to -100.5, below the limit. The offset is then set to exactly
    // 100; the extra half is not carried over.
    flow.offset = -99.5f;
    Step();
    EXPECT_FLOAT_EQ(flow.offset, 100.f);
}

}  // namespace
}  // namespace game_powerups_test
