/*
 * Saves the chosen frame rate, then reads it back from the settings to place the mark.
 */
#include "game/menu/FrameRateChoice.h"

#include "game/core/SettingsManager.h"

namespace skyrail {

void FrameRateChoice::Choose(int rate) {
    SettingsManager::SetFrameRate(rate);
    Refresh();
}

void FrameRateChoice::Refresh() {
    const int stored = SettingsManager::FrameRate();
    for (size_t i = 0; i < kRates.size(); ++i) {
        // A stored rate that is not in kRates leaves every mark hidden.
        if (marks[i]) marks[i]->SetActive(kRates[i] == stored);
    }
}

void FrameRateChoice::OnEnable() {
    Refresh();
}

}  // namespace skyrail
