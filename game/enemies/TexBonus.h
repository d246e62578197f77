#pragma once
// Shows a mesh only while the game runs at normal speed: a bonus label is hidden while the game is paused
// and during the slow motion of the robot's death.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

namespace skyrail {

class TexBonus : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;  // the mesh drawn or hidden

    // Every frame: draws the mesh when the time scale is exactly 1, hides it otherwise.
    void Update() override;
};

}  // namespace skyrail
