/*
 * Runs an asteroid from its entry to its explosion. Init places it on the ring, sets its speeds
 * and starts the entry animation; Update waits for that to finish, then moves it, fires its shots
 * and explodes it when it falls too low. Damage and contacts also end in Destroy, which hides the
 * health bar and leaves the explosion to the base class. That in turn calls back ExplosionPlace
 * and Remove, since the visible body, this component's object and the hierarchy root may be three
 * different objects.
 */
#include "game/enemies/SimpleAsteroid.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/effects/ScorePopups.h"
#include "game/enemies/AsteroidInstance.h"
#include "game/enemies/BonusTrigger.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;

namespace {
constexpr int kExplosionSound = 0;
}  // namespace

engine::GameObject& SimpleAsteroid::Body() const {
    return objTransform ? *objTransform : gameObject();
}

// Until Start has stored the root, this falls back to the component's own object.
engine::GameObject& SimpleAsteroid::Root() const {
    return myTransform ? *myTransform : gameObject();
}

void SimpleAsteroid::Start() {
    // Has to be known before Init, which positions the root rather than the body.
    myTransform = &Body().transform().Root().gameObject();
    Init();
    ListenForTheEnd();
}

void SimpleAsteroid::Init() {
    engine::GameObject& body = Body();
    // Without a body of its own the asteroid is its own body, and hiding it would switch the asteroid off.
    const bool separateBody = &body != &gameObject();
    if (separateBody) body.SetActive(false);

    Vec3 centre;
    float radius = 60.f;
    if (GameManager* manager = GameManager::instance.Get()) {
        if (manager->mapCenter) centre = manager->mapCenter->transform().Position();
        radius = manager->mapRadius;
    }
    engine::Transform& root = Root().transform();
    root.SetPosition(MathUtils::FixPosOnPathByAngle(centre, radius, angle));

    // The sideways speed depends on the root's x, so the position above must be set first. With
    // `speedBased` 10 and `dir` -1 it is -5 where x is positive and -10 elsewhere; with `dir` 1 it
    // is 15 and 10.
    speedY = speedBased;
    // On the half of the scene with positive x every asteroid gains half its base speed towards higher
    // angles.
    speedX = root.Position().x > 0.f ? speedBased * (static_cast<float>(dir) + 0.5f)
                                     : speedBased * static_cast<float>(dir);
    randomRotation = {-static_cast<float>(engine::Random::Range(1, 10)), 0.f,
                      -static_cast<float>(engine::Random::Range(1, 10))};

    AsteroidInstance& instance = body.AddComponent<AsteroidInstance>();
    asteroidInstance = &instance;
    instance.TrailRotation(angle, speedX, speedY, randomRotation, Vec3{}, gameObject(), body,
                           particleTranform.Get());
    // The last argument is the body hidden above, or an empty reference when nothing was hidden.
    // The routine is started on this component, not on the one just added to the body.
    StartRoutine(instance.InitialAnimation(spawnParticle, trailParticle,
                                           separateBody ? objTransform : engine::Ref<engine::GameObject>()));

    if (shootOnPlayer) {
        shot = world().LoadTemplate(shotPath);
        if (!shot) {
            engine::Log::Warning("The asteroid's shot template \"" + shotPath +
                                 "\" is not registered; this asteroid does not fire.");
        }
    }
    // Current and maximum both take the present life, so the bar starts full.
    if (showHealthBar) {
        if (HudManager* hud = HudManager::instance.Get()) {
            hud->currentLifeEnemy = life;
            hud->maxLifeEnemy = life;
            hud->SetEnemyName("");  // an armoured rock's bar carries no boss's name
            hud->ShowEnemyHealthBar(true);
        }
    }
    // Both labels must exist for either to be switched. The bonus mark wins over the shield mark,
    // as in DropBonus; with neither mark the labels stay as they are.
    if (textBonusTransform && textShieldTransform) {
        if (bonus) {
            textBonusTransform->SetActive(true);
            textShieldTransform->SetActive(false);
        } else if (shield) {
            textBonusTransform->SetActive(false);
            textShieldTransform->SetActive(true);
        }
    }
}

void SimpleAsteroid::Update() {
    if (!canDestroy) return;  // exploded this frame; the object goes at the end of it
    // During the entry nothing moves, fires or falls, and no flight time is counted. The frame
    // that sees the entry finished returns too, so movement starts one frame later.
    if (!canMove) {
        if (asteroidInstance) canMove = asteroidInstance->CheckInitialAnimation();
        return;
    }
    const float dt = world().DeltaTime();
    // The clock stops once it reaches `kTravelClock`. That limit must not be below
    // `kHarmlessTravelTime`, or contacts could stay harmless for the whole flight.
    if (collideWithOtherTime < kTravelClock) collideWithOtherTime += dt;

    engine::GameObject& body = Body();
    if (asteroidInstance) {
        // Takes over the instance's angle first, so DoMovement continues from the current one and
        // not from the starting value.
        angle = asteroidInstance->_angle;
        asteroidInstance->DoMovement(angle, speedX, speedY, randomRotation, gameObject(), body);
    }
    if (shootOnPlayer) {
        shootTime += shootSteps_.AdvanceSeconds(dt);
        if (shootTime >= shootRate) {
            // Restarts from zero and drops the excess: with a rate of 2 s, a shot at 2.03 s is
            // followed by another full 2 s. The timer also runs when no shot template was found.
            shootTime = 0.f;
            if (shot) world().Instantiate(shot, body.transform().Position(), engine::Quat::Identity());
        }
    }
    // Falling too low is a counted explosion, but it brings no score, no pickup and no city
    // damage.
    if (body.transform().Position().y <= kDestroyHeight) Destroy();
    if (showHealthBar) {
        if (HudManager* hud = HudManager::instance.Get()) hud->currentLifeEnemy = life;
    }
}

void SimpleAsteroid::ReceiveDamage(float damageTaken) {
    // Not during the entry, and never again once it has exploded (no second score for one asteroid).
    if (!canMove || !canDestroy) return;
    // A life of exactly 0 is death: with life 30 and hits of 10, the first two play the damage
    // reaction and the third explodes it.
    life -= damageTaken;
    if (life > 0.f) {
        if (animator) animator->SetTrigger("Damage");
        if (damageParticle) damageParticle->Play(true);
        return;
    }
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShootSound(kExplosionSound);
    if (Player* player = Player::instance.Get()) {
        player->currentScore += scoreRecieve;
        ScorePopups::OnScored.Raise(Body().transform().Position(), scoreRecieve);
    }
    // Must come before Destroy, which removes the whole hierarchy; the pickup takes its place and
    // label from the asteroid.
    DropBonus();
    Destroy();
}

void SimpleAsteroid::DropBonus() {
    // An asteroid with both marks is a score-bonus asteroid.
    const int entry = bonus ? 0 : (shield ? 1 : -1);
    // The negative entry is ruled out before the cast, where -1 would become a huge index.
    if (entry < 0 || !bonusObj[static_cast<size_t>(entry)]) return;
    engine::GameObject& drop = world().Instantiate(bonusObj[static_cast<size_t>(entry)],
                                                   Body().transform().Position(), engine::Quat::Identity());
    bonusTrigger = drop.GetComponent<BonusTrigger>();
    if (bonusTrigger) {
        // Assigned before Init, which needs the label to move it.
        bonusTrigger->bonusTexTransform = entry == 0 ? textBonusTransform : textShieldTransform;
        bonusTrigger->Init();  // the label leaves the asteroid and travels with the pickup
    }
}

// Tests `canDestroy` before the base call clears it, so a repeated call cannot hide a bar that
// another enemy has shown since.
void SimpleAsteroid::Destroy() {
    if (canDestroy && showHealthBar) {
        if (HudManager* hud = HudManager::instance.Get()) hud->ShowEnemyHealthBar(false);
    }
    CountedEnemy::Destroy();
}

engine::Transform& SimpleAsteroid::ExplosionPlace() {
    return Body().transform();
}

// Removing only the component's own object would leave its parents behind, so the whole hierarchy
// goes.
void SimpleAsteroid::Remove() {
    world().Destroy(&Root());
}

void SimpleAsteroid::OnTriggerEnter(engine::Collider& other) {
    if (!canDestroy) return;  // one explosion, one hurt
    const engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag(Tags::kGround) || touched.CompareTag(Tags::kPlayer) || touched.CompareTag(Tags::kDamageable)) {
        // Early contacts are ignored entirely, with neither damage nor explosion. Spike wheels are
        // not covered by this delay; for them `collideWithOther` decides.
        if (collideWithOtherTime < kHarmlessTravelTime) return;
        const engine::Vec3 at = Body().transform().Position();
        if (touched.CompareTag(Tags::kPlayer)) {
            if (Player* player = Player::instance.Get()) player->ReceiveDamageFrom(damage, at);
        } else {
            // The city below is struck: the player sees where, and loses the health it costs.
            if (impactObj) world().Instantiate(impactObj, at, engine::Quat::Identity());
            if (Player* player = Player::instance.Get()) player->ReceiveCityDamage(damage, at);
        }
        // Comes after the damage; it clears `canDestroy`, so a further contact in the same frame
        // stops at the first check.
        Destroy();
    } else if (touched.CompareTag(Tags::kSpikeWheel)) {
        if (collideWithOther) Destroy();
    }
}

}  // namespace skyrail
