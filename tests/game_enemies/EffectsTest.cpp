// The one-shot effect components: the explosion that sounds and clears itself, the object that goes when its
// emitter has played out, and the decorative spinner.
#include <gtest/gtest.h>

#include <vector>

#include "EnemiesWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quat.h"
#include "game/core/SoundManager.h"
#include "game/enemies/AsteroidRotate.h"
#include "game/enemies/DestroyOnParticleStoped.h"
#include "game/enemies/Explosion.h"

using skyrail::DestroyOnParticleStoped;
using skyrail::Explosion;

namespace game_enemies_test {
namespace {

// Checks that short-lived effect objects leave the world at the right moment and that the spinner
// turns steadily. The tests build emitters through Burst, hand them to the component under test,
// then step the world in frames of 1/30 s and watch an engine::Ref, which tests false once its
// object is gone. Emission time plus particle life gives the expected end: 0.3 s + 0.2 s = 0.5 s
// after the emitter starts. The base fixture seeds the random generator before each test, so the
// spinner's axis is repeatable.
class Effects : public EnemiesWorld {
protected:
    // A one-shot emitter of `seconds` whose particles live 0.2 s.
    static engine::ParticleEmitter& Burst(engine::GameObject& object, float seconds, bool playOnAwake) {
        auto& e = object.AddComponent<engine::ParticleEmitter>();
        e.SetLooping(false);
        e.SetDuration(seconds);
        e.SetRate(50.f);
        e.SetStartLifetime(0.2f, 0.2f);
        e.SetPlayOnAwake(playOnAwake);
        return e;
    }
};

TEST_F(Effects, AnExplosionSoundsOnceAndGoesWhenItsEmitterHasPlayedOut) {
    auto& sound = world.CreateObject("sound").AddComponent<skyrail::SoundManager>();
    auto clip = [](const char* name) {
        return engine::AudioClip::Make(name, 1, std::vector<float>(4410, 0.1f));
    };
    sound.music = {clip("level"), clip("end"), clip("boss")};
    sound.explosion = {clip("boom")};
    // The sound manager gets a frame of its own before the explosion exists.
    Step();

    world.RegisterTemplate("Boom", [](engine::GameObject& root) {
        // The builder runs on instantiation, so the explosion gets an emitter on its own root.
        root.AddComponent<Explosion>().ps = &Burst(root, 0.3f, true);
    });
    engine::Ref<engine::GameObject> boom = &world.Instantiate(world.LoadTemplate("Boom"));
    Step();
    EXPECT_EQ(sound.OneShotSource()->OneShotCount(), 1);
    StepSeconds(0.4f);  // emitting for 0.3 s, its last particles still alive
    EXPECT_TRUE(boom);
    // The 13 frames so far are about 0.43 s; nine more reach 0.73 s, past the 0.5 s at which the
    // last particles die.
    StepSeconds(0.3f);
    EXPECT_FALSE(boom);
}

TEST_F(Effects, AnExplosionWithoutAnEmitterGoesAtOnce) {
    engine::GameObject& object = world.CreateObject("boom");
    object.AddComponent<Explosion>();
    engine::Ref<engine::GameObject> boom = &object;
    // With no emitter assigned there is nothing to wait for, so a single frame is enough.
    Step();
    EXPECT_FALSE(boom);
}

TEST_F(Effects, AnObjectGoesOnceItsEmitterHasPlayedAndStopped) {
    struct Case {
        const char* name;
        bool playOnAwake;
        bool playLater;         // started after 0.5 s
        bool removeEmitter;     // its emitter is destroyed after 0.2 s
        bool goneAfterASecond;  // 1 s after creation
        bool goneAtTheEnd;      // 2 s after creation
    };
    // The late starter emits from 0.5 s to 0.8 s and its particles live until about 1 s, so its
    // object still stands at the first check and is gone by the second.
    const Case cases[] = {
        {"plays at once", true, false, false, true, true},
        {"never starts: it waits", false, false, false, false, false},
        {"starts late: it waits for it", false, true, false, false, true},
        {"the emitter is gone: it stays", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        engine::GameObject& object = world.CreateObject("effect");
        engine::GameObject& emitterObject = object.AddChild("emitter");
        engine::ParticleEmitter& emitter = Burst(emitterObject, 0.3f, c.playOnAwake);
        object.AddComponent<DestroyOnParticleStoped>().particle = &emitter;
        engine::Ref<engine::GameObject> effect = &object;
        StepSeconds(0.2f);
        // Destroys the child alone. An emitter that vanished does not count as one that stopped,
        // so the parent stays.
        if (c.removeEmitter) world.Destroy(&emitterObject);
        StepSeconds(0.3f);
        if (c.playLater) emitter.Play();
        StepSeconds(0.5f);
        EXPECT_EQ(!effect, c.goneAfterASecond) << c.name;
        StepSeconds(1.f);
        EXPECT_EQ(!effect, c.goneAtTheEnd) << c.name;
        // Two of the cases leave their object standing; it is removed here, and the next frame
        // carries the removal out before another case begins.
        if (effect) world.Destroy(effect.Get());
        Step();
    }
}

TEST_F(Effects, TheSpinnerTurnsAboutItsOwnRandomAxisAtItsSpeed) {
    engine::GameObject& rock = world.CreateObject("rock");
    auto& spinner = rock.AddComponent<skyrail::AsteroidRotate>();
    Step();
    // Read after the first frame. Whole components from 1 to 4 can never form a zero vector, so
    // normalizing the axis below is always possible.
    const engine::Vec3 axis = spinner.rotateVector;
    for (float v : {axis.x, axis.y, axis.z}) {
        EXPECT_GE(v, 1.f);
        EXPECT_LE(v, 4.f);
        EXPECT_EQ(v, static_cast<float>(static_cast<int>(v)));
    }
    const engine::Quat start = rock.transform().Rotation();
    // Thirty frames make one second, so the expected angle of 10 is also the speed in degrees per
    // second.
    Step(30);
    EXPECT_NEAR(engine::Quat::Angle(start, rock.transform().Rotation()), 10.f, 0.05f);
    // The axis is the spinner's own: a point on it does not move.
    const engine::Vec3 onAxis = rock.transform().TransformDirection(axis.Normalized());
    EXPECT_NEAR((onAxis - (start * axis.Normalized())).Length(), 0.f, 1e-4f);
}

}  // namespace
}  // namespace game_enemies_test
