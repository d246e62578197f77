#pragma once
// The Prism: a crystal that hovers, bobbing slowly between two heights, and sweeps a laser beam across the
// rail. Two invisible targets circle the map centre in opposite senses and the beams run from the boss to
// them; a beam that crosses the robot costs it half its full health, at most once every half second. The
// beam follows a cycle of 3 seconds off and 3 on behind a thin aiming line that shows where it will burn.
// Between beam cycles the boss sends spike wheels and, once it is down to half its life, spike wheels
// together with asteroids. It enters over 13.5 seconds, shows its life on the HUD's boss bar and ends the
// level when it dies.
//
// Its parts (listBossObj) are hidden until the entry shows them; so are its four lines. Line 0 is the aiming
// line and line 1 the beam towards target 1; lines 2 and 3 run to target 2 and are shown only if the
// content shows them. Its animator has the triggers "Spawn" and "Damage_01".
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/enemies/IEnemy.h"

namespace engine {
class Collider;
class Animator;
class AudioSource;
class GameObject;
class LineStrip;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class PrismBossManager : public engine::Component, public IEnemy {
public:
    static constexpr float kEntryDark = 10.f;
    static constexpr float kEntrySpawnEffect = 1.f;
    static constexpr float kEntryShake = 2.f;
    static constexpr float kEntryReveal = 0.5f;
    static constexpr float kAttackDelay = 2.f;     // from the end of the entry to the first beam cycle
    static constexpr float kSpawnDelay = 4.f;      // from the end of the entry to the spawn timer
    static constexpr float kSpawnInterval = 10.f;  // before each spawn group
    static constexpr float kBeamPeriod = 3.f;
    static constexpr float kHitInterval = 0.5f;
    static constexpr float kLowHeight = 2.f;
    static constexpr float kHighHeight = 3.9f;
    static constexpr float kWheelAngles[2] = {240.f, 300.f};  // even and odd wheels of a group
    static constexpr float kWheelDelay = 0.5f;
    static constexpr float kAsteroidAngles[4] = {240.f, 260.f, 280.f, 290.f};
    static constexpr float kAsteroidSpeed = 2.f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleEmitter> spawnParticle;
    engine::Ref<engine::ParticleEmitter> damageParticle;
    std::vector<engine::Ref<engine::GameObject>> listBossObj;
    std::vector<engine::Ref<engine::GameObject>> psLasersTransform;  // impact effects at targets 1 and 2
    std::vector<engine::Ref<engine::GameObject>> psLasersObj;        // their objects; 0 shows with beam 1
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr laserEffect;
    // The source the laser sound plays on, at full volume, so the beam sounds at the sound × effects volume
    // whatever the music's; without it the laser plays on `audioSource`, which carries the music's volume.
    engine::Ref<engine::AudioSource> effectSource;
    // The boss's hit volume: off during the entry, so shots pass the hidden boss, on once it shows.
    engine::Ref<engine::Collider> myCollider;
    engine::TemplateRef explosionObj = nullptr;
    float maxLife = 100000.f;
    float life = 100000.f;
    engine::Ref<engine::GameObject> myTransform;
    // 0: the laser origin on the boss (content); targets 1 and 2 are appended on the first frame.
    std::vector<engine::Ref<engine::GameObject>> listLasersTransform;
    std::vector<engine::Ref<engine::LineStrip>> lineRenderer;         // four lines
    std::vector<engine::Ref<engine::GameObject>> lineRendererObj;     // their objects
    unsigned layer_mask = 0;
    engine::TemplateRef wheelObj = nullptr;
    engine::TemplateRef asteroidObj = nullptr;
    bool initialAnimRunning = false;
    int movementDir = 1;
    float speed = 0.2f;
    float timeToCollide = 0.f;
    bool laserSetup = false;
    float timeFirstLine = 0.f;
    bool startSecondAttack = true;
    bool firstTime = true;

    // IEnemy. Ignored during the entry; the first hit after a frame that ended with the life at or below 0
    // destroys the boss.
    void ReceiveDamage(float damage) override;
    void Collision() override {}
    // The death: the bar goes, the camera shakes, the explosion, both counters to 0 and the level's end.
    void Destroy() override;
    // Called by a spike wheel of this boss when it is destroyed: schedules the next spawn group.
    void NextSpawn();
    bool Dead() const { return dead_; }
    // True while a spawn group waits for its time.
    bool SpawnWaiting() const;

    // On the first frame: publishes its life, starts the boss music, sets up the beam targets and the entry.
    void Start() override;
    // Every frame: bobs, publishes its life, runs the lasers and their hits.
    void Update() override;

private:
    engine::Routine Entry();
    void InitializeAttacks();
    void InitializeSpawnEnemys();
    void FirstSpawnEnemys();
    void SecondSpawnEnemys();
    void InstanceSpikeWheel(int count);
    void InstanceAsteroid();
    void Lasers(float dt);
    void LaserHits();
    void PlayLaserSound();
    void AddTarget(const char* name, int dir);
    bool Shown(size_t line) const;
    void Show(std::vector<engine::Ref<engine::GameObject>>& objects, size_t index, bool show);
    bool BeamHits(size_t line) const;

    float publishedLife_ = 100000.f;
    bool dead_ = false;
};

}  // namespace skyrail
