#pragma once
// A spike wheel: it rolls around the map centre on the rail's circle at the rolling height (−14.02) and may
// jump up to height 0. A robot that touches one dies at once (the robot's own contact rule). Wheels come from
// the wave spawner's groups and from the bosses; the jumping kind comes in chains: a JUMPING leader that
// jumps on its own rhythm and JUMPING_MIMIC followers that each take off as soon as the wheel before them is
// in the air, so that a chain jumps in a ripple. A follower whose leader is gone jumps on its own rhythm from
// then on.
//
// Its creator sets `movementType` and `angle`, then calls Init(timeToMove, spikeWheelMimic): the wheel takes
// its place on the rail, facing the centre (its forward axis is its axle), waits `timeToMove` seconds, plays
// its entry effect and appears half a second later. Until then it neither moves nor takes damage; its trigger
// volume (tagged "Enemy_02") switches on 2 seconds after it appears. It rolls towards lower ring angles when
// it starts at x ≥ 0, towards higher ones otherwise, and waits behind a wheel rolling the same way.
//
// It explodes, counted (otherEnemysOnScene − 1 and the next wave step), when its 5000 life is gone, when it
// meets a wheel rolling the other way and when it reaches a "MapLimit" volume; once only, however many of
// these fall in one frame. When the level ends (HudManager::OnGameFinished) it explodes silently. Those
// explosions are the CountedEnemy's; the Sentinel's wheels are not counted (`counted` false).
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/core/Tags.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class SpikeWheel : public CountedEnemy {
public:
    SpikeWheel() : CountedEnemy(GameManager::Counter::OTHER_ENEMIES) {}

    // SIMPLE rolls and never jumps; JUMPING jumps on its own rhythm; JUMPING_MIMIC copies the jumps of
    // spikeWheelMimic; DEFAULT is a wheel whose creator set none (it rolls and never jumps).
    enum class MovementType { SIMPLE = 0, JUMPING = 1, JUMPING_MIMIC = 2, DEFAULT = 3 };

    static constexpr const char* kTag = Tags::kSpikeWheel;
    static constexpr const char* kMapLimitTag = Tags::kMapLimit;
    static constexpr const char* kDamageTrigger = "Damage";
    static constexpr float kEntryEffectTime = 0.5f;  // from the entry effect to the wheel showing
    static constexpr float kColliderDelay = 2.f;     // from the wheel showing to its volume switching on
    static constexpr float kLandedTime = 10.f;       // the jump curve's end
    static constexpr float kMimicTakeOff = -13.f;    // a followed wheel above this height is in the air
    static constexpr float kAirSpin = 10.f;          // the spin's factor while off the ground

    engine::Ref<engine::GameObject> myTransform;          // the moving root
    engine::Ref<engine::GameObject> wheelObj;             // the body, hidden until the entry ends
    engine::Ref<engine::GameObject> spikeObj;             // the spikes, hidden until the entry ends
    engine::Ref<engine::Animator> animator;               // gets "Damage" on every hit
    engine::Ref<engine::ParticleEmitter> spawnParticle;   // played during the entry
    engine::Ref<engine::ParticleEmitter> damageParticle;  // played on every hit
    float life = 5000.f;
    float movementSpeed = 2.f;  // degrees per second around the map centre
    float rotationSpeed = 0.f;  // spin while rolling, degrees per second; Init makes it 25 × movementSpeed
    float initialAnimation = 0.5f;  // seconds of waiting before the entry effect; set by Init
    float angle = 0.f;              // ring angle of the starting point; set by the creator
    int dir = 1;                    // 1 or −1: the sense of rolling and spinning; set by Init
    bool initialized = false;       // the entry is over: the wheel moves and takes damage
    bool initialAnimRunning = false;
    engine::Ref<engine::Collider> myCollider;  // off at creation, on 2 seconds after the entry
    float startPosY = -14.02f;                 // the rolling height (world y)
    engine::Ref<SpikeWheel> spikeWheelMimic;   // the wheel whose jumps this one copies
    float mimicY = 0.f;                        // this wheel's height as last sampled; read by its follower
    float timeSaveMimicY = 0.f;
    float saveRateMimicY = 0.1f;                        // seconds between two samples of mimicY
    MovementType movementType = MovementType::DEFAULT;  // set by the creator before Init
    float timeToEnableCollider = 0.f;                   // seconds since the entry ended
    engine::Vec3 lookPos;                               // from the starting point to the map centre, level
    engine::Quat rotation = engine::Quat::Identity();   // the facing given at placement
    bool canMove = true;                                // false while the wheel waits behind another
    // The jump: height over curve time, leaving the ground at 0, peaking at 5 and landing at 10.
    engine::Curve animationCurve{{0.f, -14.02f}, {5.f, 0.f}, {10.f, -14.02f}};
    float animationTimePos = 0.f;  // the present curve time
    float posY = 0.f;              // the height last taken from the curve
    float animationSpeed = 5.f;    // curve time per second: a jump lasts 2 seconds
    float jumpRate = 1.f;          // seconds a JUMPING wheel stays on the ground between jumps
    float jumpTime = 0.f;          // seconds on the ground since the last landing
    bool doMimicY = false;         // a copied jump is running

    // Places the wheel on the rail at `angle`, facing the centre, hides it and starts its entry: it shows
    // itself `timeToMove` + 0.5 seconds from now. `spikeWheelMimic` is the wheel to follow, or none.
    void Init(float timeToMove, SpikeWheel* spikeWheelMimic);

    // IEnemy. Ignored until the entry is over; every hit sets "Damage" and plays the damage emitter, and the
    // hit that takes the last of its life makes the counted explosion.
    void ReceiveDamage(float damage) override;

    // When the wheel is created: its volume is off until the entry is long over.
    void Awake() override;
    // On the first frame: listens for the end of the level.
    void Start() override;
    // Every frame once the entry is over: rolls, spins and jumps; switches the volume on when due; samples
    // the height its follower reads.
    void Update() override;
    // When another volume enters the wheel's: another wheel or a "MapLimit".
    void OnTriggerEnter(engine::Collider& other) override;
    // When any volume leaves the wheel's: it rolls on.
    void OnTriggerExit(engine::Collider& other) override;

private:
    // `timeSaveMimicY` and `jumpTime` grow by whole 1/30 s steps.
    engine::ReferenceSteps mimicSteps_;
    engine::ReferenceSteps jumpSteps_;
    engine::Routine InitialAnimation();
    void Movement(float dt);
    void JumpMovement(float dt);
    void JumpMimic(float dt);
    void JumpStep(float dt);
    engine::GameObject& Root() const;
    engine::Vec3 Centre() const;
    engine::Transform& ExplosionPlace() override;
    void Remove() override;
};

}  // namespace skyrail
