/*
 * Turns keys and gamepad shoulder buttons into calls of the manager's PowerUp. Update first moves
 * a stale selection on, then handles input unless time stands still, and lastly lets PlaceFrame
 * show the result. Stock is read from the buttons themselves: an active button object counts as
 * available.
 */
#include "game/powerups/PowerUpKeys.h"

#include "engine/core/World.h"
#include "game/core/KeyBindings.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

bool PowerUpKeys::Available(int index) const {
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->powerUpsObj.size()) return false;
    const engine::GameObject* button = manager->powerUpsObj[static_cast<size_t>(index)].Get();
    return button && button->ActiveSelf();
}

void PowerUpKeys::SelectNext() {
    for (int step = 1; step <= PowerUpManager::kPowerUpCount; ++step) {
        // From 3 of five the order is 4, 0, 1, 2, 3. The last step tries the current one again, so
        // a lone power-up stays selected; from -1 the search starts at 0.
        const int candidate = ((selected < 0 ? -1 : selected) + step) % PowerUpManager::kPowerUpCount;
        if (Available(candidate)) {
            selected = candidate;
            return;
        }
    }
    selected = -1;
}

void PowerUpKeys::Update() {
    if (!manager) return;
    // A used-up power-up leaves the selection: it moves on to the next one in stock.
    if (selected >= 0 && !Available(selected)) SelectNext();
    if (world().DeltaTime() > 0.f) {
        const engine::Input& input = world().input();
        for (int i = 0; i < PowerUpManager::kPowerUpCount; ++i) {
            if (KeyBindings::Pressed(input, KeyBindings::PowerUpAction(i))) {
                manager->PowerUp(i);
                // One key acts per frame, and the lowest pressed index wins.
                break;
            }
        }
        if (input.GetGamepadButtonDown(engine::GamepadButton::LeftShoulder)) SelectNext();
        if (input.GetGamepadButtonDown(engine::GamepadButton::RightShoulder)) {
            if (selected < 0) SelectNext();
            if (selected >= 0) manager->PowerUp(selected);
        }
    }
    PlaceFrame();
}

void PowerUpKeys::PlaceFrame() {
    if (!selectionFrame) return;
    if (selected < 0 && world().input().GamepadCount() > 0) SelectNext();
    const bool show = selected >= 0 && world().input().GamepadCount() > 0;
    if (selectionFrame->ActiveSelf() != show) selectionFrame->SetActive(show);
    if (!show) return;
    // Update has already checked manager, and a selection of 0 or more has passed Available, which
    // checks the index range.
    engine::GameObject& button = *manager->powerUpsObj[static_cast<size_t>(selected)];
    if (selectionFrame->transform().Parent() != &button.transform())
        selectionFrame->transform().SetParent(&button.transform(), false);
}

}  // namespace skyrail
