#pragma once
// Shows the player's stock of the five power-ups as plain numbers (the menu's store page). One label per
// kind, in index order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace skyrail {

class PowerUpsCount : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> listTexts;  // one label per kind, index order

    // Reads the stock again into the labels (after a gift or a purchase).
    void Refresh();

    // When it is created: shows the stock.
    void Awake() override;
};

}  // namespace skyrail
