/*
 * Ties a toggle's state to its mark, its pressability and the stored level. Awake must find the
 * toggle before OnEnable can subscribe to it; OnDisable drops that subscription, and the next
 * OnEnable makes a new one.
 */
#include "game/menu/ToggleLevel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

void ToggleLevel::Awake() {
    toggle = GetComponent<engine::Toggle>();
    if (selectedImg) selectedTransform = &selectedImg->gameObject().transform();
}

void ToggleLevel::OnEnable() {
    if (!toggle) return;
    changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnValueChanged(on); });
    if (selectedImg) selectedImg->gameObject().SetActive(toggle->IsOn());
}

void ToggleLevel::OnDisable() {
    changed_.Reset();
}

bool ToggleLevel::Select() const {
    // With 3 levels unlocked, index 3 is stored and index 4 is refused.
    if (SettingsManager::UnlockedLevels() < index) return false;
    SettingsManager::SetSelectedLevel(index);
    return true;
}

void ToggleLevel::OnValueChanged(bool on) {
    if (selectedImg) selectedImg->gameObject().SetActive(on);
    if (toggle) toggle->SetInteractable(!on);
    if (on) Select();
}

}  // namespace skyrail
