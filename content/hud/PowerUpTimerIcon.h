#pragma once
// The symbol in the middle of the power-up timer: each time the dial shows, it takes the symbol and colour of
// the power-up that started it (the one used last), so the player sees which power-up is running out.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace content {

class PowerUpTimerIcon : public engine::Component {
public:
    engine::Ref<engine::Image> icon;

    // The dial's object is shown when a timed power-up starts.
    void OnEnable() override;
};

}  // namespace content
