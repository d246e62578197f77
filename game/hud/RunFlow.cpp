#include "game/hud/RunFlow.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/bosses/PrismBossManager.h"
#include "game/core/AnimationManager.h"
#include "game/core/FadeTransition.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"

namespace skyrail {

namespace {

constexpr const char* kTimeScaleZero = "TimeScaleZero";
using Window = HudManager::Window;

}  // namespace

void RunFlow::Begin() {
    state_ = RunState::PLAYING;
    SetTimeScale(1.f);
}

void RunFlow::UpdateEntry() {
    if (hud_.initialize) return;
    AnimationManager* intro = AnimationManager::instance.Get();
    if (!intro || !intro->initialCameraAnimDone) return;
    hud_.initialize = true;
    hud_.SetTrigger(HudManager::kHudIn);
    Player::alive = true;
    hud_.log_.Begin();
}

// --- Layouts -------------------------------------------------------------------------------------

void RunFlow::Back() {
    // A pause trigger still pending must not fire late.
    if (hud_.anim) {
        hud_.anim->ResetTrigger(HudManager::kPauseOut);
        hud_.anim->ResetTrigger(HudManager::kPauseIn);
    }
    if (hud_.Layout() == Window::QUIT) {
        // Back to the pause window; time stays frozen.
        hud_.SetTrigger(HudManager::kAskOut);
        hud_.currentWindow = static_cast<int>(Window::PAUSE);
        return;
    }
    if (hud_.Layout() == Window::PAUSE) {
        hud_.SetTrigger(HudManager::kPauseOut);
        SetTimeScale(1.f);
        if (state_ == RunState::PAUSED) state_ = RunState::PLAYING;
        if (hud_.objBlur) hud_.objBlur->SetActive(false);
        hud_.SaveOptions();
    }
    hud_.currentWindow = static_cast<int>(Window::DEFAULT);
}

void RunFlow::Open(int windowIndex) {
    if (hud_.anim) {
        hud_.anim->ResetTrigger(HudManager::kPauseOut);
        hud_.anim->ResetTrigger(HudManager::kPauseIn);
    }
    switch (windowIndex) {
        case static_cast<int>(Window::DEFAULT):
            Back();
            return;
        case static_cast<int>(Window::PAUSE):
            // The end of the level is not paused: that would bring a frozen end back to life on resuming.
            if (endLayoutOpen_) return;
            hud_.SetTrigger(HudManager::kPauseIn);
            SetTimeScale(0.f);
            state_ = RunState::PAUSED;
            if (hud_.objBlur) hud_.objBlur->SetActive(true);
            hud_.currentWindow = static_cast<int>(Window::PAUSE);
            return;
        case static_cast<int>(Window::QUIT):
            if (endLayoutOpen_) return;
            hud_.SetTrigger(HudManager::kAskIn);
            hud_.currentWindow = static_cast<int>(Window::QUIT);
            return;
        case static_cast<int>(Window::END):
            OpenEnd();
            return;
        default:
            // An unknown layout is kept and changes nothing on screen.
            hud_.currentWindow = windowIndex;
            return;
    }
}

void RunFlow::OpenEnd() {
    // The end of the level opens once; a death right after a completed level does not open it again.
    if (endLayoutOpen_) return;
    endLayoutOpen_ = true;
    // A death's slow motion goes on under the end window; anything else ends the run here.
    if (state_ != RunState::DYING) state_ = RunState::ENDED;
    hud_.log_.Finish(true);
    HudManager::OnGameFinished.Raise();
    hud_.SetTrigger(HudManager::kEndIn);
    hud_.currentWindow = static_cast<int>(Window::END);
}

// --- Death ---------------------------------------------------------------------------------------

std::string RunFlow::WhatFailedTheLevel() const {
    if (const Player* player = Player::instance.Get()) {
        const engine::Vec3 at = player->transform().Position();
        for (const engine::GameObject* wheel : hud_.world().FindAllWithTag(Player::kSpikeWheelTag)) {
            if (engine::Vec3::Distance(wheel->transform().Position(), at) <= HudManager::kSpikeWheelReach)
                return HudManager::kReasonSpikeWheel;
        }
    }
    const std::string& boss = hud_.EnemyName();
    if (hud_.showEnemyHealthBar && !boss.empty()) return boss + HudManager::kReasonBoss;
    return HudManager::kReasonAsteroids;
}

void RunFlow::ShowDeadWindow() {
    if (failReason_.empty()) failReason_ = WhatFailedTheLevel();
    hud_.Invoke(kTimeScaleZero, HudManager::kDeathSeconds, [this] { hud_.TimeScaleZero(); });
    SetTimeScale(HudManager::kDeathTimeScale);
    state_ = RunState::DYING;
    lost_ = true;
    Open(static_cast<int>(Window::END));
}

void RunFlow::TimeScaleZero() {
    SetTimeScale(0.f);
    state_ = RunState::ENDED;
}

// --- End flows -----------------------------------------------------------------------------------

void RunFlow::Restart() {
    Player* player = Player::instance.Get();
    SettingsManager::SetSaveScore(player ? player->currentScore : 0);
    // During a Prism boss fight the reloaded level starts at the boss with this score; otherwise it starts
    // from its first wave, whatever an earlier run left in the flag.
    SettingsManager::SetJumpToBoss(PrismBossPresent(hud_.world()) ? 1 : 0);
    if (SurvivorManager::Active()) {
        // Another survivor run in the same city, with waves of its own.
        SettingsManager::SetJumpToBoss(0);
        SurvivorManager::NewRun(SurvivorManager::runCity);
        FadeOutTo(HudManager::kSurvivorTag);
        return;
    }
    FadeOutTo(SettingsManager::CurrentGameMode());
}

void RunFlow::Next() {
    SettingsManager::SetJumpToBoss(0);
    const int level = SettingsManager::SelectedLevel();
    if (level <= SettingsManager::kLastLevel - 1) SettingsManager::SetSelectedLevel(level + 1);
    // The stored city is the one of the level played next, so the menu opens on it.
    const int city = GameManager::CityOfLevel(SettingsManager::SelectedLevel());
    if (SettingsManager::SelectedCity() != city) SettingsManager::SetSelectedCity(city);
    FadeOutTo(SettingsManager::CurrentGameMode());
}

void RunFlow::LoadMainMenu() {
    SettingsManager::SetJumpToBoss(0);
    FadeOutTo(HudManager::kMenuTag);
}

void RunFlow::FadeOutTo(const std::string& tag) {
    // Fades run on game time: leaving a stopped game (the pause window, the quit question, the frozen end
    // after a death) lets time run again, or the fade would never finish. The death's pending freeze is
    // dropped for the same reason; its slow motion plays on under the fade.
    hud_.CancelInvoke(kTimeScaleZero);
    if (hud_.world().time().timeScale == 0.f) SetTimeScale(1.f);
    state_ = RunState::ENDED;
    FadeTransition::FadeOUT(HudManager::kFadeOutSpeed, tag);
}

void RunFlow::OnDoneFadeOUT(const std::string& tag) {
    hud_.SaveOptions();
    engine::World& world = hud_.world();
    if (tag == HudManager::kMenuTag) {
        LoadingManager::LoadScene(world, LoadingManager::GameType::MENU);
    } else if (tag == HudManager::kChallengeTag) {
        LoadingManager::LoadScene(world, LoadingManager::GameType::CHALLENGE);
    } else if (tag == HudManager::kSurvivorTag) {
        LoadingManager::LoadScene(world, LoadingManager::GameType::SURVIVOR);
    } else if (tag == HudManager::kEventTag) {
        LoadingManager::LoadScene(world, LoadingManager::GameType::EVENT);
    }
}

// --- Helpers -------------------------------------------------------------------------------------

void RunFlow::SetTimeScale(float scale) {
    hud_.world().time().timeScale = scale;
}

bool RunFlow::PrismBossPresent(const engine::World& world) {
    return world.FindComponent<PrismBossManager>() != nullptr;
}

}  // namespace skyrail
