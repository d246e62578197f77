#include "game/bosses/BossFight.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "game/core/GameManager.h"
#include "game/hud/HudManager.h"

namespace skyrail {

void EndBossFight(engine::Component& boss, engine::TemplateRef explosion) {
    if (HudManager* hud = HudManager::instance.Get()) hud->ShowEnemyHealthBar(false);
    if (CameraManager* rig = CameraManager::Instance()) rig->ShakeOnce(kBossShake);
    if (explosion) boss.world().Instantiate(explosion, boss.transform().Position(), engine::Quat::Identity());
    if (GameManager* manager = GameManager::instance.Get()) {
        manager->ClearEnemyCounters();
        manager->CheckSpawns(true);
    }
    boss.world().Destroy(&boss.gameObject());
}

}  // namespace skyrail
