// Spike wheels: placement and rolling sense, the entry and the late volume, the jump curve, the chains of the
// wave groups with their ripple and the loss of a leader, contacts with wheels and "MapLimit", damage, the
// counted explosion (once, however many fatal events a frame brings) and the silent one at the level's end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnemiesWorld.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemySpawn.h"
#include "game/enemies/EnemySpawnList.h"

using engine::Vec3;
using skyrail::AsteroidSpawner;
using skyrail::EnemySpawn;
using skyrail::EnemySpawner;
using skyrail::EnemySpawnList;
using skyrail::Player;
using skyrail::SpikeWheel;
using Movement = skyrail::SpikeWheel::MovementType;

namespace game_enemies_test {
namespace {

constexpr float kRollHeight = -14.02f;

// The ring angle of a point around the origin (the test level's map centre), in [0, 360).
float RingAngle(Vec3 p) {
    float a = std::atan2(p.z, p.x) * engine::math::kRadToDeg;
    return a < 0.f ? a + 360.f : a;
}

float Height(const SpikeWheel& wheel) {
    return wheel.gameObject().transform().Position().y;
}

bool Visible(const SpikeWheel& wheel) {
    return wheel.wheelObj->ActiveSelf() && wheel.spikeObj->ActiveSelf();
}

// A running level with no waves of its own; one asteroid elsewhere keeps it from ending, so the wheels of a
// test can come and go. Wave steps are recorded.
class Wheel : public EnemiesWorld {
protected:
    void SetUp() override {
        StartLevel({});
        manager->asteroidsOnScene = 1;
        Player::alive = true;
        Step();
    }

    // A wheel created as a spawner creates it: counted, given its kind and angle, then started.
    SpikeWheel& Create(float angle, Movement type = Movement::SIMPLE, float wait = 0.5f,
                       SpikeWheel* leader = nullptr) {
        engine::GameObject& object = world.Instantiate(world.LoadTemplate("Wheel"));
        SpikeWheel& wheel = *object.GetComponent<SpikeWheel>();
        wheel.movementType = type;
        wheel.angle = angle;
        manager->otherEnemysOnScene += 1;
        wheel.Init(wait, leader);
        return wheel;
    }

    // Steps until the wheel's entry is over.
    void WaitForEntry(const SpikeWheel& wheel) {
        for (int i = 0; i < 400 && !wheel.initialized; ++i)
            Step();
        ASSERT_TRUE(wheel.initialized) << "the entry never ended";
    }

    // A trigger volume with a tag at a ring angle, at the rolling height.
    engine::GameObject& Block(const char* tag, float angle) {
        engine::GameObject& object = world.CreateObject(tag);
        object.SetTag(tag);
        const float r = angle * engine::math::kDegToRad;
        object.transform().SetPosition({std::cos(r) * 60.f, kRollHeight, std::sin(r) * 60.f});
        object.AddComponent<engine::BoxCollider>(Vec3{6.f, 8.f, 6.f});
        return object;
    }

    SpawnEvents steps;
};

TEST_F(Wheel, RollsAwayFromItsHalfOfTheSceneAtTwoDegreesASecondFacingTheCentre) {
    struct Case {
        float angle;
        int dir;
        float ringAngleAfterFiveSeconds;
    };
    // x ≥ 0 rolls towards lower ring angles, x < 0 towards higher ones.
    const Case cases[] = {{0.f, 1, 350.f},    {300.f, 1, 290.f},  {80.f, 1, 70.f},
                          {180.f, -1, 190.f}, {250.f, -1, 260.f}, {100.f, -1, 110.f}};
    std::vector<SpikeWheel*> wheels;
    for (const Case& c : cases)
        wheels.push_back(&Create(c.angle));
    for (size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(cases[i].angle);
        EXPECT_EQ(wheels[i]->dir, cases[i].dir);
        const Vec3 p = wheels[i]->gameObject().transform().Position();
        EXPECT_NEAR(RingAngle(p), std::fmod(cases[i].angle + 360.f, 360.f), 1e-3f);
        EXPECT_FLOAT_EQ(p.y, kRollHeight);
        EXPECT_FLOAT_EQ(wheels[i]->rotationSpeed, 50.f);
    }
    WaitForEntry(*wheels.back());
    StepSeconds(5.f);
    for (size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(cases[i].angle);
        const engine::Transform& t = wheels[i]->gameObject().transform();
        EXPECT_NEAR(RingAngle(t.Position()), cases[i].ringAngleAfterFiveSeconds, 0.1f);
        EXPECT_NEAR(Vec3(t.Position().x, 0.f, t.Position().z).Length(), 60.f, 1e-3f)
            << "it keeps to the rail";
        EXPECT_FLOAT_EQ(t.Position().y, kRollHeight) << "a simple wheel never leaves the rail";
        // The axle points at the centre, level.
        const Vec3 inwards = Vec3(-t.Position().x, 0.f, -t.Position().z).Normalized();
        EXPECT_NEAR(Vec3::Dot(t.Forward(), inwards), 1.f, 1e-4f);
    }
}

TEST_F(Wheel, SpinsAboutItsAxleInItsRollingSenseTenTimesFasterInTheAir) {
    SpikeWheel& rolling = Create(250.f, Movement::SIMPLE);
    SpikeWheel& jumping = Create(300.f, Movement::JUMPING);
    WaitForEntry(jumping);
    // The spin is the roll about the axle beyond the turn that keeps the wheel facing the centre.
    auto spin = [](const SpikeWheel& w) {
        const engine::Transform& t = w.gameObject().transform();
        const engine::Quat facing =
            engine::Quat::LookRotation(Vec3(-t.Position().x, 0.f, -t.Position().z), Vec3::Up());
        const engine::Quat roll = engine::Quat::Inverse(facing) * t.Rotation();
        return std::atan2(2.f * (roll.w * roll.z + roll.x * roll.y),
                          1.f - 2.f * (roll.y * roll.y + roll.z * roll.z)) *
               engine::math::kRadToDeg;
    };
    const float before = spin(rolling);
    Step(3);  // 0.1 s
    EXPECT_NEAR(engine::math::DeltaAngle(before, spin(rolling)), -1.f * 50.f * 0.1f, 0.05f) << "dir −1";
    const float airBefore = spin(jumping);
    Step();
    ASSERT_GT(Height(jumping), kRollHeight);
    EXPECT_NEAR(engine::math::DeltaAngle(airBefore, spin(jumping)), 500.f * kFrame, 0.05f)
        << "dir 1, airborne";
}

TEST_F(Wheel, AppearsAfterItsWaitAndHalfASecondTakesNoHitsBeforeAndSwitchesItsVolumeOnTwoSecondsLater) {
    struct Case {
        float wait;
        float visibleAt;
    };
    for (const Case c : {Case{0.5f, 1.f}, Case{3.f, 3.5f}, Case{9.f, 9.5f}}) {
        SCOPED_TRACE(c.wait);
        SpikeWheel& wheel = Create(250.f, Movement::SIMPLE, c.wait);
        EXPECT_FALSE(Visible(wheel));
        EXPECT_FALSE(wheel.myCollider->Enabled());
        int frames = 0;
        while (!Visible(wheel) && frames < 400) {
            wheel.ReceiveDamage(1.e6f);  // hits during the entry do nothing
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, c.visibleAt, 2.5f * kFrame);
        EXPECT_TRUE(wheel.initialized);
        EXPECT_FLOAT_EQ(wheel.life, 5000.f);
        EXPECT_FALSE(wheel.myCollider->Enabled());
        StepSeconds(1.9f);
        EXPECT_FALSE(wheel.myCollider->Enabled());
        StepSeconds(0.15f);
        EXPECT_TRUE(wheel.myCollider->Enabled());
        wheel.ReceiveDamage(1.e6f);
        Step();
    }
}

TEST_F(Wheel, AJumpingWheelPeaksAtZeroAfterOneSecondLandsAfterTwoAndTakesOffAgainASecondLater) {
    SpikeWheel& wheel = Create(300.f, Movement::JUMPING);
    WaitForEntry(wheel);
    std::vector<float> heights;  // one per frame, from the first frame after the entry
    for (int i = 0; i < 200; ++i) {
        Step();
        heights.push_back(Height(wheel));
    }
    // Frame i (from 0) is (i + 1) / 30 s into the jump.
    EXPECT_GT(heights[0], kRollHeight) << "the first jump starts on the first frame after the entry";
    EXPECT_NEAR(heights[29], 0.f, 1e-3f) << "the peak, one second after take-off";
    EXPECT_NEAR(heights[14], -7.01f, 1e-3f) << "half-way up the eased curve";
    EXPECT_NEAR(heights[59], kRollHeight, 1e-3f) << "landed after two seconds";
    for (int i = 60; i < 89; ++i)
        EXPECT_FLOAT_EQ(heights[static_cast<size_t>(i)], kRollHeight)
            << "on the ground for a second, frame " << i;
    size_t again = 60;
    while (again < heights.size() && heights[again] == kRollHeight)
        ++again;
    EXPECT_GE(again, 89u) << "off again a second after landing";
    EXPECT_LE(again, 92u) << "off again a second after landing";
    ASSERT_LT(again + 29, heights.size());
    EXPECT_NEAR(heights[again + 29], 0.f, 1e-3f);
    for (float h : heights) {
        EXPECT_GE(h, kRollHeight - 1e-4f);
        EXPECT_LE(h, 1e-4f);
    }
}

// A wave group's chain of four in a running level: who appears when, and how the jumps ripple down it.
// An asteroid on the far side of the ring sinks slowly all the while, so the level does not end.
class Chain : public EnemiesWorld {
protected:
    // The chain of the spawner, leader first, created by the level's first wave step.
    std::vector<SpikeWheel*> StartChain() {
        PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
            std::vector<skyrail::AsteroidSpawn> farSide{
                skyrail::AsteroidSpawn(world.LoadTemplate("Rock"), 0, 90, 1)};
            a.waves = {skyrail::AsteroidSpawnList(0.f, farSide)};
            e.enemySpawnerList = {EnemySpawnList({{EnemySpawn(EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING, 250,
                                                              world.LoadTemplate("Wheel"))}},
                                                 1),
                                  EnemySpawnList()};
        });
        return world.FindComponents<SpikeWheel>();
    }

    // Take-off times (seconds since the chain was created) of each wheel within `seconds`.
    std::vector<std::vector<float>> TakeOffs(const std::vector<SpikeWheel*>& chain, float seconds) {
        std::vector<std::vector<float>> out(chain.size());
        std::vector<float> last;
        for (const SpikeWheel* wheel : chain)
            last.push_back(Height(*wheel));
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int f = 1; f <= frames; ++f) {
            Step();
            for (size_t i = 0; i < chain.size(); ++i) {
                const float h = Height(*chain[i]);
                if (last[i] == kRollHeight && h > kRollHeight) out[i].push_back(f * kFrame);
                last[i] = h;
            }
        }
        return out;
    }
};

TEST_F(Chain, FourWheelsAppearAtOneThreeAndAHalfSixAndAHalfAndNineAndAHalfSecondsAtTheSameSpot) {
    std::vector<SpikeWheel*> chain = StartChain();
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(manager->otherEnemysOnScene, 4);
    EXPECT_EQ(chain[0]->movementType, Movement::JUMPING);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(chain[i]->movementType, Movement::JUMPING_MIMIC);
        EXPECT_EQ(chain[i]->spikeWheelMimic.Get(), chain[i - 1])
            << "each follows the wheel created before it";
    }
    const float expected[] = {1.f, 3.5f, 6.5f, 9.5f};
    std::vector<float> appeared(4, -1.f);
    for (int f = 1; f <= 300; ++f) {
        Step();
        for (size_t i = 0; i < 4; ++i) {
            if (appeared[i] < 0.f && Visible(*chain[i])) {
                appeared[i] = f * kFrame;
                EXPECT_NEAR(RingAngle(chain[i]->gameObject().transform().Position()), 250.f, 1e-3f)
                    << "wheel " << i << " appears where the chain was sent";
            }
        }
    }
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(appeared[i], expected[i], 2.5f * kFrame) << "wheel " << i;
}

TEST_F(Chain, EachFollowerTakesOffAFractionOfASecondAfterTheWheelBeforeIt) {
    std::vector<SpikeWheel*> chain = StartChain();
    ASSERT_EQ(chain.size(), 4u);
    const auto takeOffs = TakeOffs(chain, 20.f);
    ASSERT_GE(takeOffs[3].size(), 2u) << "the last follower has jumped";
    for (size_t i = 1; i < 4; ++i) {
        for (float t : takeOffs[i]) {
            // The take-off of the wheel before it that this one copies: the latest one before t.
            float before = -1.f;
            for (float b : takeOffs[i - 1])
                if (b < t) before = b;
            ASSERT_GE(before, 0.f) << "wheel " << i << " jumped at " << t << " with nobody to follow";
            EXPECT_GE(t - before, 0.1f) << "wheel " << i << " at " << t;
            EXPECT_LE(t - before, 0.35f) << "wheel " << i << " at " << t;
        }
    }
}

TEST_F(Chain, AFollowerWhoseLeaderIsGoneJumpsOnItsOwnRhythmAndTheOthersKeepFollowing) {
    std::vector<SpikeWheel*> chain = StartChain();
    ASSERT_EQ(chain.size(), 4u);
    StepSeconds(12.f);  // every wheel is out
    chain[0]->ReceiveDamage(1.e6f);
    Step(2);
    EXPECT_EQ(chain[1]->movementType, Movement::JUMPING);
    EXPECT_EQ(chain[2]->movementType, Movement::JUMPING_MIMIC);
    EXPECT_EQ(chain[3]->movementType, Movement::JUMPING_MIMIC);
    const std::vector<SpikeWheel*> rest(chain.begin() + 1, chain.end());
    const auto takeOffs = TakeOffs(rest, 10.f);
    ASSERT_GE(takeOffs[0].size(), 3u) << "the new leader keeps jumping";
    for (size_t i = 1; i < takeOffs[0].size(); ++i)
        EXPECT_NEAR(takeOffs[0][i] - takeOffs[0][i - 1], 3.f, 2.5f * kFrame)
            << "2 s in the air, 1 on the ground";
    for (size_t i = 1; i < 3; ++i) {
        ASSERT_FALSE(takeOffs[i].empty());
        EXPECT_GT(takeOffs[i].front(), takeOffs[i - 1].front());
        EXPECT_LT(takeOffs[i].front() - takeOffs[i - 1].front(), 0.35f);
    }
}

TEST_F(Wheel, TwoWheelsRollingTowardsEachOtherBothExplodeEachCountedOnceWithAWaveStep) {
    SpikeWheel& right = Create(285.f);  // x > 0: rolls towards lower angles
    SpikeWheel& left = Create(255.f);   // x < 0: rolls towards higher angles
    ASSERT_NE(right.dir, left.dir);
    engine::Ref<SpikeWheel> a = &right, b = &left;
    const int stepsBefore = static_cast<int>(steps.values.size());
    for (int i = 0; i < 30 * 10 && (a || b); ++i)
        Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(manager->otherEnemysOnScene, 0);
    EXPECT_EQ(static_cast<int>(steps.values.size()) - stepsBefore, 2) << "one wave step each";
    EXPECT_EQ(Count("Explosion"), 2);
}

TEST_F(Wheel, OfTwoWheelsRollingTheSameWayTheOneWithTheLowerXWaitsUntilTheyPart) {
    SpikeWheel& lower = Create(300.f);   // x 30: both roll towards lower angles
    SpikeWheel& higher = Create(303.f);  // x 32.7, a wheel's width behind it
    ASSERT_EQ(lower.dir, higher.dir);
    WaitForEntry(higher);
    StepSeconds(2.1f);  // the volumes come on and meet
    EXPECT_FALSE(lower.canMove);
    EXPECT_TRUE(higher.canMove);
    const Vec3 held = lower.gameObject().transform().Position();
    Step(5);
    EXPECT_EQ(lower.gameObject().transform().Position(), held) << "it waits";
    // The other rolls on through it; once the volumes part, both roll.
    for (int i = 0; i < 30 * 10 && !lower.canMove; ++i)
        Step();
    EXPECT_TRUE(lower.canMove);
    EXPECT_EQ(manager->otherEnemysOnScene, 2) << "wheels rolling the same way never explode on each other";
}

TEST_F(Wheel, AMapLimitMakesItsCountedExplosionAndOtherTagsDoNothing) {
    struct Case {
        const char* tag;
        bool explodes;
    };
    for (const Case c : {Case{"MapLimit", true}, Case{"Ground", false}, Case{"Enemy", false},
                         Case{"Player", false}, Case{"Boss", false}}) {
        SCOPED_TRACE(c.tag);
        SpikeWheel& wheel = Create(250.f);  // rolls towards higher angles, into the block
        engine::GameObject& block = Block(c.tag, 256.f);
        engine::Ref<SpikeWheel> alive = &wheel;
        const int stepsBefore = static_cast<int>(steps.values.size());
        const int explosions = Count("Explosion");
        StepSeconds(3.2f);  // the volume comes on with the block in reach
        EXPECT_EQ(!alive, c.explodes);
        EXPECT_EQ(manager->otherEnemysOnScene, c.explodes ? 0 : 1);
        EXPECT_EQ(static_cast<int>(steps.values.size()) - stepsBefore, c.explodes ? 1 : 0);
        EXPECT_EQ(Count("Explosion") - explosions, c.explodes ? 1 : 0);
        world.Destroy(&block);
        if (alive) {
            EXPECT_TRUE(alive->canMove);
            alive->Destroy();
        }
        Step();
    }
}

TEST_F(Wheel, TakesTwentyFiveHitsOf200EachFlashingAndSparking) {
    SpikeWheel& wheel = Create(250.f);
    WaitForEntry(wheel);
    engine::Ref<SpikeWheel> alive = &wheel;
    for (int hit = 1; hit <= 24; ++hit) {
        wheel.damageParticle->Stop(true, true);
        wheel.ReceiveDamage(200.f);
        EXPECT_TRUE(wheel.damageParticle->IsPlaying()) << "hit " << hit;
        Step();
    }
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(wheel.life, 200.f);
    EXPECT_EQ(manager->otherEnemysOnScene, 1);
    wheel.ReceiveDamage(200.f);
    EXPECT_TRUE(wheel.damageParticle->IsPlaying()) << "the fatal hit sparks too";
    Step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(manager->otherEnemysOnScene, 0);
    EXPECT_EQ(Count("Explosion"), 1);
}

TEST_F(Wheel, ExplodesAndCountsOnceHoweverManyFatalEventsOneFrameBrings) {
    struct Case {
        const char* name;
        void (*events)(SpikeWheel&);
    };
    const Case cases[] = {
        {"two fatal hits",
         [](SpikeWheel& w) {
             w.ReceiveDamage(5000.f);
             w.ReceiveDamage(5000.f);
         }},
        {"a fatal hit and a destruction",
         [](SpikeWheel& w) {
             w.ReceiveDamage(6000.f);
             w.Destroy();
         }},
        {"two destructions",
         [](SpikeWheel& w) {
             w.Destroy();
             w.Destroy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpikeWheel& wheel = Create(250.f);
        WaitForEntry(wheel);
        const int explosions = Count("Explosion");
        const int stepsBefore = static_cast<int>(steps.values.size());
        c.events(wheel);
        EXPECT_EQ(manager->otherEnemysOnScene, 0);
        EXPECT_EQ(static_cast<int>(steps.values.size()) - stepsBefore, 1);
        EXPECT_EQ(Count("Explosion") - explosions, 1);
        Step();
        EXPECT_TRUE(world.FindComponents<SpikeWheel>().empty());
    }
}

TEST_F(Wheel, TheLastWheelsExplosionEndsALevelWithoutAsteroids) {
    manager->asteroidsOnScene = 0;
    SpikeWheel& wheel = Create(250.f);
    WaitForEntry(wheel);
    EXPECT_FALSE(hud->EndLayoutOpen());
    wheel.Destroy();
    EXPECT_TRUE(hud->EndLayoutOpen());
    EXPECT_EQ(Count("Explosion"), 1) << "its own explosion, and no silent second one from the level's end";
}

TEST_F(Wheel, WhenTheEndWindowOpensEveryWheelExplodesSilently) {
    Create(250.f);
    SpikeWheel& out = Create(290.f, Movement::JUMPING);
    Create(290.f, Movement::JUMPING_MIMIC, 3.f, &out);  // still waiting for its entry
    WaitForEntry(out);
    const int stepsBefore = static_cast<int>(steps.values.size());
    hud->ChangeLayout(skyrail::HudManager::kEndLayout);
    EXPECT_EQ(Count("Explosion"), 3);
    EXPECT_EQ(manager->otherEnemysOnScene, 3) << "the counter is left as it was";
    EXPECT_EQ(static_cast<int>(steps.values.size()), stepsBefore) << "no wave step";
    Step();
    EXPECT_TRUE(world.FindComponents<SpikeWheel>().empty());
}

}  // namespace
}  // namespace game_enemies_test
