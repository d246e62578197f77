#include "game/menu/ToggleStoreScrolls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/menu/ToggleStoreScrollsManager.h"

namespace skyrail {

void ToggleStoreScrolls::Start() {
    toggleStoreScrollsManager = gameObject().GetComponentInParent<ToggleStoreScrollsManager>();
    if (!toggleStoreScrollsManager)
        toggleStoreScrollsManager = world().FindComponent<ToggleStoreScrollsManager>();
    image = GetComponent<engine::Image>();
    toggle = GetComponent<engine::Toggle>();
    if (toggle) changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnValueChanged(on); });
    index = transform().SiblingIndex();
    // The first showing: the tab's look and page follow its state.
    OnValueChanged(toggle && toggle->IsOn());
}

void ToggleStoreScrolls::OnEnable() {
    if (!Started() || !toggle) return;
    toggle->SetIsOn(index == 0);
}

void ToggleStoreScrolls::OnValueChanged(bool on) {
    if (image) {
        engine::RectTransform& rect = image->rectTransform();
        rect.SetSizeDelta({tabWidth, rect.SizeDelta().y});
        image->SetSprite(on ? sprite[0] : sprite[1]);
    }
    if (toggle) toggle->SetInteractable(!on);
    // A tab turning on reports after the one it turned off, so the page of the tab that is on is shown.
    if (on && toggleStoreScrollsManager) toggleStoreScrollsManager->UpdateLayout(index);
}

}  // namespace skyrail
