#pragma once
// "Full screen" in the options (menu and pause window): a tap asks for the other state, as F11 does; the
// mark shows whether the game fills the screen now (also after F11 or the browser's own way out).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace skyrail {

class FullscreenToggle : public engine::Component {
public:
    engine::Ref<engine::GameObject> mark;  // shown while full screen

    void Toggle();
    void Update() override;
    void OnEnable() override { Update(); }
};

}  // namespace skyrail
