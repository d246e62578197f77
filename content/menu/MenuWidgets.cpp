/*
 * Both components follow other state instead of being told of it. One polls the stored level every
 * frame and rewrites its label only when the level or its best score has changed; the other
 * switches its targets opposite to its own object.
 */
#include "content/menu/MenuWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/Campaign.h"
#include "game/core/SettingsManager.h"

namespace content::menu_ui {

void SelectionLabel::Update() {
    const int level = skyrail::SettingsManager::SelectedLevel();
    const int best = skyrail::SettingsManager::GetChallengeScore(std::to_string(level));
    if (!label || (level == shownLevel_ && best == shownScore_)) return;
    shownLevel_ = level;
    shownScore_ = best;
    // City and level are stored from zero and shown from one, so stored level 0 reads "Level 1".
    const int city = skyrail::Campaign::CityOfLevel(level) + 1;
    std::string text = "City " + std::to_string(city) + "  \xC2\xB7  Level " + std::to_string(level + 1);
    if (best > 0) text += "  \xC2\xB7  Best " + std::to_string(best);
    label->SetString(text);
}

void HideWhileShown::OnEnable() {
    for (auto& t : targets) {
        if (t) t->SetActive(false);
    }
}

void HideWhileShown::OnDisable() {
    // Nothing comes back while the scene is being taken down.
    if (gameObject().MarkedForDestruction()) return;
    for (auto& t : targets) {
        if (t && !t->MarkedForDestruction()) t->SetActive(true);
    }
}

}  // namespace content::menu_ui
