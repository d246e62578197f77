#pragma once
// The menu scene as the game builds it, in a headless world: helpers to open it, reach its managers and
// controls by name, press keys and open its windows.
#include <gtest/gtest.h>

#include <string>

#include "../content/ContentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/FadeTransition.h"
#include "game/core/SettingsManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"

namespace game_menu_test {

using skyrail::MenuManager;
using skyrail::PlayManager;
using skyrail::SettingsManager;

inline constexpr int kOptions = static_cast<int>(MenuManager::Window::OPTIONS);
inline constexpr int kStore = static_cast<int>(MenuManager::Window::STORE);
inline constexpr int kPlay = static_cast<int>(MenuManager::Window::PLAY);
inline constexpr int kHome = MenuManager::kHome;

class MenuWorld : public content_test::ContentWorld {
protected:
    // Opens the menu scene and runs its first frame. `returning`: not the very first start (no info window).
    void OpenMenu(bool returning = true) {
        if (returning) SettingsManager::SetFirstTimeOnMenu(1);
        world.LoadSceneNow("Menu");
        // The address the rate button opens is a build setting, empty in the test build.
        if (!rateAddress.empty()) Menu().SetRateUrl(rateAddress);
        Step();
    }

    // Given to the menu as the build's rate address when it opens; empty: a build without one.
    std::string rateAddress;

    MenuManager& Menu() {
        auto* menu = world.FindComponent<MenuManager>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }

    // The play window's manager, also while the window is hidden.
    PlayManager& Play() {
        engine::GameObject* window = Find("Play");
        EXPECT_NE(window, nullptr);
        return *window->GetComponent<PlayManager>();
    }

    // An object of the menu canvas by its path below the canvas ("Play/PlayButton").
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* canvas = world.Find("MenuCanvas");
        if (!canvas) return nullptr;
        engine::Transform* t = canvas->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    void Click(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Click();
    }

    // Presses and releases a key over two frames.
    void Press(engine::Key key) {
        world.input().SetKey(key, true);
        Step();
        world.input().SetKey(key, false);
        Step();
    }

    // Opens the play window and waits until it has built its state.
    void OpenPlayWindow() {
        Menu().ChangeLayout(kPlay);
        ASSERT_GT(StepUntil([this] { return Play().Ready(); }, 30), 0);
    }
};

}  // namespace game_menu_test
