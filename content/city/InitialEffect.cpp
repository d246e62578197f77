/*
 * Registers a template whose builder gives each copy one child carrying a spray of stretched
 * sparks and a flash, at a random offset and in one of two colour pairs. The random draws sit
 * inside the builder; made at registration, they would be the same for every copy. The builder
 * also schedules the root's removal, so the code that releases a copy need not track it.
 */
#include "content/city/InitialEffect.h"

#include "content/Effects.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::ParticleEmitter;
using engine::Random;

void RegisterInitialEffect(engine::World& world) {
    world.RegisterTemplate(
        "InitialEffect",
        [](engine::GameObject& root) {
            engine::World& w = root.world();
            engine::GameObject& burst = root.AddChild("Burst");
            // The offset is local to the root: with the root at kInitialEffectPosition, the burst
            // lands at heights 28 to 44 and depths 98 to 134.
            burst.transform().SetLocalPosition(
                {Random::Range(-34.f, 34.f), Random::Range(-6.f, 10.f), Random::Range(-12.f, 24.f)});

            // The flash and its sparks.
            const bool warm = Random::Value() < 0.5f;
            // With a rate of zero, the 110 particles come from the burst at time 0 alone.
            AddEmitter(burst, {.looping = false,
                               .duration = 0.2f,
                               .rate = 0.f,
                               .bursts = {{0.f, 110}},
                               .startLifetime = {1.1f, 2.1f},
                               .startSpeed = {9.f, 20.f},
                               .startSize = {0.7f, 1.4f},
                               .startColor = warm ? Color::Hex(0xffe08a) : Color::Hex(0x9ff0ff),
                               .startColorTo = warm ? Color::Hex(0xff8a3c) : Color::Hex(0x5c8bff),
                               .gravityModifier = 0.25f,
                               .drag = 1.4f,
                               .space = ParticleEmitter::SimulationSpace::World,
                               .shape = ParticleEmitter::Shape::Sphere,
                               .shapeRadius = 0.6f,
                               .colorOverLifetime = {{0.f, Color::White()},
                                                     {0.6f, Color(1.f, 1.f, 1.f, 0.8f)},
                                                     {1.f, Color(1.f, 0.6f, 0.3f, 0.f)}},
                               .renderMode = ParticleEmitter::RenderMode::Stretched,
                               .lengthScale = 1.f,
                               .speedScale = 0.12f});

            AddFlash(burst, 3, 0.5f, 0.7f, 9.f, 12.f, Color(1.f, 0.95f, 0.85f, 1.f), Color(1.f, 0.7f, 0.4f, 0.f));

            // Sparks live 2.1 seconds at most, so 3.5 leaves them time to fade; a delay under 2.1
            // would cut them off.
            w.Destroy(&root, kInitialEffectSeconds);
        },
        kInitialEffectPosition);
}

}  // namespace content
