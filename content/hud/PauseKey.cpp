/*
 * Polls the pause inputs each frame and turns a press into at most one window change, chosen from
 * the window the HUD manager reports as current.
 */
#include "content/hud/PauseKey.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/core/KeyBindings.h"
#include "game/hud/HudManager.h"
#include "game/menu/SubPage.h"

namespace content {

void PauseKey::Update() {
    const engine::Input& in = world().input();
    // Escape works even when the pause key is rebound; inputs pressed together in one frame still
    // count once.
    if (!hud || !(in.GetKeyDown(engine::Key::Escape) || in.GetGamepadButtonDown(engine::GamepadButton::Start) ||
                  skyrail::KeyBindings::Pressed(in, skyrail::KeyAction::PAUSE)))
        return;
    // A page over the pause window (How to play, the keys) takes the key itself.
    if (skyrail::SubPage::Busy(world())) return;
    if (!hud->initialize || hud->EndLayoutOpen()) return;
    using Window = skyrail::HudManager::Window;
    const int open = hud->currentWindow;
    // Any window other than these three ignores the press.
    if (open == static_cast<int>(Window::DEFAULT)) {
        hud->ChangeLayout(static_cast<int>(Window::PAUSE));
    } else if (open == static_cast<int>(Window::PAUSE) || open == static_cast<int>(Window::QUIT)) {
        hud->Back();
    }
}

}  // namespace content
