#include "content/effects/CityImpact.h"

#include "content/Effects.h"
#include "content/Materials.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/CityImpact.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleEmitter;

namespace {

void BuildCityImpact(GameObject& root) {
    const Color hot = Color::Hex(0xff6a2a);
    // The ring: a flat square of the ring texture lying on the ground; the texture's ring sits at 0.8 of its
    // half-size, so a square of 2.5 has it at radius 1.
    static const engine::MeshPtr plane = engine::MeshFactory::Plane(2.5f, 2.5f, 1);
    engine::MaterialPtr ringMaterial = Additive(hot);
    ringMaterial->SetTexture("_MainTex", engine::BuiltinTextures::Ring());
    ringMaterial->SetFloat("_DoubleSided", 1.f);
    ringMaterial->SetFloat("_NoFog", 1.f);
    auto& ring = root.AddChild("Ring").AddComponent<engine::MeshRenderer>(plane, ringMaterial);
    auto& impact = root.AddComponent<skyrail::CityImpact>();
    impact.ring = &ring;
    impact.color = hot;

    // The flash at the heart of the strike.
    ParticleEmitter& flash = AddFlash(root, 2, 0.22f, 0.3f, 9.f, 12.f, Color(1.f, 0.9f, 0.75f, 1.f),
                                      Color(1.f, 0.35f, 0.15f, 0.f));
    flash.SetMaterial(ParticleMaterial(engine::BuiltinTextures::Glow()));
    flash.SetSpace(ParticleEmitter::SimulationSpace::World);

    // Embers thrown up and falling back.
    auto& embers = root.AddChild("Embers").AddComponent<ParticleEmitter>();
    embers.SetLooping(false);
    embers.SetDuration(0.1f);
    embers.SetRate(0.f);
    embers.AddBurst(0.f, 18);
    embers.SetShape(ParticleEmitter::Shape::Cone);
    embers.SetConeAngle(35.f);
    embers.SetShapeRadius(1.2f);
    embers.SetStartSpeed(6.f, 12.f);
    embers.SetStartLifetime(0.35f, 0.6f);
    embers.SetStartSize(0.25f, 0.45f);
    embers.SetGravityModifier(1.5f);
    embers.SetStartColors(Color(1.f, 0.9f, 0.6f, 1.f), hot);
    embers.SetColorOverLifetime(engine::ColorGradient::FromTo(Color::White(), Color(1.f, 0.3f, 0.1f, 0.f)));
    embers.SetRenderMode(ParticleEmitter::RenderMode::Stretched);
    embers.SetStretch(1.f, 0.06f);
    embers.SetSpace(ParticleEmitter::SimulationSpace::World);
    // The cone points up: the emitter's own axis is turned from forward to up.
    embers.transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
}

}  // namespace

void RegisterCityImpact(engine::World& world) {
    world.RegisterTemplate(kCityImpactPath, BuildCityImpact);
}

}  // namespace content
