#include "game/menu/PlayManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/menu/ToggleLevel.h"
#include "game/menu/UIExtensions.h"

namespace skyrail {

namespace {

// The first level of a city's list.
int FirstLevel(int city) {
    // Position p in a city's list stands for level FirstLevel(city) + p, so position 4 of city 1
    // is level 34.
    return city == 0 ? 0 : PlayManager::kLevelsPerFirstCity;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void PlayManager::Awake() {
    // The preview's light is found while it is still on (a look-up by tag sees only active objects), and is
    // off until the window shows a city.
    bossVisualizationObj = world().FindWithTag(kBossLightTag);
    SetActive(bossVisualizationObj, false);
}

void PlayManager::OnEnable() {
    // Lowered before the routine starts, so that StepSelection ignores keys until the list has
    // been rebuilt.
    ready_ = false;
    if (!bossVisualizationObj) bossVisualizationObj = world().FindWithTag(kBossLightTag);
    StartRoutine(Show());
}

void PlayManager::OnDisable() {
    // The routine ends with the window's deactivation.
    ready_ = false;
    DestroyPreview();
    SetActive(bossVisualizationObj, false);
}

engine::Routine PlayManager::Show() {
    co_await engine::WaitSeconds(kShowDelay);
    // The dimmed colours derive from the enabled ones and must be set before btnCity(0), which
    // paints locked entries with them. With alpha 0 the label of a locked level is invisible,
    // while its background stays faintly visible at 0.1.
    disableColorText = enableColorText.WithAlpha(0.f);
    for (size_t i = 0; i < enableColorToggle.size() && i < disableColorToggle.size(); ++i)
        disableColorToggle[i] = enableColorToggle[i].WithAlpha(0.1f);
    btnCity(0);
    ready_ = true;
}

void PlayManager::btnCity(int dir) {
    // The arrows step from the city shown; opening the window shows the stored one.
    citySelected = (dir == 0 ? SettingsManager::SelectedCity() : citySelected) + dir;
    auto interactable = [this](size_t i, bool on) {
        if (i < listBtnCity.size() && listBtnCity[i]) listBtnCity[i]->SetInteractable(on);
    };
    if (citySelected >= SettingsManager::kLastCity) {
        citySelected = SettingsManager::kLastCity;
        interactable(1, false);
    } else {
        interactable(1, true);
    }
    if (citySelected <= 0) {
        citySelected = 0;
        interactable(0, false);
    } else {
        interactable(0, true);
    }
    // A locked city can be looked at but is never the stored one: the stored city stays the one of the
    // selected level, which is what a play (the home window's Enter among them) starts.
    const bool open = std::min(SettingsManager::UnlockedLevels(), SettingsManager::kLastLevel) >=
                      FirstLevel(citySelected);
    const int stored = open ? citySelected : GameManager::CityOfLevel(SettingsManager::SelectedLevel());
    if (SettingsManager::SelectedCity() != stored) SettingsManager::SetSelectedCity(stored);

    DestroyPreview();
    const auto city = static_cast<size_t>(citySelected);
    if (city < listBossesVisualization.size() && listBossesVisualization[city]) {
        engine::TemplateRef preview = listBossesVisualization[city];
        instancedBossVisualization = bossVisualizationPoint
                                         ? &world().Instantiate(preview, bossVisualizationPoint->transform())
                                         : &world().Instantiate(preview);
    }
    UpdateElements();
}

bool PlayManager::CityOpen() const {
    return playObj && playObj->ActiveSelf();
}

void PlayManager::UpdateElements() {
    const auto city = static_cast<size_t>(citySelected);
    for (size_t i = 0; i < scrollViewObj.size(); ++i)
        SetActive(scrollViewObj[i], i == city);
    // The shown list has to become the view's content before ScrollToCenter is asked to centre one
    // of its toggles.
    if (scrollRect && city < scrollViewObj.size() && scrollViewObj[city])
        scrollRect->SetContent(scrollViewObj[city]->GetComponent<engine::RectTransform>());
    if (textCityName && city < cityNames.size()) textCityName->SetString(cityNames[city]);

    // Capped so that a larger stored value never counts as a level past the last one.
    unlockedLevels = std::min(SettingsManager::UnlockedLevels(), SettingsManager::kLastLevel);
    std::vector<ToggleClass>* toggles =
        city < listToggle.size() ? &listToggle[city].listToggleClass : nullptr;
    const int first = FirstLevel(citySelected);
    const int count = toggles ? static_cast<int>(toggles->size()) : 0;

    // The city is open once its first level is unlocked; the target is its highest unlocked level.
    const bool open = unlockedLevels >= first;
    // A locked city still gets its preview from btnCity, but the light stays off.
    SetActive(bossVisualizationObj, open);
    if (open && count > 0) {
        // With 34 as the highest unlocked level and 30 toggles per city, city 1 targets position
        // 34 - 30 = 4, while city 0 gets 34 clamped to 29, its last toggle.
        const int position = std::clamp(unlockedLevels - first, 0, count - 1);
        ToggleClass& target = (*toggles)[static_cast<size_t>(position)];
        if (scrollRect && target.toggle)
            UIExtensions::ScrollToCenter(*scrollRect, target.toggle->GetComponent<engine::RectTransform>());
        // Done before the loop below, which leaves the interactable state of the toggle that is on
        // untouched.
        TurnOn(target);
    }
    SetActive(cityPadlock, !open);
    SetActive(playObj, open);

    for (int p = 0; p < count; ++p) {
        ToggleClass& entry = (*toggles)[static_cast<size_t>(p)];
        const int level = first + p;
        if (entry.textScore) {
            // Scores are keyed by the level number across both cities, so position 4 of city 1
            // reads "34". A best of 0 leaves the label empty.
            const int best = SettingsManager::GetChallengeScore(std::to_string(level));
            entry.textScore->SetString(best > 0 ? std::to_string(best) : "");
        }
        // The highest unlocked level itself is playable: at 34, level 34 is open and 35 is locked.
        // Both branches set the colours and the padlock, so a refresh after new progress leaves no
        // trace of the earlier state.
        if (level > unlockedLevels) {
            if (entry.toggle) entry.toggle->SetInteractable(false);
            if (entry.img) entry.img->SetColor(disableColorToggle[city]);
            if (entry.imgLock) {
                entry.imgLock->SetColor(disableColorToggle[city]);
                entry.imgLock->gameObject().SetActive(true);
            }
            if (entry.text) entry.text->SetColor(disableColorText);
            if (entry.textScore) entry.textScore->SetColor(disableColorText);
        } else {
            // The toggle that is on keeps the state it got when it was turned on: it cannot be pressed again.
            if (entry.toggle && !entry.toggle->IsOn()) entry.toggle->SetInteractable(true);
            if (entry.img && city < enableColorToggle.size()) entry.img->SetColor(enableColorToggle[city]);
            if (entry.text) entry.text->SetColor(enableColorText);
            if (entry.textScore) entry.textScore->SetColor(enableColorText);
            if (entry.imgLock) entry.imgLock->gameObject().SetActive(false);
        }
    }
}

void PlayManager::TurnOn(ToggleClass& target) {
    if (!target.toggle) return;
    if (target.toggle->IsOn()) {
        // Already on from an earlier visit: it reports nothing, so the level is selected here, as turning it
        // on would.
        if (auto* level = target.toggle->GetComponent<ToggleLevel>()) level->Select();
        return;
    }
    target.toggle->SetIsOn(true);
}

void PlayManager::StepSelection(int dir) {
    const auto city = static_cast<size_t>(citySelected);
    if (!ready_ || city >= listToggle.size() || dir == 0) return;
    auto& toggles = listToggle[city].listToggleClass;
    const int first = FirstLevel(citySelected);
    const int count = static_cast<int>(toggles.size());
    int current = -1;
    for (int p = 0; p < count; ++p) {
        if (toggles[static_cast<size_t>(p)].toggle && toggles[static_cast<size_t>(p)].toggle->IsOn())
            current = p;
    }
    // With no toggle on there is no position to step from.
    if (current < 0) return;
    const int next = current + (dir > 0 ? 1 : -1);
    // The selection neither wraps around nor crosses into the other city, and it stops at the last
    // unlocked level: in city 1 with 34 unlocked, a step from position 4 would reach level 35 and
    // is dropped.
    if (next < 0 || next >= count || first + next > unlockedLevels) return;
    ToggleClass& target = toggles[static_cast<size_t>(next)];
    if (scrollRect && target.toggle)
        UIExtensions::ScrollToCenter(*scrollRect, target.toggle->GetComponent<engine::RectTransform>());
    TurnOn(target);
}

void PlayManager::DestroyPreview() {
    if (instancedBossVisualization) world().Destroy(instancedBossVisualization.Get());
    // Leaves the reference empty, so a second call before the next preview is created does
    // nothing.
    instancedBossVisualization.Reset();
}

}  // namespace skyrail
