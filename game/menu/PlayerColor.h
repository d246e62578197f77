#pragma once
// Dresses a robot in a two-colour set: the first colour goes on its shell, the second on its glowing parts
// (visor, belt, hub, muzzles) and the rim light of its shell. The robot's parts have materials of their own,
// so each of the two entries holds every material of that part of the robot.
//
// With a palette, the robot puts on the stored set ("selectedColorId") when it starts, as in every level;
// the menu's preview robot is dressed by the menu instead, from its colour toggles.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class PlayerColor : public engine::Component {
public:
    // A named colour set, as the store knows it.
    struct ColorSet {
        std::string name;
        engine::Color first;
        engine::Color second;
    };

    // Entry 0 takes the set's first colour, entry 1 its second.
    std::array<std::vector<engine::MaterialPtr>, 2> materials;
    // The sets a stored name can stand for; empty on the menu's preview robot.
    std::vector<ColorSet> palette;

    // Paints the two entries.
    void ChangeColor(const std::array<engine::Color, 2>& colors);
    // Gathers the materials below `root` whose main colour is `first` (entry 0) or `second` (entry 1).
    void Collect(engine::GameObject& root, engine::Color first, engine::Color second);
    // The set of that name in the palette, or null.
    const ColorSet* Find(const std::string& name) const;
    // The colours last painted (the collected ones until a change).
    const std::array<engine::Color, 2>& Colors() const { return colors_; }

    // On the first frame: with a palette, puts on the stored set (an unknown name leaves the robot as it is).
    void Start() override;

private:
    std::array<engine::Color, 2> colors_{};
};

}  // namespace skyrail
