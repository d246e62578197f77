#include "content/player/PlayerShots.h"

#include "content/Effects.h"
#include "content/Materials.h"
#include "content/player/Robot.h"
#include "engine/core/World.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/enemies/DestroyOnParticleStoped.h"
#include "game/enemies/Explosion.h"
#include "game/player/SimpleShot.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::ParticleEmitter;

namespace {

// Shared by every shot, so all the bolts on screen draw together.
struct ShotLook {
    engine::MeshPtr core = engine::MeshFactory::Icosphere(0.36f, 1);
    engine::MeshPtr halo = engine::MeshFactory::Icosphere(0.8f, 1);
    engine::MaterialPtr coreMaterial;
    engine::MaterialPtr haloMaterial;
};

const ShotLook& Look() {
    static const ShotLook look = [] {
        const Color accent = DefaultRobotColors().accent;
        ShotLook l;
        l.coreMaterial = Additive(Color(0.85f, 1.f, 0.75f, 1.f));
        l.haloMaterial = Additive(Color(accent.r * 0.45f, accent.g * 0.45f, accent.b * 0.45f, 1.f));
        return l;
    }();
    return look;
}

void BuildShot(GameObject& root) {
    const ShotLook& look = Look();
    root.SetTag(skyrail::Tags::kPlayerShot);
    auto& shot = root.AddComponent<skyrail::SimpleShot>();
    shot.myTransform = &root;
    root.AddComponent<engine::SphereCollider>(kPlayerShotRadius);

    root.AddChild("Core").AddComponent<engine::MeshRenderer>(look.core, look.coreMaterial);
    root.AddChild("Halo").AddComponent<engine::MeshRenderer>(look.halo, look.haloMaterial);

    // The trail stays where the bolt passed: it shows the bolt's flight along the ring whatever way it turns.
    auto& trail = root.AddChild("Trail").AddComponent<ParticleEmitter>();
    trail.SetLooping(true);
    trail.SetRate(330.f);
    trail.SetShape(ParticleEmitter::Shape::Point);
    trail.SetStartSpeed(0.f, 0.f);
    trail.SetStartLifetime(0.1f, 0.13f);
    trail.SetStartSize(0.7f, 0.85f);
    trail.SetSizeOverLifetime({{0.f, 1.f}, {1.f, 0.15f}});
    const Color accent = DefaultRobotColors().accent;
    trail.SetStartColor(accent);
    trail.SetColorOverLifetime(ColorGradient::FromTo(Color(1.f, 1.f, 1.f, 0.9f), Color(1.f, 1.f, 1.f, 0.f)));
    trail.SetSpace(ParticleEmitter::SimulationSpace::World);
    trail.SetMaxParticles(60);
}

void BuildExplosion(GameObject& root) {
    const Color accent = DefaultRobotColors().accent;
    auto& sparks = root.AddComponent<ParticleEmitter>();
    sparks.SetLooping(false);
    sparks.SetDuration(0.15f);
    sparks.SetRate(0.f);
    sparks.AddBurst(0.f, 36);
    sparks.SetShape(ParticleEmitter::Shape::Sphere);
    sparks.SetShapeRadius(0.3f);
    sparks.SetStartSpeed(6.f, 14.f);
    sparks.SetStartLifetime(0.3f, 0.6f);
    sparks.SetStartSize(0.25f, 0.5f);
    sparks.SetDrag(2.f);
    sparks.SetStartColors(Color(0.95f, 1.f, 0.85f, 1.f), accent);
    sparks.SetColorOverLifetime(
        {{0.f, Color::White()}, {0.5f, Color(1.f, 0.9f, 0.5f, 0.8f)}, {1.f, Color(1.f, 0.5f, 0.2f, 0.f)}});
    sparks.SetRenderMode(ParticleEmitter::RenderMode::Stretched);
    sparks.SetStretch(1.f, 0.06f);
    sparks.SetSpace(ParticleEmitter::SimulationSpace::World);

    AddFlash(root, 2, 0.2f, 0.25f, 3.5f, 4.5f, Color(0.9f, 1.f, 0.8f, 1.f), Color(1.f, 1.f, 1.f, 0.f));

    auto& explosion = root.AddComponent<skyrail::Explosion>();
    explosion.ps = &sparks;
    root.AddComponent<skyrail::DestroyOnParticleStoped>().particle = &sparks;
}

}  // namespace

void RegisterPlayerShotTemplates(engine::World& world) {
    world.RegisterTemplate(kPlayerShotPath, BuildShot);
    world.RegisterTemplate(kPlayerExplosionPath, BuildExplosion);
}

}  // namespace content
