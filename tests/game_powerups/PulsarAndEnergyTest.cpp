// The pulsar's waves around the robot, and the carriers of the energy power-up and of the rail particles.
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineStrip.h"
#include "game/powerups/PowerUpExplosion.h"
#include "game/powerups/PowerUpFollowPath.h"
#include "game/powerups/TextureParticleFollowPath.h"
#include "tests/game_powerups/PowerUpsWorld.h"

namespace game_powerups_test {
namespace {

using skyrail::PowerUpExplosion;
using skyrail::PowerUpFollowPath;
using skyrail::TextureParticleFollowPath;

// A one-shot burst as the pulsar's content plays it: it is over well within the 2 s between waves.
engine::ParticleEmitter& Burst(GameObject& object, float seconds) {
    // Rate 0 leaves the burst at time 0 as the only emission: four particles, each gone after 0.1
    // s. Play-on-awake is off, so the emitter stays silent until the pulsar starts a wave.
    auto& e = object.AddComponent<engine::ParticleEmitter>();
    e.SetPlayOnAwake(false);
    e.SetLooping(false);
    e.SetDuration(seconds);
    e.SetRate(0.f);
    e.AddBurst(0.f, 4);
    e.SetStartLifetime(0.1f, 0.1f);
    return e;
}

class Pulsar : public PowerUpsWorld {
protected:
    // The collider and the emitter go on before the pulsar component, so both are there when it
    // starts. The collider's 0.1 is the radius each test's wave grows from. A longer
    // `burstSeconds` keeps a wave playing longer, which the growth and long-burst tests use.
    PowerUpExplosion& MakePulsar(float burstSeconds = 0.5f) {
        GameObject& object = world.CreateObject("PowerUp_Explosion");
        object.AddComponent<engine::SphereCollider>(0.1f);
        Burst(object, burstSeconds);
        auto& pulsar = object.AddComponent<PowerUpExplosion>();
        pulsar.damageToApply = 300;
        return pulsar;
    }
};

// Distances count from the wave's centre, 2 units above the robot. The rock is about 6.1 units
// away, the wheel 8.2 and the boss 8, all within the full radius of 14. The far target is about
// 20.1 away, so even its own radius of 1 doesn't bring it into reach.
TEST_F(Pulsar, AnEnemyStayingInsideIsHitOncePerWaveAndThePowerUpEndsAfterItsLastWave) {
    TargetEnemy& rock = MakeTarget(kRobotAt + Vec3{6.f, 3.f, 0.f});
    TargetEnemy& wheel = MakeTarget(kRobotAt + Vec3{-8.f, 0.f, 0.f}, "Enemy_02");
    TargetEnemy& boss = MakeTarget(kRobotAt + Vec3{0.f, 10.f, 0.f}, "Boss", "Boss");
    // Only about 3.6 units from the wave's centre, so a count of zero here comes from its tag and
    // not from its distance.
    TargetEnemy& ring = MakeTarget(kRobotAt + Vec3{0.f, 5.f, 2.f}, "BossRing", "Boss");
    TargetEnemy& far = MakeTarget(kRobotAt + Vec3{0.f, 0.f, 20.f});
    // A Ref turns false once its object is destroyed, which lets the end of the test ask whether
    // the pulsar is gone without touching a dead object.
    engine::Ref<PowerUpExplosion> pulsar = &MakePulsar();
    Step();
    EXPECT_EQ(pulsar->waves, 1);
    EXPECT_TRUE(GlowOn());
    EXPECT_TRUE(TimerShown());
    EXPECT_GT(rig->Shake().duration, 0.f);
    ExpectNear(pulsar->transform().Position(), kRobotAt + Vec3{0.f, 2.f, 0.f});

    // 4.9 s rounds to 157 frames; with the first one that makes 158, or 4.94 s, just short of the
    // end. Three waves of 300 damage give the 900 below.
    StepSeconds(4.9f);
    EXPECT_EQ(pulsar->waves, 3);  // at 0, 2 and 4 s
    EXPECT_EQ(rock.hits, 3);
    EXPECT_FLOAT_EQ(rock.damageTaken, 900.f);
    EXPECT_EQ(wheel.hits, 3);
    EXPECT_EQ(boss.hits, 3);
    EXPECT_EQ(ring.hits, 0);  // boss parts are not on its list
    EXPECT_EQ(far.hits, 0);   // beyond the full radius of 14

    // Six more frames reach 5.125 s. The last burst, begun at 4 s and 0.5 s long, is over by then,
    // so nothing holds the pulsar back, and its glow and dial go off with it.
    StepSeconds(0.2f);
    EXPECT_FALSE(pulsar);
    EXPECT_FALSE(GlowOn());
    EXPECT_FALSE(TimerShown());
}

// The burst is 1 s long here because the checks run to 24 frames (0.75 s) after the wave starts,
// and the usual 0.5 s burst would end before that.
TEST_F(Pulsar, TheVolumeGrowsAtItsRateWhileTheWavePlays) {
    PowerUpExplosion& pulsar = MakePulsar(1.f);
    Step();                                      // the wave starts at 0.1
    Step(8);                                     // 8 frames of 25/32 units
    // 25 units a second at 32 frames a second is 0.78125 a frame, so eight frames add 6.25 and the
    // radius is 6.35.
    EXPECT_NEAR(pulsar.sphereCollider->Radius(), 0.1f + 8.f * 25.f / 32.f, 1e-3f);
    StepSeconds(0.5f);
    // After 24 frames the growth alone would give 0.1 + 18.75 = 18.85, so this value shows the cap
    // at 14.
    EXPECT_FLOAT_EQ(pulsar.sphereCollider->Radius(), 14.f);
}

// Two things can delay the end: a time scale of 0, which stops the lifetime clock, and a burst
// that is still playing when the lifetime runs out.
TEST_F(Pulsar, ALongBurstKeepsItAliveAndPausingFreezesIt) {
    engine::Ref<PowerUpExplosion> pulsar = &MakePulsar(2.5f);
    Step();
    world.time().timeScale = 0.f;
    Step(500);
    EXPECT_FLOAT_EQ(pulsar->currentLifeTime, kDt);  // only its first frame counted
    world.time().timeScale = 1.f;
    // 176 frames on top of the first make 5.53 s of play, past the point where a pulsar with short
    // bursts has already gone.
    StepSeconds(5.5f);
    // A burst of 2.5 s never lets the emitter rest before the next wave: it goes on.
    EXPECT_TRUE(pulsar);
    EXPECT_GE(pulsar->waves, 3);
}

// The pulsar takes its place from the gun when a wave starts and keeps it until the next one. The
// gun is a child of the robot, so it moves 5 units along x with it.
TEST_F(Pulsar, TheWaveStaysWhereItStartedWhileTheRobotMoves) {
    PowerUpExplosion& pulsar = MakePulsar();
    Step();
    player->transform().SetPosition(kRobotAt + Vec3{5.f, 0.f, 0.f});
    Step(10);
    ExpectNear(pulsar.transform().Position(), kRobotAt + Vec3{0.f, 2.f, 0.f});
    // That makes 75 frames, or 2.34 s, so the second wave has started at 2 s and picked up the new
    // place.
    StepSeconds(2.f);
    ExpectNear(pulsar.transform().Position(), kRobotAt + Vec3{5.f, 2.f, 0.f});
}

// --- The carriers ------------------------------------------------------------------------------------------

class Carriers : public PowerUpsWorld {
protected:
    // A line of `points` points 1 unit apart along x.
    engine::LineStrip& MakeLine(int points) {
        // Point i lies at x = i, so a carrier's x can be read directly as the index of the point
        // it is at.
        auto& line = world.CreateObject("RailLine").AddComponent<engine::LineStrip>();
        line.SetPointCount(points);
        for (int i = 0; i < points; ++i) line.SetPosition(i, {static_cast<float>(i), 0.f, 10.f});
        return line;
    }
    // Adds the emitter to `emitters` and returns the carrier for the caller's own list. The two
    // lists are matched by index, so each carrier must be stored in the order it was made.
    GameObject& Carrier(GameObject& parent, std::vector<engine::Ref<engine::ParticleEmitter>>& emitters,
                        bool playing = true) {
        GameObject& carrier = parent.AddChild("Carrier");
        auto& e = carrier.AddComponent<engine::ParticleEmitter>();
        e.SetPlayOnAwake(playing);
        e.SetLooping(true);
        emitters.push_back(&e);
        return carrier;
    }
};

TEST_F(Carriers, EnergyAndRailParticlesRunAsManyPointsPerSecondAtThirtyAndSixtyFramesASecond) {
    // One line point per 1/30 s: from point 50, a second takes carrier 0 thirty points on at either rate;
    // the rail train steps as often (on real time, so also while paused).
    for (int fps : {30, 60}) {
        const float dt = 1.f / static_cast<float>(fps);
        engine::LineStrip& line = MakeLine(100);
        GameObject& rail = world.CreateObject("RailParticles");
        auto& train = rail.AddComponent<TextureParticleFollowPath>();
        train.lineRenderer = &line;
        train.listParticleTransform.push_back(&Carrier(rail, train.listParticleSystem, false));
        world.StepFrames(1, dt);
        world.StepFrames(static_cast<int>(std::lround(2.f / dt)), dt);  // the train's start delay
        ASSERT_TRUE(train.initialized);
        GameObject& object = world.CreateObject("PowerUp_Energy");
        auto& energy = object.AddComponent<PowerUpFollowPath>();
        energy.lineRenderer = &line;
        energy.listParticleTransform = {&Carrier(object, energy.listParticleSystem),
                                        &Carrier(object, energy.listParticleSystem)};
        world.StepFrames(1, dt);
        const int energyFrom = energy.i, trainFrom = train.i;
        ASSERT_LT(energyFrom, 60);
        world.time().timeScale = 0.5f;  // the train counts real time: slow motion does not slow it
        world.StepFrames(fps / 2, dt);
        world.time().timeScale = 1.f;
        world.StepFrames(fps / 2, dt);
        // Down to point 1, one step to close the lap, then on down from 99: thirty steps in all.
        EXPECT_EQ((trainFrom - 1) + 1 + (99 - train.i), 30) << fps << " fps";
        EXPECT_NEAR(static_cast<float>(energy.i - energyFrom), 22.5f, 0.5f) << fps << " fps: 15 + 7.5 points";
        world.Destroy(&object);
        world.Destroy(&rail);
        world.StepFrames(1, dt);
    }
}

TEST_F(Carriers, EnergyRunsBothWaysToTheEndsOnePointPerFrameAndEndsASecondLater) {
    const auto Frame = [&](int n = 1) { world.StepFrames(n, kThirtieth); };  // one point per 1/30 s
    engine::LineStrip& line = MakeLine(100);
    GameObject& object = world.CreateObject("PowerUp_Energy");
    auto& energy = object.AddComponent<PowerUpFollowPath>();
    energy.lineRenderer = &line;
    energy.mapCenter = game->mapCenter;
    energy.listParticleTransform = {&Carrier(object, energy.listParticleSystem),
                                    &Carrier(object, energy.listParticleSystem)};
    engine::Ref<PowerUpFollowPath> ref = &energy;
    Frame();
    EXPECT_EQ(energy.i, 51);
    EXPECT_EQ(energy.j, 49);
    Frame(48);  // 49 frames: carrier 0 is at 98, carrier 1 at 1
    EXPECT_FALSE(energy.canDestroy);
    Frame();
    EXPECT_EQ(energy.i, 99);
    EXPECT_EQ(energy.j, 0);
    EXPECT_TRUE(energy.canDestroy);
    EXPECT_FALSE(energy.listParticleSystem[0]->IsEmitting());
    EXPECT_FALSE(energy.listParticleSystem[1]->IsEmitting());
    // Each carrier closes on its point by a third per frame: near the ends, facing the centre.
    Frame(20);
    EXPECT_NEAR(energy.listParticleTransform[0]->transform().Position().x, 99.f, 0.01f);
    EXPECT_NEAR(energy.listParticleTransform[1]->transform().Position().x, 0.f, 0.01f);
    Vec3 toCenter = kCenter - energy.listParticleTransform[1]->transform().Position();
    EXPECT_NEAR(Vec3::Angle(energy.listParticleTransform[1]->transform().Forward(), toCenter), 0.f, 0.1f);
    world.StepFrames(10, kThirtieth);
    EXPECT_FALSE(ref);
}

TEST_F(Carriers, EnergyStartingAtTheLastPointWaitsForTheOtherCarrierAndHoldsWhilePaused) {
    const auto Frame = [&](int n = 1) { world.StepFrames(n, kThirtieth); };  // one point per 1/30 s
    engine::LineStrip& line = MakeLine(10);
    GameObject& object = world.CreateObject("PowerUp_Energy");
    auto& energy = object.AddComponent<PowerUpFollowPath>();
    energy.lineRenderer = &line;
    energy.initialPos = 9;
    energy.listParticleTransform = {&Carrier(object, energy.listParticleSystem),
                                    &Carrier(object, energy.listParticleSystem)};
    Frame();
    world.time().timeScale = 0.f;
    Frame(20);
    EXPECT_EQ(energy.j, 8);
    world.time().timeScale = 1.f;
    Frame(7);
    EXPECT_EQ(energy.i, 9);
    EXPECT_FALSE(energy.canDestroy);  // carrier 1 is at point 1
    Frame();
    EXPECT_TRUE(energy.canDestroy);
}

// Carrier k runs at lead + 4k, less 99 when that passes 99. So 98 with k = 2 gives 106 and wraps
// to 7, and 96 with k = 1 gives 100 and wraps to 1, while 99 itself stays.
TEST(RailParticleTrain, CarriersAreFourPointsApartAndWrapPastTheTop) {
    const std::pair<int, int> leadAndCarrier[] = {{98, 0}, {98, 1}, {98, 2}, {20, 2}, {99, 0}, {96, 1}};
    const int expected[] = {98, 3, 7, 28, 99, 1};
    for (size_t c = 0; c < std::size(expected); ++c) {
        auto [lead, k] = leadAndCarrier[c];
        EXPECT_EQ(TextureParticleFollowPath::PointOf(lead, k), expected[c]) << lead << " " << k;
    }
}

TEST_F(Carriers, RailParticlesWaitRunTwoLapsAndSwitchOff) {
    engine::LineStrip& line = MakeLine(100);
    GameObject& object = world.CreateObject("RailParticles");
    auto& train = object.AddComponent<TextureParticleFollowPath>();
    train.lineRenderer = &line;
    for (int k = 0; k < 3; ++k) train.listParticleTransform.push_back(&Carrier(object, train.listParticleSystem, false));
    Step();
    EXPECT_EQ(train.i, 20);
    StepSeconds(2.f);
    EXPECT_TRUE(train.initialized);
    // 19 frames from 20 down to 1, one to close the lap, then 98 down from 99 to 1 and the end.
    int frames = 0;
    while (object.ActiveSelf() && frames < 400) {
        world.StepFrames(1, kThirtieth);  // one point per frame at 30 frames a second
        ++frames;
    }
    EXPECT_EQ(train.loopIndex, 1);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_NEAR(static_cast<float>(frames), 19.f + 1.f + 98.f + 1.f, 2.f);
}

// The train switches off after its second lap only when its first emitter has been playing. Here
// that entry is empty, so the laps go on.
TEST_F(Carriers, RailParticlesKeepLappingWhileTheirFirstEmitterNeverPlays) {
    engine::LineStrip& line = MakeLine(100);
    GameObject& object = world.CreateObject("RailParticles");
    auto& train = object.AddComponent<TextureParticleFollowPath>();
    train.lineRenderer = &line;
    train.listParticleTransform.push_back(&object.AddChild("Bare"));  // a carrier without an emitter
    // An empty reference keeps the emitter list as long as the carrier list.
    train.listParticleSystem.push_back({});
    // After the wait of 2 s come 400 frames. The short first lap from point 20 and three full laps
    // of 99 take about 317, so a count of 3 is reached with room to spare.
    StepSeconds(2.f + 4.f * 100.f * kDt);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_GE(train.loopIndex, 3);
}

}  // namespace
}  // namespace game_powerups_test
