/*
 * Builds particle emitters and a hit animation from a few parameters. The emitter functions add a
 * component to the caller's object, or to a new child for AddFlash, and return a reference to it
 * so that the caller can go on tuning it. HitFlashController instead returns a shared, read-only
 * controller and touches no object.
 */
#include "content/Effects.h"

#include "engine/anim/AnimatorBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"

namespace content {

engine::ParticleEmitter& AddFlash(engine::GameObject& parent, int count, float lifeMin, float lifeMax, float sizeMin,
                                  float sizeMax, engine::Color start, engine::Color end) {
    // Play-on-awake keeps its default here, while the other three emitter builders switch it off
    // and wait to be played.
    auto& flash = parent.AddChild("Flash").AddComponent<engine::ParticleEmitter>();
    flash.SetLooping(false);
    flash.SetDuration(0.1f);
    flash.SetRate(0.f);
    flash.AddBurst(0.f, count);
    flash.SetStartSpeed(0.f, 0.f);
    flash.SetStartLifetime(lifeMin, lifeMax);
    flash.SetStartSize(sizeMin, sizeMax);
    flash.SetStartColor(start);
    flash.SetColorOverLifetime(engine::ColorGradient::FromTo(engine::Color::White(), end));
    return flash;
}

engine::ParticleEmitter& OneShot(engine::GameObject& object, float duration) {
    auto& e = object.AddComponent<engine::ParticleEmitter>();
    e.SetPlayOnAwake(false);
    e.SetLooping(false);
    e.SetDuration(duration);
    e.SetRate(0.f);
    return e;
}

engine::ParticleEmitter& BuildDamageSparks(engine::GameObject& at, int count, float radius, engine::Color hot) {
    using engine::ParticleEmitter;
    auto& sparks = at.AddComponent<ParticleEmitter>();
    sparks.SetPlayOnAwake(false);
    sparks.SetLooping(false);
    sparks.SetDuration(0.1f);
    sparks.SetRate(0.f);
    sparks.AddBurst(0.f, count);
    sparks.SetShape(ParticleEmitter::Shape::Sphere);
    sparks.SetShapeRadius(radius);
    sparks.SetEmitFromShell(true);
    sparks.SetStartSpeed(5.f, 10.f);
    sparks.SetStartLifetime(0.15f, 0.35f);
    sparks.SetStartSize(0.2f, 0.4f);
    sparks.SetStartColors(engine::Color::White(), hot);
    sparks.SetRenderMode(ParticleEmitter::RenderMode::Stretched);
    sparks.SetStretch(1.f, 0.05f);
    sparks.SetSpace(ParticleEmitter::SimulationSpace::World);
    return sparks;
}

engine::ParticleEmitter& BuildGather(engine::GameObject& at, const Gather& look) {
    using engine::Color;
    using engine::ParticleEmitter;
    auto& gather = at.AddComponent<ParticleEmitter>();
    gather.SetPlayOnAwake(false);
    gather.SetLooping(false);
    gather.SetDuration(2.5f);
    gather.SetRate(look.rate);
    gather.SetShape(ParticleEmitter::Shape::Sphere);
    gather.SetShapeRadius(look.radius);
    gather.SetEmitFromShell(true);
    gather.SetStartSpeed(look.speedMin, look.speedMax);
    // Speed times lifetime sets how far a spark flies: at -5 it covers 4 to 5.5 units, so radius
    // and speeds have to be chosen together or sparks stop short of the centre or overshoot it.
    gather.SetStartLifetime(0.8f, 1.1f);
    gather.SetStartSize(0.4f, 0.9f);
    gather.SetStartColors(look.start, look.startTo);
    // Only alpha changes along this gradient, so the hue is left to the start colours.
    gather.SetColorOverLifetime(engine::ColorGradient::FromTo(Color(1.f, 1.f, 1.f, 0.f), Color::White()));
    // About rate × 1.1 s sparks can be alive at once, so the cap bites only above roughly 272 a
    // second.
    gather.SetMaxParticles(300);
    return gather;
}

std::shared_ptr<const engine::AnimatorController> HitFlashController(const HitFlash& hit) {
    using engine::Vec3;
    // Idle has no tracks, so it sets neither scale nor colour before the first hit. Hit leads to
    // Rest, which holds scale one and the rest colour, and no transition leads back to Idle. The
    // length must exceed 0.05 s to keep the scale keys in order: with 0.3 the swell peaks at 0.05
    // and settles over the remaining 0.25.
    return engine::AnimatorBuilder()
        .State("Idle")
        .Loop(1.f)
        .State("Hit")
        .Length(hit.length)
        .Scale(hit.scalePath,
               {{0.f, Vec3::One()}, {0.05f, Vec3(hit.swell, hit.swell, hit.swell)}, {hit.length, Vec3::One()}})
        .MaterialColor(hit.colourPath, {{0.f, hit.flash}, {hit.length, hit.rest}})
        .State("Rest")
        .Loop(1.f)
        .Scale(hit.scalePath, {{0.f, Vec3::One()}})
        .MaterialColor(hit.colourPath, {{0.f, hit.rest}})
        .AnyState("Hit")
        .OnTrigger(hit.trigger)
        .CanTransitionToSelf()
        .Transition("Hit", "Rest")
        .AtEnd()
        .Build();
}

}  // namespace content
