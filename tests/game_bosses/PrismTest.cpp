// The Prism: its entry, bobbing, the beam targets and the beam cycle, beam hits on the robot, the half-life
// switch, spawn scheduling, damage and death, the rings and BossRotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BossesWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/SettingsManager.h"
#include "game/player/Player.h"
#include "engine/core/Layers.h"
#include "engine/math/MathUtil.h"
#include "engine/render/LineStrip.h"
#include "game/bosses/BossRotations.h"
#include "game/bosses/PrismBossLaserTarget.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/PrismBossRings.h"
#include "game/enemies/SimpleAsteroid.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using skyrail::PrismBossManager;

namespace game_bosses_test {
namespace {

// Puts a hand-built Prism into the running level, with just the parts its manager refers to.
// MakePrism gives one before its first frame, for tests of the entry; FightingPrism runs that
// entry to its end, so the test starts with a boss that can be hurt. Tests then step frames and
// read the boss's public timers, lines and lists.
class Prism : public BossesWorld {
protected:
    void SetUp() override {
        StartLevel();
        player->gameObject().SetLayer(engine::Layers::NameToLayer("Robot"));
        // The rock's component is disabled, so a spawned rock does nothing by itself and keeps the
        // angle, speed and direction the boss gave it for the test to read.
        world.RegisterTemplate("PrismRock", [](GameObject& root) {
            root.SetTag("PrismRock");
            root.AddComponent<skyrail::SimpleAsteroid>().SetEnabled(false);
        });
    }

    // A Prism with a hidden body, a laser origin, four hidden lines and two hidden impact effects.
    PrismBossManager& MakePrism(Vec3 at = {0.f, 3.f, 48.f}) {
        GameObject& root = world.CreateObject("Prism");
        root.SetTag("Boss");
        root.transform().SetPosition(at);
        auto& boss = root.AddComponent<PrismBossManager>();
        GameObject& body = root.AddChild("Body");
        body.SetActive(false);
        boss.listBossObj = {&body};
        GameObject& origin = root.AddChild("LaserOrigin");
        origin.transform().SetLocalPosition({0.f, -5.f, 0.f});
        // Only the origin is listed; the boss adds its two targets behind it on its first frame.
        // All references are filled in before the caller steps, since that frame already uses
        // them.
        boss.listLasersTransform = {&origin};
        for (int i = 0; i < 4; ++i) {
            GameObject& line = root.AddChild("Line_" + std::to_string(i));
            auto& strip = line.AddComponent<engine::LineStrip>();
            strip.SetPointCount(2);
            line.SetActive(false);
            boss.lineRenderer.emplace_back(&strip);
            boss.lineRendererObj.emplace_back(&line);
        }
        // The outer object gives the place of the impact, and the child below it is the effect
        // that is shown and hidden.
        for (int i = 0; i < 2; ++i) {
            GameObject& impact = root.AddChild("Impact");
            GameObject& burn = impact.AddChild("Burn");
            burn.SetActive(false);
            boss.psLasersTransform.emplace_back(&impact);
            boss.psLasersObj.emplace_back(&burn);
        }
        boss.animator = &root.AddComponent<engine::Animator>();
        boss.explosionObj = world.LoadTemplate("Explosion");
        boss.asteroidObj = world.LoadTemplate("PrismRock");
        return boss;
    }

    // A Prism whose entry is over.
    PrismBossManager& FightingPrism() {
        PrismBossManager& boss = MakePrism();
        Step();
        // The flag alone is not relied on: the loop also waits until the component has started, so
        // that a boss which has not run yet does not pass for one whose entry is over.
        while (boss.initialAnimRunning || !boss.Started())
            Step();
        return boss;
    }

    bool Beam(const PrismBossManager& boss) const { return boss.lineRendererObj[1]->ActiveSelf(); }
    bool Aim(const PrismBossManager& boss) const { return boss.lineRendererObj[0]->ActiveSelf(); }
};

TEST_F(Prism, EntersOver13AndAHalfSecondsImmuneAndSetsUpItsTwoTargets) {
    PrismBossManager& boss = MakePrism();
    Step();
    EXPECT_FLOAT_EQ(hud->maxLifeEnemy, 100000.f);
    // The origin from MakePrism plus the two targets created on the first frame.
    ASSERT_EQ(boss.listLasersTransform.size(), 3u);
    GameObject* first = world.Find("Laser_Boss_01");
    GameObject* second = world.Find("Laser_Boss_02");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<skyrail::PrismBossLaserTarget>()->dir, 1);
    EXPECT_EQ(second->GetComponent<skyrail::PrismBossLaserTarget>()->dir, -1);
    EXPECT_TRUE(boss.laserSetup);
    EXPECT_TRUE(boss.initialAnimRunning);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(boss.lineRendererObj[static_cast<size_t>(i)]->ActiveSelf()) << "line " << i;

    // Starts at 1 because a frame has already been stepped above, so frame times kFrame is the
    // time since the entry began.
    int frame = 1;
    for (; static_cast<float>(frame) * kFrame < 12.9f; ++frame) {
        // The boss is hit on every frame up to 13.4 seconds. That is about 400 hits of 1000, four
        // times its life, so the full life checked below shows that none of them counted.
        boss.ReceiveDamage(1000.f);
        Step();
    }
    EXPECT_FALSE(boss.listBossObj[0]->ActiveSelf());
    // Between 12.9 and 13.4 seconds the body appears while the entry is still running, so there is
    // a short time in which the boss is visible but still immune.
    for (; static_cast<float>(frame) * kFrame < 13.4f; ++frame) {
        boss.ReceiveDamage(1000.f);
        Step();
    }
    EXPECT_TRUE(boss.listBossObj[0]->ActiveSelf());
    EXPECT_TRUE(boss.initialAnimRunning);
    EXPECT_FLOAT_EQ(boss.life, 100000.f);
    // Takes the time from 13.4 to 13.6 seconds, just past the end of the entry at 13.5.
    StepSeconds(0.2f);
    EXPECT_FALSE(boss.initialAnimRunning);
    EXPECT_TRUE(hud->showEnemyHealthBar);
    boss.ReceiveDamage(1000.f);
    EXPECT_FLOAT_EQ(boss.life, 99000.f);
    // The lines are placed all along, from the origin to the targets (as the targets stood before their own
    // step of the frame).
    EXPECT_EQ(boss.lineRenderer[1]->GetPosition(0), boss.listLasersTransform[0]->transform().Position());
    EXPECT_LT(Vec3::Distance(boss.lineRenderer[1]->GetPosition(1), boss.listLasersTransform[1]->transform().Position()),
              0.5f);
    EXPECT_LT(Vec3::Distance(boss.lineRenderer[3]->GetPosition(1), boss.listLasersTransform[2]->transform().Position()),
              0.5f);
}

// The beam is an effect: it sounds at the sound × effects volume, also with the music turned off (the entry's
// source carries the music's volume, so a one-shot on it was silent then).
TEST_F(Prism, TheBeamSoundsAtTheSoundAndEffectsVolumesWhateverTheMusic) {
    skyrail::SettingsManager::SetSoundVolume(0.8f);
    skyrail::SettingsManager::SetSfxVolume(0.5f);
    skyrail::SettingsManager::SetMusicVolume(0.f);
    // The robot keeps its own copies of the volumes and was already running before the settings
    // changed, so they are written to it as well.
    if (skyrail::Player* robot = skyrail::Player::instance.Get()) {
        robot->soundVolume = 0.8f;
        robot->sfxVolume = 0.5f;
    }
    PrismBossManager& boss = MakePrism();
    auto& music = boss.gameObject().AddComponent<engine::AudioSource>();
    auto& effects = boss.gameObject().AddChild("LaserSound").AddComponent<engine::AudioSource>();
    boss.audioSource = &music;
    boss.effectSource = &effects;
    // One channel of 4410 samples at 44100 a second: a tenth of a second of sound.
    boss.laserEffect = engine::AudioClip::Make("laser", 1, std::vector<float>(4410, 0.25f), 44100);
    Step();
    EXPECT_FLOAT_EQ(music.Volume(), 0.f) << "the entry's source follows the music";
    while (boss.initialAnimRunning || !boss.Started()) Step();
    // The attack starts 2 seconds after the entry and the beam shows 6 seconds later, so a limit
    // of 9 seconds leaves one to spare.
    for (int i = 0; i < 30 * 9 && !Beam(boss); ++i) Step();
    ASSERT_TRUE(Beam(boss));
    EXPECT_EQ(effects.OneShotCount(), 1);
    // The source itself stays at full volume, although the music is at 0 and has silenced the
    // other source.
    EXPECT_FLOAT_EQ(effects.Volume(), 1.f);
}

// Like the Sentinel's, the Prism's hit volume is off while it is hidden, so shots pass through the place where
// it will show; it turns on as the boss shows.
TEST_F(Prism, ItsHitVolumeIsOffUntilTheBossShows) {
    PrismBossManager& boss = MakePrism();
    auto& volume = boss.gameObject().AddComponent<engine::SphereCollider>(4.f);
    // Switched off by hand, as the real template leaves it; turning it on is then up to the boss.
    volume.SetEnabled(false);
    boss.myCollider = &volume;
    Step();
    while (!boss.listBossObj[0]->ActiveSelf()) {
        // Checked on every hidden frame, so a volume that turned on even one frame before the body
        // would fail.
        ASSERT_FALSE(volume.Enabled());
        Step();
    }
    EXPECT_TRUE(volume.Enabled());
}

TEST_F(Prism, BobsBetweenHeightsTwoAndThreePointNine) {
    PrismBossManager& boss = MakePrism({0.f, 3.8f, 48.f});
    // Both start on the wrong side of the expected range, so the first frame replaces them.
    float lowest = 10.f;
    float highest = 0.f;
    // Thirty seconds of frames, so that the boss reaches both ends of its movement; the small
    // tolerance below allows for it turning between two frames.
    for (int i = 0; i < 30 * 30; ++i) {
        Step();
        lowest = std::min(lowest, boss.transform().Position().y);
        highest = std::max(highest, boss.transform().Position().y);
    }
    EXPECT_NEAR(highest, 3.9f, 0.02f);
    EXPECT_NEAR(lowest, 2.f, 0.02f);
}

TEST_F(Prism, TheTargetsCircleInOppositeSensesAndSwingBackPastFortyUnits) {
    PrismBossManager& boss = MakePrism();
    Step();
    GameObject& first = *boss.listLasersTransform[1];
    GameObject& second = *boss.listLasersTransform[2];
    Step(30);
    // Turning clockwise seen from above takes a point in front of the centre towards −x.
    EXPECT_LT(first.transform().Position().x, 0.f);
    EXPECT_GT(second.transform().Position().x, 0.f);
    // The target runs on a circle of radius 60 round the map centre, at the fixed height of
    // -15.34.
    EXPECT_NEAR(Vec3::Distance(first.transform().Position(), {kCentre.x, -15.34f, kCentre.z}), 60.f, 1e-2f);
    float widest = 0.f;
    for (int i = 0; i < 30 * 60; ++i) {
        Step();
        widest = std::max(widest, std::fabs(first.transform().Position().x));
        EXPECT_FLOAT_EQ(first.transform().Position().y, -15.34f);
    }
    EXPECT_GT(widest, 40.f);
    // The target passes 40 before it turns back, but by less than half a unit. On a circle of
    // radius 60, x = 40 lies about 42 degrees to the side of the front point.
    EXPECT_LT(widest, 40.5f);
}

TEST_F(Prism, TheBeamFirstShowsSixSecondsAfterTheAttackStartsThenThreeOnThreeOff) {
    PrismBossManager& boss = FightingPrism();
    // The attack starts two seconds after the entry.
    int frames = 0;
    // The limit of 200 frames, over 6 seconds, ends the loop if the aim never shows; the check
    // below then fails.
    while (!Aim(boss) && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 2.f, 1.5f * kFrame);
    // Holds each switch of the beam with its time since the aim appeared, so the whole cycle can
    // be checked from one run.
    std::vector<std::pair<float, bool>> changes;
    bool was = Beam(boss);
    for (int i = 1; i <= 30 * 16; ++i) {
        Step();
        EXPECT_EQ(boss.psLasersObj[0]->ActiveSelf(), Beam(boss)) << "the burn shows exactly with the beam";
        if (Beam(boss) != was) changes.emplace_back(static_cast<float>(i) * kFrame, Beam(boss));
        was = Beam(boss);
    }
    ASSERT_GE(changes.size(), 3u);
    // The switches are due at 6, 9 and 12 seconds. The tolerance grows by a frame each time,
    // because every phase can end a little late and the delays add up.
    EXPECT_NEAR(changes[0].first, 6.f, 2.5f * kFrame);
    EXPECT_TRUE(changes[0].second);
    EXPECT_NEAR(changes[1].first, 9.f, 3.5f * kFrame);
    EXPECT_NEAR(changes[2].first, 12.f, 4.5f * kFrame);
    EXPECT_FALSE(boss.lineRendererObj[2]->ActiveSelf());
    EXPECT_FALSE(boss.lineRendererObj[3]->ActiveSelf()) << "the second beam stays as the content left it";
}

TEST_F(Prism, ABeamAcrossTheRobotCostsHalfItsHealthAtMostEveryHalfSecond) {
    PrismBossManager& boss = FightingPrism();
    boss.lineRendererObj[0]->SetActive(true);
    boss.lineRendererObj[1]->SetActive(true);
    boss.firstTime = false;
    // Puts the beam's timer so far back that it cannot reach its next switch while the test runs.
    boss.timeFirstLine = -100.f;  // the beam stays on
    // The robot stands on the line from the boss to target 1, just short of the target.
    GameObject& target = *boss.listLasersTransform[1];
    // The target keeps moving, so the robot has to be put back on the beam before each frame.
    auto robotOnBeam = [&] {
        const Vec3 from = boss.transform().Position();
        const Vec3 to = target.transform().Position();
        player->transform().SetPosition(Vec3::Lerp(from, to, 0.9f));
    };
    robotOnBeam();
    // The time since the last hit is set to the full half second, so the very next frame may hurt
    // the robot.
    boss.timeToCollide = 0.5f;
    Step();
    EXPECT_FLOAT_EQ(player->currentHealth, 75.f) << "at once when no hit came in the last half second";
    // The health is refilled here and after each hit, because two hits of 75 would use up all 150
    // and end the run.
    player->currentHealth = 150.f;
    std::vector<int> hits;
    // 45 frames are one and a half seconds, which leaves room for three hits about 15 frames
    // apart.
    for (int i = 1; i <= 45; ++i) {
        robotOnBeam();
        const float before = player->currentHealth;
        Step();
        if (player->currentHealth < before) {
            hits.push_back(i);
            player->currentHealth = 150.f;
        }
    }
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(static_cast<float>(hits[1] - hits[0]) * kFrame, 0.5f, 1.5f * kFrame);
    // Out of the beam, no hit.
    player->transform().SetPosition({30.f, kRideHeight, 20.f});
    Step(30);
    EXPECT_FLOAT_EQ(player->currentHealth, 150.f);
    // With the beam hidden, a robot in its path is not hurt.
    boss.lineRendererObj[1]->SetActive(false);
    robotOnBeam();
    Step(30);
    EXPECT_FLOAT_EQ(player->currentHealth, 150.f);
}

TEST_F(Prism, TheSecondBeamHurtsOnlyWhenTheContentShowsIt) {
    PrismBossManager& boss = FightingPrism();
    GameObject& target = *boss.listLasersTransform[2];
    auto robotOnSecondBeam = [&] {
        player->transform().SetPosition(Vec3::Lerp(boss.transform().Position(), target.transform().Position(), 0.9f));
    };
    robotOnSecondBeam();
    // Twenty frames are longer than the half second between hits, so a hidden beam that could hurt
    // would have done so by now.
    Step(20);
    EXPECT_FLOAT_EQ(player->currentHealth, 150.f);
    boss.lineRendererObj[3]->SetActive(true);
    robotOnSecondBeam();
    // Two frames are too short for a second hit, so the robot loses exactly 75.
    Step(2);
    EXPECT_FLOAT_EQ(player->currentHealth, 75.f);
}

TEST_F(Prism, HalfLifeSwitchesTheSpawnGroupsAndRestartsTheBeamCycleOnce) {
    PrismBossManager& boss = FightingPrism();
    // The attack starts 2 seconds after the entry, so the aim is already showing.
    StepSeconds(2.5f);
    ASSERT_TRUE(Aim(boss));
    StepSeconds(1.f);
    // Takes the life to exactly half, 50000, which already counts as half-life.
    boss.ReceiveDamage(50000.f);
    Step();
    // The flag reads false once the switch has been made, the opposite of what its name suggests.
    EXPECT_FALSE(boss.startSecondAttack);
    // The timer had been running for over a second, so a value below two frames can only come from
    // a restart.
    EXPECT_LT(boss.timeFirstLine, 2.f * kFrame) << "the cycle restarted";
    StepSeconds(1.f);
    const float t = boss.timeFirstLine;
    // Another hit leaves 40000, still below half. The timer must go on from where it was, or each
    // hit would put the beam off again.
    boss.ReceiveDamage(10000.f);
    Step();
    EXPECT_GT(boss.timeFirstLine, t) << "only once";
}

TEST_F(Prism, NextSpawnSchedulesOneGroupTenSecondsLaterUnlessBothCountsAreAlive) {
    PrismBossManager& boss = FightingPrism();
    boss.CancelInvoke();  // the entry's own schedule aside
    struct Case {
        int asteroids, others;
        bool schedules;
    };
    // Only the case with both counts above zero schedules nothing. A count of -1 is treated like
    // 0, so the last case still gets its group.
    for (const Case c : {Case{1, 1, false}, Case{0, 1, true}, Case{1, 0, true}, Case{0, 0, true}, Case{-1, 3, true}}) {
        manager->asteroidsOnScene = c.asteroids;
        manager->otherEnemysOnScene = c.others;
        boss.NextSpawn();
        EXPECT_EQ(boss.SpawnWaiting(), c.schedules) << c.asteroids << " " << c.others;
        // Takes the waiting group away so that the next case starts with none.
        boss.CancelInvoke();
    }
    // Only one group waits at a time.
    manager->asteroidsOnScene = 1;
    manager->otherEnemysOnScene = 0;
    // Leaves 40000 of 100000. The step after it lets the boss notice, and the schedule is then
    // cleared so that the times below count from the next call.
    boss.ReceiveDamage(60000.f);  // below half: the groups bring asteroids
    Step();
    boss.CancelInvoke();
    boss.NextSpawn();
    StepSeconds(5.f);
    // This call comes 5 seconds after the first and must change nothing: at 9.9 seconds there is
    // still no rock, and at 10.1 seconds there are four.
    boss.NextSpawn();
    StepSeconds(4.9f);
    EXPECT_EQ(Count("PrismRock"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Count("PrismRock"), 4);
    // The one asteroid set by hand plus the four new ones.
    EXPECT_EQ(manager->asteroidsOnScene, 5);
    // Goes on to 16.1 seconds. A group queued by the second call would have come at 15.
    StepSeconds(6.f);
    EXPECT_EQ(Count("PrismRock"), 4) << "the second call did not queue another group";
    std::vector<float> angles;
    for (GameObject* rock : world.FindAllWithTag("PrismRock")) {
        auto* asteroid = rock->GetComponent<skyrail::SimpleAsteroid>();
        angles.push_back(asteroid->angle);
        EXPECT_FLOAT_EQ(asteroid->speedBased, 2.f);
        EXPECT_EQ(asteroid->dir, 0);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<float>{240.f, 260.f, 280.f, 290.f}));
}

// A shot or a sphere that reaches the boss in the frame it is created, before it has published any life,
// takes life off it but cannot kill it: no life published is not a life at 0.
TEST_F(Prism, AHitBeforeItsFirstFrameDoesNotKillIt) {
    PrismBossManager& boss = MakePrism();
    boss.ReceiveDamage(1.f);
    EXPECT_FALSE(boss.Dead());
    Step();
    EXPECT_FALSE(boss.Dead());
    EXPECT_FLOAT_EQ(boss.life, boss.maxLife) << "the first frame gives it its full life";
}

TEST_F(Prism, DiesOnTheFirstHitAfterAFrameThatEndedAtOrBelowZero) {
    PrismBossManager& boss = FightingPrism();
    boss.ReceiveDamage(100000.f);
    EXPECT_FALSE(boss.Dead()) << "the hit to 0 does not kill";
    // Lets the boss end a frame with its life at 0, after which a hit can kill it.
    Step();
    manager->gameRunning = false;
    boss.ReceiveDamage(1.f);
    EXPECT_FALSE(boss.Dead()) << "not once the game is over";
    manager->gameRunning = true;
    // Raised so that the check for 0 below shows the death clearing the counter.
    manager->otherEnemysOnScene = 3;
    boss.ReceiveDamage(1.f);
    // The second hit in the same frame must not make the boss die again: only one explosion is
    // counted below.
    boss.ReceiveDamage(1.f);
    EXPECT_TRUE(boss.Dead());
    EXPECT_EQ(manager->asteroidsOnScene, 0);
    EXPECT_EQ(manager->otherEnemysOnScene, 0);
    EXPECT_TRUE(hud->EndLayoutOpen());
    EXPECT_FALSE(hud->showEnemyHealthBar);
    Step();
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_EQ(Count("Boss"), 0);
    EXPECT_TRUE(world.Find("Laser_Boss_01")) << "the targets stay";
}

TEST_F(Prism, ARingHitOnlyPlaysTheRingsAnimation) {
    PrismBossManager& boss = FightingPrism();
    GameObject& ring = boss.gameObject().AddChild("Ring");
    auto& rings = ring.AddComponent<skyrail::PrismBossRings>();
    // The Flare state lasts 0.2 seconds, about six frames, so it is still playing after the single
    // step below.
    rings.animator = &ring.AddComponent<engine::Animator>(engine::AnimatorBuilder()
                                                              .State("Idle")
                                                              .Loop(1.f)
                                                              .State("Flare")
                                                              .Length(0.2f)
                                                              .Transition("Idle", "Flare")
                                                              .OnTrigger("RingHit")
                                                              .Build());
    rings.damageTrigger = "RingHit";
    Step();
    skyrail::IEnemy* enemy = skyrail::FindEnemy(ring);
    ASSERT_EQ(enemy, &rings) << "a shot that touches the ring finds the ring, not the boss";
    enemy->ReceiveDamage(5000.f);
    // Both calls go through the enemy interface, as a shot's would. Neither may reach the boss,
    // which keeps its full life and its place in the world.
    enemy->Destroy();
    Step();
    EXPECT_TRUE(rings.animator->IsInState("Flare"));
    EXPECT_FLOAT_EQ(boss.life, 100000.f);
    EXPECT_EQ(Count("Boss"), 1);
}

TEST_F(Prism, BossRotationsTurnsEachPartAboutItsOwnAxis) {
    GameObject& root = world.CreateObject("turning");
    auto& turning = root.AddComponent<skyrail::BossRotations>();
    GameObject& centre = root.AddChild("c");
    GameObject& first = root.AddChild("f");
    GameObject& second = root.AddChild("s");
    // The second ring starts tilted, so this test can tell a turn about the ring's own axis from
    // one about its parent's.
    second.transform().SetLocalRotation(Quat::Euler(30.f, 0.f, 0.f));
    turning.center = &centre;
    turning.firstRing = &first;
    turning.secondRing = &second;
    turning.centerRotSpeed = 30;
    turning.firstRingRotSpeed = 60;
    turning.secondRingRotSpeed = -45;
    // Read before stepping, since the expected result is built on the starting rotation.
    const Quat secondStart = second.transform().LocalRotation();
    // Thirty frames are one second, so each part has turned by exactly its speed in degrees: 30,
    // 60 and -45.
    Step(30);
    EXPECT_NEAR(Quat::Angle(centre.transform().LocalRotation(), Quat::AngleAxis(30.f, Vec3::Up())), 0.f, 0.05f);
    EXPECT_NEAR(Quat::Angle(first.transform().LocalRotation(), Quat::AngleAxis(60.f, {1.f, 4.f, 2.f})), 0.f, 0.05f);
    // The turn stands to the right of the starting rotation, which applies it in the ring's own
    // space; the other way round would turn it about the parent's axes.
    EXPECT_NEAR(Quat::Angle(second.transform().LocalRotation(), secondStart * Quat::AngleAxis(-45.f, {1.f, 4.f, 2.f})),
                0.f, 0.05f);
}

}  // namespace
}  // namespace game_bosses_test
