/*
 * Keeps a store toggle in step with the colour set held in the settings. Awake and OnEnable pull
 * the stored choice into the toggle through ShowStored; a change of the toggle travels the other
 * way through OnValueChanged. The set is recognised by the name of the toggle's object, so
 * renaming that object breaks the match with a choice stored earlier.
 */
#include "game/menu/ToggleStoreColors.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/SettingsManager.h"
#include "game/menu/PlayerColor.h"

namespace skyrail {

void ToggleStoreColors::Awake() {
    playerColor = world().FindComponent<PlayerColor>();
    if (!toggle) return;
    changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnValueChanged(on); });
    ShowStored();
}

void ToggleStoreColors::OnEnable() {
    if (toggle) ShowStored();
}

void ToggleStoreColors::ShowStored() {
    const bool chosen = Id() == SettingsManager::SelectedColor();
    // Awake subscribes before it comes here, so a state that changes on this line also runs
    // OnValueChanged.
    toggle->SetIsOn(chosen);
    // A toggle that was already in the right state reports nothing: its look is set here too.
    if (selectedImg) selectedImg->gameObject().SetActive(toggle->IsOn());
    toggle->SetInteractable(!toggle->IsOn());
}

const std::string& ToggleStoreColors::Id() const {
    // Static, so that the returned reference stays valid when there is no toggle.
    static const std::string none;
    return toggle ? toggle->gameObject().Name() : none;
}

std::array<engine::Color, 2> ToggleStoreColors::Colors() const {
    std::array<engine::Color, 2> colors{engine::Color::White(), engine::Color::White()};
    for (size_t i = 0; i < 2; ++i) {
        if (imgColor[i]) colors[i] = imgColor[i]->GetColor();
    }
    return colors;
}

void ToggleStoreColors::RandomColors() {
    for (auto& swatch : imgColor) {
        // The three numbers are drawn even for a missing swatch, so the second swatch's draws
        // don't depend on the first being there.
        const float r = engine::Random::Range(0.f, 1.f);
        const float g = engine::Random::Range(0.f, 1.f);
        const float b = engine::Random::Range(0.f, 1.f);
        if (swatch) swatch->SetColor({r, g, b, 1.f});
    }
}

void ToggleStoreColors::OnValueChanged(bool on) {
    if (selectedImg) {
        selectedImg->gameObject().SetActive(on);
        if (on) {
            if (playerColor) playerColor->ChangeColor(Colors());
            SettingsManager::SetSelectedColor(Id());
        }
    }
    if (toggle) toggle->SetInteractable(!on);
}

}  // namespace skyrail
