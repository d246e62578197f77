#pragma once
// What both bosses share: their life on the HUD's boss bar, the hit that kills and the end of the fight.
//
// A boss keeps its life under its own names (the Sentinel's `health`, the Prism's `life`); this base reads
// and lowers it through Life() and MaxLife(). On its first frame the boss takes its full life and publishes
// it as the bar's full and present value, starts the boss music and tunes its voice (`audioSource`) to the
// music's volume; at the end of its entry it shows the bar under its name; every frame it publishes its life
// again. A hit that the boss accepts (TakesHits) lowers its life; the first accepted hit after a frame that
// ended with no life left kills it, unless the run is over (the end window is open). The death hides the
// bar, shakes the camera, leaves `explosionObj` where the boss stands, clears both enemy counters so the
// level can end, asks the game manager for the end of the level and destroys the boss. Once.
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/CameraManager.h"
#include "game/enemies/IEnemy.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

// How hard the camera shakes when a boss arrives and when it dies.
inline const CameraManager::ShakeParameters kBossShake{10.f, 2.f, 1.f};

class BossFight : public engine::Component, public IEnemy {
public:
    // The entry's waits, seconds: the spawn effect, the voice and shake, the boss shown, the fight.
    static constexpr float kEntryDark = 10.f;
    static constexpr float kEntrySpawnEffect = 1.f;
    static constexpr float kEntryShake = 2.f;
    static constexpr float kEntryReveal = 0.5f;

    engine::Ref<engine::ParticleEmitter> spawnParticle;  // played when the boss arrives
    engine::Ref<engine::Animator> animator;  // gets the boss's damage trigger on each accepted hit
    engine::Ref<engine::ParticleEmitter> damageParticle;  // played on each accepted hit
    engine::Ref<engine::AudioSource> audioSource;         // the boss's voice: its entry sound
    engine::TemplateRef explosionObj = nullptr;           // created where the boss dies

    // IEnemy. Ignored unless the boss takes hits now; the first accepted hit after a frame that ended with
    // the life at or below 0 destroys the boss, every other one sets the damage trigger and the sparks.
    void ReceiveDamage(float damage) final;
    // Does nothing: a touch alone does not hurt a boss.
    void Collision() override {}
    // The death: the bar goes, the camera shakes, the explosion, both counters to 0 and the level's end.
    void Destroy() final;
    // True once the killing hit has come; the object goes at the end of that frame.
    bool Dead() const { return dead_; }

protected:
    explicit BossFight(std::string damageTrigger) : damageTrigger_(std::move(damageTrigger)) {}

    virtual float& Life() = 0;
    virtual float MaxLife() const = 0;
    // Whether a hit counts now (not during the entry, nor, for the Sentinel, a teleport).
    virtual bool TakesHits() const = 0;

    // On the first frame: full life, published as the bar's full and present value; the boss music; the
    // voice at the music's volume, not looping.
    void BeginFight();
    // The entry's first steps, alike for both bosses: the dark wait, the spawn effect, a second later the
    // voice and the camera shake, and two seconds later the boss may show itself.
    engine::Routine Arrival();
    // At the end of the entry: the bar shows, under the boss's name.
    void ShowBossBar(const std::string& name);
    // Every frame: the life goes to the bar and is remembered for the killing hit.
    void PublishLife();

private:
    std::string damageTrigger_;
    // The life this boss published at the end of its last frame: what decides its death. Nothing published
    // yet (a hit before its first frame) is not a death.
    float publishedLife_ = std::numeric_limits<float>::infinity();
    bool dead_ = false;
};

}  // namespace skyrail
