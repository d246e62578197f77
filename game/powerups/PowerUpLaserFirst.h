#pragma once
// Keeps a laser whose effect its content plays: the whole laser is removed once the content's reference
// object has switched itself off (itself or a parent).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace skyrail {

class PowerUpLaserFirst : public engine::Component {
public:
    engine::Ref<engine::GameObject> objRoot;       // the whole laser, destroyed at the end
    engine::Ref<engine::GameObject> objReference;  // the content object whose switching-off ends it

    // Every frame: once the reference is no longer active in the scene, the laser goes.
    void Update() override;
};

}  // namespace skyrail
