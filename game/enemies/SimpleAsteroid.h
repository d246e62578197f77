#pragma once
// An asteroid: created by a wave (or a boss) from an asteroid template, it enters with a short effect, then
// travels along the rail while it sinks towards the city, spinning. Shot down it gives score, may drop a
// score or shield bonus and explodes; reaching the ground, the player or a "Damageable" object after its
// first second of travel, it damages the player and explodes without score; meeting a spike wheel it
// explodes. Its counted explosion lowers the game manager's asteroidsOnScene and runs the next wave step.
// When the level ends (HudManager::OnGameFinished) it explodes silently: no score, no count, no wave step.
//
// The template's root carries this component and the trigger volume tagged "Enemy"; the body, emitters,
// labels and trail are its children.
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/enemies/AsteroidParameters.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace skyrail {

class AsteroidInstance;
class BonusTrigger;

// Its explosions (once, counted or silent; the next spawn step; prismBossManager) are the CountedEnemy's.
class SimpleAsteroid : public AsteroidParameters {
public:
    static constexpr float kDestroyHeight = -35.f;     // the body explodes at this height or below
    static constexpr float kHarmlessTravelTime = 1.f;  // seconds of travel before a contact hurts
    static constexpr float kTravelClock = 2.f;         // collideWithOtherTime counts up to this

    engine::Ref<AsteroidInstance> asteroidInstance;       // attached to the body on the first frame
    engine::Ref<engine::GameObject> myTransform;          // the root of the body: what is placed on the rail
    float damage = 50.f;                                  // dealt to the player on contact
    int scoreRecieve = 100;                               // added when shot down
    engine::TemplateRef shot = nullptr;                   // loaded from shotPath on the first frame
    engine::Ref<engine::GameObject> textShieldTransform;  // label of a shield-carrying asteroid
    engine::Ref<engine::GameObject> textBonusTransform;   // label of a score-bonus-carrying asteroid
    std::array<engine::TemplateRef, 2> bonusObj{};        // 0: the score bonus, 1: the shield bonus
    engine::Ref<BonusTrigger> bonusTrigger;               // the bonus it dropped
    bool collideWithOther = true;                         // explodes on touching a spike wheel ("Enemy_02")
    float collideWithOtherTime = 0.f;                     // seconds of travel, counted up to 2
    engine::TemplateRef impactObj = nullptr;  // created where it strikes the city: a flash and a ring

    // Ignored during the entry; a hit that does not kill sets "Damage" and plays the damage emitter; the
    // fatal one gives score, drops the bonus and makes the counted explosion.
    void ReceiveDamage(float damage) override;
    // The counted explosion: the health bar goes (when it has one), camera shake, explosion at the body,
    // asteroidsOnScene − 1, the next wave step.
    void Destroy() override;

    // On the first frame: places itself on the rail, derives its speeds, makes the first movement step with
    // the trail turned along it, starts the entry and listens for the end of the level.
    void Start() override;
    // Every frame: waits for the entry to end, then travels, shoots and explodes at the bottom.
    void Update() override;
    // When another volume enters the asteroid's: the ground, the player or a spike wheel.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::ReferenceSteps shootSteps_;  // `shootTime` grows by whole 1/30 s steps
    void Init();
    void DropBonus();
    engine::GameObject& Body() const;
    engine::GameObject& Root() const;
    engine::Transform& ExplosionPlace() override;
    void Remove() override;
};

}  // namespace skyrail
