/*
 * Turns the slider's value into an index into the list of names and writes that name into the
 * label when it differs.
 */
#include "content/hud/SliderValueLabel.h"

#include <cmath>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {

std::string SliderValueLabel::NameOf(float value) const {
    if (names.empty()) return {};
    const float from = slider ? slider->MinValue() : 0.f;
    // With a minimum of 1, a value of 2.6 gives lround(1.6), so index 2.
    long step = std::lround(value - from);
    if (step < 0) step = 0;
    if (step >= static_cast<long>(names.size())) step = static_cast<long>(names.size()) - 1;
    return names[static_cast<size_t>(step)];
}

void SliderValueLabel::Update() {
    if (!slider || !label) return;
    std::string name = NameOf(slider->Value());
    if (label->String() != name) label->SetString(std::move(name));
}

}  // namespace content
