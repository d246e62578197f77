#pragma once
// The frame-rate choice of the options (menu and pause window): 30, 60, or the display's own rate with vsync
// (stored as 0). A choice is stored at once; the mark shows the stored one.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace skyrail {

class FrameRateChoice : public engine::Component {
public:
    // The rates of the three choices, in their order on the screen.
    static constexpr std::array<int, 3> kRates = {30, 60, 0};

    std::array<engine::Ref<engine::GameObject>, 3> marks;  // shown on the stored choice

    // Stores the rate (one of kRates) and moves the mark.
    void Choose(int rate);
    // The mark follows the stored rate.
    void Refresh();

    // When it is shown: the mark shows the stored rate.
    void OnEnable() override;
};

}  // namespace skyrail
