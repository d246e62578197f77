/*
 * Copies the state of the running game into a Snapshot, so that the bot can decide without
 * touching live components. Look reads the managers' static instances and searches the world for
 * the rest, and writes nothing back to either. What is not there leaves its optional unset or its
 * list empty, so readers test for presence before they use a value. Positions come from the object
 * that really moves, found by RootOf, and the same object serves as the enemy's identity in the
 * bot's memory.
 */
#include "app/bot/Snapshot.h"

#include "content/Layout.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/LineStrip.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/enemies/AsteroidShot.h"
#include "game/enemies/BonusTrigger.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/FollowMissile.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/enemies/SimpleMissile.h"
#include "game/enemies/SpikeWheel.h"
#include "game/hud/EndWindow.h"
#include "game/hud/HudManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpLaserSecond.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpShield.h"

namespace app::bot {

namespace {

// The object that moves an enemy: its root where it has one, else its own.
template <class T>
engine::GameObject& RootOf(T& enemy) {
    return enemy.myTransform ? *enemy.myTransform : enemy.gameObject();
}

// The name a boss template goes by: the last part of its resource path ("Bosses/Sentinel" gives "Sentinel").
std::string BossName(const engine::TemplateRef& boss) {
    // No template gives an empty name, and a path without a slash is returned whole.
    if (!boss) return {};
    const std::string& path = boss->path;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Snapshot Look(engine::World& world) {
    using skyrail::Player;
    Snapshot s;
    skyrail::GameManager* manager = skyrail::GameManager::instance.Get();
    // Ring angles are measured about this point, so it needs a value even when there is no manager
    // or its map centre is not set; the layout's constant stands in then.
    s.centre = manager && manager->mapCenter ? manager->mapCenter->transform().Position()
                                             : content::layout::kMapCenter;
    // This is a static flag, read even when there is no Player instance: alive alone does not
    // promise that robot is set.
    s.alive = Player::alive;
    // The instance is tested first, so without an input manager the level counts as not running.
    s.levelRunning = skyrail::InputManager::instance && skyrail::InputManager::LevelRunning();
    if (Player* robot = Player::instance.Get()) {
        Snapshot::Robot r;
        r.position = robot->transform().Position();
        // Without a spawn point the shots are taken to leave from the robot's own position.
        r.gun = robot->shootSpawnPoint ? robot->shootSpawnPoint->transform().Position() : r.position;
        r.health = robot->currentHealth;
        r.maxHealth = robot->maxHealth;
        r.score = robot->currentScore;
        s.robot = r;
    }
    for (skyrail::SimpleAsteroid* asteroid : world.FindComponents<skyrail::SimpleAsteroid>()) {
        Snapshot::Asteroid a;
        // Only the object and the copied values are filled in here; since and noticeAt keep their
        // zeros, as a single look cannot tell when a thing was first seen.
        a.object = &RootOf(*asteroid);
        a.at = a.object->transform().Position();
        a.speedX = asteroid->speedX;
        a.speedY = asteroid->speedY;
        a.damage = asteroid->damage;
        a.canMove = asteroid->canMove;
        a.canDestroy = asteroid->canDestroy;
        a.shootOnPlayer = asteroid->shootOnPlayer;
        s.asteroids.push_back(a);
    }
    for (skyrail::SpikeWheel* wheel : world.FindComponents<skyrail::SpikeWheel>()) {
        Snapshot::Wheel w;
        w.object = &RootOf(*wheel);
        w.at = w.object->transform().Position();
        w.initialized = wheel->initialized;
        w.canMove = wheel->canMove;
        w.canDestroy = wheel->canDestroy;
        // Both jumping kinds fold into one flag; jumpRate and jumpTime are copied for the other
        // wheels as well, so the flag tells when they matter.
        w.jumps = wheel->movementType == skyrail::SpikeWheel::MovementType::JUMPING ||
                  wheel->movementType == skyrail::SpikeWheel::MovementType::JUMPING_MIMIC;
        w.movementSpeed = wheel->movementSpeed;
        w.dir = wheel->dir;
        w.life = wheel->life;
        w.animationTimePos = wheel->animationTimePos;
        w.animationSpeed = wheel->animationSpeed;
        w.jumpRate = wheel->jumpRate;
        w.jumpTime = wheel->jumpTime;
        s.wheels.push_back(w);
    }
    for (skyrail::AsteroidShot* shot : world.FindComponents<skyrail::AsteroidShot>()) {
        Snapshot::Shot sh;
        sh.object = &shot->gameObject();
        // A shot counts as aimed when it has a myTransform. The target place is copied either way,
        // so read it together with this flag.
        sh.aimed = static_cast<bool>(shot->myTransform);
        sh.at = shot->transform().Position();
        sh.targetPos = shot->targetPos;
        s.shots.push_back(sh);
    }
    for (skyrail::SimpleMissile* m : world.FindComponents<skyrail::SimpleMissile>()) {
        Snapshot::Falling f;
        f.object = &RootOf(*m);
        f.at = f.object->transform().Position();
        f.dir = m->dir;
        // A missile without a ground marker uses its own place, so ground always holds a position.
        f.ground = m->groundWarningObj ? m->groundWarningObj->transform().Position() : f.at;
        s.falling.push_back(f);
    }
    for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>()) {
        Snapshot::Following f;
        f.object = &RootOf(*m);
        f.at = f.object->transform().Position();
        // Kept apart from the root's place because the two can differ; SituationOf measures a
        // missile's distance to the robot from this one.
        f.own = m->transform().Position();
        f.exploded = m->Exploded();
        // Calling back() on an empty vector is undefined, so a missile without path points leaves
        // pathEnd unset.
        if (!m->bezierCurvePoints.empty()) f.pathEnd = m->bezierCurvePoints.back();
        s.following.push_back(f);
    }
    for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
        Snapshot::Pickup p;
        p.object = &pickup->gameObject();
        p.at = pickup->transform().Position();
        p.shield = pickup->bonusTriggerType == skyrail::BonusTrigger::BonusTriggerType::SHIELD;
        s.pickups.push_back(p);
    }
    for (engine::GameObject* boss : world.FindAllWithTag(skyrail::Tags::kBoss))
        s.bossBodies.push_back({boss, boss->transform().Position()});
    if (skyrail::SentinelBossManager* boss = skyrail::SentinelBossManager::instance.Get()) {
        // Filled by position: the order must match the fields of Snapshot::Sentinel, for swapping
        // two of the bools or the two floats would still compile.
        s.sentinel = Snapshot::Sentinel{boss->Dead(), boss->doIdleAnim, boss->teleportIsRunning, boss->health,
                                        boss->maxHealth};
    }
    if (skyrail::PrismBossManager* boss = world.FindComponent<skyrail::PrismBossManager>()) {
        Snapshot::Prism p;
        p.dead = boss->Dead();
        p.entering = boss->initialAnimRunning;
        p.secondAttack = boss->startSecondAttack;
        // The beam is the second entry of the list, so the size is checked before index 1 is read.
        // The next line relies on this result to skip the call when there is no beam object.
        p.hasBeam = boss->lineRendererObj.size() >= 2 && boss->lineRendererObj[1];
        p.beamOn = p.hasBeam && boss->lineRendererObj[1]->ActiveSelf();
        p.hasLine = !boss->lineRenderer.empty() && boss->lineRenderer[0];
        // The end points are read only from a line that exists; otherwise they keep their
        // defaults, and hasLine tells the two cases apart.
        if (p.hasLine) {
            p.lineFrom = boss->lineRenderer[0]->GetPosition(0);
            p.lineTo = boss->lineRenderer[0]->GetPosition(1);
        }
        p.life = boss->life;
        p.maxLife = boss->maxLife;
        p.timeFirstLine = boss->timeFirstLine;
        p.firstTime = boss->firstTime;
        s.prism = p;
    }
    if (const skyrail::PowerUpShield* shield = world.FindComponent<skyrail::PowerUpShield>())
        s.shield = Snapshot::Shield{shield->canDestroy, shield->lifeTime, shield->time};
    // Set only while the laser's component is in the world, so having a value at all means the
    // laser is burning, whatever the number.
    if (const skyrail::PowerUpLaserSecond* laser = world.FindComponent<skyrail::PowerUpLaserSecond>())
        s.laserReach = laser->rayFromSpawnPos;
    if (const skyrail::PowerUpManager* store = world.FindComponent<skyrail::PowerUpManager>()) {
        Snapshot::Store st;
        // The store itself judges each index, and ChoosePowerUp later picks among these answers.
        // With no store the optional stays unset and PowerUpToSpend returns -1.
        for (int i = 0; i < 5; ++i) st.canUse[static_cast<size_t>(i)] = store->CanUse(i);
        st.cooldownTime = store->cooldownTime;
        s.store = st;
    }
    if (manager) {
        // Unset means there is no spawner yet, while an empty name means the spawner is there but
        // has no boss.
        if (skyrail::EnemySpawner* enemies = manager->GetEnemySpawner()) s.bossName = BossName(enemies->bossObj);
        s.gameManager = true;
        s.bossSpawned = manager->BossSpawned();
    }
    if (skyrail::HudManager* hud = skyrail::HudManager::instance.Get()) {
        s.endOpen = hud->EndLayoutOpen();
        // A HUD without an animator has no entry to wait for and counts as settled at once, even
        // if the end window is closed; endOpen has to be checked as well.
        s.endSettled = !hud->anim || hud->anim->CurrentStateTag() == "End";
    }
    if (const skyrail::EndWindow* window = world.FindComponent<skyrail::EndWindow>()) s.endScore = window->currentScore;
    return s;
}

}  // namespace app::bot
