#include "game/hud/HudManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AnimationManager.h"
#include "game/core/FadeTransition.h"
#include "game/bosses/PrismBossManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"
#include "game/hud/GamesService.h"
#include "game/hud/TimeViewer.h"
#include "game/player/ControllerChoices.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace skyrail {

namespace {

constexpr const char* kTimeScaleZero = "TimeScaleZero";
constexpr int kLowestQuality = static_cast<int>(Quality::VERY_LOW);
constexpr int kHighestQuality = static_cast<int>(Quality::VERY_HIGH);

// The controller buttons of the options: joystick, tilt, arrows, keys and mouse.
constexpr int kControllerButtons = 4;

bool IsOpaqueWhite(engine::Color c) {
    auto d = [](float v) { return (v - 1.f) * (v - 1.f); };
    return d(c.r) + d(c.g) + d(c.b) + d(c.a) < 1e-10f;
}

bool IsController(int index) {
    return ControllerChoices::IsKnown(index);
}

}  // namespace

// --- Lifecycle -----------------------------------------------------------------------------------

void HudManager::Awake() {
    // A level always starts at normal speed, whatever the previous scene left.
    SetTimeScale(1.f);
    instance = this;
    fadeInDone_ =
        FadeTransition::onDoneFadeIN.Subscribe([this](const std::string& tag) { OnDoneFadeIN(tag); });
    fadeOutDone_ =
        FadeTransition::onDoneFadeOUT.Subscribe([this](const std::string& tag) { OnDoneFadeOUT(tag); });
    playerDead_ = Player::OnPlayerDead.Subscribe([this] { ShowDeadWindow(); });
    hurt_ = Player::OnHurt.Subscribe([this](const Player::Hurt& hurt) {
        healthFlash_ = 1.f;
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
    textColorScore = kScoreColor;
    textScoreSize = kScoreSize;
    if (imgHealthBar) imgHealthBar->SetFillAmount(1.f);
    if (imgSecondHealthBar) imgSecondHealthBar->SetFillAmount(1.f);
    if (imgHealthBarEnemy) imgHealthBarEnemy->SetFillAmount(0.f);
    if (textUsername) textUsername->SetString(PlayerName());
    if (imgHealthIcon) iconColor_ = imgHealthIcon->GetColor();
    healthFlash_ = 0.f;
    UpdateHealthFlash(0.f);
    if (objBlur) objBlur->SetActive(false);
    LoadOptions();
}

void HudManager::OnDestroy() {
    // A run that did not reach its end (left from the pause window, or the program closed) reports here.
    if (tracking_ && !endLayoutOpen_) engine::Log::Info(RunSummary());
    if (instance == this) instance.Reset();
    fadeInDone_.Reset();
    fadeOutDone_.Reset();
    playerDead_.Reset();
    hurt_.Reset();
}

std::string HudManager::PlayerName() {
    if (!GamesService::IsSignedIn()) return "";
    std::string name = GamesService::UserName();
    // The service stands in "Player" when the system gives no name: no name is known then.
    return name == GamesService::kDefaultUserName ? std::string() : name;
}

// --- Every frame ---------------------------------------------------------------------------------

void HudManager::Update() {
    const float dt = world().DeltaTime();
    const float realDt = world().time().unscaledDeltaTime;
    if (auto answer = tiltAsk_.Answer(world().input())) SetController(static_cast<int>(*answer));
    UpdateEntry();
    TrackRun();
    UpdateHealthBars(realDt);
    UpdateHealthFlash(realDt);
    UpdateEnemyBar(realDt);
    UpdateScore(dt);
}

void HudManager::UpdateEntry() {
    if (initialize) return;
    AnimationManager* intro = AnimationManager::instance.Get();
    if (!intro || !intro->initialCameraAnimDone) return;
    initialize = true;
    SetTrigger(kHudIn);
    Player::alive = true;
    level_ = SettingsManager::SelectedLevel();
    shotsAtStart_ = SimpleShot::launched;
    if (const Player* player = Player::instance.Get()) lastRobotX_ = player->transform().Position().x;
    tracking_ = true;
    engine::Log::Info("Level " + std::to_string(level_) + " is running.");
}

void HudManager::TrackRun() {
    const Player* player = Player::instance.Get();
    if (!tracking_ || !player) return;
    // The camera looks along +z from in front of the arc: world x grows to the right on the screen.
    const float x = player->transform().Position().x;
    travel_ += x - lastRobotX_;
    lastRobotX_ = x;
}

int HudManager::ShotsFired() const {
    return tracking_ ? SimpleShot::launched - shotsAtStart_ : 0;
}

std::string HudManager::RunSummary() const {
    const Player* player = Player::instance.Get();
    char travel[32];
    std::snprintf(travel, sizeof travel, "%.1f", static_cast<double>(travel_));
    std::string text = "Level " + std::to_string(level_) + ": the robot rode " + travel + " units (+ is right), " +
                       std::to_string(ShotsFired()) + " shots fired";
    if (player) {
        text += ", score " + std::to_string(player->currentScore) + ", health " +
                std::to_string(static_cast<int>(player->currentHealth)) + " of " +
                std::to_string(static_cast<int>(player->maxHealth));
    }
    return text + ".";
}

void HudManager::UpdateHealthBars(float dt) {
    Player* player = Player::instance.Get();
    if (!player || !imgHealthBar) return;
    const float maxHealth = player->maxHealth;
    const float target = maxHealth > 0.f ? player->currentHealth / maxHealth : 0.f;
    imgHealthBar->SetFillAmount(
        engine::math::MoveTowards(imgHealthBar->FillAmount(), target, speedHealthBar * dt));
    if (imgSecondHealthBar) {
        imgSecondHealthBar->SetFillAmount(
            engine::math::MoveTowards(imgSecondHealthBar->FillAmount(), imgHealthBar->FillAmount(),
                                      speedHealthBar * kTrailingBarFactor * dt));
    }
}

void HudManager::UpdateHealthFlash(float dt) {
    healthFlash_ = std::max(0.f, healthFlash_ - dt / kHealthFlashSeconds);
    // Bright at once, then easing out.
    const float lit = healthFlash_ * healthFlash_;
    if (imgHealthFlash) imgHealthFlash->SetColor(engine::Color::White().WithAlpha(kHealthFlashAlpha * lit));
    if (imgHealthIcon) {
        const engine::Color hot = engine::Color::White();
        const engine::Color c = iconColor_;
        imgHealthIcon->SetColor(engine::Color(c.r + (hot.r - c.r) * lit, c.g + (hot.g - c.g) * lit,
                                              c.b + (hot.b - c.b) * lit, c.a));
    }
}

void HudManager::UpdateEnemyBar(float dt) {
    float alpha;
    if (showEnemyHealthBar) {
        // A boss that has not told its full life yet leaves the bar where it is.
        if (imgHealthBarEnemy && maxLifeEnemy > 0.f) {
            imgHealthBarEnemy->SetFillAmount(engine::math::MoveTowards(
                imgHealthBarEnemy->FillAmount(), currentLifeEnemy / maxLifeEnemy, kEnemyBarSpeed * dt));
        }
        // The shown bar fades in and out with the HUD's own animation of the health bar.
        alpha = imgHealthBar ? imgHealthBar->Alpha() : 1.f;
    } else {
        alphaHealthBarEnemy += (0.f - alphaHealthBarEnemy) * engine::math::Clamp01(kEnemyBarFade * dt);
        alpha = alphaHealthBarEnemy;
    }
    const engine::Color white = engine::Color::White().WithAlpha(alpha);
    if (imgHealthBarEnemy) imgHealthBarEnemy->SetColor(white);
    if (imgSecondHealthBarEnemy) imgSecondHealthBarEnemy->SetColor(white);
    if (textEnemyName) textEnemyName->SetColor(textEnemyName->GetColor().WithAlpha(alpha));
}

void HudManager::SetEnemyName(std::string name) {
    enemyName_ = std::move(name);
    if (textEnemyName) textEnemyName->SetString(enemyName_);
}

void HudManager::UpdateScore(float dt) {
    if (Player* player = Player::instance.Get(); player && textScore) {
        const auto score = static_cast<float>(player->currentScore);
        currentScore = engine::math::MoveTowards(currentScore, score, kScoreCountSpeed * dt);
        if (currentScore == score) {
            textScore->SetColor(textColorScore);
        } else if (!IsOpaqueWhite(textScore->GetColor())) {
            // The counter starts running: the label flashes white at twice its size while it counts.
            textScore->SetFontSize(textScore->FontSize() * 2.f);
            textColorScore = textScore->GetColor();
            textScore->SetColor(engine::Color::White());
        }
    }
    if (!textScore) return;
    textScore->SetString(std::to_string(static_cast<int>(currentScore)));
    textScore->SetFontSize(
        engine::math::MoveTowards(textScore->FontSize(), textScoreSize, kScoreShrinkSpeed * dt));
}

// --- Layouts -------------------------------------------------------------------------------------

void HudManager::ChangeLayout(int windowIndex) {
    // A pause trigger still pending must not fire late.
    if (anim) {
        anim->ResetTrigger(kPauseOut);
        anim->ResetTrigger(kPauseIn);
    }
    switch (windowIndex) {
        case static_cast<int>(Window::DEFAULT):
            if (currentWindow == static_cast<int>(Window::QUIT)) {
                // Back to the pause window; time stays frozen.
                SetTrigger(kAskOut);
                currentWindow = static_cast<int>(Window::PAUSE);
                return;
            }
            if (currentWindow == static_cast<int>(Window::PAUSE)) {
                SetTrigger(kPauseOut);
                SetTimeScale(1.f);
                if (objBlur) objBlur->SetActive(false);
                SaveOptions();
            }
            currentWindow = static_cast<int>(Window::DEFAULT);
            return;
        case static_cast<int>(Window::PAUSE):
            // The end of the level is not paused: that would bring a frozen end back to life on resuming.
            if (endLayoutOpen_) return;
            SetTrigger(kPauseIn);
            SetTimeScale(0.f);
            if (objBlur) objBlur->SetActive(true);
            currentWindow = static_cast<int>(Window::PAUSE);
            return;
        case static_cast<int>(Window::QUIT):
            if (endLayoutOpen_) return;
            SetTrigger(kAskIn);
            currentWindow = static_cast<int>(Window::QUIT);
            return;
        case kEndLayout:
            // The end of the level opens once; a death right after a completed level does not open it again.
            if (endLayoutOpen_) return;
            endLayoutOpen_ = true;
            if (tracking_) {
                TrackRun();
                engine::Log::Info(RunSummary());
            }
            OnGameFinished.Raise();
            SetTrigger(kEndIn);
            currentWindow = kEndLayout;
            return;
        default:
            // An unknown layout is kept and changes nothing on screen.
            currentWindow = windowIndex;
            return;
    }
}

std::string HudManager::WhatFailedTheLevel() const {
    if (const Player* player = Player::instance.Get()) {
        const engine::Vec3 at = player->transform().Position();
        for (const engine::GameObject* wheel : world().FindAllWithTag(Player::kSpikeWheelTag)) {
            if (engine::Vec3::Distance(wheel->transform().Position(), at) <= kSpikeWheelReach)
                return kReasonSpikeWheel;
        }
    }
    if (showEnemyHealthBar && !enemyName_.empty()) return enemyName_ + kReasonBoss;
    return kReasonAsteroids;
}

void HudManager::ShowDeadWindow() {
    if (failReason_.empty()) failReason_ = WhatFailedTheLevel();
    Invoke(kTimeScaleZero, kDeathSeconds, [this] { TimeScaleZero(); });
    SetTimeScale(kDeathTimeScale);
    ChangeLayout(kEndLayout);
}

void HudManager::TimeScaleZero() {
    SetTimeScale(0.f);
}

// --- Bars and timer ------------------------------------------------------------------------------

void HudManager::ShowEnemyHealthBar(bool show) {
    showEnemyHealthBar = show;
    alphaHealthBarEnemy = 1.f;
}

void HudManager::TimeViewerSetup(float time) {
    // A countdown set from outside the power-ups' own bookkeeping takes the dial over.
    timed_.clear();
    timerPowerUp_ = -1;
    if (timeViewer) timeViewer->SetTimeViewer(time);
}

void HudManager::TimeViewerSetup(float time, engine::Component& by, int powerUp) {
    const bool wasShown = !timed_.empty() && timed_.back().by.Get() == &by;
    std::erase_if(timed_, [&by](const TimedPowerUp& t) { return !t.by || t.by.Get() == &by; });
    if (time > 0.f) {
        timed_.push_back(TimedPowerUp{engine::Ref<engine::Component>(&by),
                                      powerUp, time, world().time().time + time});
        ShowTimer(timed_.back());
    } else if (!wasShown) {
        // An earlier power-up ended under the dial of a later one: the dial stays on that one.
    } else if (timed_.empty()) {
        timerPowerUp_ = -1;
        if (timeViewer) timeViewer->SetTimeViewer(0.f);
    } else {
        ShowTimer(timed_.back());
    }
}

void HudManager::ShowTimer(const TimedPowerUp& timed) {
    timerPowerUp_ = timed.powerUp;
    if (!timeViewer) return;
    const float left = timed.endsAt - world().time().time;
    if (left <= 0.f) {
        timeViewer->SetTimeViewer(0.f);
        return;
    }
    timeViewer->SetTimeViewer(timed.duration);
    // Back to one that was running: the dial shows what is left of it.
    timeViewer->currentValue = left;
}

// --- End flows -----------------------------------------------------------------------------------

void HudManager::Restart() {
    Player* player = Player::instance.Get();
    SettingsManager::SetSaveScore(player ? player->currentScore : 0);
    // During a Prism boss fight the reloaded level starts at the boss with this score; otherwise it starts
    // from its first wave, whatever an earlier run left in the flag.
    SettingsManager::SetJumpToBoss(PrismBossPresent(world()) ? 1 : 0);
    if (SurvivorManager::Active()) {
        // Another survivor run in the same city, with waves of its own.
        SettingsManager::SetJumpToBoss(0);
        SurvivorManager::NewRun(SurvivorManager::runCity);
        FadeOutTo(kSurvivorTag);
        return;
    }
    FadeOutTo(SettingsManager::CurrentGameMode());
}

void HudManager::Next() {
    SettingsManager::SetJumpToBoss(0);
    const int level = SettingsManager::SelectedLevel();
    if (level <= SettingsManager::kLastLevel - 1) SettingsManager::SetSelectedLevel(level + 1);
    // The stored city is the one of the level played next, so the menu opens on it.
    const int city = GameManager::CityOfLevel(SettingsManager::SelectedLevel());
    if (SettingsManager::SelectedCity() != city) SettingsManager::SetSelectedCity(city);
    FadeOutTo(SettingsManager::CurrentGameMode());
}

void HudManager::LoadMainMenu() {
    SettingsManager::SetJumpToBoss(0);
    FadeOutTo(kMenuTag);
}

void HudManager::FadeOutTo(const std::string& tag) {
    // Fades run on game time: leaving a stopped game (the pause window, the quit question, the frozen end
    // after a death) lets time run again, or the fade would never finish. The death's pending freeze is
    // dropped for the same reason.
    CancelInvoke(kTimeScaleZero);
    if (world().time().timeScale == 0.f) SetTimeScale(1.f);
    FadeTransition::FadeOUT(kFadeOutSpeed, tag);
}

void HudManager::OnDoneFadeOUT(const std::string& tag) {
    SaveOptions();
    if (tag == kMenuTag) {
        LoadingManager::LoadScene(world(), LoadingManager::GameType::MENU);
    } else if (tag == kChallengeTag) {
        LoadingManager::LoadScene(world(), LoadingManager::GameType::CHALLENGE);
    } else if (tag == kSurvivorTag) {
        LoadingManager::LoadScene(world(), LoadingManager::GameType::SURVIVOR);
    } else if (tag == kEventTag) {
        LoadingManager::LoadScene(world(), LoadingManager::GameType::EVENT);
    }
}

void HudManager::OnDoneFadeIN(const std::string& /*tag*/) {}

// --- Options -------------------------------------------------------------------------------------

void HudManager::LoadOptions() {
    Controller stored = SettingsManager::Controller();
    bool notOffered = false;
    if (!IsController(static_cast<int>(stored))) {
        engine::Log::Warning("The stored controller " + std::to_string(static_cast<int>(stored)) +
                             " is unknown; the arrow buttons are used.");
        stored = Controller::ARROW;
    } else if (!ControllerChoices::IsOffered(stored, world().input()) ||
               (stored == Controller::ACCELEROMETER && !TiltAsk::TiltReady(world().input()))) {
        // A choice this device cannot use (tilt without a sensor): the arrows, which work everywhere.
        engine::Log::Info("The stored controller cannot be used on this device; the arrow buttons are used.");
        stored = Controller::ARROW;
        notOffered = true;
    }
    controller = stored;
    if (InputManager::instance)
        InputManager::instance->controllerType = static_cast<InputManager::ControllerType>(controller);
    SetController(static_cast<int>(controller));
    keepStoredController_ = notOffered;
    if (sliderSound) sliderSound->SetValueWithoutNotify(SettingsManager::SoundVolume());
    if (sliderMusic) sliderMusic->SetValueWithoutNotify(SettingsManager::MusicVolume());
    if (sliderSfx) sliderSfx->SetValueWithoutNotify(SettingsManager::SfxVolume());
    if (sliderQuality)
        sliderQuality->SetValueWithoutNotify(
            static_cast<float>(static_cast<int>(SettingsManager::Quality())));
    SetQuality();
    if (InputManager::instance) InputManager::instance->Init();
}

void HudManager::SaveOptions() {
    // A stored choice this device cannot use (tilt from a phone) is kept until the player picks another: it
    // only reads as the arrows here.
    if (!keepStoredController_) SettingsManager::SetController(controller);
    if (sliderSound) SettingsManager::SetSoundVolume(sliderSound->Value());
    if (sliderMusic) SettingsManager::SetMusicVolume(sliderMusic->Value());
    if (sliderSfx) SettingsManager::SetSfxVolume(sliderSfx->Value());
    if (sliderQuality) SettingsManager::SetQuality(static_cast<Quality>(QualitySliderLevel()));
    OnVolumeUpdatedInGame.Raise();
    // The chosen controller takes effect here, not when its button is pressed.
    if (InputManager::instance)
        InputManager::instance->controllerType = static_cast<InputManager::ControllerType>(controller);
    SetQuality();
}

int HudManager::QualitySliderLevel() const {
    const int level = static_cast<int>(sliderQuality->Value());
    return engine::math::Clamp(level, kLowestQuality, kHighestQuality);
}

void HudManager::SetQuality() {
    if (!sliderQuality) return;
    const int level = QualitySliderLevel();
    if (world().QualityLevel() != level) world().SetQualityLevel(level);
}

void HudManager::ChooseController(int index) {
    if (IsController(index) && !tiltAsk_.Tap(static_cast<Controller>(index), world().input())) return;
    SetController(index);
}

void HudManager::SetController(int index) {
    if (!IsController(index)) {
        engine::Log::Error("There is no controller " + std::to_string(index) +
                           " (0 joystick, 1 tilt, 2 arrows, 3 keys and mouse); the choice stays as it was.");
        return;
    }
    controller = static_cast<Controller>(index);
    keepStoredController_ = false;
    if (objBtnCalibrate) objBtnCalibrate->SetActive(controller == Controller::ACCELEROMETER);
    for (int i = 0; i < kControllerButtons; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (slot < pointerDownObj.size() && pointerDownObj[slot]) pointerDownObj[slot]->SetActive(i == index);
        if (slot < iconToggle.size() && iconToggle[slot])
            iconToggle[slot]->SetColor(i == index ? engine::Color::White() : engine::Color::Black());
    }
}

// --- Helpers -------------------------------------------------------------------------------------

void HudManager::SetTimeScale(float scale) {
    world().time().timeScale = scale;
}

void HudManager::SetTrigger(std::string_view trigger) {
    if (anim) anim->SetTrigger(trigger);
}

bool HudManager::PrismBossPresent(const engine::World& world) {
    return world.FindComponent<PrismBossManager>() != nullptr;
}

}  // namespace skyrail
