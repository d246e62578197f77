#pragma once
// One colour set of the store window: a toggle named after the set ("color_default", "color_0", ...) with two
// swatches. Turned on, it paints the preview robot, stores its name as the chosen set and shows its mark; the
// chosen set cannot be pressed again. The store always opens with the chosen set on.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace skyrail {

class PlayerColor;

class ToggleStoreColors : public engine::Component {
public:
    engine::Ref<engine::Image> selectedImg;  // shown while this set is the chosen one (may be empty)
    engine::Ref<engine::Toggle> toggle;      // its object's name is the set's id
    std::array<engine::Ref<engine::Image>, 2> imgColor;  // swatches of the first and second colour

    // Gives both swatches random opaque colours, first swatch first.
    void RandomColors();
    // The set's two colours, from its swatches.
    std::array<engine::Color, 2> Colors() const;
    // The set's id: its toggle's object name.
    const std::string& Id() const;

    // When it is created: finds the robot's colours, listens to the toggle and turns it on if it is the
    // chosen set.
    void Awake() override;
    // Each time it is shown: on exactly when it is the chosen set.
    void OnEnable() override;

private:
    void OnValueChanged(bool on);
    void ShowStored();

    engine::Ref<PlayerColor> playerColor;
    engine::Subscription changed_;
};

}  // namespace skyrail
