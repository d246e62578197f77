#pragma once
// Small textures the engine makes at start-up for effects; each is made once and shared.
#include "engine/render/Texture.h"

namespace engine {

class BuiltinTextures {
public:
    // White, opaque: "no texture".
    static const TexturePtr& White();
    // A white disc whose alpha falls smoothly from 1 at the centre to 0 at the edge: particles and sparks.
    static const TexturePtr& SoftDot();
    // A wide glow: a bright core with a long soft falloff, for flares and halos.
    static const TexturePtr& Glow();
    // A white ring with soft edges, for shock waves.
    static const TexturePtr& Ring();
};

}  // namespace engine
