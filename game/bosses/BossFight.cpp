/*
 * Carries a boss through the shared parts of its fight, from full life and the timed entry to a
 * death that happens once. The derived boss must call PublishLife every frame, because the death
 * test reads the published life, not the current one. The HUD, sound, camera and game manager are
 * looked up at each use and skipped when absent.
 */
#include "game/bosses/BossFight.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudManager.h"

namespace skyrail {

void BossFight::BeginFight() {
    Life() = MaxLife();
    publishedLife_ = Life();
    if (HudManager* hud = HudManager::instance.Get()) {
        hud->currentLifeEnemy = Life();
        hud->maxLifeEnemy = Life();
    }
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBossMusic();
    if (audioSource) {
        audioSource->SetLoop(false);
        audioSource->SetVolume(SettingsManager::SoundVolume() * SettingsManager::MusicVolume());
    }
}

engine::Routine BossFight::Arrival() {
    co_await engine::WaitSeconds(kEntryDark);
    if (spawnParticle) spawnParticle->Play(true);
    co_await engine::WaitSeconds(kEntrySpawnEffect);
    if (audioSource) audioSource->Play();
    if (CameraManager* rig = CameraManager::Instance()) rig->ShakeOnce(kBossShake);
    co_await engine::WaitSeconds(kEntryShake);
}

void BossFight::ShowBossBar(const std::string& name) {
    if (HudManager* hud = HudManager::instance.Get()) {
        hud->SetEnemyName(name);
        hud->ShowEnemyHealthBar(true);
    }
}

void BossFight::PublishLife() {
    publishedLife_ = Life();
    if (HudManager* hud = HudManager::instance.Get()) hud->currentLifeEnemy = Life();
}

void BossFight::ReceiveDamage(float damage) {
    if (dead_ || !TakesHits()) return;
    Life() -= damage;
    GameManager* manager = GameManager::instance.Get();
    // The life from before this hit's frame decides. With 100 left, two hits of 60 in one frame
    // bring the life to -20 but kill nothing, as 100 is still published; PublishLife then stores
    // -20 and the next accepted hit destroys the boss. Without a game manager the run counts as
    // going on.
    if (publishedLife_ <= 0.f && (!manager || manager->gameRunning)) {
        Destroy();
        return;
    }
    if (animator) animator->SetTrigger(damageTrigger_);
    if (damageParticle) damageParticle->Play(true);
}

void BossFight::Destroy() {
    if (dead_) return;  // one death, one end of the level
    dead_ = true;
    if (HudManager* hud = HudManager::instance.Get()) hud->ShowEnemyHealthBar(false);
    if (CameraManager* rig = CameraManager::Instance()) rig->ShakeOnce(kBossShake);
    if (explosionObj) world().Instantiate(explosionObj, transform().Position(), engine::Quat::Identity());
    if (GameManager* manager = GameManager::instance.Get()) {
        // The counters must be cleared first, so that CheckSpawns does not run with this fight's
        // enemies still counted.
        manager->ClearEnemyCounters();
        manager->CheckSpawns(true);
    }
    world().Destroy(&gameObject());
}

}  // namespace skyrail
