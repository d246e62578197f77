/*
 * Makes a new material at each call, so a caller can change its own without touching another's;
 * marks start from the plain additive glow.
 */
#include "content/Materials.h"

namespace content {

engine::Color Scaled(engine::Color c, float k) {
    // The products are not clamped here, so `k` above 1 can lift a channel past 1.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

engine::MaterialPtr Additive(engine::Color color) {
    engine::MaterialPtr m = engine::Material::Create("Additive");
    m->SetMainColor(color);
    return m;
}

engine::MaterialPtr ParticleMaterial(const engine::TexturePtr& texture) {
    engine::MaterialPtr m = engine::Material::Create("Particles/Additive");
    m->SetTexture("_MainTex", texture);
    return m;
}

engine::MaterialPtr MarkMaterial(engine::Color color, const engine::TexturePtr& texture) {
    engine::MaterialPtr m = Additive(color);
    m->SetTexture("_MainTex", texture);
    m->SetFloat("_NoFog", 1.f);
    m->SetFloat("_DoubleSided", 1.f);
    return m;
}

}  // namespace content
