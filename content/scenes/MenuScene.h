#pragma once
// The menu scene "Menu", where the game starts: a city seen from a slowly circling camera, under the menu's
// windows (content/menu/MenuCanvas.h): the night city, or the dusk city while the play window shows it. Its
// LUtils makes the ad hook that the loading scene uses.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kMenuSceneName = "Menu";

// The city under the menu: it follows the city the play window shows, each city's scenery built the first
// time it is shown and hidden while the other shows.
class MenuBackdrop : public engine::Component {
public:
    // Shows city 0 (night) or 1 (dusk), with its sky.
    void Show(int city);
    // Every frame: follows the play window's city while the window is open.
    void Update() override;
    int Shown() const { return shown_; }

private:
    int shown_ = -1;
    std::array<std::vector<engine::Ref<engine::GameObject>>, 2> cities_;
};

void RegisterMenuScene(engine::World& world);

}  // namespace content
