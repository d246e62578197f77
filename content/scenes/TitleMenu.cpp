/*
 * Leaves the menu in two steps joined by a tag: Play starts the fade out with kPlayTag, and the
 * fade's event later brings the same tag back, which triggers the scene load. The flag leaving_
 * guards both steps.
 */
#include "content/scenes/TitleMenu.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/FadeTransition.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"

namespace content {

void TitleMenu::Awake() {
    // The event is static and can outlive this component, while the callback holds `this`; that is
    // why OnDestroy must reset the subscription.
    fadeOutDone_ = skyrail::FadeTransition::onDoneFadeOUT.Subscribe(
        [this](const std::string& tag) { OnDoneFadeOUT(tag); });
}

void TitleMenu::Start() {
    skyrail::FadeTransition::FadeIN(kFadeInSpeed, "");
    if (levelLabel) {
        const int level = skyrail::SettingsManager::SelectedLevel();
        // Stored levels count from 0 across both cities: 29 shows as City 1, Level 30, and 30 as
        // City 2, Level 31.
        const int city = level < 30 ? 1 : 2;
        levelLabel->SetString("City " + std::to_string(city) + "  ·  Level " + std::to_string(level + 1));
    }
    if (playButton) clicked_ = playButton->onClick.Subscribe([this] { Play(); });
}

void TitleMenu::Update() {
    engine::Input& input = world().input();
    if (input.GetKeyDown(engine::Key::Enter) || input.GetKeyDown(engine::Key::Space)) Play();
}

void TitleMenu::OnDestroy() {
    fadeOutDone_.Reset();
    clicked_.Reset();
}

void TitleMenu::Play() {
    // A click and a key press in the same frame still start one fade.
    if (leaving_) return;
    leaving_ = true;
    skyrail::FadeTransition::FadeOUT(kFadeOutSpeed, kPlayTag);
}

void TitleMenu::OnDoneFadeOUT(const std::string& tag) {
    // Any fade out reports through this event, so other tags are ignored, as is this tag when play
    // was not pressed here.
    if (!leaving_ || tag != kPlayTag) return;
    skyrail::LoadingManager::LoadScene(world(), skyrail::LoadingManager::GameType::CHALLENGE);
}

}  // namespace content
