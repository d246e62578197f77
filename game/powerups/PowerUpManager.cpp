/*
 * Spends the stored power-up stock and keeps the buttons in step with it. SettingsManager holds
 * the real counts; powerUpCountList is a snapshot taken in Start, so CanUse and PowerUp read the
 * store again. A use sets cooldownTime, Update counts it down, and until then CanUse refuses every
 * index. The widget lists may be short or have empty slots, as each access checks for that.
 */
#include "game/powerups/PowerUpManager.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/player/Player.h"

namespace skyrail {

namespace {

bool ValidIndex(int index) {
    return index >= 0 && index < PowerUpManager::kPowerUpCount;
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

}  // namespace

// The index is not checked here, and the two-digit form holds only for 0 to 8.
std::string PowerUpManager::PowerUpId(int index) {
    return "0" + std::to_string(index + 1) + "_powerup";
}

std::string PowerUpManager::CountText(int count) {
    return count <= 9 ? "0" + std::to_string(count) : std::to_string(count);
}

std::string PowerUpManager::PowerUpName(int index) {
    static const char* const kNames[kPowerUpCount] = {"Energy", "Sphere", "Pulsar", "Laser", "Laser Fan"};
    return ValidIndex(index) ? kNames[index] : "";
}

void PowerUpManager::Start() {
    powerUpCountList.clear();
    for (int i = 0; i < kPowerUpCount; ++i) powerUpCountList.push_back(SettingsManager::GetPowerUpCount(PowerUpId(i)));
    for (int i = 0; i < kPowerUpCount; ++i) {
        int count = powerUpCountList[static_cast<size_t>(i)];
        if (count <= 0) {
            HideButton(i);
        } else {
            ShowCount(i, count);
        }
    }
}

bool PowerUpManager::CanUse(int index) const {
    if (!ValidIndex(index) || cooldownTime > 0.f) return false;
    // A press with no robot to use it, after the robot's death or once the level is over would spend stock
    // for nothing.
    if (!Player::instance || !Player::alive) return false;
    if (GameManager* game = GameManager::instance.Get(); game && !game->gameRunning) return false;
    return SettingsManager::GetPowerUpCount(PowerUpId(index)) >= 1;
}

void PowerUpManager::PowerUp(int index) {
    if (!CanUse(index)) return;
    const std::string id = PowerUpId(index);
    const int n = SettingsManager::GetPowerUpCount(id);
    // Set before the robot acts, so CanUse already refuses another press while Player::PowerUp
    // runs.
    cooldownTime = cooldown;
    lastUsed = index;
    Player::instance->PowerUp(index);
    Tint(colors[1]);
    SettingsManager::SetPowerUpCount(id, n - 1);
    // Written through at once: the unit is spent whatever becomes of the level.
    SettingsManager::Store().Flush();
    ShowCount(index, n - 1);
    if (n - 1 <= 0) HideButton(index);
}

void PowerUpManager::Update() {
    if (cooldownTime > 0.f) {
        cooldownTime -= world().DeltaTime();
        for (const auto& dial : cooldownTimeViewer) {
            // With 10.5 of 21 seconds left the dial is half full.
            if (dial) dial->SetFillAmount(cooldownTime / cooldown);
        }
        // The frame that uses up the cooldown returns here too, so the ready colour comes one
        // Update later, although CanUse no longer refuses on account of the cooldown.
        return;
    }
    engine::Image* first = At(imgPowerUps, 0);
    // A first image with alpha exactly 0 holds back the ready tint, which would otherwise make it
    // visible again.
    if (first && first->GetColor().a == 0.f) return;
    Tint(colors[0]);
}

// The image list sets the length of the loop: a label whose index has no image slot is not tinted.
void PowerUpManager::Tint(engine::Color color) {
    for (size_t i = 0; i < imgPowerUps.size(); ++i) {
        if (imgPowerUps[i]) imgPowerUps[i]->SetColor(color);
        if (engine::Text* label = At(textPowerUpsCount, static_cast<int>(i))) label->SetColor(color);
    }
}

void PowerUpManager::ShowCount(int index, int count) {
    if (engine::Text* label = At(textPowerUpsCount, index)) label->SetString(CountText(count));
}

void PowerUpManager::HideButton(int index) {
    if (engine::GameObject* button = At(powerUpsObj, index)) button->SetActive(false);
}

}  // namespace skyrail
