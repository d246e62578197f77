/*
 * Runs an emitter's particles from birth to removal. Each Simulate call first ages and moves the
 * living ones through Advance, then lists the frame's births from bursts and rate, creates them
 * through EmitNow and EmitOne, and last sets every particle's size and colour. Play and Stop reach
 * the emitters below through Family and change each one's flags with PlaySelf and StopSelf.
 * Emission and playing are separate flags: playing_ outlasts emitting_ until the last particle is
 * gone.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kTau = 6.2831853f;
}  // namespace

ParticleEmitter::ParticleEmitter() = default;

// --- Lifecycle --------------------------------------------------------------------------------------------

void ParticleEmitter::Awake() {
    RenderRegistry& registry = world().Get<RenderRegistry>();
    order_ = registry.NextOrder();
    // The registry's order number gives emitters different sequences that repeat from run to run
    // if the order does. Zero is replaced because xorshift would never leave it.
    rng_ = static_cast<uint32_t>(order_ * 2654435761u) ^ 0x6C8E9CF5u;
    if (rng_ == 0) rng_ = 1;
    world().Get<ParticleSystem>();
}

void ParticleEmitter::OnEnable() {
    world().Get<RenderRegistry>().particleEmitters.Add(this);
    // This happens at each enabling, not just the first, since OnDisable left the emitter stopped
    // and empty.
    if (playOnAwake_) {
        PlaySelf();
        autoPlayed_ = true;
    }
}

void ParticleEmitter::OnDisable() {
    StopSelf(true);
    if (auto* r = world().Find<RenderRegistry>()) r->particleEmitters.Remove(this);
}

void ParticleEmitter::SetPlayOnAwake(bool play) {
    playOnAwake_ = play;
    // The automatic start is undone only while no Simulate call has come; after that, living
    // effects are left alone.
    if (!play && autoPlayed_ && !simulated_) StopSelf(true);
    autoPlayed_ = false;
}

// --- Playing ----------------------------------------------------------------------------------------------

std::vector<ParticleEmitter*> ParticleEmitter::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleEmitter*>(this)};
    std::vector<ParticleEmitter*> all = gameObject().GetComponentsInChildren<ParticleEmitter>(false);
    // The search may not return this emitter itself, yet Play, Stop and Clear must still act on
    // it.
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), const_cast<ParticleEmitter*>(this));
    return all;
}

void ParticleEmitter::Play(bool withChildren) {
    for (ParticleEmitter* e : Family(withChildren))
        e->PlaySelf();
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
    for (ParticleEmitter* e : Family(withChildren))
        e->StopSelf(clear);
}

void ParticleEmitter::Clear(bool withChildren) {
    for (ParticleEmitter* e : Family(withChildren)) {
        e->particles_.clear();
        e->playing_ = e->emitting_;
    }
}

bool ParticleEmitter::IsPlaying(bool withChildren) const {
    if (playing_) return true;
    if (!withChildren) return false;
    for (ParticleEmitter* e : Family(true)) {
        if (e->playing_) return true;
    }
    return false;
}

void ParticleEmitter::PlaySelf() {
    // Playing an emitter that is already emitting does not restart its cycle.
    if (emitting_) return;
    emitting_ = true;
    playing_ = true;
    time_ = 0.f;
    rateAccumulator_ = 0.f;
    // Forgetting the old position keeps the first births from being strung out from where the
    // emitter last played.
    hasLastOrigin_ = false;
}

void ParticleEmitter::StopSelf(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    playing_ = !particles_.empty();
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Vec3 origin = transform().Position();
    // With the current position as the previous origin, the blend in EmitOne gives that same
    // position whatever the subframe.
    EmitNow(count, 0.f, origin);
    if (!particles_.empty()) playing_ = true;
}

int ParticleEmitter::ParticleBudget() const {
    float factor = QualitySettings::ForLevel(world().QualityLevel()).particleBudget;
    // A cap of 10 at factor 0.25 gives 2.5, rounded to 3. A result of 0 is raised to 1, unless the
    // cap itself is 0.
    int n = static_cast<int>(std::lround(static_cast<float>(maxParticles_) * factor));
    return maxParticles_ == 0 ? 0 : std::max(n, 1);
}

Mat4 ParticleEmitter::SimulationToWorld() const {
    return space_ == SimulationSpace::Local ? transform().LocalToWorldMatrix() : Mat4::Identity();
}

// --- Simulation -------------------------------------------------------------------------------------------

float ParticleEmitter::Pick(Range r) {
    // xorshift32: each emitter has its own sequence, so effects never disturb the game's random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Dividing the low 24 bits by their maximum lets both ends of the range come out. Even a
    // constant range uses up a draw.
    float u = static_cast<float>(rng_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    return r.min + (r.max - r.min) * u;
}

void ParticleEmitter::EmitOne(float subframe, Vec3 previousOrigin, const Mat4& toWorld) {
    // Where and which way, in the emitter's own space (forward is +z).
    Vec3 pos, dir;
    switch (shape_) {
        case Shape::Point:
        case Shape::Sphere: {
            // An even z with an even angle about the axis covers the sphere's directions evenly,
            // without crowding at the poles.
            float z = Pick({-1.f, 1.f});
            float a = Pick({0.f, kTau});
            float s = std::sqrt(std::max(0.f, 1.f - z * z));
            dir = {s * std::cos(a), s * std::sin(a), z};
            // The cube root evens out the volume: a pick of 0.125 lands at half the radius, which
            // encloses an eighth of the sphere.
            if (shape_ == Shape::Sphere) pos = dir * (radius_ * (shell_ ? 1.f : std::cbrt(Pick({0.f, 1.f}))));
            break;
        }
        case Shape::Cone: {
            float a = Pick({0.f, kTau});
            // The square root does the same for the disc's area: a pick of 0.25 gives half the
            // radius.
            float u = std::sqrt(Pick({0.f, 1.f}));
            Vec3 radial{std::cos(a), std::sin(a), 0.f};
            float spread = std::tan(std::clamp(coneAngle_, 0.f, 89.f) * math::kDegToRad);
            pos = radial * (radius_ * u);
            // Particles leave the disc leaning outwards by up to the cone's angle, more the farther out they
            // start.
            float lean = radius_ > 0.f ? u : std::sqrt(Pick({0.f, 1.f}));
            dir = (Vec3::Forward() + radial * (spread * lean)).Normalized();
            break;
        }
    }
    Particle p;
    // The floor keeps age / lifetime in Simulate from dividing by zero.
    p.lifetime = std::max(Pick(startLifetime_), 0.001f);
    p.startSize = Pick(startSize_);
    p.size = p.startSize;
    p.rotation = Pick(startRotation_);
    p.angularVelocity = Pick(angularVelocity_);
    p.startColor = Color::Lerp(startColorA_, startColorB_, Pick({0.f, 1.f}));
    p.color = p.startColor;
    float speed = Pick(startSpeed_);
    if (space_ == SimulationSpace::World) {
        // Only the emitter's position is blended over the frame; rotation and scale are the
        // current ones. Moving from x = 0 to x = 4, a birth at subframe 0.25 is centred on x = 1.
        Vec3 origin = toWorld.MultiplyPoint3x4(Vec3{});
        Vec3 along = Vec3::Lerp(previousOrigin, origin, subframe);
        p.position = toWorld.MultiplyPoint3x4(pos) - origin + along;
        // Normalising after the transform keeps the emitter's scale out of the speed.
        p.velocity = toWorld.MultiplyVector(dir).Normalized() * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleEmitter::EmitNow(int count, float subframe, Vec3 previousOrigin) {
    // Room can be negative when the budget was lowered below the living count. Births that don't
    // fit are dropped, not kept for later.
    int room = ParticleBudget() - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    Mat4 toWorld = transform().LocalToWorldMatrix();
    for (int i = 0; i < count; ++i)
        EmitOne(subframe, previousOrigin, toWorld);
}

void ParticleEmitter::Advance(float dt) {
    Vec3 gravity{0.f, -kGravity * gravityModifier_, 0.f};
    // Gravity points down in the world, so it is turned into the emitter's rotated frame.
    if (space_ == SimulationSpace::Local) gravity = Quat::Inverse(transform().Rotation()) * gravity;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; without the floor, drag 20 would give −1 and
    // reverse it.
    float keep = std::max(0.f, 1.f - drag_ * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put to process it next. Particle order
            // is not preserved.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}

void ParticleEmitter::Simulate(float scaledDelta, float unscaledDelta) {
    float dt = unscaledTime_ ? unscaledDelta : scaledDelta;
    simulated_ = true;
    if (dt <= 0.f) return;
    Vec3 origin = transform().Position();
    Vec3 previous = hasLastOrigin_ ? lastOrigin_ : origin;
    size_t before = particles_.size();
    // This must precede the births, which get their own part of the frame below and would
    // otherwise move twice.
    Advance(dt);
    before = std::min(before, particles_.size());

    // New particles are born through the frame: each is placed where the emitter was at its moment of birth
    // and has lived the rest of the frame, so fast emitters leave an even trail.
    std::vector<Birth>& births = births_;
    births.clear();
    if (emitting_) {
        float done = 0.f;
        // One frame can span several short cycles, so each pass covers the time up to the frame's
        // or the cycle's end, whichever comes first.
        for (int guard = 0; guard < 10000 && emitting_ && done < dt; ++guard) {
            float step = std::min(dt - done, duration_ - time_);
            // SetDuration may have cut the cycle shorter than time_; a zero step lets the check
            // below wrap or end it.
            if (step < 0.f) step = 0.f;
            float end = time_ + step;
            for (const Burst& b : bursts_) {
                // The end is excluded, so a burst timed exactly where a step stops fires once, in
                // the following step.
                if (b.count > 0 && b.time >= time_ && b.time < end)
                    births.push_back({(done + b.time - time_) / dt, b.count});
            }
            if (rate_ > 0.f) {
                rateAccumulator_ += rate_ * step;
                // A little slack so that 30 frames of a third of a particle make ten, not nine.
                int n = static_cast<int>(std::floor(rateAccumulator_ + 1e-4f));
                // The fraction carries over to later steps and cycles. The slack can leave it
                // slightly negative, which repays the particle given early.
                rateAccumulator_ -= static_cast<float>(n);
                for (int k = 0; k < n; ++k) {
                    // Births sit at the middle of equal slices: two in a full-frame step fall at
                    // 0.25 and 0.75.
                    births.push_back(
                        {(done + step * (static_cast<float>(k) + 0.5f) / static_cast<float>(n)) / dt, 1});
                }
            }
            time_ = end;
            done += step;
            if (time_ >= duration_) {
                if (looping_) {
                    time_ = 0.f;
                } else {
                    time_ = duration_;
                    // This ends the loop, but births already listed are still created below.
                    emitting_ = false;
                }
            }
        }
    }
    for (const Birth& b : births) {
        size_t first = particles_.size();
        EmitNow(b.count, b.subframe, previous);
        // A birth at subframe 0.25 of a 0.1 s frame has lived 0.075 s. It covers that time at its
        // start velocity, without gravity or drag.
        float age = dt * (1.f - b.subframe);
        for (size_t i = first; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            p.age = age;
            p.position += p.velocity * age;
        }
    }

    // Size and colour of this frame.
    const bool sized = !sizeOverLifetime_.Keys().empty();
    const bool coloured = !colorOverLifetime_.Empty();
    for (Particle& p : particles_) {
        // A newborn with a very short lifetime can already be past 1 here; the next Advance
        // removes it.
        float t = p.age / p.lifetime;
        p.size = sized ? p.startSize * sizeOverLifetime_.Evaluate(t) : p.startSize;
        p.color = coloured ? p.startColor * colorOverLifetime_.Evaluate(t) : p.startColor;
    }
    playing_ = emitting_ || !particles_.empty();
    lastOrigin_ = origin;
    hasLastOrigin_ = true;
}

}  // namespace engine
