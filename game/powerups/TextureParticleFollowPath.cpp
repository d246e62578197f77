/*
 * Steers a train of emitters along a line by counting one shared lead index down. Begin places the
 * carriers, waits and sets initialized; until then Update does nothing. Each later Update moves
 * the carriers towards the points that PointOf gives for the current lead and then lets StepLead
 * take the steps due, so a new lead shows in the next frame.
 */
#include "game/powerups/TextureParticleFollowPath.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/LineStrip.h"

namespace skyrail {

int TextureParticleFollowPath::PointOf(int lead, int k) {
    int n = lead + kSpacing * k;
    // Taking off 99 rather than 100 skips point 0: lead 98 with k = 1 gives 102, which becomes 3.
    if (n >= kLinePoints) n -= kLinePoints - 1;
    return n;
}

void TextureParticleFollowPath::Start() {
    StartRoutine(Begin());
}

engine::Routine TextureParticleFollowPath::Begin() {
    loopIndex = 0;
    i = initialPos;
    MoveCarriers(false);
    co_await engine::WaitSeconds{kStartDelay};
    initialized = true;
}

void TextureParticleFollowPath::MoveCarriers(bool play) {
    const float step = kCarrySpeed * world().DeltaTime();
    for (size_t k = 0; k < listParticleTransform.size(); ++k) {
        engine::GameObject* carrier = listParticleTransform[k].Get();
        if (!carrier) continue;
        engine::Transform& t = carrier->transform();
        if (lineRenderer) {
            const engine::Vec3 target = lineRenderer->GetPosition(PointOf(i, static_cast<int>(k)));
            t.SetPosition(engine::Vec3::MoveTowards(t.Position(), target, step));
        }
        if (mapCenter) t.LookAt(mapCenter->transform().Position());
        if (play && k < listParticleSystem.size() && listParticleSystem[k] && !listParticleSystem[k]->IsEmitting())
            listParticleSystem[k]->Play();
    }
}

void TextureParticleFollowPath::Update() {
    if (!initialized) return;
    MoveCarriers(true);
    for (int n = steps_.Advance(world().time().unscaledDeltaTime); n > 0; --n) {
        if (!StepLead()) return;
    }
}

bool TextureParticleFollowPath::StepLead() {
    // From 20 the lead needs 19 steps to reach 1, and the 20th puts it at 99. Another 98 reach 1
    // again, so the switch-off can come at step 119, after about 4 s.
    if (i > 1) {
        --i;
        return true;
    }
    i = 0;  // the lap is over
    const bool firstPlays = !listParticleSystem.empty() && listParticleSystem[0] && listParticleSystem[0]->IsPlaying();
    if (loopIndex == 1 && firstPlays) {
        gameObject().SetActive(false);
        return false;
    }
    ++loopIndex;
    i = kLinePoints - 1;
    return true;
}

}  // namespace skyrail
