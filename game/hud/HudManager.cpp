#include "game/hud/HudManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/FadeTransition.h"
#include "game/core/SettingsManager.h"
#include "game/hud/GamesService.h"
#include "game/player/Player.h"

namespace skyrail {

// --- Lifecycle -----------------------------------------------------------------------------------

void HudManager::Awake() {
    // A level always starts at normal speed, whatever the previous scene left.
    flow_.Begin();
    instance = this;
    fadeInDone_ =
        FadeTransition::onDoneFadeIN.Subscribe([this](const std::string& tag) { OnDoneFadeIN(tag); });
    fadeOutDone_ =
        FadeTransition::onDoneFadeOUT.Subscribe([this](const std::string& tag) { OnDoneFadeOUT(tag); });
    playerDead_ = Player::OnPlayerDead.Subscribe([this] { ShowDeadWindow(); });
    hurt_ = Player::OnHurt.Subscribe([this](const Player::Hurt& hurt) {
        bars_.Hurt();
        if (const Player* player = Player::instance.Get()) {
            engine::Log::Info(std::string(hurt.kind == Player::HurtKind::CITY ? "The city was hit" : "The robot was hit") +
                              ": health " + std::to_string(static_cast<int>(player->currentHealth)) + " of " +
                              std::to_string(static_cast<int>(player->maxHealth)) + ".");
        }
    });
}

void HudManager::Start() {
    initialize = false;
    FadeTransition::FadeIN(kFadeInSpeed, "");
    score_.Start();
    bars_.Start();
    if (textUsername) textUsername->SetString(PlayerName());
    if (objBlur) objBlur->SetActive(false);
    LoadOptions();
}

void HudManager::OnDestroy() {
    // A run that did not reach its end (left from the pause window, or the program closed) reports here.
    log_.Finish(false);
    if (instance == this) instance.Reset();
    fadeInDone_.Reset();
    fadeOutDone_.Reset();
    playerDead_.Reset();
    hurt_.Reset();
}

std::string HudManager::PlayerName() {
    // A name the player typed in the options is theirs wherever a name shows.
    if (SettingsManager::PlayerNameChosen()) return SettingsManager::PlayerName("");
    if (!GamesService::IsSignedIn()) return "";
    std::string name = GamesService::UserName();
    // The service stands in "Player" when the system gives no name: no name is known then.
    return name == GamesService::kDefaultUserName ? std::string() : name;
}

// --- Every frame ---------------------------------------------------------------------------------

void HudManager::Update() {
    const float dt = world().DeltaTime();
    const float realDt = world().time().unscaledDeltaTime;
    options_.FollowTiltAnswer();
    flow_.UpdateEntry();
    log_.Track();
    bars_.Update(realDt);
    score_.Update(dt);
}

// --- Layouts -------------------------------------------------------------------------------------

void HudManager::ChangeLayout(int windowIndex) {
    if (windowIndex == static_cast<int>(Window::DEFAULT)) {
        flow_.Back();
    } else {
        flow_.Open(windowIndex);
    }
}

void HudManager::ChangeLayout(Window window) {
    if (window != Window::DEFAULT) {
        flow_.Open(static_cast<int>(window));
        return;
    }
    // Back to the game: from the quit question through the pause window.
    if (Layout() == Window::QUIT) flow_.Back();
    flow_.Back();
}

void HudManager::Back() {
    flow_.Back();
}

void HudManager::ShowEnemyHealthBar(bool show) {
    bars_.ShowEnemyBar(show);
}

void HudManager::SetTrigger(std::string_view trigger) {
    if (anim) anim->SetTrigger(trigger);
}

}  // namespace skyrail
