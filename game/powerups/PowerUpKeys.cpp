#include "game/powerups/PowerUpKeys.h"

#include "engine/core/World.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

void PowerUpKeys::Update() {
    if (!manager || world().DeltaTime() <= 0.f) return;
    static constexpr engine::Key kKeys[PowerUpManager::kPowerUpCount] = {
        engine::Key::Num1, engine::Key::Num2, engine::Key::Num3, engine::Key::Num4, engine::Key::Num5};
    const engine::Input& input = world().input();
    for (int i = 0; i < PowerUpManager::kPowerUpCount; ++i) {
        if (input.GetKeyDown(kKeys[i])) {
            manager->PowerUp(i);
            return;
        }
    }
}

}  // namespace skyrail
