#pragma once
// The player's robot on the rail. So far it holds only what the level frame shares with it: the scene's robot
// and whether it is alive; riding, aiming, firing and taking damage grow here.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace skyrail {

class Player : public engine::Component {
public:
    // The scene's robot: set on its first frame, empty once it is destroyed.
    static inline engine::Ref<Player> instance;
    // False until the HUD starts the level, false again when the robot dies. Nothing moves, spawns or fires
    // while it is false.
    static inline bool alive = false;

    // On the robot's first frame: it becomes the scene's robot.
    void Start() override;
    // When it is destroyed: the scene has no robot any more.
    void OnDestroy() override;
};

}  // namespace skyrail
