#pragma once
// The look the power-ups share: their colours (each kind has its own, the one of its HUD button), additive
// materials, and a beam texture whose bright bands flow along a laser.
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace content {

// The colour of each power-up, by index: energy, sphere, pulsar, the steerable laser, the laser fan.
engine::Color PowerUpColor(int index);
// The name of each power-up's symbol among the drawn icons, by index (as above); "energy" for any other index.
const char* PowerUpIcon(int index);

// A beam: bright bands along u (it repeats), a soft falloff across v.
const engine::TexturePtr& BeamTexture();

// An additive material of `color`, textured with `texture` (none: plain).
engine::MaterialPtr GlowMaterial(engine::Color color, engine::TexturePtr texture = nullptr);

// A looping emitter of soft sparks under `parent`, in world space so it leaves a trail.
engine::ParticleEmitter& AddSparks(engine::GameObject& parent, engine::Color color, float rate, float size,
                                   float speed, float life);

}  // namespace content
