/*
 * Turns short descriptions into configured particle emitters and builds the animation for a hit.
 * The flash, the damage sparks and the gathering effect each fill in an EmitterSetup and pass it
 * to AddEmitter, which alone talks to the emitter. The last two do not play on awake, so their
 * caller has to start them through the returned reference. HitFlashController stands apart: it
 * yields a state machine driven by a trigger.
 */
#include "content/Effects.h"

#include "engine/anim/AnimatorBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"

namespace content {

// Each call adds another emitter component. A field added to EmitterSetup has no effect until it
// is also passed on here.
engine::ParticleEmitter& AddEmitter(engine::GameObject& object, const EmitterSetup& setup) {
    auto& e = object.AddComponent<engine::ParticleEmitter>();
    if (!setup.playOnAwake) e.SetPlayOnAwake(false);
    e.SetLooping(setup.looping);
    e.SetDuration(setup.duration);
    e.SetRate(setup.rate);
    for (const auto& burst : setup.bursts)
        e.AddBurst(burst.time, burst.count);
    e.SetStartLifetime(setup.startLifetime);
    e.SetStartSpeed(setup.startSpeed);
    e.SetStartSize(setup.startSize);
    e.SetStartRotation(setup.startRotation);
    e.SetAngularVelocity(setup.angularVelocity);
    // Without a second colour both ends are the same, so the pick between them always gives
    // startColor.
    e.SetStartColors(setup.startColor, setup.startColorTo.value_or(setup.startColor));
    e.SetGravityModifier(setup.gravityModifier);
    e.SetDrag(setup.drag);
    e.SetSpace(setup.space);
    e.SetMaxParticles(setup.maxParticles);
    e.SetUseUnscaledTime(setup.unscaledTime);
    e.SetShape(setup.shape);
    e.SetShapeRadius(setup.shapeRadius);
    e.SetConeAngle(setup.coneAngle);
    e.SetEmitFromShell(setup.emitFromShell);
    e.SetSizeOverLifetime(setup.sizeOverLifetime);
    e.SetColorOverLifetime(setup.colorOverLifetime);
    e.SetMaterial(setup.material);
    e.SetRenderMode(setup.renderMode);
    e.SetStretch(setup.lengthScale, setup.speedScale);
    return e;
}

engine::ParticleEmitter& AddFlash(engine::GameObject& parent, int count, float lifeMin, float lifeMax,
                                  float sizeMin, float sizeMax, engine::Color start, engine::Color end) {
    // Play on awake stays at its default, so the flash needs no call to start. With a rate of zero
    // the burst is the only source of particles. The gradient begins at white to leave the start
    // colour unchanged at birth. No material is set here.
    return AddEmitter(parent.AddChild("Flash"),
                      {.looping = false,
                       .duration = 0.1f,
                       .rate = 0.f,
                       .bursts = {{0.f, count}},
                       .startLifetime = {lifeMin, lifeMax},
                       .startSpeed = {0.f, 0.f},
                       .startSize = {sizeMin, sizeMax},
                       .startColor = start,
                       .colorOverLifetime = engine::ColorGradient::FromTo(engine::Color::White(), end)});
}

engine::ParticleEmitter& BuildDamageSparks(engine::GameObject& at, int count, float radius, engine::Color hot) {
    // World space lets the streaks stay behind when the object moves. At birth a streak measures
    // size plus speed times 0.05: from 0.2 + 5 × 0.05 = 0.45 up to 0.4 + 10 × 0.05 = 0.9.
    return AddEmitter(at, {.playOnAwake = false,
                           .looping = false,
                           .duration = 0.1f,
                           .rate = 0.f,
                           .bursts = {{0.f, count}},
                           .startLifetime = {0.15f, 0.35f},
                           .startSpeed = {5.f, 10.f},
                           .startSize = {0.2f, 0.4f},
                           .startColor = engine::Color::White(),
                           .startColorTo = hot,
                           .space = EmitterSetup::Space::World,
                           .shape = EmitterSetup::Shape::Sphere,
                           .shapeRadius = radius,
                           .emitFromShell = true,
                           .renderMode = EmitterSetup::Mode::Stretched,
                           .lengthScale = 1.f,
                           .speedScale = 0.05f});
}

engine::ParticleEmitter& BuildGather(engine::GameObject& at, const Gather& look) {
    using engine::Color;
    // Speed and radius must fit the lifetime of 0.8 to 1.1 s: from a radius of 8 at speed -8 a
    // spark reaches the centre after 1 s. The last ones fade about 3.6 s after the start. A rate
    // of 200 keeps at most about 220 alive, under the cap of 300.
    return AddEmitter(
        at, {.playOnAwake = false,
             .looping = false,
             .duration = 2.5f,
             .rate = look.rate,
             .startLifetime = {0.8f, 1.1f},
             .startSpeed = {look.speedMin, look.speedMax},
             .startSize = {0.4f, 0.9f},
             .startColor = look.start,
             .startColorTo = look.startTo,
             .maxParticles = 300,
             .shape = EmitterSetup::Shape::Sphere,
             .shapeRadius = look.radius,
             .emitFromShell = true,
             .colorOverLifetime = engine::ColorGradient::FromTo(Color(1.f, 1.f, 1.f, 0.f), Color::White())});
}

std::shared_ptr<const engine::AnimatorController> HitFlashController(const HitFlash& hit) {
    using engine::Vec3;
    // Idle animates nothing, so the object keeps its own look until the first hit; after that it
    // alternates between Hit and Rest and never returns to Idle. The length must exceed 0.05 s to
    // keep the scale keys in order: at 0.2 s the swell takes 0.05 s and the return 0.15 s. Scale
    // ends at one, whatever it was before.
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
