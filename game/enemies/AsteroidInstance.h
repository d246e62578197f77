#pragma once
// The asteroid's entry routine and its movement step. The asteroid attaches one to its body on its first
// frame and runs the entry routine itself (the body is hidden while the entry runs).
//
// A movement step keeps the moved object on the rail's circle in plan, at the ring angle reached, while it
// sinks; the spun object turns about the spin axis at 500 degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class AsteroidInstance : public engine::Component {
public:
    static constexpr float kSpinSpeed = 500.f;      // degrees per second
    static constexpr float kEntryBodyWait = 0.5f;   // from the spawn effect to showing the body
    static constexpr float kEntryTrailWait = 0.2f;  // from showing the body to starting the trail

    bool initialAnimRunning = false;
    float _angle = 0.f;          // the ring angle reached by the last movement step
    engine::Vec3 _lastRotation;  // the position remembered by Angle

    // The entry: plays the spawn effect, shows `obj` after 0.5 s, and starts the trail 0.2 s later.
    engine::Routine InitialAnimation(engine::Ref<engine::ParticleEmitter> spawnParticle,
                                     engine::Ref<engine::ParticleEmitter> trailParticle,
                                     engine::Ref<engine::GameObject> obj);
    // True when no entry routine is running.
    bool CheckInitialAnimation() const { return !initialAnimRunning; }

    // One movement step: the ring angle grows by frame time × speedX (kept in _angle); `positionTransf` goes
    // to that angle on the rail's circle and sinks by frame time × speedY; `rotateTransf` spins.
    void DoMovement(float angle, float speedX, float speedY, engine::Vec3 randomRotation,
                    engine::GameObject& positionTransf, engine::GameObject& rotateTransf);
    // A movement step that also turns `trail` to point along it.
    void TrailRotation(float angle, float speedX, float speedY, engine::Vec3 randomRotation,
                       engine::Vec3 lastPosition, engine::GameObject& positionTransf,
                       engine::GameObject& rotateTransf, engine::GameObject* trail);
    // The unsigned angle (0 to 180 degrees) between the +x axis and the travel of `positionTransf` since
    // `lastPosition`, seen in the x-y plane; 0 without travel. Remembers the present position in
    // _lastRotation.
    float Angle(engine::Vec3 lastPosition, engine::GameObject& positionTransf);
};

}  // namespace skyrail
