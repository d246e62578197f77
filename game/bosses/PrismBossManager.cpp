/*
 * Drives the Prism through its entry, its beam cycle and its spawn groups. Start prepares the beam
 * targets and launches the Entry routine, which ends by arming the timers for the first beam cycle
 * and the first spawn. Update then moves the boss, publishes its life, places the beams and tests
 * them against the robot, in that order, so a hit test sees this frame's beam ends. Spawning is a
 * chain: after the first group, each further one is scheduled through NextSpawn, which wheels call
 * when they are destroyed.
 */
#include "game/bosses/PrismBossManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineStrip.h"
#include "game/bosses/PrismBossLaserTarget.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/Tags.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/enemies/SpikeWheel.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;

namespace {
// Both targets start at this one point and part because their `dir` values are opposite.
constexpr Vec3 kTargetStart{0.f, -15.34f, 34.76f};
// These names are also the keys by which SpawnWaiting finds a pending timer, so scheduling and
// asking must use the same constants.
constexpr const char* kFirstSpawn = "FirstSpawnEnemys";
constexpr const char* kSecondSpawn = "SecondSpawnEnemys";
}  // namespace

void PrismBossManager::Start() {
    layer_mask = engine::Layers::Mask(PhysicsLayers::kRobot);
    myTransform = &gameObject();
    BeginFight();
    laserSetup = false;
    // The order matters: the targets are appended behind the content's origin at index 0, so the
    // first becomes target 1 and the second target 2, the indices that Lasers reads.
    AddTarget("Laser_Boss_01", 1);
    AddTarget("Laser_Boss_02", -1);
    laserSetup = true;
    StartRoutine(Entry());
}

void PrismBossManager::AddTarget(const char* name, int dir) {
    engine::GameObject& object = world().CreateObject(name);
    object.transform().SetPosition(kTargetStart);
    PrismBossLaserTarget& target = object.AddComponent<PrismBossLaserTarget>();
    target.dir = dir;
    target.Init();
    listLasersTransform.emplace_back(&object);
}

void PrismBossManager::PlayLaserSound() {
    if (!laserEffect) return;
    // Effects play at the player's sound and effects volumes, not at the music's.
    float volume = SettingsManager::SoundVolume() * SettingsManager::SfxVolume();
    if (Player* player = Player::instance.Get()) volume = player->soundVolume * player->sfxVolume;
    if (effectSource) {
        effectSource->SetVolume(1.f);
        effectSource->PlayOneShot(laserEffect, volume);
    } else if (audioSource && audioSource->Volume() > 0.f) {
        // Dividing takes the source's own volume back out. With sound 0.8, effects 0.5 and music
        // 0.25 the source stands at 0.2 and the wanted volume is 0.4, so the scale is 2. The test
        // above also keeps a source at volume 0 from causing a division by zero.
        audioSource->PlayOneShot(laserEffect, volume / audioSource->Volume());
    }
}

engine::Routine PrismBossManager::Entry() {
    initialAnimRunning = true;
    // Arrival takes 10 + 1 + 2 = 13 seconds, and the reveal below adds 0.5.
    co_await Arrival();
    // The hit volume comes on with the boss, ahead of its parts: contacts are reported in the order the
    // volumes came on, and the sphere power-up aims at the first one, which should be the boss, not a ring.
    if (myCollider) myCollider->SetEnabled(true);
    for (engine::Ref<engine::GameObject>& part : listBossObj)
        if (part) part->SetActive(true);
    if (animator) animator->SetTrigger("Spawn");
    co_await engine::WaitSeconds(kEntryReveal);
    ShowBossBar("Prism");
    Invoke("InitializeAttacks", kAttackDelay, [this] { InitializeAttacks(); });
    Invoke("InitializeSpawnEnemys", kSpawnDelay, [this] { InitializeSpawnEnemys(); });
    // From here on hits count and the beam timer runs; until now TakesHits refused every hit and
    // Lasers returned early.
    initialAnimRunning = false;
}

void PrismBossManager::InitializeAttacks() {
    timeFirstLine = 0.f;
    Show(lineRendererObj, 0, true);
}

void PrismBossManager::InitializeSpawnEnemys() {
    Invoke(kFirstSpawn, kSpawnInterval, [this] { FirstSpawnEnemys(); });
}

void PrismBossManager::Update() {
    const float dt = world().DeltaTime();
    engine::Transform& t = transform();
    t.SetPosition(t.Position() + Vec3::Up() * (static_cast<float>(movementDir) * speed * dt));
    const float y = t.Position().y;
    // The direction is set from the side that was passed, not flipped, so a boss still outside the
    // range on the next frame keeps heading back in. At 0.2 units a second, the 1.9 units between
    // the heights take about 9.5 seconds.
    if (y < kLowHeight) {
        movementDir = 1;
    } else if (y > kHighHeight) {
        movementDir = -1;
    }
    PublishLife();
    Lasers(dt);
    timeToCollide += collideSteps_.AdvanceSeconds(dt);
    LaserHits();
}

bool PrismBossManager::Shown(size_t line) const {
    return line < lineRendererObj.size() && lineRendererObj[line] && lineRendererObj[line]->ActiveSelf();
}

void PrismBossManager::Show(std::vector<engine::Ref<engine::GameObject>>& objects, size_t index, bool show) {
    if (index < objects.size() && objects[index]) objects[index]->SetActive(show);
}

void PrismBossManager::Lasers(float dt) {
    if (laserSetup && listLasersTransform.size() >= 3 && listLasersTransform[0]) {
        const Vec3 origin = listLasersTransform[0]->transform().Position();
        for (size_t line = 0; line < lineRenderer.size() && line < 4; ++line) {
            const engine::Ref<engine::GameObject>& target = listLasersTransform[line < 2 ? 1 : 2];
            if (!lineRenderer[line] || !target) continue;
            lineRenderer[line]->SetPosition(0, origin);
            lineRenderer[line]->SetPosition(1, target->transform().Position());
        }
        for (size_t i = 0; i < psLasersTransform.size() && i < 2; ++i) {
            if (psLasersTransform[i] && listLasersTransform[i + 1])
                psLasersTransform[i]->transform().SetPosition(
                    listLasersTransform[i + 1]->transform().Position());
        }
    }
    if (initialAnimRunning) return;
    timeFirstLine += lineSteps_.AdvanceSeconds(dt);
    // The cycle needs the aiming line shown, which InitializeAttacks does. The first period to run
    // out only makes sure the beam is off, so counted from there the beam is off until about 6
    // seconds, on until 9 and off until 12.
    if (Shown(0) && timeFirstLine >= kBeamPeriod) {
        timeFirstLine = 0.f;
        if (firstTime) {
            firstTime = false;
            Show(lineRendererObj, 1, false);
        } else {
            Show(lineRendererObj, 1, !Shown(1));
        }
        if (Shown(1)) {
            PlayLaserSound();
            Show(psLasersObj, 0, true);
        } else {
            Show(psLasersObj, 0, false);
        }
    }
    // The flag lets this happen once, at the first frame with 50000 or less of the default 100000
    // life.
    if (life <= maxLife * 0.5f && startSecondAttack) {
        startSecondAttack = false;
        InitializeAttacks();  // the second attack is the first one again: the cycle restarts its 3 seconds
    }
}

// The test runs from the boss's own position, not from the line's start, to the line's far end.
// Only the robot's layer is in the mask, so nothing else can block the beam or count as hit.
bool PrismBossManager::BeamHits(size_t line) const {
    if (!Shown(line) || line >= lineRenderer.size() || !lineRenderer[line]) return false;
    auto hit = world().Get<engine::PhysicsWorld>().Linecast(transform().Position(),
                                                            lineRenderer[line]->GetPosition(1), layer_mask,
                                                            engine::QueryTriggers::Collide);
    return hit.has_value();
}

void PrismBossManager::LaserHits() {
    if (!BeamHits(1) && !BeamHits(3)) return;
    // The timer goes back to 0 only on a hit, so a beam that arrives after a longer pause hurts at
    // once. Two beams crossing the robot together cost it one hit, not two.
    if (timeToCollide < kHitInterval) return;
    timeToCollide = 0.f;
    if (Player* player = Player::instance.Get()) player->ReceiveDamage(player->maxHealth * 0.5f);
}

void PrismBossManager::FirstSpawnEnemys() {
    InstanceSpikeWheel(2);
}

void PrismBossManager::SecondSpawnEnemys() {
    InstanceSpikeWheel(4);
    InstanceAsteroid();
}

void PrismBossManager::InstanceSpikeWheel(int count) {
    if (!wheelObj) return;
    GameManager* manager = GameManager::instance.Get();
    for (int i = 0; i < count; ++i) {
        if (manager) manager->CountEnemy(GameManager::Counter::OTHER_ENEMIES);
        engine::GameObject& object = world().Instantiate(wheelObj);
        SpikeWheel* wheel = object.GetComponent<SpikeWheel>();
        if (!wheel) {
            // Not a wheel after all: nothing will ever lower the count raised for it.
            if (manager) manager->UncountEnemy(GameManager::Counter::OTHER_ENEMIES);
            continue;
        }
        // Wheels alternate between the two angles: a group of four gets 240, 300, 240, 300. The
        // angle and the owner are set before Init starts the wheel.
        wheel->angle = kWheelAngles[i % 2];
        wheel->prismBossManager = this;
        wheel->Init(kWheelDelay, nullptr);
    }
}

void PrismBossManager::InstanceAsteroid() {
    if (!asteroidObj) return;
    GameManager* manager = GameManager::instance.Get();
    for (float angle : kAsteroidAngles) {
        if (manager) manager->CountEnemy(GameManager::Counter::ASTEROIDS);
        engine::GameObject& object = world().Instantiate(asteroidObj);
        SimpleAsteroid* asteroid = object.GetComponent<SimpleAsteroid>();
        if (!asteroid) {
            if (manager)
                manager->UncountEnemy(GameManager::Counter::ASTEROIDS);  // nothing would ever lower it again
            continue;
        }
        asteroid->angle = angle;
        asteroid->speedBased = kAsteroidSpeed;
        asteroid->dir = 0;
    }
}

bool PrismBossManager::SpawnWaiting() const {
    return IsInvoking(kFirstSpawn) || IsInvoking(kSecondSpawn);
}

void PrismBossManager::NextSpawn() {
    if (Dead()) return;
    GameManager* manager = GameManager::instance.Get();
    // Only enemies of both kinds together hold the next group back. After a group of wheels alone,
    // the first wheel destroyed can schedule the next group, and the second one's call then finds
    // it waiting and adds nothing.
    if (manager && manager->asteroidsOnScene > 0 && manager->otherEnemysOnScene > 0) return;
    if (SpawnWaiting()) return;
    // The kind of group is fixed now, not when the 10 seconds are over: one chosen above half life
    // stays wheels only, even if the life drops below half meanwhile.
    if (life <= maxLife * 0.5f) {
        Invoke(kSecondSpawn, kSpawnInterval, [this] { SecondSpawnEnemys(); });
    } else {
        Invoke(kFirstSpawn, kSpawnInterval, [this] { FirstSpawnEnemys(); });
    }
}

}  // namespace skyrail
