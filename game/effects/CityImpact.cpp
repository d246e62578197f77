/*
 * Plays one strike ring from a single age counter. Start draws it at age zero; Update adds the
 * frame time, redraws through Apply and destroys the whole object once the age reaches length.
 * Size and brightness are both curves of that age, so they stay in step.
 */
#include "game/effects/CityImpact.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace skyrail {

float CityImpact::Opening(float age, float length) {
    if (!(length > 0.f)) return 1.f;
    const float t = std::clamp(age / length, 0.f, 1.f);
    return 1.f - (1.f - t) * (1.f - t) * (1.f - t);  // fast, then slowing
}

float CityImpact::Brightness(float age, float length) {
    if (!(length > 0.f)) return 0.f;
    const float t = std::clamp(age / length, 0.f, 1.f);
    return (1.f - t) * (1.f - t);
}

void CityImpact::Start() {
    age_ = 0.f;
    Apply();
}

void CityImpact::Update() {
    age_ += world().DeltaTime();
    Apply();
    if (age_ >= length) world().Destroy(&gameObject());
}

void CityImpact::Apply() {
    engine::MeshRenderer* r = ring.Get();
    if (!r) return;
    // The ring starts at 15% of radius: with radius 9 it goes from 1.35 to 9.
    const float size = radius * (0.15f + 0.85f * Opening(age_, length));
    r->transform().SetLocalScale({size, 1.f, size});
    const float b = Brightness(age_, length);
    r->OwnMaterial().SetMainColor({color.r * b, color.g * b, color.b * b, b});
}

}  // namespace skyrail
