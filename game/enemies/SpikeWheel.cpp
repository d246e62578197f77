/*
 * Drives a wheel through a timed entry, then a roll around the map centre with optional jumps.
 * Init places it and starts a coroutine that finally sets `initialized`, the flag that lets Update
 * move it and ReceiveDamage hurt it. Each frame moves first and samples the height afterwards, and
 * a following wheel reads that sample to time its own jump. Trigger contacts either pause the roll
 * through `canMove` or end the wheel, after which `canDestroy` keeps later frames, hits and
 * contacts from acting.
 */
#include "game/enemies/SpikeWheel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"

namespace skyrail {

using engine::Vec3;

engine::GameObject& SpikeWheel::Root() const {
    return myTransform ? *myTransform : gameObject();
}

Vec3 SpikeWheel::Centre() const {
    GameManager* manager = GameManager::instance.Get();
    return manager && manager->mapCenter ? manager->mapCenter->transform().Position() : Vec3{};
}

void SpikeWheel::Awake() {
    if (myCollider) myCollider->SetEnabled(false);
    initialized = false;
    initialAnimRunning = false;
    canMove = true;
}

void SpikeWheel::Start() {
    ListenForTheEnd();
}

// Reads `angle`, `startPosY` and `movementSpeed` here, so they must be set before the call. The
// spin is derived only once: a later change of `movementSpeed` alters the travel but not
// `rotationSpeed`.
void SpikeWheel::Init(float timeToMove, SpikeWheel* spikeWheelMimic_) {
    initialAnimation = timeToMove;
    spikeWheelMimic = spikeWheelMimic_;

    const Vec3 centre = Centre();
    GameManager* manager = GameManager::instance.Get();
    const float radius = manager ? manager->mapRadius : 60.f;
    engine::Transform& root = Root().transform();
    Vec3 place = MathUtils::FixPosOnPathByAngle(centre, radius, angle);
    place.y = startPosY;
    root.SetPosition(place);

    rotationSpeed = movementSpeed * 25.f;
    dir = place.x < 0.f ? -1 : 1;

    // Facing the centre: the forward axis is the axle, so the wheel rolls along the rail.
    lookPos = {centre.x - place.x, 0.f, centre.z - place.z};
    rotation = engine::Quat::LookRotation(lookPos, Vec3::Up());
    root.SetRotation(rotation);

    if (wheelObj) wheelObj->SetActive(false);
    if (spikeObj) spikeObj->SetActive(false);
    StartRoutine(InitialAnimation());
}

engine::Routine SpikeWheel::InitialAnimation() {
    initialAnimRunning = true;
    // With a wait of 0.5 s, the effect plays at 0.5 s, the wheel shows at 1 s and its volume
    // switches on at about 3 s.
    co_await engine::WaitSeconds(initialAnimation);
    if (spawnParticle) spawnParticle->Play(true);
    co_await engine::WaitSeconds(kEntryEffectTime);
    if (wheelObj) wheelObj->SetActive(true);
    if (spikeObj) spikeObj->SetActive(true);
    initialized = true;
    initialAnimRunning = false;
}

void SpikeWheel::Update() {
    if (!initialized || !canDestroy) return;
    const float dt = world().DeltaTime();
    Movement(dt);

    timeToEnableCollider += dt;
    if (timeToEnableCollider >= kColliderDelay && myCollider && !myCollider->Enabled())
        myCollider->SetEnabled(true);

    // Sampled after the movement, so it holds this frame's height; between samples a follower
    // reads a value up to about 0.1 s old.
    timeSaveMimicY += mimicSteps_.AdvanceSeconds(dt);
    if (timeSaveMimicY >= saveRateMimicY) {
        timeSaveMimicY = 0.f;
        mimicY = Root().transform().Position().y;
    }
}

void SpikeWheel::Movement(float dt) {
    if (!myTransform) return;
    engine::Transform& root = myTransform->transform();
    // Waiting stops only the travel and the spin; the jump below goes on.
    if (canMove) {
        // A positive turn is clockwise seen from above: the ring angle falls for dir 1.
        root.RotateAround(Centre(), Vec3::Up(), movementSpeed * static_cast<float>(dir) * dt);
        // An exact comparison: the ground height of the jump curve must equal `startPosY`, or a
        // landed wheel would keep the air spin. At movementSpeed 2 the spin is 50 degrees a second
        // on the ground and 500 in the air.
        const bool inTheAir = root.Position().y != startPosY;
        const float spin = rotationSpeed * static_cast<float>(dir) * dt * (inTheAir ? kAirSpin : 1.f);
        root.Rotate(Vec3::Forward(), spin, engine::Space::Self);
    }
    switch (movementType) {
        case MovementType::JUMPING_MIMIC:
            JumpMimic(dt);
            break;
        case MovementType::JUMPING:
            JumpMovement(dt);
            break;
        case MovementType::SIMPLE:
        case MovementType::DEFAULT:
            break;
    }
}

// Replaces only the height, so the place on the ring that Movement has just set is kept.
void SpikeWheel::JumpStep(float dt) {
    animationTimePos += animationSpeed * dt;
    posY = animationCurve.Evaluate(animationTimePos);
    engine::Transform& root = Root().transform();
    Vec3 p = root.Position();
    p.y = posY;
    root.SetPosition(p);
}

// Curve time runs on past 10 while the wheel rests, and `jumpTime` counts only then. By default
// that makes 2 s of jump and 1 s of rest, a cycle of about 3 s.
void SpikeWheel::JumpMovement(float dt) {
    JumpStep(dt);
    if (animationTimePos >= kLandedTime) {
        jumpTime += jumpSteps_.AdvanceSeconds(dt);
        if (jumpTime >= jumpRate) {
            jumpTime = 0.f;
            animationTimePos = 0.f;
        }
    }
}

void SpikeWheel::JumpMimic(float dt) {
    SpikeWheel* leader = spikeWheelMimic.Get();
    if (!leader) {
        // The leader is gone: from the next frame this wheel keeps its own rhythm, from where its jump is.
        movementType = MovementType::JUMPING;
        return;
    }
    if (leader->mimicY > kMimicTakeOff) {
        if (!doMimicY) {
            doMimicY = true;
            jumpTime = 0.f;
            animationTimePos = 0.f;
        }
    } else if (!doMimicY) {
        return;
    }
    JumpStep(dt);
    // `doMimicY` holds the jump until its own landing, even if the leader comes down first;
    // clearing it lets the next take-off restart the curve.
    if (animationTimePos >= kLandedTime) doMimicY = false;
}

void SpikeWheel::ReceiveDamage(float damage) {
    if (!initialized || !canDestroy) return;
    life -= damage;
    // Exactly 0 is fatal: five hits of 1000 use up a life of 5000.
    if (life <= 0.f) Destroy();
    if (animator) animator->SetTrigger(kDamageTrigger);
    if (damageParticle) damageParticle->Play(true);
}

engine::Transform& SpikeWheel::ExplosionPlace() {
    return Root().transform();
}

void SpikeWheel::Remove() {
    world().Destroy(&Root());
}

void SpikeWheel::OnTriggerEnter(engine::Collider& other) {
    if (!canDestroy) return;
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag(kTag)) {
        SpikeWheel* wheel = touched.GetComponentInParent<SpikeWheel>();
        if (!wheel) return;
        // Wheels at x 10 and x 4 rolling the same way: the one at 4 stops. Each handler changes
        // only its own wheel, so in a head-on meeting the other one explodes through its own call.
        if (wheel->dir == dir) {
            // Of two wheels rolling the same way, the one with the lower x waits until they part.
            if (wheel->Root().transform().Position().x > Root().transform().Position().x) canMove = false;
        } else {
            Destroy();
        }
    } else if (touched.CompareTag(kMapLimitTag)) {
        Destroy();
    }
}

void SpikeWheel::OnTriggerExit(engine::Collider& /*other*/) {
    canMove = true;
}

}  // namespace skyrail
