/*
 * Moves two carriers from a shared point of a line to its opposite ends: Update eases them towards
 * points that step on at a fixed rate, then starts End, which removes the object.
 */
#include "game/powerups/PowerUpFollowPath.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/LineStrip.h"

namespace skyrail {

void PowerUpFollowPath::Start() {
    canDestroy = false;
    i = initialPos;
    j = initialPos;
}

void PowerUpFollowPath::Carry(size_t carrier, int point, float dt) {
    if (carrier >= listParticleTransform.size() || !listParticleTransform[carrier]) return;
    engine::Transform& t = listParticleTransform[carrier]->transform();
    const engine::Vec3 target = lineRenderer->GetPosition(point);
    // Covers a share of the remaining distance, a sixth at 1/60 s. From 0.1 s on, the cap of 1
    // lands on the point instead of overshooting it.
    t.SetPosition(engine::Vec3::Lerp(t.Position(), target, std::min(1.f, 10.f * dt)));
    if (mapCenter) t.LookAt(mapCenter->transform().Position());
}

void PowerUpFollowPath::Update() {
    const float dt = world().DeltaTime();
    if (dt == 0.f || !lineRenderer) return;
    const int last = lineRenderer->PointCount() - 1;
    Carry(0, i, dt);
    Carry(1, j, dt);
    for (int n = steps_.Advance(dt); n > 0; --n) {
        if (i < last) ++i;
        if (j > 0) --j;
    }
    // The longer side decides: from 50 on a line of 81 points, i needs 30 steps and j 50.
    // canDestroy keeps End from being started again while it waits.
    if (i >= last && j <= 0 && !canDestroy) {
        canDestroy = true;
        for (const auto& emitter : listParticleSystem) {
            if (emitter) emitter->Stop();
        }
        StartRoutine(End());
    }
}

engine::Routine PowerUpFollowPath::End() {
    co_await engine::WaitSeconds{kEndSeconds};
    world().Destroy(&gameObject());
}

}  // namespace skyrail
