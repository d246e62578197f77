#pragma once
// Shows a mesh only while the game runs at normal speed: a bonus label is hidden while the run is paused,
// during the slow motion of the robot's death and in the frozen end after it (game/hud/RunState.h).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

namespace skyrail {

class TexBonus : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;  // the mesh drawn or hidden

    // Every frame: draws the mesh while the run plays, and after a completed level; hides it otherwise.
    void Update() override;
};

}  // namespace skyrail
