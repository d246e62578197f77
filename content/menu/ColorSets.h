#pragma once
// The robot's colour sets: a shell colour and a glow colour each, named as the store keeps the chosen one
// ("color_default", then "color_0", "color_1", ...), on two pages of the store window.
#include <string>
#include <vector>

#include "game/menu/PlayerColor.h"

namespace engine {
class GameObject;
}

namespace content {

struct ColorPage {
    std::string title;
    std::vector<skyrail::PlayerColor::ColorSet> sets;
};

// The pages of sets, the default set first.
const std::vector<ColorPage>& ColorPages();
// Every set of every page, in display order.
std::vector<skyrail::PlayerColor::ColorSet> AllColorSets();

// Lets a robot built by AddRobot put on colour sets: its shells take a set's first colour, its glowing parts
// the second, and it puts on the stored set when it starts. A robot that has one already keeps it.
skyrail::PlayerColor& AddPlayerColor(engine::GameObject& robot);

}  // namespace content
