// Particle emitters: emission counts, the playing state through Stop and one-shot ends, child emitters,
// frozen time, quality budgets and simulation spaces.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

// The step length behind the counts below: one second is 30 frames, and a rate of 30 means one
// particle per frame.
constexpr float kFrame = 1.f / 30.f;

class ParticleEmitterTest : public ::testing::Test {
protected:
    // At level 4 the budget is the full maximum, so the counts in these tests are not cut by
    // quality. The budget test changes the level itself.
    ParticleEmitterTest() { world.SetQualityLevel(4); }

    // An emitter that does nothing by itself: no rate, long-lived particles, not playing.
    ParticleEmitter& Quiet(GameObject& object) {
        // A new emitter is already playing when AddComponent returns, so play-on-awake has to be
        // turned off before the first step. The long lifetime keeps particles from dying during a
        // test, which makes ParticleCount equal to the number emitted.
        auto& e = object.AddComponent<ParticleEmitter>();
        e.SetPlayOnAwake(false);
        e.SetRate(0.f);
        e.SetStartLifetime(100.f);
        e.SetStartSpeed(0.f);
        return e;
    }

    // Rounds to whole frames. A quotient such as 20.9999 would lose a frame if it were cut off,
    // and the exact counts would then be wrong.
    void StepSeconds(float seconds) {
        world.StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }

    World world;
};

// Ten per second is a third of a particle per frame, so the emitter has to carry the fraction from
// frame to frame; rounding in each frame would give 0 or 30 after a second.
TEST_F(ParticleEmitterTest, RateEmitsItsCountOverTime) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetRate(10.f);
    e.Play();
    StepSeconds(1.f);
    EXPECT_EQ(e.ParticleCount(), 10);
    StepSeconds(2.f);
    EXPECT_EQ(e.ParticleCount(), 30);
}

TEST_F(ParticleEmitterTest, RateFasterThanTheFrameRateEmitsSeveralPerFrame) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetRate(300.f);
    e.Play();
    world.Step(kFrame);
    EXPECT_EQ(e.ParticleCount(), 10);
    // Each frame emits 300 / 30 = 10. The earlier step and these 30 make 31 frames, hence 310.
    StepSeconds(1.f);
    EXPECT_EQ(e.ParticleCount(), 310);
}

TEST_F(ParticleEmitterTest, BurstsFireAtTheirTimesOncePerCycle) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetDuration(1.f);
    e.AddBurst(0.f, 5);
    e.AddBurst(0.5f, 3);
    e.SetLooping(false);
    e.Play();
    world.Step(kFrame);
    EXPECT_EQ(e.ParticleCount(), 5);  // the burst at 0 fires in the first frame
    // 1 + 12 frames bring the time to about 0.43 s, short of the second burst. The next 6 frames
    // reach about 0.63 s and pass it.
    StepSeconds(0.4f);
    EXPECT_EQ(e.ParticleCount(), 5);
    StepSeconds(0.2f);
    EXPECT_EQ(e.ParticleCount(), 8);
    StepSeconds(2.f);
    EXPECT_EQ(e.ParticleCount(), 8);  // a one-shot does not repeat
    EXPECT_FALSE(e.IsEmitting());
}

TEST_F(ParticleEmitterTest, LoopingRepeatsItsBursts) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetDuration(0.5f);
    e.AddBurst(0.f, 4);
    e.SetLooping(true);
    e.Play();
    // Four cycles of 4 particles make 16. Ending at 1.9 s stays clear of the cycle that would
    // start at 2.0 s.
    StepSeconds(1.9f);  // cycles start at 0, 0.5, 1.0 and 1.5
    EXPECT_EQ(e.ParticleCount(), 16);
    EXPECT_TRUE(e.IsEmitting());
}

TEST_F(ParticleEmitterTest, StopEndsEmissionButPlaysOnUntilTheLastParticleDies) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetRate(20.f);
    e.SetStartLifetime(1.f);
    e.Play();
    StepSeconds(0.5f);
    ASSERT_GT(e.ParticleCount(), 0);
    e.Stop();
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying());
    int count = e.ParticleCount();
    // At 1.2 s the particles born before about 0.2 s have reached their lifetime of 1 s, while the
    // later ones still live. By 1.6 s the last, born near 0.5 s, is gone too, and that is what
    // ends the playing state.
    StepSeconds(0.7f);
    EXPECT_TRUE(e.IsPlaying());
    EXPECT_LT(e.ParticleCount(), count);  // the oldest have died, no new ones came
    StepSeconds(0.4f);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
}

TEST_F(ParticleEmitterTest, StopWithClearOrWithoutParticlesEndsPlayingAtOnce) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.Play();
    world.Step(kFrame);
    e.Stop();
    EXPECT_FALSE(e.IsPlaying());  // nothing alive

    // The burst sits at time 0, so the count of 3 below also shows that Play after Stop begins
    // again from the start.
    e.AddBurst(0.f, 3);
    e.Play();
    world.Step(kFrame);
    ASSERT_EQ(e.ParticleCount(), 3);
    // The first argument includes the child emitters, the second removes the living particles.
    // Without the second the three particles would keep the emitter playing.
    e.Stop(true, true);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
}

TEST_F(ParticleEmitterTest, OneShotPlaysUntilItsLastParticleIsGone) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetLooping(false);
    e.SetDuration(0.5f);
    e.SetRate(20.f);
    e.SetStartLifetime(1.f);
    e.Play();
    StepSeconds(0.6f);
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying());
    // This brings the time to 1.4 s, while the last particle lives until just before 1.5 s. The
    // final 0.2 s passes that point.
    StepSeconds(0.8f);  // the last ones were born just before 0.5 s
    EXPECT_TRUE(e.IsPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, PlayOnAwakeStartsByItselfUnlessTurnedOffAtOnce) {
    auto& automatic = world.CreateObject("a").AddComponent<ParticleEmitter>();
    EXPECT_TRUE(automatic.IsPlaying());
    auto& off = world.CreateObject("b").AddComponent<ParticleEmitter>();
    off.SetPlayOnAwake(false);
    // Four frames are 0.133 s, or 1.3 particles at the default rate; three frames would sit right
    // on the edge of the first one.
    world.StepFrames(4, kFrame);  // default rate 10 per second: one particle by now
    EXPECT_FALSE(off.IsPlaying());
    EXPECT_EQ(off.ParticleCount(), 0);
    EXPECT_GT(automatic.ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, ChildEmittersFollowPlayAndStop) {
    GameObject& root = world.CreateObject("root");
    GameObject& child = root.AddChild("child");
    GameObject& grandchild = child.AddChild("grandchild");
    auto& a = Quiet(root);
    auto& b = Quiet(child);
    auto& c = Quiet(grandchild);
    for (auto* e : {&a, &b, &c})
        e->SetRate(30.f);

    a.Play();
    EXPECT_TRUE(b.IsEmitting());
    EXPECT_TRUE(c.IsEmitting());
    a.Stop(true, true);
    EXPECT_FALSE(b.IsPlaying());
    EXPECT_FALSE(c.IsPlaying());

    // Passing false keeps the call to this emitter, so the children stay stopped.
    a.Play(false);
    EXPECT_TRUE(a.IsEmitting());
    EXPECT_FALSE(b.IsEmitting());

    // Starts the grandchild as well, as the last check relies on.
    b.Play();
    world.Step(kFrame);
    a.Stop(false, true);
    // With false the question covers this emitter alone; without it, a playing child is enough for
    // a true answer.
    EXPECT_FALSE(a.IsPlaying(false));
    EXPECT_TRUE(a.IsPlaying());  // its children still play
    EXPECT_TRUE(c.IsEmitting());
}

TEST_F(ParticleEmitterTest, TimeScaleZeroFreezesEverything) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetRate(10.f);
    e.SetStartSpeed(2.f);
    e.SetStartLifetime(0.5f);
    e.Play();
    StepSeconds(0.3f);
    int count = e.ParticleCount();
    // Copied by value, because the emitter's own particle goes on changing whenever time runs.
    Vec3 first = e.Particles().front().position;
    float t = e.PlaybackTime();
    world.time().timeScale = 0.f;
    StepSeconds(2.f);
    EXPECT_EQ(e.ParticleCount(), count);
    EXPECT_EQ(e.Particles().front().position, first);
    EXPECT_EQ(e.PlaybackTime(), t);
    EXPECT_TRUE(e.IsPlaying());

    // An emitter on unscaled time goes on.
    e.SetUseUnscaledTime(true);
    // One second is twice the lifetime of 0.5 s, so the particles alive afterwards were born in
    // this run and emission went on as well as ageing.
    StepSeconds(1.f);
    EXPECT_FALSE(e.Particles().empty());
    EXPECT_GT(e.PlaybackTime(), t);
}

TEST_F(ParticleEmitterTest, QualityLevelScalesTheParticleBudget) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetMaxParticles(100);
    e.AddBurst(0.f, 500);
    world.SetQualityLevel(0);
    // Level 0 allows 35 of the maximum of 100, and the burst of 500 is cut to that number.
    EXPECT_EQ(e.ParticleBudget(), 35);
    e.Play();
    world.Step(kFrame);
    EXPECT_EQ(e.ParticleCount(), 35);
    world.SetQualityLevel(4);
    // Clears the 35 old particles, which would otherwise take up part of the new budget, and lets
    // the burst at 0 fire again.
    e.Stop(true, true);
    e.Play();
    world.Step(kFrame);
    EXPECT_EQ(e.ParticleCount(), 100);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindLocalOnesMoveAlong) {
    GameObject& wo = world.CreateObject("world");
    GameObject& lo = world.CreateObject("local");
    auto& w = Quiet(wo);
    auto& l = Quiet(lo);
    w.SetSpace(ParticleEmitter::SimulationSpace::World);
    l.SetSpace(ParticleEmitter::SimulationSpace::Local);
    for (auto* e : {&w, &l}) {
        e->SetShape(ParticleEmitter::Shape::Point);
        e->AddBurst(0.f, 1);
        e->Play();
    }
    // Both particles must be born before the objects move. If the move came first, the world-space
    // one would start at x = 10 and the two spaces would look alike.
    world.Step(kFrame);
    wo.transform().SetPosition({10, 0, 0});
    lo.transform().SetPosition({10, 0, 0});
    world.Step(kFrame);
    EXPECT_NEAR(w.Particles()[0].position.x, 0.f, 1e-4f);
    // A local particle's stored position is relative to its object and stays near 0, so it has to
    // be converted before it can be compared in the world.
    Vec3 seen = l.SimulationToWorld().MultiplyPoint3x4(l.Particles()[0].position);
    EXPECT_NEAR(seen.x, 10.f, 1e-4f);
}

TEST_F(ParticleEmitterTest, GravityDragAndCurvesShapeEachParticle) {
    auto& e = Quiet(world.CreateObject("fx"));
    e.SetGravityModifier(1.f);
    e.SetStartLifetime(2.f);
    e.SetStartSize(2.f);
    e.SetStartColor(Color(1.f, 0.5f, 0.f, 1.f));
    e.SetSizeOverLifetime(Curve{{0.f, 1.f}, {1.f, 0.f}});
    e.SetColorOverLifetime(ColorGradient::FromTo(Color::White(), Color(1, 1, 1, 0)));
    e.AddBurst(0.f, 1);
    e.Play();
    // Half of the 2 s lifetime, so both curves are read at 0.5: the size is 2 × 0.5 = 1 and the
    // alpha 1 × 0.5. The tolerances allow for about one frame, which is 9.81 / 30 = 0.33 in
    // velocity and 0.033 s in age.
    StepSeconds(1.f);
    ASSERT_EQ(e.ParticleCount(), 1);
    const auto& p = e.Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.4f);
    EXPECT_NEAR(p.age, 1.f, 0.05f);
    EXPECT_NEAR(p.size, 1.f, 0.1f);       // half-way down the curve
    EXPECT_NEAR(p.color.a, 0.5f, 0.05f);  // half-way through the fade
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);     // start colour times the gradient
}

TEST_F(ParticleEmitterTest, ConeEmitsAlongTheObjectsForwardWithinItsAngle) {
    GameObject& o = world.CreateObject("fx");
    o.transform().SetEulerAngles({0, 90, 0});  // forward is now +x
    auto& e = Quiet(o);
    e.SetSpace(ParticleEmitter::SimulationSpace::World);
    e.SetShape(ParticleEmitter::Shape::Cone);
    e.SetShapeRadius(0.f);
    e.SetConeAngle(20.f);
    e.SetStartSpeed(1.f);
    e.AddBurst(0.f, 200);
    e.Play();
    world.Step(kFrame);
    ASSERT_EQ(e.ParticleCount(), 200);
    for (const auto& p : e.Particles()) {
        // The cosine falls as the angle grows, so a greater value means a smaller angle. The limit
        // is 20.5 degrees, half a degree of slack, turned into radians by 0.0174533; it comes to
        // about 0.937.
        ASSERT_GT(Vec3::Dot(p.velocity.Normalized(), Vec3::Right()), std::cos(20.5f * 0.0174533f));
    }
}

TEST_F(ParticleEmitterTest, DisablingAnEmitterStopsItAndTheSystemCountsLiveParticles) {
    GameObject& o = world.CreateObject("fx");
    auto& e = Quiet(o);
    e.AddBurst(0.f, 7);
    e.Play();
    world.Step(kFrame);
    EXPECT_EQ(world.Get<ParticleSystem>().LiveParticles(), 7);
    o.SetActive(false);
    // Checked before the next step: deactivating the object ends playing at once, even with seven
    // particles alive.
    EXPECT_FALSE(e.IsPlaying());
    world.Step(kFrame);
    EXPECT_EQ(world.Get<ParticleSystem>().LiveParticles(), 0);
}

}  // namespace
}  // namespace engine
