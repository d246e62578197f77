/*
 * Builds the fallback particle material once, on the first call, and hands later callers the same
 * shared object.
 */
#include "engine/render/ParticleSource.h"

#include "engine/render/BuiltinTextures.h"

namespace engine {

const MaterialPtr& ParticleSource::DefaultMaterial() {
    static const MaterialPtr material = [] {
        MaterialPtr m = Material::Create("Particles/Additive");
        m->SetTexture("_MainTex", BuiltinTextures::SoftDot());
        return m;
    }();
    return material;
}

}  // namespace engine
