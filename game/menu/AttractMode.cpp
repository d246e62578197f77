#include "game/menu/AttractMode.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SettingsManager.h"
#include "engine/core/GameObject.h"
#include "game/menu/MenuManager.h"
#include "game/menu/ReplayLinks.h"
#include "game/menu/ShowInfoWindow.h"

namespace skyrail {

bool AttractMode::Enabled() {
    return SettingsManager::Store().GetInt(kKey, 1) != 0;
}

void AttractMode::SetEnabled(bool on) {
    SettingsManager::Store().SetInt(kKey, on ? 1 : 0);
    SettingsManager::Store().Flush();
}

// The demo waits for the home window with nothing over it: not the welcome pages of a first start (a new
// player reading them is not idle), not another window.
bool AttractMode::HomeShowsAlone() {
    if (!menuLooked_) {
        menu_ = world().FindComponent<MenuManager>();
        menuLooked_ = true;
    }
    const MenuManager* menu = menu_.Get();
    if (!menu) return true;  // a scene of its own, without the menu's windows
    if (!menu->IsOpen(MenuManager::Window::HOME)) return false;
    const ShowInfoWindow* info = menu->showInfoWindow.Get();
    return !(info && info->gameObject().ActiveSelf());
}

void AttractMode::Update() {
    const engine::Input& in = world().input();
    const engine::Vec2 pointer = in.PointerPosition();
    const bool moved = havePointer_ && (pointer.x != lastPointer_.x || pointer.y != lastPointer_.y);
    lastPointer_ = pointer;
    havePointer_ = true;
    const bool touched = in.AnyKeyDown() || in.GetPointerButton(0) || in.GetPointerButton(1) ||
                         in.GetPointerButton(2) || in.TouchCount() > 0 || in.MouseWheel() != 0.f || moved;
    if (touched || ReplayLinks::watching || !Enabled() || !HomeShowsAlone()) {
        idle = 0.f;
        return;
    }
    idle += world().time().unscaledDeltaTime;
    if (idle >= kIdleSeconds) {
        idle = 0.f;
        ReplayLinks::Ask({ReplayLinks::Kind::ATTRACT, -1});
    }
}

}  // namespace skyrail
