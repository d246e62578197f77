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
    GameObject& embersObject = root.AddChild("Embers");
    AddEmitter(embersObject, {.looping = false,
                              .duration = 0.1f,
                              .rate = 0.f,
                              .bursts = {{0.f, 18}},
                              .startLifetime = {0.35f, 0.6f},
                              .startSpeed = {6.f, 12.f},
                              .startSize = {0.25f, 0.45f},
                              .startColor = Color(1.f, 0.9f, 0.6f, 1.f),
                              .startColorTo = hot,
                              .gravityModifier = 1.5f,
                              .space = ParticleEmitter::SimulationSpace::World,
                              .shape = ParticleEmitter::Shape::Cone,
                              .shapeRadius = 1.2f,
                              .coneAngle = 35.f,
                              .colorOverLifetime =
                                  engine::ColorGradient::FromTo(Color::White(), Color(1.f, 0.3f, 0.1f, 0.f)),
                              .renderMode = ParticleEmitter::RenderMode::Stretched,
                              .lengthScale = 1.f,
                              .speedScale = 0.06f});
    // The cone points up: the emitter's own axis is turned from forward to up.
    embersObject.transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
}

}  // namespace

void RegisterCityImpact(engine::World& world) {
    world.RegisterTemplate(kCityImpactPath, BuildCityImpact);
}

}  // namespace content
