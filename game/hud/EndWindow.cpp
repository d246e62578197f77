#include "game/hud/EndWindow.h"

#include <string>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudManager.h"
#include "game/hud/LevelTitle.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpRewards.h"

namespace skyrail {

void EndWindow::OnEnable() {
    if (SoundManager::instance) SoundManager::instance->StopMusic();
    if (GameManager::instance) GameManager::instance->gameRunning = false;
    completed_ = Player::alive;
    level_ = SettingsManager::SelectedLevel();
    if (textTitle) textTitle->SetString(completed_ ? kTitleComplete : kTitleFailed);
    if (textScore) textScore->SetString("");
    if (textCenterTitle) textCenterTitle->SetString(completed_ ? kCaptionComplete : kCaptionFailed);
    if (textLevel) textLevel->SetString(LevelTitle::Of(level_));
    if (textReason) {
        const HudManager* hud = HudManager::instance.Get();
        textReason->SetString(completed_ || !hud ? std::string() : hud->FailReason());
    }
    // A first clear adds to the power-up stock, and the window says what it earned.
    const PowerUpRewards::Earned earned =
        completed_ ? PowerUpRewards::LevelCompleted(level_) : PowerUpRewards::Earned{};
    if (textReward) {
        textReward->SetString(earned.Text());
        textReward->gameObject().SetActive(earned.Any());
    }
    // The power-up buttons read the stock when the level started: what the reward added shows on them too.
    if (earned.Any()) {
        if (PowerUpManager* powerUps = world().FindComponent<PowerUpManager>()) {
            const auto& labels = powerUps->textPowerUpsCount;
            for (int i = 0; i < PowerUpManager::kPowerUpCount && i < static_cast<int>(labels.size()); ++i) {
                if (labels[static_cast<size_t>(i)])
                    labels[static_cast<size_t>(i)]->SetString(PowerUpManager::CountText(
                        SettingsManager::GetPowerUpCount(PowerUpManager::PowerUpId(i))));
            }
        }
    }
    // The last level of the first city has no next level here: the second city is chosen in the menu.
    const int lastLevelOfFirstCity = GameManager::kLevelsInFirstCity - 1;
    if (nextObj && (!completed_ || level_ == lastLevelOfFirstCity)) nextObj->SetActive(false);
    currentScore = 0.f;
}

void EndWindow::Update() {
    Player* player = Player::instance.Get();
    if (!player) return;
    const int score = player->currentScore;
    const auto target = static_cast<float>(score);
    currentScore =
        engine::math::MoveTowards(currentScore, target, kCountSpeed * world().time().unscaledDeltaTime);
    const bool arrived = currentScore == target;
    // Once the count has arrived the label shows the score itself, which a float may not hold exactly.
    const int shown = arrived ? score : static_cast<int>(currentScore);
    if (textScore) textScore->SetString(std::to_string(shown));
    if (!arrived || !completed_) return;
    const std::string level = std::to_string(level_);
    if (score > SettingsManager::GetChallengeScore(level)) {
        if (bestScoreObj) bestScoreObj->SetActive(true);
        SettingsManager::SetChallengeScore(level, score);
    }
}

}  // namespace skyrail
