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
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/bosses/BossFight.h"

namespace engine {
class Collider;
class AudioSource;
class GameObject;
class LineStrip;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

// Its life on the boss bar, the hit that kills and the end of the fight are the BossFight's; `animator`,
// `audioSource` (the entry sound and the laser), `damageParticle`, `explosionObj`, `spawnParticle` and the
// entry's first steps come from there too.
class PrismBossManager : public BossFight {
public:
    PrismBossManager() : BossFight("Damage_01") {}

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

    std::vector<engine::Ref<engine::GameObject>> listBossObj;
    std::vector<engine::Ref<engine::GameObject>> psLasersTransform;  // impact effects at targets 1 and 2
    std::vector<engine::Ref<engine::GameObject>> psLasersObj;        // their objects; 0 shows with beam 1
    engine::AudioClipPtr laserEffect;
    // The source the laser sound plays on, at full volume, so the beam sounds at the sound × effects volume
    // whatever the music's; without it the laser plays on `audioSource`, which carries the music's volume.
    engine::Ref<engine::AudioSource> effectSource;
    // The boss's hit volume: off during the entry, so shots pass the hidden boss, on once it shows.
    engine::Ref<engine::Collider> myCollider;
    float maxLife = 100000.f;
    float life = 100000.f;
    engine::Ref<engine::GameObject> myTransform;
    // 0: the laser origin on the boss (content); targets 1 and 2 are appended on the first frame.
    std::vector<engine::Ref<engine::GameObject>> listLasersTransform;
    std::vector<engine::Ref<engine::LineStrip>> lineRenderer;      // four lines
    std::vector<engine::Ref<engine::GameObject>> lineRendererObj;  // their objects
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

    // Called by a spike wheel of this boss when it is destroyed: schedules the next spawn group.
    void NextSpawn();
    // True while a spawn group waits for its time.
    bool SpawnWaiting() const;

    // On the first frame: publishes its life, starts the boss music, sets up the beam targets and the entry.
    void Start() override;
    // Every frame: bobs, publishes its life, runs the lasers and their hits.
    void Update() override;

protected:
    float& Life() override { return life; }
    float MaxLife() const override { return maxLife; }
    // Hits count once the entry is over.
    bool TakesHits() const override { return !initialAnimRunning; }

private:
    // `timeToCollide` and `timeFirstLine` grow by whole 1/30 s steps.
    engine::ReferenceSteps collideSteps_;
    engine::ReferenceSteps lineSteps_;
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
};

}  // namespace skyrail
