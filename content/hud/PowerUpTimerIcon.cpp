/*
 * Copies the look of the power-up at the manager's lastUsed index onto the icon.
 */
#include "content/hud/PowerUpTimerIcon.h"

#include "content/powerups/PowerUpLook.h"
#include "engine/core/World.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "game/powerups/PowerUpManager.h"

namespace content {

// lastUsed is read once per enabling, so it must be set before the dial shows.
void PowerUpTimerIcon::OnEnable() {
    const skyrail::PowerUpManager* manager = world().FindComponent<skyrail::PowerUpManager>();
    if (!icon || !manager || manager->lastUsed < 0) return;
    icon->SetSprite(engine::Icons::Get(PowerUpIcon(manager->lastUsed)));
    icon->SetColor(PowerUpColor(manager->lastUsed));
}

}  // namespace content
