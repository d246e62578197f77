/*
 * Opening and closing only switch the object; the enable and disable hooks keep the shared record
 * that Busy reads.
 */
#include "game/menu/SubPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace skyrail {

bool SubPage::Busy(const engine::World& world) {
    if (current && current->gameObject().ActiveInHierarchy()) return true;
    // The closing frame still counts as busy; the world is compared too, as two worlds can reach
    // the same frame number.
    return closedIn_ == &world && closedInFrame_ == world.time().frameCount;
}

void SubPage::Open() {
    gameObject().SetActive(true);
}

void SubPage::Close() {
    gameObject().SetActive(false);
}

bool SubPage::IsOpen() const {
    return gameObject().ActiveInHierarchy();
}

void SubPage::OnEnable() {
    current = this;
}

void SubPage::OnDisable() {
    // A page opened before this one closed is already current and must stay so.
    if (current == this) current.Reset();
    closedIn_ = &world();
    closedInFrame_ = world().time().frameCount;
}

void SubPage::Update() {
    const engine::Input& in = world().input();
    if (!(in.GetKeyDown(engine::Key::Escape) || in.GetGamepadButtonDown(engine::GamepadButton::B) ||
          in.GetGamepadButtonDown(engine::GamepadButton::Back)))
        return;
    if (EscapePressed()) return;
    Close();
}

}  // namespace skyrail
