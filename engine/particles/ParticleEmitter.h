#pragma once
// Emits and simulates particles drawn as camera-facing quads: glows, sparks, trails, explosions.
//
// Playing: Play() starts emission (and the emission of every emitter below it unless told otherwise); Stop()
// ends emission and lets the living particles finish. IsPlaying() stays true until the last particle of a
// stopped or finished emitter is gone. A one-shot emitter (not looping) emits for `duration` seconds and then
// stops by itself. Particles advance in the ParticleSystem service (frame phase 9) on scaled time, so a time
// scale of 0 freezes them, unless the emitter uses unscaled time.
//
// Typical set-up of an explosion:
//   auto& e = obj.AddComponent<ParticleEmitter>();
//   e.SetLooping(false); e.SetDuration(0.2f); e.SetRate(0.f); e.AddBurst(0.f, 40);
//   e.SetStartSpeed(4.f, 9.f); e.SetStartLifetime(0.4f, 0.8f); e.SetShape(ParticleEmitter::Shape::Sphere);
//   e.SetColorOverLifetime(ColorGradient::FromTo(Color(1, .8f, .3f), Color(1, .2f, 0, 0)));
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/particles/ColorGradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSource.h"

namespace engine {

// The simulation space, render mode and particle record come from ParticleSource, what the renderer reads.
class ParticleEmitter final : public ParticleSource {
public:
    // A value picked at random between min and max for each particle (equal ends: a constant).
    struct Range {
        float min = 0.f;
        float max = 0.f;
        constexpr Range() = default;
        constexpr Range(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    };
    struct Burst {
        float time = 0.f;  // seconds into each cycle
        int count = 0;
    };
    // Point: from the emitter's position in every direction. Sphere: from inside the sphere (or its surface),
    // outwards. Cone: from a disc of `radius` square to the forward axis, spreading by up to `angle` degrees.
    enum class Shape { Point, Sphere, Cone };

    ParticleEmitter();

    // --- Playing -------------------------------------------------------------------------------------------
    void Play(bool withChildren = true);
    // Ends emission; with `clear` the living particles vanish at once.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every living particle (emission goes on if it was on).
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Emitting, or stopped with particles still alive (of this emitter, or any below it with children).
    bool IsPlaying(bool withChildren = true) const;
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const override { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return time_; }

    // --- Main settings -------------------------------------------------------------------------------------
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.001f ? seconds : 0.001f; }
    bool Looping() const { return looping_; }
    void SetLooping(bool loop) { looping_ = loop; }
    bool PlayOnAwake() const { return playOnAwake_; }
    // Turning it off right after creation, before the first frame has run, also stops the automatic start.
    void SetPlayOnAwake(bool play);
    Range StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(Range seconds) { startLifetime_ = seconds; }
    void SetStartLifetime(float lo, float hi) { startLifetime_ = {lo, hi}; }
    Range StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(Range speed) { startSpeed_ = speed; }
    void SetStartSpeed(float lo, float hi) { startSpeed_ = {lo, hi}; }
    Range StartSize() const { return startSize_; }
    void SetStartSize(Range size) { startSize_ = size; }
    void SetStartSize(float lo, float hi) { startSize_ = {lo, hi}; }
    Range StartRotation() const { return startRotation_; }
    void SetStartRotation(Range degrees) { startRotation_ = degrees; }
    Range AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Range degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
    // New particles take a colour between the two start colours (one colour: both the same).
    Color StartColor() const { return startColorA_; }
    void SetStartColor(Color c) { startColorA_ = startColorB_ = c; }
    void SetStartColors(Color a, Color b) {
        startColorA_ = a;
        startColorB_ = b;
    }
    // Multiplies the world's gravity (9.81 units per second² downwards).
    float GravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float g) { gravityModifier_ = g; }
    // Fraction of the speed lost per second (0: none).
    float Drag() const { return drag_; }
    void SetDrag(float perSecond) { drag_ = perSecond; }
    SimulationSpace Space() const override { return space_; }
    void SetSpace(SimulationSpace space) { space_ = space; }
    // Before the quality level's budget factor.
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n > 0 ? n : 0; }
    // The cap in force: MaxParticles() scaled by the quality level's particle budget, at least 1.
    int ParticleBudget() const;
    bool UsesUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // --- Emission ------------------------------------------------------------------------------------------
    float Rate() const { return rate_; }
    void SetRate(float perSecond) { rate_ = perSecond > 0.f ? perSecond : 0.f; }
    const std::vector<Burst>& Bursts() const { return bursts_; }
    void AddBurst(float time, int count) { bursts_.push_back({time, count}); }
    void ClearBursts() { bursts_.clear(); }

    // --- Shape ---------------------------------------------------------------------------------------------
    Shape GetShape() const { return shape_; }
    void SetShape(Shape s) { shape_ = s; }
    float ShapeRadius() const { return radius_; }
    void SetShapeRadius(float r) { radius_ = r; }
    float ConeAngle() const { return coneAngle_; }
    void SetConeAngle(float degrees) { coneAngle_ = degrees; }
    // Sphere: emit from the surface instead of the whole volume.
    bool EmitFromShell() const { return shell_; }
    void SetEmitFromShell(bool shell) { shell_ = shell; }

    // --- Over the lifetime (t from 0 at birth to 1 at death)
    // ------------------------------------------------- Multiplies the start size; with no key the size
    // stays.
    const Curve& SizeOverLifetime() const { return sizeOverLifetime_; }
    void SetSizeOverLifetime(Curve c) { sizeOverLifetime_ = std::move(c); }
    // Multiplies the start colour; with no key the colour stays.
    const ColorGradient& ColorOverLifetime() const { return colorOverLifetime_; }
    void SetColorOverLifetime(ColorGradient g) { colorOverLifetime_ = std::move(g); }

    // --- Drawing -------------------------------------------------------------------------------------------
    // Usually "Particles/Additive" with a soft round "_MainTex"; without one, a shared additive material with
    // the engine's soft dot.
    const MaterialPtr& GetMaterial() const override { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }
    RenderMode GetRenderMode() const override { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // Stretched: the quad's length is size × LengthScale + speed × SpeedScale.
    float LengthScale() const override { return lengthScale_; }
    float SpeedScale() const override { return speedScale_; }
    void SetStretch(float lengthScale, float speedScale) {
        lengthScale_ = lengthScale;
        speedScale_ = speedScale;
    }

    // --- What the renderer reads ---------------------------------------------------------------------------
    const std::vector<Particle>& Particles() const override { return particles_; }
    // Local space to world for particles simulated in local space.
    Mat4 SimulationToWorld() const override;

    // Advances the emitter by `scaledDelta` (or `unscaledDelta` when it uses unscaled time); the
    // ParticleSystem calls it once per frame in phase 9.
    void Simulate(float scaledDelta, float unscaledDelta);

    // Once, when the emitter is created: registers with the particle system.
    void Awake() override;
    // When the emitter becomes active and enabled: starts playing if it plays on awake.
    void OnEnable() override;
    // When it stops being active and enabled: stops and clears its particles.
    void OnDisable() override;

    uint64_t RegistryOrder() const override { return order_; }

private:
    void PlaySelf();
    void StopSelf(bool clear);
    void EmitNow(int count, float spread, Vec3 previousOrigin);
    void EmitOne(float subframe, Vec3 previousOrigin, const Mat4& toWorld);
    void Advance(float dt);
    float Pick(Range r);
    std::vector<ParticleEmitter*> Family(bool withChildren) const;

    // Settings
    float duration_ = 5.f;
    bool looping_ = true;
    bool playOnAwake_ = true;
    Range startLifetime_{5.f};
    Range startSpeed_{5.f};
    Range startSize_{1.f};
    Range startRotation_{0.f};
    Range angularVelocity_{0.f};
    Color startColorA_ = Color::White();
    Color startColorB_ = Color::White();
    float gravityModifier_ = 0.f;
    float drag_ = 0.f;
    SimulationSpace space_ = SimulationSpace::Local;
    int maxParticles_ = 1000;
    bool unscaledTime_ = false;
    float rate_ = 10.f;
    std::vector<Burst> bursts_;
    Shape shape_ = Shape::Cone;
    float radius_ = 1.f;
    float coneAngle_ = 25.f;
    bool shell_ = false;
    Curve sizeOverLifetime_;
    ColorGradient colorOverLifetime_;
    MaterialPtr material_;
    RenderMode renderMode_ = RenderMode::Billboard;
    float lengthScale_ = 1.f;
    float speedScale_ = 0.05f;

    // State
    struct Birth {
        float subframe;  // 0 to 1 through the frame
        int count;
    };
    std::vector<Particle> particles_;
    std::vector<Birth> births_;  // scratch of Simulate
    bool emitting_ = false;
    bool playing_ = false;
    bool autoPlayed_ = false;
    bool simulated_ = false;
    float time_ = 0.f;
    float rateAccumulator_ = 0.f;
    Vec3 lastOrigin_;
    bool hasLastOrigin_ = false;
    uint32_t rng_ = 0x9E3779B9u;
    uint64_t order_ = 0;
};

}  // namespace engine
