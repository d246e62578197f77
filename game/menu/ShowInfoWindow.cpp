#include "game/menu/ShowInfoWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

void ShowInfoWindow::ShowWindow(const std::vector<std::string>& texts) {
    if (!texts.empty()) {
        listInfo = texts;
        index = 0;
    }
    (void)canDisable;
    const auto page = static_cast<size_t>(index);
    const size_t pictures = page < listSprite.size() ? listSprite[page].listSprite.size() : 0;
    if (page < listSprite.size()) {
        const auto& sprites = listSprite[page].listSprite;
        for (size_t i = 0; i < sprites.size() && i < listImage.size(); ++i) {
            if (!sprites[i] || !listImage[i]) continue;
            listImage[i]->SetSprite(sprites[i]);
            listImage[i]->gameObject().SetActive(true);
        }
    }
    // A page with k pictures shows the slots 0 to k − 1.
    for (size_t slot = listImage.size(); slot-- > 0;) {
        if (pictures <= slot && listImage[slot]) listImage[slot]->gameObject().SetActive(false);
    }
    CentrePictures(pictures);
    if (page < listInfo.size() && textInfo) textInfo->SetString(listInfo[page]);
    if (anim) anim->SetTrigger(kInfoIn);
    ++index;
}

void ShowInfoWindow::CentrePictures(size_t pictures) {
    if (slotHome_.size() != listImage.size()) {
        slotHome_.clear();
        for (const auto& slot : listImage)
            slotHome_.push_back(slot ? slot->rectTransform().AnchoredPosition() : engine::Vec2{});
    }
    if (listImage.size() < 2 || pictures == 0 || pictures > listImage.size()) return;
    // The slots stand a step apart; k of n shown move over by half the row's empty steps.
    const float step = slotHome_[1].x - slotHome_[0].x;
    const float shift = step * static_cast<float>(listImage.size() - pictures) * 0.5f;
    for (size_t i = 0; i < listImage.size(); ++i) {
        if (listImage[i])
            listImage[i]->rectTransform().SetAnchoredPosition({slotHome_[i].x + shift, slotHome_[i].y});
    }
}

void ShowInfoWindow::Close() {
    for (auto& slot : listImage) {
        if (slot) slot->gameObject().SetActive(false);
    }
    if (anim) anim->SetTrigger(kHomeIn);
    gameObject().SetActive(false);
    if (static_cast<size_t>(index) < listInfo.size()) {
        ShowWindow();
        return;
    }
    giftOwed_ = true;
    framesSinceRead_ = 0;
    SettleGift();
}

void ShowInfoWindow::SettleGift() {
    if (!giftOwed_) return;
    if (!SettingsManager::Store().Loaded()) {
        // A flush reads the file first when it can; then the flag below is the saved one.
        if (++framesSinceRead_ < kFramesBetweenReads) return;
        framesSinceRead_ = 0;
        SettingsManager::Store().Flush();
        if (!SettingsManager::Store().Loaded()) return;
    }
    giftOwed_ = false;
    if (SettingsManager::Gift() == 0) {
        // The stocks first, then the flag, whose flush takes them to the disk with it: a stop at any point
        // leaves either no gift and no flag (given again next time) or both.
        for (std::string_view id : kGiftIds)
            SettingsManager::SetPowerUpCount(id, SettingsManager::GetPowerUpCount(id) + kGiftCount);
        SettingsManager::SetGift(1);
    }
}

}  // namespace skyrail
