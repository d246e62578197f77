/*
 * Turns key and gamepad presses into calls on the menu, its play window and its pages. Update lets
 * at most one press act in a frame: Escape first, then Enter, then the keys of the open window.
 * Escape and Enter find what lies on top by asking about the overlays before the windows. Which
 * window is open comes from MenuManager's marks, so no state is kept here.
 */
#include "game/menu/MenuKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"
#include "game/menu/ShowInfoWindow.h"
#include "game/menu/SubPage.h"

namespace skyrail {

using engine::Key;

using Window = MenuManager::Window;

bool MenuKeys::InfoOpen() const {
    return infoWindow && infoWindow->gameObject().ActiveInHierarchy();
}

void MenuKeys::Update() {
    MenuManager* m = menu.Get();
    // Once a fade out has begun, keys no longer count. Escape() and Enter() use menu without a
    // test of their own and rely on this one.
    if (!m || m->Leaving()) return;
    // A page over the windows (How to play, the keys) takes the keys itself.
    if (SubPage::Busy(world())) return;
    engine::Input& input = world().input();
    auto pad = [&input](engine::GamepadButton b) { return input.GetGamepadButtonDown(b); };
    if (input.GetKeyDown(Key::Escape) || pad(engine::GamepadButton::B) || pad(engine::GamepadButton::Back)) {
        Escape();
        return;
    }
    if (input.GetKeyDown(Key::Enter) || pad(engine::GamepadButton::A) || pad(engine::GamepadButton::Start)) {
        Enter();
        return;
    }
    // The window under an overlay still has its mark on, so without this line O or C would switch
    // windows beneath an open question or leaderboard.
    if (m->QuitQuestionOpen() || m->LeaderboardOpen() || m->RateWindowOpen() || InfoOpen()) return;
    if (m->IsOpen(Window::HOME)) {
        if (input.GetKeyDown(Key::O) || pad(engine::GamepadButton::X))
            m->ChangeLayout(Window::OPTIONS);
        else if (input.GetKeyDown(Key::C) || pad(engine::GamepadButton::Y))
            m->ChangeLayout(Window::STORE);
        else if (input.GetKeyDown(Key::L))
            m->LeaderboardUI();
        else if (input.GetKeyDown(Key::H) && howToPlay)
            howToPlay->Open();
    } else if (m->IsOpen(Window::OPTIONS)) {
        if (input.GetKeyDown(Key::H) && howToPlay)
            howToPlay->Open();
        else if (input.GetKeyDown(Key::K) && keysPage)
            keysPage->Open();
    } else if (m->IsOpen(Window::PLAY) && playManager) {
        // Only the city steps wait for Ready(); the selection steps are passed on to the play
        // manager regardless.
        const bool ready = playManager->Ready();
        if (input.GetKeyDown(Key::Down) || pad(engine::GamepadButton::DPadDown))
            playManager->StepSelection(1);
        else if (input.GetKeyDown(Key::Up) || pad(engine::GamepadButton::DPadUp))
            playManager->StepSelection(-1);
        else if ((input.GetKeyDown(Key::A) || pad(engine::GamepadButton::DPadLeft)) && ready)
            playManager->btnCity(-1);
        else if ((input.GetKeyDown(Key::D) || pad(engine::GamepadButton::DPadRight)) && ready)
            playManager->btnCity(1);
    }
}

// The overlays are tested before home because home can still be marked open under them. Tested
// first, home would ask about quitting instead of closing the leaderboard.
void MenuKeys::Escape() {
    MenuManager& m = *menu;
    if (m.QuitQuestionOpen()) {
        m.CancelQuit();
    } else if (m.LeaderboardOpen()) {
        m.CloseLeaderboard();
    } else if (InfoOpen()) {
        infoWindow->Close();
    } else if (m.RateWindowOpen()) {
        m.CloseRate();
    } else if (m.IsOpen(Window::HOME)) {
        m.AskQuit();
    } else {
        m.Back();
    }
}

void MenuKeys::Enter() {
    MenuManager& m = *menu;
    if (m.QuitQuestionOpen()) {
        m.QuitGame();
        return;
    }
    if (InfoOpen()) {
        infoWindow->Close();
        return;
    }
    // Enter does nothing here, so that a level is not started from behind the leaderboard or the
    // rate window.
    if (m.LeaderboardOpen() || m.RateWindowOpen()) return;
    // Home starts the challenge without asking the play manager; the play window starts it only
    // when the manager is ready and the shown city is open.
    if (m.IsOpen(Window::HOME)) {
        m.PlayChallenge();
    } else if (m.IsOpen(Window::PLAY) && playManager && playManager->Ready() && playManager->CityOpen()) {
        m.PlayChallenge();
    }
}

}  // namespace skyrail
