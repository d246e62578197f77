// The spike-wheel groups: when a group comes, what it creates and counts, the end marker, the restart of the
// groups, and the level-end check after every wave step.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EnemiesWorld.h"
#include "engine/core/Log.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawn.h"
#include "game/enemies/EnemySpawnList.h"
#include "game/enemies/EnemySpawner.h"

using skyrail::AsteroidSpawner;
using skyrail::EnemySpawn;
using skyrail::EnemySpawner;
using skyrail::EnemySpawnList;
using Type = skyrail::EnemySpawn::EnemyType;

namespace game_enemies_test {
namespace {

// Checks how the wave counter drives the spike-wheel groups. Each test fills the two spawners
// inside the PlayLevel or StartLevel callback, which runs when the game manager creates the wave
// template; the first wave step then raises the counter value 1. Shooting a rock down runs another
// wave step, and a group comes when the value raised equals its own. The tests compare the wheels
// found by tag, the manager's counter of other enemies and the position in the group list. That
// counter also decides whether the level may end.
class WheelGroups : public EnemiesWorld {
protected:
    EnemySpawn Entry(Type type, int angle = 90, bool withTemplate = true) const {
        // A null template stands for an entry whose prefab was never assigned; such an entry must
        // create nothing.
        return EnemySpawn(type, angle, withTemplate ? world.LoadTemplate("Wheel") : nullptr);
    }
    static EnemySpawnList Group(int indexSpawn, std::vector<EnemySpawn> entries) {
        return EnemySpawnList(std::move(entries), indexSpawn);
    }
    // An empty list is the usual marker, but its place decides: the last element of the group list
    // never comes, even when it holds entries.
    static EnemySpawnList EndMarker() { return EnemySpawnList(); }
};

TEST_F(WheelGroups, AJumpingEntryBringsAChainOfFourWheelsAndTheEndMarkerNeverComes) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
        a.waves = {Wave(0.f, 1), Wave(0.f, 1), Wave(0.f, 1), Wave(0.f, 1), Wave(0.f, 1), Wave(0.f, 1)};
        // The second group is last, so it serves as the end marker although it carries a reachable
        // value of 5.
        e.enemySpawnerList = {Group(1, {Entry(Type::SPIKE_WHEEL_JUMPING, 90)}), Group(5, {})};
    });
    EXPECT_EQ(Count("Enemy_02"), 4);
    EXPECT_EQ(manager->otherEnemysOnScene, 4);
    EXPECT_EQ(groups->currentIndex, 1);

    // Each wave is one rock with threshold 0, so each shot clears the field and brings the next
    // wave; the sixth shot finds no wave left.
    for (int i = 0; i < 6; ++i)
        ShootDownOne();  // the counter passes 5
    EXPECT_EQ(waves->currentWave, 6);
    EXPECT_EQ(Count("Enemy_02"), 4);
    EXPECT_EQ(groups->currentIndex, 1);
    EXPECT_FALSE(hud->EndLayoutOpen()) << "the wheels are still alive";

    // The last wheel goes (its own destruction lowers the counter and runs a wave step).
    manager->otherEnemysOnScene = 0;
    // The four wheel objects still exist here. The end check goes by the counters, so zeroing this
    // one and running a wave step is enough to open the end layout.
    waves->NextSpawn();
    EXPECT_TRUE(hud->EndLayoutOpen());
}

// One row of the table below: the groups to set up and what must exist after the first wave step.
struct GroupCase {
    struct Wheel {
        Type type;
        bool withTemplate = true;
    };
    struct GroupData {
        // The counter value at which the group is due; the first step raises 1, so a group with 2
        // has to wait.
        int indexSpawn;
        std::vector<Wheel> entries;
    };
    const char* name;
    std::vector<GroupData> groups;  // an empty end marker follows when `endMarker` is set
    bool endMarker;
    int wheels;        // created by the first wave step (counter value 1)
    // Moves past a group that was due even if none of its entries created anything.
    int currentIndex;  // after it
};

// Found by GoogleTest through the namespace of GroupCase; it makes a failure show the case name
// instead of raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelGroupCases : public WheelGroups, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(WheelGroupCases, WhatTheFirstStepCreates) {
    const GroupCase& c = GetParam();
    PlayLevel([this, &c](AsteroidSpawner& a, EnemySpawner& e) {
        a.waves = {Wave(0.f, 1)};
        for (const auto& group : c.groups) {
            std::vector<EnemySpawn> entries;
            for (const auto& wheel : group.entries)
                entries.push_back(Entry(wheel.type, 90, wheel.withTemplate));
            e.enemySpawnerList.push_back(Group(group.indexSpawn, entries));
        }
        // Without the marker the last real group takes its place and is never created.
        if (c.endMarker) e.enemySpawnerList.push_back(EndMarker());
    });
    EXPECT_EQ(Count("Enemy_02"), c.wheels);
    // Objects and counter must agree: a wheel counted but not created would keep the level from
    // ending.
    EXPECT_EQ(manager->otherEnemysOnScene, c.wheels);
    EXPECT_EQ(groups->currentIndex, c.currentIndex);
}

// A simple entry gives one wheel and a jumping one gives four, so the mixed group makes 1 + 4 + 1
// = 6. The case names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Groups, WheelGroupCases,
    ::testing::Values(
        GroupCase{"OneGroupIsOnlyTheEndMarker", {{1, {{Type::SPIKE_WHEEL_SIMPLE}}}}, false, 0, 0},
        GroupCase{"OneSimpleWheel", {{1, {{Type::SPIKE_WHEEL_SIMPLE}}}}, true, 1, 1},
        GroupCase{"DefaultCreatesNothing", {{1, {{Type::DEFAULT}}}}, true, 0, 1},
        GroupCase{"NoTemplateCreatesNothing",
                  {{1, {{Type::SPIKE_WHEEL_SIMPLE, false}, {Type::SPIKE_WHEEL_JUMPING, false}}}},
                  true,
                  0,
                  1},
        GroupCase{
            "AWheelAChainAndAWheel",
            {{1, {{Type::SPIKE_WHEEL_SIMPLE}, {Type::SPIKE_WHEEL_JUMPING}, {Type::SPIKE_WHEEL_SIMPLE}}}},
            true,
            6,
            1},
        GroupCase{"AGroupDueLaterWaits", {{2, {{Type::SPIKE_WHEEL_SIMPLE}}}}, true, 0, 0},
        GroupCase{"NoGroupsAtAll", {}, false, 0, 0}),
    [](const ::testing::TestParamInfo<GroupCase>& param) { return std::string(param.param.name); });

TEST_F(WheelGroups, TwoGroupsWithTheSameValueComeOnTwoEventsCarryingIt) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
        // Two rocks with threshold 0: shooting one leaves one, which is still above the threshold,
        // so that wave step raises the same value again.
        a.waves = {Wave(0.f, 2), Wave(0.f, 1)};
        e.enemySpawnerList = {Group(1, {Entry(Type::SPIKE_WHEEL_SIMPLE)}),
                              Group(1, {Entry(Type::SPIKE_WHEEL_SIMPLE)}), EndMarker()};
    });
    // Both groups are due at 1, yet one event brings just one of them.
    EXPECT_EQ(Count("Enemy_02"), 1);
    ShootDownOne();  // one asteroid left: wave 1 cannot start, the counter still reads 1
    EXPECT_EQ(Count("Enemy_02"), 2);
    EXPECT_EQ(groups->currentIndex, 2);
}

TEST_F(WheelGroups, TheGroupsStartAgainOnceUsedUpWhileTheWavesMayRepeat) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
        // The third wave, with threshold -1, never brings its rock: after wave 1 the waves go back
        // to wave 0 while a repeat is left, and otherwise stop.
        a.waves = {Wave(0.f, 1), Wave(0.f, 1), Wave(-1.f, 1)};
        a.repeat = 1;
        e.enemySpawnerList = {Group(1, {Entry(Type::SPIKE_WHEEL_SIMPLE)}),
                              Group(2, {Entry(Type::SPIKE_WHEEL_SIMPLE)}), EndMarker()};
    });
    EXPECT_EQ(Count("Enemy_02"), 1);
    ShootDownOne();  // wave 1: the second group comes, the groups are used up and start again
    EXPECT_EQ(Count("Enemy_02"), 2);
    EXPECT_EQ(groups->currentIndex, 0);
    ShootDownOne();  // the waves restart (repeat 1 -> 0): wave 0 again, and the first group again
    EXPECT_EQ(Count("Enemy_02"), 3);
    ShootDownOne();  // wave 1 again: the second group; repeat is 0 now, so the groups stay used up
    EXPECT_EQ(Count("Enemy_02"), 4);
    // Index 2 is the place of the end marker, so no further group can come.
    EXPECT_EQ(groups->currentIndex, 2);
    ShootDownOne();  // the last asteroid: nothing more comes
    EXPECT_TRUE(Asteroids().empty());
    EXPECT_EQ(Count("Enemy_02"), 4);
    EXPECT_FALSE(hud->EndLayoutOpen()) << "four wheels are alive";
}

TEST_F(WheelGroups, ATemplateWithoutASpikeWheelIsRemovedAndNotCountedSoTheLevelCanStillEnd) {
    // Set up before the level starts so that it catches the message logged while the group is
    // created.
    engine::LogCapture log;
    world.RegisterTemplate("NotAWheel", [](engine::GameObject& root) { root.SetTag("Enemy_02"); });
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
        a.waves = {Wave(0.f, 1)};
        // The faulty entry stands first to show that it does not keep the entry after it from
        // being created.
        e.enemySpawnerList = {
            Group(1, {EnemySpawn(Type::SPIKE_WHEEL_JUMPING, 90, world.LoadTemplate("NotAWheel")),
                      Entry(Type::SPIKE_WHEEL_SIMPLE)}),
            EndMarker()};
    });
    EXPECT_EQ(manager->otherEnemysOnScene, 1) << "only the real wheel counts";
    // Gives the removal of the rejected objects a frame to take effect before they are counted by
    // tag.
    Step();
    EXPECT_EQ(Count("Enemy_02"), 1);
    bool reported = false;
    for (const auto& line : log.Lines())
        reported = reported || (line.level == engine::LogLevel::Error &&
                                line.text.find("NotAWheel") != std::string::npos);
    EXPECT_TRUE(reported);
}

TEST_F(WheelGroups, ADestroyedSpawnerStopsListeningToTheWaveSteps) {
    StartLevel([](AsteroidSpawner&, EnemySpawner&) {});
    Step();
    // The spawner listens from the level's start, although the robot is not alive and no wave has
    // run.
    EXPECT_TRUE(AsteroidSpawner::onSpawnChanged.HasSubscribers());
    world.Destroy(manager->WaveObject());
    Step();
    EXPECT_FALSE(AsteroidSpawner::onSpawnChanged.HasSubscribers());
    // The event is static and outlives the level, so a subscription left behind would call into a
    // destroyed spawner.
    AsteroidSpawner::onSpawnChanged.Raise(1);  // a reloaded level's step reaches nobody
}

}  // namespace
}  // namespace game_enemies_test
