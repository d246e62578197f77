// The Sentinel: its entry, the stations and the teleport, the attack patterns with their odds and timers,
// the volleys, damage and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "SentinelWorld.h"
#include "engine/audio/AudioClip.h"
#include "game/core/SoundManager.h"

using engine::Vec3;
using skyrail::SentinelBossManager;
using ShootType = skyrail::SentinelBossManager::ShootType;

namespace game_bosses_test {
namespace {

class Sentinel : public SentinelWorld {
protected:
    void SetUp() override { StartLevel(); }
};

TEST_F(Sentinel, EntersOver13AndAHalfSecondsImmuneAndStartsTheBossMusicOnItsFirstFrame) {
    auto clip = engine::AudioClip::Make("m", 1, std::vector<float>(4410, 0.1f));
    skyrail::SoundManager& sound = world.CreateObject("sound").AddComponent<skyrail::SoundManager>();
    sound.music = {clip, clip, clip};
    // This step lets the sound manager run before the boss exists, so that it is ready when the
    // boss asks for its music on its own first frame.
    Step();
    SentinelBossManager& boss = MakeSentinel();
    Step();
    EXPECT_TRUE(sound.BossFadeRunning());
    EXPECT_EQ(SentinelBossManager::instance.Get(), &boss);
    EXPECT_FLOAT_EQ(hud->maxLifeEnemy, 100000.f);
    EXPECT_FLOAT_EQ(hud->currentLifeEnemy, 100000.f);
    engine::GameObject& body = boss.transform().GetChild(0)->gameObject();

    // Starts at 1 because the step that ran the boss's first frame has already been taken. Times
    // passed to stepTo are therefore counted from the boss's creation, not from the previous call.
    int frames = 1;
    auto stepTo = [&](float seconds, bool hit = true) {
        // The small tolerance stops rounding from adding a frame: 12.9 s is frame 387, and a
        // product slightly below 12.9 would otherwise cause one more step.
        while (static_cast<float>(frames) * kFrame < seconds - 1e-4f) {
            if (hit) boss.ReceiveDamage(1000.f);
            Step();
            ++frames;
        }
    };
    stepTo(12.9f);
    EXPECT_FALSE(body.ActiveSelf()) << "the body stays hidden for the first 13 seconds";
    stepTo(13.1f);
    EXPECT_TRUE(body.ActiveSelf());
    EXPECT_FALSE(boss.doIdleAnim);
    EXPECT_FALSE(hud->showEnemyHealthBar);
    stepTo(13.45f);
    EXPECT_FALSE(boss.doIdleAnim);
    // By now about 400 hits of 1000 have landed, four times the full health, so even a short gap
    // in the immunity would show.
    EXPECT_FLOAT_EQ(boss.health, 100000.f) << "every hit of the entry was ignored";
    EXPECT_FALSE(boss.myCollider->Enabled());
    // No hits from here on. The boss becomes vulnerable within this span, and a hit that counted
    // would spoil the exact 99000 below.
    stepTo(13.6f, false);
    EXPECT_TRUE(boss.doIdleAnim);
    EXPECT_TRUE(hud->showEnemyHealthBar);
    EXPECT_TRUE(boss.myCollider->Enabled());
    boss.ReceiveDamage(1000.f);
    EXPECT_FLOAT_EQ(boss.health, 99000.f);
}

TEST_F(Sentinel, ChoosesTheStationOnTheRobotsSideAtTheFirstFrameOfTheFight) {
    struct Case {
        float robotX;
        int station;
    };
    // The limits are exclusive: beyond 20 the boss goes to station 0, below -20 to station 1, and
    // exactly 20 still leaves it at station 2, where it starts. Values between 10 and 20 on either
    // side also keep it there.
    const Case cases[] = {{25.f, 0}, {20.5f, 0}, {-25.f, 1}, {-20.5f, 1}, {0.f, 2},
                          {9.9f, 2}, {15.f, 2},  {-15.f, 2}, {20.f, 2},  {-10.f, 2}};
    for (const Case& c : cases) {
        SentinelBossManager& boss = MakeSentinel();
        Step();
        PlaceRobotAtX(c.robotX);
        while (!boss.doIdleAnim)
            Step();
        boss.difficult = 0;
        Step();  // the first fighting frame: the check timer ran full during the entry
        EXPECT_EQ(boss.teleportIsRunning, c.station != 2) << c.robotX;
        // Longer than the 1.1 s of a teleport, so the boss has arrived before its station is read.
        StepSeconds(1.2f);
        EXPECT_EQ(boss.previousPosIndex, c.station) << c.robotX;
        EXPECT_EQ(boss.transform().Position(), boss.listTeleportPos[static_cast<size_t>(c.station)]) << c.robotX;
        // Each case needs a new Sentinel, because only the entry leaves the check timer full for
        // the first fighting frame. The old one is removed first so that two never stand in the
        // level.
        world.Destroy(&boss.gameObject());
        Step();
    }
}

TEST_F(Sentinel, ATeleportTakesOnePointOneSecondsDuringWhichTheBossCannotBeHitNorAttacks) {
    PlaceRobotAtX(-30.f);
    SentinelBossManager& boss = FightingSentinel();
    boss.difficult = 0;
    Step();  // the first fighting frame: the station check sends it to the left station
    ASSERT_TRUE(boss.teleportIsRunning);
    // Copied after the teleport has begun, so the later comparison covers only the frames in which
    // the attack timers must stand still.
    const std::array<float, 3> timers = boss.attackTime;
    int frames = 0;
    // The centre station is index 2, so the loop ends on the frame of the jump. The cap of 100
    // frames turns a teleport that never comes into a failure instead of a hang.
    while (boss.transform().Position() == boss.listTeleportPos[2] && frames < 100) {
        boss.ReceiveDamage(500.f);
        Step();
        ++frames;
        EXPECT_FALSE(boss.myCollider->Enabled());
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.f, 1.5f * kFrame) << "it jumps after a second";
    EXPECT_FLOAT_EQ(boss.health, 100000.f) << "no hit counted meanwhile";
    EXPECT_EQ(boss.transform().Position(), boss.listTeleportPos[1]);
    EXPECT_NEAR(boss.transform().EulerAngles().y, 24.246f, 1e-3f) << "turned towards the rail";
    // The same counter goes on, so the 1.1 s below is the whole teleport: one second until the
    // jump and 0.1 s after it.
    while (boss.teleportIsRunning && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.1f, 1.5f * kFrame) << "and appears 0.1 s later";
    EXPECT_EQ(boss.attackTime, timers) << "no attack timer ran meanwhile";
    Step();
    EXPECT_TRUE(boss.myCollider->Enabled());
    // The next check comes five seconds after the last: the robot back in the middle calls it home.
    PlaceRobotAtX(0.f);
    // Still the same counter, so five seconds are measured from the first check, not from the
    // arrival. The single step above is not counted, which the tolerance of one and a half frames
    // allows for.
    while (!boss.teleportIsRunning && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 5.f, 1.5f * kFrame);
}

TEST_F(Sentinel, PatternsAreDrawnWithOddsOfSixFiveAndFiveInSixteen) {
    SentinelBossManager& boss = FightingSentinel();
    // Rates this long keep the attacks and the station check from coming due, so nothing but the
    // pattern draw happens in each frame.
    boss.attackRate = {1e9f, 1e9f, 1e9f};
    boss.changeIndexRate = -1.f;  // a new pattern every frame
    boss.followRate = 1e9f;
    std::array<int, 4> seen{};
    constexpr int kDraws = 16000;
    for (int i = 0; i < kDraws; ++i) {
        Step();
        seen[static_cast<size_t>(boss.attackIndex)] += 1;
    }
    EXPECT_EQ(seen[0], 0);
    // The expected counts are 6000, 5000 and 5000. The standard deviation of such a count is about
    // 60, so a margin of 250 is roughly four deviations: wide enough for chance, narrow enough to
    // tell 5/16 from 6/16.
    EXPECT_NEAR(seen[1], kDraws * 6 / 16, 250);
    EXPECT_NEAR(seen[2], kDraws * 5 / 16, 250);
    EXPECT_NEAR(seen[3], kDraws * 5 / 16, 250);
}

TEST_F(Sentinel, TheFirstTenSecondsOfTheFightBringOnlyVolleysOneEveryTwoSeconds) {
    SentinelBossManager& boss = FightingSentinel();
    std::vector<float> starts;
    bool wasShooting = false;
    for (int frame = 1; frame <= 299; ++frame) {  // the first pattern change comes on frame 301
        Step();
        ASSERT_EQ(boss.attackIndex, 0);
        // Only the change from idle to shooting is recorded, since doShootAnim stays set for many
        // frames of one volley.
        if (boss.doShootAnim && !wasShooting) starts.push_back(static_cast<float>(frame) * kFrame);
        wasShooting = boss.doShootAnim;
        ASSERT_NE(boss.shootType, ShootType::FOLLOW_PLAYER);
    }
    // Volleys are due near 2, 4, 6 and 8 s; a fifth at 10 s would fall after the 299 frames
    // watched.
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], 2.f * static_cast<float>(i + 1), 0.2f) << "volley " << i;
    EXPECT_EQ(Count("Follow"), 0);
    // Three more frames reach frame 302, just past the first pattern change.
    StepSeconds(0.1f);
    EXPECT_NE(boss.attackIndex, 0);
}

TEST_F(Sentinel, VolleysFireTheirMissilesAtTheTopOfEachDip) {
    struct Case {
        ShootType type;
        int maxIndex;
        int launches, right, left, follow;
    };
    // The last dip of a side volley fires the side missiles and each dip before it a launch, so a
    // maximum of 3 gives two launches and 6 gives five. Following volleys fire one missile per dip
    // and no launch.
    const Case cases[] = {
        {ShootType::SIMPLE_RIGHT, 3, 2, 1, 0, 0},
        {ShootType::SIMPLE_LEFT, 3, 2, 0, 1, 0},
        {ShootType::SIMPLE_RIGHT_LEFT, 6, 5, 1, 1, 0},
        {ShootType::FOLLOW_PLAYER, 1, 0, 0, 0, 1},
        {ShootType::FOLLOW_PLAYER, 2, 0, 0, 0, 2},
    };
    SentinelBossManager& boss = FightingSentinel();
    boss.difficult = 0;
    for (const Case& c : cases) {
        // Missiles of the previous case are removed, and a step is run, so that the counts below
        // belong to this case alone.
        for (const char* tag : {"Launch", "VolleyRight", "VolleyLeft", "Follow"})
            for (engine::GameObject* o : world.FindAllWithTag(tag))
                world.Destroy(o);
        Step();
        boss.ShootAnim(c.type);
        // Set after ShootAnim so that the table decides how many dips this volley has.
        boss.shootMaxIndex = c.maxIndex;
        float lowest = 10.f;
        int frames = 0;
        // -1 means not seen yet. The first frame with a missile is kept for each side, so the two
        // can be compared afterwards.
        int rightAt = -1;
        int leftAt = -1;
        while (boss.doShootAnim && frames < 100) {
            Step();
            ++frames;
            lowest = std::min(lowest, boss.transform().Position().y);
            if (rightAt < 0 && Count("VolleyRight") > 0) rightAt = frames;
            if (leftAt < 0 && Count("VolleyLeft") > 0) leftAt = frames;
        }
        EXPECT_EQ(Count("Launch"), c.launches);
        EXPECT_EQ(Count("VolleyRight"), c.right);
        EXPECT_EQ(Count("VolleyLeft"), c.left);
        EXPECT_EQ(Count("Follow"), c.follow);
        // The station's height is 2.54, so the boss sinks a little over one unit.
        EXPECT_NEAR(lowest, 1.46f, 0.1f) << "it dips";
        // About 0.2 s a dip (a little more at 30 frames a second).
        EXPECT_LE(static_cast<float>(frames) * kFrame, 0.3f * static_cast<float>(c.maxIndex));
        if (c.right && c.left) {
            EXPECT_EQ(rightAt, leftAt) << "both side volleys leave in the same step";
        }
        // The launch and the following missile leave from the boss, turned to point up.
        for (const char* tag : {"Launch", "Follow"})
            for (engine::GameObject* o : world.FindAllWithTag(tag))
                EXPECT_GT(Vec3::Dot(o->transform().Forward(), Vec3::Up()), 0.999f) << tag;
    }
}

TEST_F(Sentinel, WhenTheVolleyAndTheFollowingTimersExpireTogetherOnlyFollowingMissilesCome) {
    SentinelBossManager& boss = FightingSentinel();
    boss.followRate = 1e9f;
    for (int pattern : {2, 3}) {
        // The 20 frames, about 0.67 s, pass before the pattern is forced; a volley still running
        // would make the check on doShootAnim meaningless.
        Step(20);  // any volley under way is over
        ASSERT_FALSE(boss.doShootAnim);
        boss.attackIndex = pattern;
        // Both timers are put exactly at their limits so that a single step finds the two attacks
        // due together.
        boss.attackTime[0] = boss.attackRate[0];
        boss.attackTime[1] = boss.attackRate[1];
        Step();
        EXPECT_EQ(boss.shootType, ShootType::FOLLOW_PLAYER) << pattern;
        EXPECT_TRUE(boss.doShootAnim);
        EXPECT_EQ(boss.attackTime[0], 0.f) << "the volley's timer was reset all the same";
        EXPECT_EQ(boss.attackTime[1], 0.f);
    }
}

TEST_F(Sentinel, AHitToExactlyZeroDoesNotKillTheNextAcceptedHitDoes) {
    SentinelBossManager& boss = FightingSentinel();
    boss.followRate = 1e9f;
    boss.ReceiveDamage(100000.f);
    EXPECT_FLOAT_EQ(boss.health, 0.f);
    Step();
    EXPECT_FALSE(boss.Dead());
    EXPECT_FLOAT_EQ(hud->currentLifeEnemy, 0.f);
    // At 0 it neither attacks nor changes station, but keeps idling.
    const std::array<float, 3> timers = boss.attackTime;
    const float bob = boss.animationTimePos;
    PlaceRobotAtX(30.f);
    boss.followRate = 5.f;
    // The station check is made overdue, 100 against a rate of 5, with the robot on the far side.
    // Zero health is then what holds the boss back, not the timer.
    boss.followTime = 100.f;
    Step();
    EXPECT_EQ(boss.attackTime, timers);
    EXPECT_FALSE(boss.teleportIsRunning);
    EXPECT_NE(boss.animationTimePos, bob);

    // The next hit kills, once, even when two come in the same frame.
    boss.ReceiveDamage(10.f);
    boss.ReceiveDamage(10.f);
    EXPECT_TRUE(boss.Dead());
    EXPECT_EQ(manager->asteroidsOnScene, 0);
    EXPECT_EQ(manager->otherEnemysOnScene, 0);
    EXPECT_TRUE(hud->EndLayoutOpen()) << "the level is complete";
    // The step lets the destruction take effect before objects are counted. One explosion shows
    // that the second hit in the same frame did not repeat the death.
    Step();
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(Count("Boss"), 0);
}

TEST_F(Sentinel, HitsAreIgnoredAfterTheRobotsDeathAndAKillingHitWithTheGameOverDoesNotDestroyIt) {
    SentinelBossManager& boss = FightingSentinel();
    boss.followRate = 1e9f;
    // Leaves health at -1 without killing, so any further hit that was fully accepted would be the
    // fatal one.
    boss.ReceiveDamage(100001.f);
    Step();
    manager->gameRunning = false;
    boss.ReceiveDamage(10.f);
    EXPECT_FALSE(boss.Dead());
    // The game is set running again before the robot's health is emptied, so each refusal is
    // tested with only one of the two conditions in force.
    manager->gameRunning = true;
    player->currentHealth = 0.f;
    // Read only now, because the hit during the game over is checked for not killing and not for
    // leaving the health alone.
    const float before = boss.health;
    boss.ReceiveDamage(10.f);
    EXPECT_FALSE(boss.Dead());
    EXPECT_FLOAT_EQ(boss.health, before);
}

}  // namespace
}  // namespace game_bosses_test
