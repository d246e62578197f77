#include "game/player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/effects/HitFlash.h"
#include "game/hud/HudEvents.h"
#include "game/player/InputManager.h"
#include "game/powerups/PowerUpShield.h"

namespace skyrail {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

// The rail's centre, if the level has one.
engine::GameObject* MapCenter() {
    GameManager* manager = GameManager::instance.Get();
    return manager ? manager->mapCenter.Get() : nullptr;
}

// Sets one Euler angle of a rotation and keeps the other two as they read.
Vec3 WithX(Vec3 euler, float x) {
    return {x, euler.y, euler.z};
}
Vec3 WithZ(Vec3 euler, float z) {
    return {euler.x, euler.y, z};
}

}  // namespace

float Player::SignedAngleFromOrigin(Vec3 from, Vec3 to) {
    float lengths = std::sqrt(from.SqrLength() * to.SqrLength());
    if (lengths < 1e-15f) return 0.f;
    float cosine = math::Clamp(Vec3::Dot(from, to) / lengths, -1.f, 1.f);
    float size = std::acos(cosine) * math::kRadToDeg;
    float side = from.z * to.x - from.x * to.z;
    return side < 0.f ? -size : size;
}

void Player::Awake() {
    executeDeadAction = false;
    alive = false;
}

void Player::Start() {
    instance = this;
    myTransform = &gameObject();
    currentScore = 0;
    currentHealth = maxHealth;
    volumeUpdated_ = HudEvents::OnVolumeUpdatedInGame.Subscribe([this] { VolumeRefresh(); });
    VolumeRefresh();
    StartRoutine(LoadShots());
}

void Player::VolumeRefresh() {
    soundVolume = SettingsManager::SoundVolume();
    sfxVolume = SettingsManager::SfxVolume();
}

engine::Routine Player::LoadShots() {
    engine::TemplateRef shot = world().LoadTemplate(shotPath.simple);
    if (shot) {
        listShot.push_back(shot);
    } else {
        engine::Log::Error("The robot has no shot template \"" + shotPath.simple + "\"; it will not fire.");
    }
    co_await engine::EndOfFrame{};
}

void Player::Update() {
    float dt = world().DeltaTime();
    if (alive) {
        executeDeadAction = true;
        fireTime += fireSteps_.AdvanceSeconds(dt);
        Movement(dt);
        Aiming(dt);
    } else if (executeDeadAction) {
        executeDeadAction = false;
        OnPlayerDead.Raise();
    }
}

void Player::Movement(float dt) {
    engine::GameObject* center = MapCenter();
    if (!center) return;  // no rail to ride
    InputManager* input = InputManager::instance.Get();
    float x = input ? input->inputMovement.x : 0.f;
    float m = (x > -kDeadZone && x < kDeadZone) ? 0.f : -x;

    engine::Transform& robot = transform();
    Vec3 position = robot.Position();
    Vec3 centerPosition = center->transform().Position();
    angle = SignedAngleFromOrigin(position, centerPosition);

    // The robot may run into an end of its arc but not beyond it, and can always come back.
    bool blocked = (m < 0.f && angle < -angleClamp) || (m > 0.f && angle > angleClamp);
    speed = blocked ? 0.f : speedBased;

    // It leans into its movement and levels out when it stops.
    float tilt = m < 0.f ? kTiltAngle : (m > 0.f ? -kTiltAngle : 0.f);
    Vec3 euler = robot.EulerAngles();
    float lean = euler.x + math::DeltaAngle(euler.x, tilt) * std::min(1.f, kTiltRate * dt);
    robot.SetEulerAngles(WithX(euler, lean));

    if (m != 0.f) {
        wheelSpeed =
            ((m < 0.f && position.x < 0.f) || (m > 0.f && position.x >= 0.f)) ? kWheelSpin : -kWheelSpin;
        if (robotWheel) {
            engine::Transform& wheel = robotWheel->transform();
            Quat q = wheel.LocalRotation();
            wheel.SetLocalRotation(Quat::Euler(q.x + wheelSpeed * dt, q.y, q.z));
        }
    }

    robot.RotateAround(centerPosition, Vec3::Up(), m * speed * dt);
}

void Player::Aiming(float dt) {
    InputManager* input = InputManager::instance.Get();
    Vec2 aim = input ? input->inputSentryGun : Vec2{};
    shootAngle = math::Clamp(std::atan2(aim.x, aim.y) * math::kRadToDeg, -90.f, 90.f);

    if (shootAngle == 0.f) {
        // No aim (or straight up): the rest pose, and no shot.
        if (robotHand)
            robotHand->transform().SetEulerAngles(WithZ(robotHand->transform().EulerAngles(), -90.f));
        if (robotHead) {
            engine::Transform& head = robotHead->transform();
            head.SetLocalEulerAngles(WithX(head.LocalEulerAngles(), 90.f));
        }
        return;
    }

    if (robotBody)
        robotBody->transform().SetLocalScale(shootAngle > 0.f ? Vec3{1.f, -1.f, 1.f} : Vec3::One());
    targetAngle = math::MoveTowardsAngle(targetAngle, shootAngle, kArmTurnRate * dt);

    if (shootAngle <= -kArmAngle) {
        if (robotHand)
            robotHand->transform().SetEulerAngles(WithZ(robotHand->transform().EulerAngles(), targetAngle));
        headAngle = 90.f;
    } else if (shootAngle <= 0.f) {
        headAngle = 40.f - shootAngle;
    } else if (shootAngle < kArmAngle) {
        headAngle = shootAngle + 40.f;
    } else {
        if (robotHand)
            robotHand->transform().SetEulerAngles(
                WithZ(robotHand->transform().EulerAngles(), targetAngle - 180.f));
        headAngle = 90.f;
    }
    if (robotHead) {
        engine::Transform& head = robotHead->transform();
        head.SetLocalEulerAngles(WithX(head.LocalEulerAngles(), headAngle));
    }

    Fire();
}

void Player::Fire() {
    if (!canShoot || fireTime < fireRate) return;
    if (asShoot && !listShootClip.empty() && listShootClip.front())
        asShoot->PlayOneShot(listShootClip.front(), soundVolume * sfxVolume);
    fireTime = 0.f;
    spawnPos = shootSpawnPoint ? shootSpawnPoint->transform().Position() : transform().Position();
    // The shot is turned by the aim angle about the world z axis; the arm's own turn only tilts it a little
    // (its quaternion components are taken as degrees).
    Quat hand = robotHand ? robotHand->transform().Rotation() : Quat::Identity();
    spawnRot = Quat::Euler(hand.x, hand.y, shootAngle);
    // On the half of the ring with x ≤ 0 the robot faces the other way round: mirror the turn about z.
    float bodyX = robotBody ? robotBody->transform().Position().x : transform().Position().x;
    if (bodyX <= 0.f) spawnRot.z = -spawnRot.z;
    if (!listShot.empty() && listShot.front()) world().Instantiate(listShot.front(), spawnPos, spawnRot);
}

void Player::ReceiveDamage(float damage) {
    Hurt hurt;
    hurt.damage = damage;
    if (const engine::GameObject* boss = world().FindWithTag(kBossTag)) {
        hurt.fromKnown = true;
        hurt.from = boss->transform().Position();
    }
    TakeDamage(hurt);
}

void Player::ReceiveDamageFrom(float damage, Vec3 from) {
    TakeDamage({.damage = damage, .kind = HurtKind::ROBOT, .fromKnown = true, .from = from});
}

void Player::ReceiveCityDamage(float damage, Vec3 impact) {
    TakeDamage({.damage = damage, .kind = HurtKind::CITY, .fromKnown = true, .from = impact});
}

void Player::TakeDamage(const Hurt& hurt) {
    if (!alive) return;
    // Once the run is over (the end window has opened) nothing still in flight can hurt the robot: a death
    // now would turn a completed level into a frozen slow motion under its "Level Complete" title.
    if (const GameManager* manager = GameManager::instance.Get(); manager && !manager->gameRunning) return;
    if (AnimationManager* animation = AnimationManager::instance.Get())
        animation->LineRendererColor(kHitLineTrigger);
    currentHealth = std::max(0.f, currentHealth - hurt.damage);
    if (CameraManager* camera = CameraManager::Instance()) camera->ShakeOnce({10.f, 0.5f, 2.f});
    if (hurt.kind == HurtKind::ROBOT) {
        if (!flash_) flash_ = &gameObject().AddComponent<HitFlash>();
        flash_->Flash();
    }
    OnHurt.Raise(hurt);
    if (currentHealth <= 0.f) {
        alive = false;
        Die();
    }
}

void Player::ReceiveLife(float /*life*/) {
    engine::Log::Info("Life received");
}

void Player::Die() {
    if (!anim) return;
    anim->SetEnabled(true);
    anim->SetTrigger(kDieTrigger);
}

void Player::Revive() {
    engine::Log::Info("Revived");
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kSpikeWheelTag)) return;
    // A wheel that reaches the robot inside a standing shield has come through the shield: the shield's own
    // contact destroys it, whichever of the two this step tells first.
    if (PowerUpShield::Covers(other)) return;
    ReceiveDamageFrom(maxHealth, other.transform().Position());
}

void Player::PowerUp(int powerUpIndex) {
    if (powerUpIndex < 0 || powerUpIndex >= kPowerUpCount) return;
    std::string_view path = kPowerUpPaths[powerUpIndex];
    engine::TemplateRef powerUp = world().LoadTemplate(path);
    if (!powerUp) {
        engine::Log::Error("There is no power-up template \"" + std::string(path) +
                           "\"; nothing is created.");
        return;
    }
    world().Instantiate(powerUp);
}

void Player::PowerUpEffect(engine::Color color, bool active) {
    if (!playerEffect) return;
    if (active && psPlayerEffect) psPlayerEffect->SetStartColor(color);
    playerEffect->SetActive(active);
}

void Player::OnDestroy() {
    volumeUpdated_.Reset();
    if (instance == this) instance.Reset();
}

}  // namespace skyrail
