/*
 * Overwrites the object's world rotation after each frame's updates, keeping just a heading.
 */
#include "content/powerups/KeepUpright.h"

#include "engine/core/GameObject.h"

namespace content {

void KeepUpright::Start() {
    LateUpdate();
}

void KeepUpright::LateUpdate() {
    engine::Transform& t = transform();
    const engine::Transform* parent = t.Parent();
    // Without a parent, its own heading is kept.
    const float heading = parent ? parent->EulerAngles().y : t.EulerAngles().y;
    t.SetRotation(engine::Quat::Euler(0.f, heading, 0.f));
}

}  // namespace content
