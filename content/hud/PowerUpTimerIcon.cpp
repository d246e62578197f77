/*
 * Repaints the timer's symbol only when the counted-down power-up changes, so most frames end at
 * the early return in Follow().
 */
#include "content/hud/PowerUpTimerIcon.h"

#include "content/powerups/PowerUpLook.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "game/hud/HudManager.h"

namespace content {

void PowerUpTimerIcon::OnEnable() {
    shown_ = -1;
    Follow();
}

void PowerUpTimerIcon::LateUpdate() {
    Follow();
}

void PowerUpTimerIcon::Follow() {
    const skyrail::HudManager* hud = skyrail::HudManager::instance.Get();
    const int powerUp = hud ? hud->TimerPowerUp() : -1;
    // With no HUD or no timed power-up, the last symbol stays.
    if (!icon || powerUp < 0 || powerUp == shown_) return;
    shown_ = powerUp;
    icon->SetSprite(engine::Icons::Get(PowerUpIcon(powerUp)));
    icon->SetColor(PowerUpColor(powerUp));
}

}  // namespace content
