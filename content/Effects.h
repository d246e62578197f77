#pragma once
// Pieces of effects that several templates share.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace content {

// How a particle emitter looks and runs, written as one description; every field starts at the emitter's own
// default, so a description names only what differs:
//
//   AddEmitter(root.AddChild("Sparks"), {.playOnAwake = false, .looping = false, .duration = 0.1f, .rate =
//   0.f,
//                                        .bursts = {{0.f, 40}}, .startSpeed = {4.f, 9.f}, .shape =
//                                        Shape::Sphere});
struct EmitterSetup {
    using Range = engine::ParticleEmitter::Range;
    using Shape = engine::ParticleEmitter::Shape;
    using Space = engine::ParticleEmitter::SimulationSpace;
    using Mode = engine::ParticleEmitter::RenderMode;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.f;
    float rate = 10.f;  // particles a second
    std::vector<engine::ParticleEmitter::Burst> bursts{};
    Range startLifetime{5.f};
    Range startSpeed{5.f};
    Range startSize{1.f};
    Range startRotation{0.f};
    Range angularVelocity{0.f};
    engine::Color startColor = engine::Color::White();
    std::optional<engine::Color>
        startColorTo{};  // new particles pick between the two; none: startColor alone
    float gravityModifier = 0.f;
    float drag = 0.f;
    Space space = Space::Local;
    int maxParticles = 1000;
    bool unscaledTime = false;
    Shape shape = Shape::Cone;
    float shapeRadius = 1.f;
    float coneAngle = 25.f;
    bool emitFromShell = false;
    engine::Curve sizeOverLifetime{};
    engine::ColorGradient colorOverLifetime{};
    engine::MaterialPtr material{};
    Mode renderMode = Mode::Billboard;
    float lengthScale = 1.f;  // stretched: size × lengthScale + speed × speedScale
    float speedScale = 0.05f;
};

// An emitter on `object` as `setup` describes it.
engine::ParticleEmitter& AddEmitter(engine::GameObject& object, const EmitterSetup& setup);

// A child "Flash" under `parent`: a one-shot burst of `count` still, large glows that fade from `start` to `end`,
// as at the heart of an explosion or a spark.
engine::ParticleEmitter& AddFlash(engine::GameObject& parent, int count, float lifeMin, float lifeMax, float sizeMin,
                                  float sizeMax, engine::Color start, engine::Color end);

// A boss's answer to a hit: a burst of `count` short white streaks flying off a shell of `radius`, cooling to
// `hot`, left behind in the world as the boss moves on.
engine::ParticleEmitter& BuildDamageSparks(engine::GameObject& at, int count, float radius, engine::Color hot);

// A boss's arrival: for 2.5 s once played, `rate` sparks a second start on a shell of `radius` and fly in at
// `speedMin`..`speedMax` (negative: inwards), fading in from clear as they go, coloured `start`..`startTo`.
struct Gather {
    float rate;
    float radius;
    float speedMin;
    float speedMax;
    engine::Color start;
    engine::Color startTo;
};
engine::ParticleEmitter& BuildGather(engine::GameObject& at, const Gather& gather);

// How an enemy answers a hit. `trigger` flashes the material at `colourPath` to `flash` and swells the object at
// `scalePath` to `swell` (at 0.05 s) and back, over `length` seconds, then it rests at `rest`. A new hit restarts
// the flash.
struct HitFlash {
    const char* scalePath;
    const char* colourPath;
    const char* trigger;
    float length;
    float swell;
    engine::Color flash;
    engine::Color rest;
};
std::shared_ptr<const engine::AnimatorController> HitFlashController(const HitFlash& hit);

}  // namespace content
