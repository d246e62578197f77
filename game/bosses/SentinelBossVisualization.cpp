/*
 * Hands each frame's time step to the inherited idle animation; Start first looks up the body that
 * bobs.
 */
#include "game/bosses/SentinelBossVisualization.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace skyrail {

void SentinelBossVisualization::Start() {
    if (engine::Transform* body = transform().GetChild(0)) parentTransform = &body->gameObject();
}

void SentinelBossVisualization::Update() {
    IdleAnimation(world().DeltaTime());
}

}  // namespace skyrail
