/*
 * Adds a fading glow to the emission colour of an object's lit meshes. The first Flash collects
 * the parts and their resting glow; each Flash sets the timer to zero, and Update runs it forward
 * until the resting glow is put back. A negative time_ means no flash is running, and Update then
 * does nothing.
 */
#include "game/effects/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace skyrail {

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void HitFlash::FindParts() {
    // The search runs once, so meshes added under the object later do not flash.
    found_ = true;
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MaterialPtr& shared = r->GetMaterial();
        if (!shared || shared->ShaderName() != "Lit") continue;
        engine::Material& own = r->OwnMaterial();  // only this object flashes
        parts_.push_back({r, own.HasColor(kEmission) ? own.GetColor(kEmission) : engine::Color::Black()});
    }
}

void HitFlash::Flash() {
    if (!found_) FindParts();
    time_ = 0.f;
    Apply(1.f);
}

float HitFlash::Level() const {
    if (time_ < 0.f || length <= 0.f || time_ >= length) return 0.f;
    const float left = 1.f - time_ / length;
    return left * left;  // a sharp flash that cools quickly
}

void HitFlash::Update() {
    if (time_ < 0.f) return;
    time_ += world().DeltaTime();
    if (time_ >= length) {
        time_ = -1.f;
        Apply(0.f);
        return;
    }
    Apply(Level());
}

void HitFlash::OnDestroy() {
    if (time_ >= 0.f) Apply(0.f);
}

void HitFlash::Apply(float level) {
    for (Part& p : parts_) {
        engine::MeshRenderer* r = p.renderer.Get();
        if (!r) continue;
        const float k = strength * level;
        // Built from the stored rest colour, so repeated flashes do not add up. Halfway through,
        // Level is 0.25 and strength 1.4 adds 0.35 of color.
        engine::Color c{p.rest.r + color.r * k, p.rest.g + color.g * k, p.rest.b + color.b * k, p.rest.a};
        r->OwnMaterial().SetColor(kEmission, c);
    }
}

}  // namespace skyrail
