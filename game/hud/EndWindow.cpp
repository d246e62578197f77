#include "game/hud/EndWindow.h"

#include <string>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/player/Player.h"

namespace skyrail {

void EndWindow::OnEnable() {
    if (SoundManager::instance) SoundManager::instance->StopMusic();
    if (GameManager::instance) GameManager::instance->gameRunning = false;
    const bool complete = Player::alive;
    if (textTitle) textTitle->SetString(complete ? kTitleComplete : kTitleFailed);
    if (textScore) textScore->SetString("");
    if (textCenterTitle) textCenterTitle->SetString(complete ? kCaptionComplete : kCaptionFailed);
    // The last level of the first city has no next level here: the second city is chosen in the menu.
    const int lastLevelOfFirstCity = GameManager::kLevelsInFirstCity - 1;
    if (nextObj && (!complete || SettingsManager::SelectedLevel() == lastLevelOfFirstCity))
        nextObj->SetActive(false);
    currentScore = 0.f;
}

void EndWindow::Update() {
    if (!Player::alive) return;
    Player* player = Player::instance.Get();
    if (!player) return;
    const int score = player->currentScore;
    const auto target = static_cast<float>(score);
    currentScore = engine::math::MoveTowards(currentScore, target, kCountSpeed * world().DeltaTime());
    const bool arrived = currentScore == target;
    // Once the count has arrived the label shows the score itself, which a float may not hold exactly.
    const int shown = arrived ? score : static_cast<int>(currentScore);
    if (textScore) textScore->SetString(std::to_string(shown));
    if (!arrived) return;
    const std::string level = std::to_string(SettingsManager::SelectedLevel());
    if (score > SettingsManager::GetChallengeScore(level)) {
        if (bestScoreObj) bestScoreObj->SetActive(true);
        SettingsManager::SetChallengeScore(level, score);
    }
}

}  // namespace skyrail
