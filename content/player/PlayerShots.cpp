/*
 * Supplies the builders for the player's bolt and its explosion, and registers them with the world
 * under their paths. Each builder receives a root object and fits it with its tag, components,
 * children and emitters as needed. Bolts take their meshes and materials from one shared look,
 * while each explosion sets up its own emitters. Registration has to come before the world is
 * asked for either path.
 */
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
    // The halo is the larger mesh and encloses the core; with additive materials its light adds to
    // the core's instead of covering it.
    engine::MeshPtr core = engine::MeshFactory::Icosphere(0.36f, 1);
    engine::MeshPtr halo = engine::MeshFactory::Icosphere(0.8f, 1);
    engine::MaterialPtr coreMaterial;
    engine::MaterialPtr haloMaterial;
};

// Built on the first call and kept for the rest of the program. Every shot holds the same
// pointers, so changing one of these materials at run time would change all bolts at once.
const ShotLook& Look() {
    static const ShotLook look = [] {
        const Color accent = DefaultRobotColors().accent;
        ShotLook l;
        l.coreMaterial = Additive(Color(0.85f, 1.f, 0.75f, 1.f));
        // Dimmed through its colour with alpha left at 1: in additive drawing a darker colour adds
        // less light. The accent's full green of 1 becomes 0.45.
        l.haloMaterial = Additive(Color(accent.r * 0.45f, accent.g * 0.45f, accent.b * 0.45f, 1.f));
        return l;
    }();
    return look;
}

// Everything hangs on the root, so moving it carries the trigger volume, both meshes and the
// trail's emitter along. The trail makes 330 particles a second that live up to 0.13 s, about 43
// at once, which fits its limit of 60; a higher rate or longer life needs a higher limit, or the
// trail will show gaps.
void BuildShot(GameObject& root) {
    const ShotLook& look = Look();
    root.SetTag(skyrail::Tags::kPlayerShot);
    auto& shot = root.AddComponent<skyrail::SimpleShot>();
    shot.myTransform = &root;
    root.AddComponent<engine::SphereCollider>(kPlayerShotRadius);

    // Core and halo get no offset of their own, so both stay centred on the root, as the collider
    // is.
    root.AddChild("Core").AddComponent<engine::MeshRenderer>(look.core, look.coreMaterial);
    root.AddChild("Halo").AddComponent<engine::MeshRenderer>(look.halo, look.haloMaterial);

    // The trail stays where the bolt passed: it shows the bolt's flight along the ring whatever way it turns.
    AddEmitter(root.AddChild("Trail"), {.looping = true,
                                        .rate = 330.f,
                                        .startLifetime = {0.1f, 0.13f},
                                        .startSpeed = {0.f, 0.f},
                                        .startSize = {0.7f, 0.85f},
                                        .startColor = DefaultRobotColors().accent,
                                        .space = ParticleEmitter::SimulationSpace::World,
                                        .maxParticles = 60,
                                        .shape = ParticleEmitter::Shape::Point,
                                        .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.15f}},
                                        .colorOverLifetime = ColorGradient::FromTo(
                                            Color(1.f, 1.f, 1.f, 0.9f), Color(1.f, 1.f, 1.f, 0.f))});
}

// A one-shot effect: the rate is 0, so all 36 sparks come from the single burst at time 0, and the
// last is gone after at most 0.6 s. The emitter's reference is kept because both components added
// at the end need it.
void BuildExplosion(GameObject& root) {
    const Color accent = DefaultRobotColors().accent;
    auto& sparks = AddEmitter(root, {.looping = false,
                                     .duration = 0.15f,
                                     .rate = 0.f,
                                     .bursts = {{0.f, 36}},
                                     .startLifetime = {0.3f, 0.6f},
                                     .startSpeed = {6.f, 14.f},
                                     .startSize = {0.25f, 0.5f},
                                     .startColor = Color(0.95f, 1.f, 0.85f, 1.f),
                                     .startColorTo = accent,
                                     .drag = 2.f,
                                     .space = ParticleEmitter::SimulationSpace::World,
                                     .shape = ParticleEmitter::Shape::Sphere,
                                     .shapeRadius = 0.3f,
                                     .colorOverLifetime = {{0.f, Color::White()},
                                                           {0.5f, Color(1.f, 0.9f, 0.5f, 0.8f)},
                                                           {1.f, Color(1.f, 0.5f, 0.2f, 0.f)}},
                                     .renderMode = ParticleEmitter::RenderMode::Stretched,
                                     .lengthScale = 1.f,
                                     .speedScale = 0.06f});

    AddFlash(root, 2, 0.2f, 0.25f, 3.5f, 4.5f, Color(0.9f, 1.f, 0.8f, 1.f), Color(1.f, 1.f, 1.f, 0.f));

    auto& explosion = root.AddComponent<skyrail::Explosion>();
    explosion.ps = &sparks;
    // The object's removal hangs on the sparks alone, not on the flash: a flash made to outlast
    // them would be cut short. The sparks must not loop either, or they would never stop and the
    // object would stay in the world.
    root.AddComponent<skyrail::DestroyOnParticleStoped>().particle = &sparks;
}

}  // namespace

// Hands over the builder functions themselves; the shared look is not made until a bolt is first
// built.
void RegisterPlayerShotTemplates(engine::World& world) {
    world.RegisterTemplate(kPlayerShotPath, BuildShot);
    world.RegisterTemplate(kPlayerExplosionPath, BuildExplosion);
}

}  // namespace content
