#pragma once
// The player's robot on the rail, one per city scene. Every frame while the level runs it rides the rail from
// the input manager's movement vector, turns its arm and head towards the aim vector and, while the aim is
// held, fires shots from the template "Shot_01" at a fixed rate. It owns the robot's health and the level's
// running score, takes damage from enemies and bosses, plays its death animation and announces the death
// once, on the next frame, through OnPlayerDead. It also creates the power-up objects that the power-up
// inventory asks for and shows a coloured glow while a power-up runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/core/Tags.h"
#include "game/player/IPlayer.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class HitFlash;

class Player : public engine::Component, public IPlayer {
public:
    // What OnPlayerDead calls: no arguments, no result.
    using PlayerAction = engine::Event<>::Handler;

    // The resource paths of the shot templates.
    struct ShotPath {
        std::string simple = "Shot_01";
    };

    // The power-up objects by index, as the power-up inventory numbers them.
    static constexpr int kPowerUpCount = 5;
    static constexpr std::string_view kPowerUpPaths[kPowerUpCount] = {
        "PowerUp_Energy", "PowerUp_Sphere_01", "PowerUp_Explosion", "PowerUp_Laser_02", "PowerUp_Laser_01"};
    // Movement input whose size is below this is no movement at all.
    static constexpr float kDeadZone = 0.1f;
    // How far the robot leans into its movement, and how fast it gets there (fraction per second).
    static constexpr float kTiltAngle = 20.f;
    static constexpr float kTiltRate = 10.f;
    // The wheel's spin rate in degrees per second while the robot moves: fast enough to read as a blur.
    static constexpr float kWheelSpin = 1000000000.f;
    // Degrees per second the arm follows the aim.
    static constexpr float kArmTurnRate = 5000.f;
    // Past this aim angle (either side) the arm turns with the aim and the head looks straight ahead.
    static constexpr float kArmAngle = 50.f;
    static constexpr std::string_view kDieTrigger = "Die";
    static constexpr std::string_view kHitLineTrigger = "Color02";
    // A spike wheel that rolls into the robot kills it.
    static constexpr std::string_view kSpikeWheelTag = Tags::kSpikeWheel;
    static constexpr std::string_view kBossTag = Tags::kBoss;

    // Raised once, on the first frame after the robot died. The HUD listens.
    static inline engine::Event<> OnPlayerDead;

    // What hurt the robot: a hit on the robot itself, or an asteroid that reached the city under it.
    enum class HurtKind { ROBOT, CITY };
    struct Hurt {
        float damage = 0.f;
        HurtKind kind = HurtKind::ROBOT;
        bool fromKnown = false;  // whether `from` says where the hit came from
        engine::Vec3 from;       // world position of what hit (a robot hit) or of the impact (the city)
    };
    // Raised by every damage the robot takes (after its health has dropped), for the effects that show it.
    static inline engine::Event<const Hurt&> OnHurt;

    engine::Ref<engine::GameObject> robotBody;   // mirrored by local scale; its world x mirrors the shots
    engine::Ref<engine::GameObject> robotHand;   // the arm that points the gun (its z Euler angle)
    engine::Ref<engine::GameObject> robotHead;   // pitched about its local x Euler angle
    engine::Ref<engine::GameObject> robotWheel;  // spins while the robot moves
    engine::Ref<engine::GameObject> shootSpawnPoint;  // where shots appear
    engine::Ref<engine::Animator> anim;               // plays the death animation
    float shootAngle = 0.f;                           // aim angle: 0 straight up, positive right, [-90, 90]
    float targetAngle = 0.f;                          // the aim angle after rate-limited smoothing
    float fireRate = 0.1f;                            // seconds between two shots at least
    float fireTime = 0.f;                             // seconds since the last shot
    ShotPath shotPath;

    // The robot of the current scene: set on its first frame, empty once it is destroyed.
    static inline engine::Ref<Player> instance;
    // True while a level runs and the robot lives: the HUD sets it when the intro has finished; false on
    // creation and at death. Nothing moves, spawns or fires while it is false.
    static inline bool alive = false;

    bool canShoot = true;  // the laser power-up clears it while it runs
    int currentScore = 0;  // score of this level run; enemies and bonuses add to it
    const float maxHealth = 150.f;
    float currentHealth = 150.f;                  // never below 0
    engine::Ref<engine::GameObject> myTransform;  // the robot's own object (set on the first frame)
    static constexpr float kSpeedBased = 30.f;
    float speedBased = kSpeedBased;               // degrees per second around the map centre at full input
    float speed = 0.f;                            // this frame's: speedBased, or 0 at an end of the arc
    float angle = 0.f;                            // signed angle from the robot to the map centre (Update)
    engine::Ref<engine::AudioSource> asShoot;     // plays the shot sound
    std::vector<std::shared_ptr<const engine::AudioClip>> listShootClip;  // shot sounds; the first is played
    engine::Ref<engine::GameObject> playerEffect;                         // glow shown while a power-up runs
    engine::Ref<engine::ParticleEmitter> psPlayerEffect;                  // the glow's emitter
    bool executeDeadAction = false;  // set on every alive frame; lets the death event fire exactly once
    float wheelSpeed = 0.f;          // the wheel's spin rate while moving, ± kWheelSpin
    float angleClamp = 42.f;         // half-width of the arc in which the robot may move
    float headAngle = 0.f;           // pitch given to the head
    float soundVolume = 0.f;         // copies of the stored sound and effects volumes
    float sfxVolume = 0.f;
    std::vector<engine::TemplateRef> listShot;  // shot templates loaded on the first frame; the first is used
    engine::Vec3 spawnPos;                      // position of the last shot
    engine::Quat spawnRot{0.f, 0.f, 0.f, 0.f};  // rotation of the last shot

    // Creates the power-up object of an index (0 energy, 1 sphere, 2 pulsar, 3 and 4 the lasers) where its
    // template is placed. Any other index creates nothing.
    void PowerUp(int powerUpIndex);
    // Shows the power-up glow in `color`, or hides it.
    void PowerUpEffect(engine::Color color, bool active);

    // IPlayer. Damage counts only while alive and while the run goes on (`GameManager::gameRunning`); health
    // stops at 0, and reaching it ends the robot's life.
    // A hit that says nothing of where it came from is taken as coming from the boss when one is on the
    // scene (its beams start there), and from all round otherwise.
    void ReceiveDamage(float damage) override;
    // A hit from something at `from`.
    void ReceiveDamageFrom(float damage, engine::Vec3 from) override;
    // The city was struck at `impact`: the robot loses the health that costs.
    void ReceiveCityDamage(float damage, engine::Vec3 impact);
    // Writes "Life received" to the log and changes nothing else.
    void ReceiveLife(float life) override;
    // Plays the death animation. It does not clear `alive`; ReceiveDamage does that before calling it.
    void Die() override;
    // Writes "Revived" to the log and changes nothing else.
    void Revive() override;

    // The signed angle in degrees between two points taken as vectors from the world origin: negative when
    // `from` lies clockwise of `to` seen from above; 0 when either is (nearly) the origin.
    static float SignedAngleFromOrigin(engine::Vec3 from, engine::Vec3 to);

    // When the robot is created: it is not alive.
    void Awake() override;
    // On its first frame: becomes the scene's robot at full health with no score, reads the volumes, follows
    // the HUD's volume changes and loads the shot template.
    void Start() override;
    // Every frame: rides, aims and fires while alive; on the first frame after the death, raises
    // OnPlayerDead.
    void Update() override;
    // When another volume enters the robot's: a spike wheel kills it, unless it came through a standing
    // shield.
    void OnTriggerEnter(engine::Collider& other) override;
    // When it is destroyed: stops following the volume changes; the scene has no robot any more.
    void OnDestroy() override;

private:
    engine::ReferenceSteps fireSteps_;  // `fireTime` grows by whole 1/30 s steps
    engine::Routine LoadShots();
    void VolumeRefresh();
    void Movement(float dt);
    void Aiming(float dt);
    void Fire();
    void TakeDamage(const Hurt& hurt);

    engine::Subscription volumeUpdated_;
    engine::Ref<HitFlash> flash_;  // added at the first hit
};

}  // namespace skyrail
