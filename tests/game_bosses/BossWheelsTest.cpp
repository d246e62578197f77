// The bosses' spike wheels: the Sentinel's column of a leader and three followers, which it does not count
// (their explosions never take the counter below 0), and the Prism's counted wheels, which report their
// destruction to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "SentinelWorld.h"
#include "game/bosses/PrismBossManager.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/enemies/SpikeWheel.h"

using engine::GameObject;
using skyrail::SpikeWheel;

namespace game_bosses_test {
namespace {

// Adds a bare wheel template to the Sentinel's level. A wheel here has a tag, by which the tests
// count it, and its component, whose fields they read; the Prism of the tests below loads the same
// template by its name.
class BossWheels : public SentinelWorld {
protected:
    void SetUp() override {
        world.RegisterTemplate("Wheel", [](GameObject& root) {
            root.SetTag("Wheel");
            root.AddComponent<SpikeWheel>();
        });
        StartLevel();
    }
    // The tests take entry 0 as the leader and the others as its followers in order, so they
    // depend on the wheels being listed in the order they were created.
    std::vector<SpikeWheel*> Wheels() const { return world.FindComponents<SpikeWheel>(); }
};

TEST_F(BossWheels, TheSentinelSendsALeaderAndThreeFollowersOnOneAngleWithoutCountingThem) {
    skyrail::SentinelBossManager& boss = MakeSentinel();
    Step();
    while (!boss.doIdleAnim)
        Step();
    // The attack is let loose for a single frame per column: difficult is 1 only around the step
    // that sends it and 0 otherwise.
    boss.difficult = 0;
    std::set<float> angles;
    for (int column = 0; column < 12; ++column) {
        // The last column is removed and a frame is stepped before the next one is sent, so that
        // the list read afterwards holds the new column alone.
        for (SpikeWheel* w : Wheels())
            world.Destroy(&w->gameObject());
        Step();
        boss.attackIndex = 3;
        boss.difficult = 1;
        // The third attack's timer is put at its full rate, so it is due at once. The other two
        // start from 0 against a rate of 1e9 seconds and cannot come due during the test.
        boss.attackTime = {0.f, 0.f, boss.attackRate[2]};
        boss.attackRate[0] = boss.attackRate[1] = 1e9f;
        Step();
        boss.difficult = 0;
        std::vector<SpikeWheel*> wheels = Wheels();
        ASSERT_EQ(wheels.size(), 4u);
        EXPECT_EQ(manager->otherEnemysOnScene, 0) << "the Sentinel does not count its wheels";
        angles.insert(wheels[0]->angle);
        EXPECT_EQ(wheels[0]->movementType, SpikeWheel::MovementType::JUMPING);
        EXPECT_FALSE(wheels[0]->spikeWheelMimic);
        EXPECT_FLOAT_EQ(wheels[0]->initialAnimation, 0.5f);
        // The followers form a chain and not a star: wheel 1 copies wheel 0, wheel 2 copies wheel
        // 1 and wheel 3 copies wheel 2. Their start delays are 3, 6 and 9, against 0.5 for the
        // leader.
        for (size_t i = 1; i < 4; ++i) {
            EXPECT_EQ(wheels[i]->angle, wheels[0]->angle);
            EXPECT_EQ(wheels[i]->movementType, SpikeWheel::MovementType::JUMPING_MIMIC);
            EXPECT_EQ(wheels[i]->spikeWheelMimic.Get(), wheels[i - 1]) << "each copies the wheel before it";
            EXPECT_FLOAT_EQ(wheels[i]->initialAnimation, 3.f * static_cast<float>(i));
        }
    }
    // Comparing the whole set checks two things at once: no column came on a third angle, and both
    // angles turned up within the twelve columns.
    EXPECT_EQ(angles, (std::set<float>{230.f, 300.f}));
}

TEST_F(BossWheels, TheSentinelsUncountedWheelsLeaveTheCounterAtZeroAndItsDeathEndsTheLevel) {
    skyrail::SentinelBossManager& boss =
        *BossFromTheGameManager("TestSentinel").GetComponent<skyrail::SentinelBossManager>();
    Step();
    while (!boss.doIdleAnim)
        Step();
    boss.difficult = 0;
    boss.attackIndex = 3;
    boss.difficult = 1;
    // As in the test above, only the wheel attack can come due, so nothing else touches the
    // counter.
    boss.attackRate[0] = boss.attackRate[1] = 1e9f;
    boss.attackTime[2] = boss.attackRate[2];
    Step();
    boss.difficult = 0;
    StepSeconds(2.f);  // the leader's entry is over
    std::vector<SpikeWheel*> column = Wheels();
    ASSERT_TRUE(column[0]->initialized);
    column[0]->Destroy();
    Step();
    EXPECT_EQ(manager->otherEnemysOnScene, 0) << "an uncounted wheel takes nothing off the counter";
    // Nor off a wheel that somebody did count: it stays counted until it goes itself.
    manager->CountEnemy(skyrail::GameManager::Counter::OTHER_ENEMIES);
    // The counter was raised to 1 by hand, so a wheel that wrongly took itself off would show as
    // 0.
    column[1]->Destroy();
    Step();
    EXPECT_EQ(manager->otherEnemysOnScene, 1);
    manager->UncountEnemy(skyrail::GameManager::Counter::OTHER_ENEMIES);
    EXPECT_FALSE(hud->EndLayoutOpen()) << "a boss level ends only with the boss";
    EXPECT_EQ(Count("Boss"), 1);
    // The kill takes two hits with a frame between them: the first uses up the life, and the boss
    // dies on the next hit after that frame.
    boss.ReceiveDamage(200000.f);
    Step();
    boss.ReceiveDamage(1.f);
    EXPECT_EQ(manager->otherEnemysOnScene, 0);
    EXPECT_EQ(manager->asteroidsOnScene, 0);
    EXPECT_TRUE(hud->EndLayoutOpen());
    Step();
    EXPECT_EQ(Count("Wheel"), 0) << "the end of the level takes the wheels still rolling";
}

TEST_F(BossWheels, ThePrismCountsItsWheelsAndEachDestroyedWheelAsksItForTheNextGroup) {
    world.RegisterTemplate("TestPrism", [this](GameObject& root) {
        // The reference is filled in while the template is being built, so the boss already has
        // its wheel before its first frame.
        root.AddComponent<skyrail::PrismBossManager>().wheelObj = world.LoadTemplate("Wheel");
    });
    auto& boss = *BossFromTheGameManager("TestPrism").GetComponent<skyrail::PrismBossManager>();
    Step();
    while (boss.initialAnimRunning)
        Step();
    StepSeconds(14.1f);  // the first group comes 14 s after the entry
    std::vector<SpikeWheel*> wheels = Wheels();
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(manager->otherEnemysOnScene, 2);
    std::vector<float> angles;
    for (SpikeWheel* w : wheels) {
        // This link back to the boss is how a destroyed wheel reaches it to ask for the next
        // group.
        EXPECT_EQ(w->prismBossManager.Get(), &boss);
        angles.push_back(w->angle);
    }
    // Sorted because only the pair of angles matters, not which wheel was made first.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{240.f, 300.f}));
    EXPECT_FALSE(boss.SpawnWaiting());
    StepSeconds(1.f);
    wheels[0]->Destroy();
    // The counter falls inside Destroy itself, before any frame is stepped.
    EXPECT_EQ(manager->otherEnemysOnScene, 1);
    EXPECT_TRUE(boss.SpawnWaiting()) << "no asteroid counted: the next group is on its way";
    Step();
    StepSeconds(10.f);
    // One wheel of the first group is left and two new ones have come: 1 + 2 = 3.
    EXPECT_EQ(Wheels().size(), 3u);
    EXPECT_EQ(manager->otherEnemysOnScene, 3);
}

TEST_F(BossWheels, AnAsteroidOfThePrismReportsToItInsteadOfTheWaveSpawner) {
    world.RegisterTemplate("PrismRock",
                           [](GameObject& root) { root.AddComponent<skyrail::SimpleAsteroid>(); });
    GameObject& root = world.CreateObject("Prism");
    auto& boss = root.AddComponent<skyrail::PrismBossManager>();
    Step();
    // Drops the group scheduled by the boss itself, so that a waiting spawn at the end can only
    // come from the asteroid.
    boss.CancelInvoke();
    skyrail::SimpleAsteroid* asteroid =
        world.Instantiate(world.LoadTemplate("PrismRock")).GetComponent<skyrail::SimpleAsteroid>();
    ASSERT_TRUE(asteroid);
    asteroid->prismBossManager = &boss;
    // Destroying one asteroid leaves counts of 1 and 0. As they are not both above zero, the boss
    // has to schedule a group.
    manager->asteroidsOnScene = 2;
    manager->otherEnemysOnScene = 0;
    Step();
    asteroid->Destroy();
    EXPECT_EQ(manager->asteroidsOnScene, 1);
    EXPECT_TRUE(boss.SpawnWaiting());
}

}  // namespace
}  // namespace game_bosses_test
