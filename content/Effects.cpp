#include "content/Effects.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"

namespace content {

engine::ParticleEmitter& AddFlash(engine::GameObject& parent, int count, float lifeMin, float lifeMax, float sizeMin,
                                  float sizeMax, engine::Color start, engine::Color end) {
    auto& flash = parent.AddChild("Flash").AddComponent<engine::ParticleEmitter>();
    flash.SetLooping(false);
    flash.SetDuration(0.1f);
    flash.SetRate(0.f);
    flash.AddBurst(0.f, count);
    flash.SetStartSpeed(0.f, 0.f);
    flash.SetStartLifetime(lifeMin, lifeMax);
    flash.SetStartSize(sizeMin, sizeMax);
    flash.SetStartColor(start);
    flash.SetColorOverLifetime(engine::ColorGradient::FromTo(engine::Color::White(), end));
    return flash;
}

}  // namespace content
