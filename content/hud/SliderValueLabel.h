#pragma once
// Shows a slider's value as words beside it (the quality slider's "Very low" to "Very high"): one name per
// whole value from the slider's minimum up. The HUD sets its sliders without telling anyone, so the label
// reads the slider every frame rather than waiting to be told.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace content {

class SliderValueLabel : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> label;
    std::vector<std::string> names;

    // The name of a value: the nearest whole step from the minimum, held at the ends of the list.
    std::string NameOf(float value) const;

    // Every frame (also while the game stands still): writes the slider's value into the label.
    void Update() override;
};

}  // namespace content
