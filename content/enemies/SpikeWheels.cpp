/*
 * Builds the spike wheel and its explosion as templates, out of generated meshes, materials and
 * particle emitters. Registration hands the world two build functions; the wheel's one assembles a
 * small object tree and then gives the SpikeWheel component its pieces. Meshes and most materials
 * come from one set that is made on first use and shared between wheels, while the core's material
 * is made per wheel. The hit animation finds its targets by child path, so the object names used
 * here are part of the wiring.
 */
#include "content/enemies/SpikeWheels.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Effects.h"
#include "content/Materials.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/enemies/Explosion.h"
#include "game/enemies/SpikeWheel.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;

namespace {

// Copies wait here, far under the city, until SpikeWheel::Init puts them on the rail.
constexpr Vec3 kWaitingPlace{0.f, -400.f, 0.f};

constexpr Color kSteel = Color::Hex(0x2c2834);  // the dark body
constexpr Color kBlade = Color::Hex(0xd8d4e6);  // the spikes' bright steel
constexpr Color kHot = Color::Hex(0xffb8f4);    // the core's white-hot heart
constexpr Color kFlash = Color(1.f, 1.f, 1.f, 1.f);
// Keep this even: the lean alternates from spike to spike, and an odd count would put two spikes
// of the same lean side by side where the circle closes.
constexpr int kSpikes = 12;
// Radius of the tyre's tube. Taken off the tyre radius it gives the circle through the middle of
// the tube: 1.32 − 0.34 = 0.98.
constexpr float kTyreTube = 0.34f;
// The extra 0.25 is the part of a spike sunk into the tyre: 2.3 − 1.32 + 0.25 = 1.23.
constexpr float kSpikeLength = kSpikeWheelSpikeReach - kSpikeWheelTyreRadius + 0.25f;

// A y-axis mesh (torus, cylinder) turned onto the axle, the z axis.
const Quat kOntoAxle = Quat::Euler(90.f, 0.f, 0.f);

// Makes a new material on each call. Steel and blades share the highlight settings below and
// differ only in the four arguments.
engine::MaterialPtr Lit(Color color, Color emission, Color rim, float rimPower) {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(color);
    m->SetColor("_EmissionColor", emission);
    m->SetColor("_RimColor", rim);
    m->SetFloat("_RimPower", rimPower);
    m->SetFloat("_Specular", 0.6f);
    m->SetFloat("_Shininess", 40.f);
    return m;
}

// An unlit material with the same colour as base and emission. Each call returns a fresh one,
// which is what lets a core be recoloured alone.
engine::MaterialPtr Glowing(Color color) {
    engine::MaterialPtr m = engine::Material::Create("Unlit");
    m->SetMainColor(color);
    m->SetColor("_EmissionColor", color);
    m->SetFloat("_Glow", 1.f);
    return m;
}

// The meshes and shared materials of every wheel, made once.
struct WheelAssets {
    engine::MeshPtr tyre;
    engine::MeshPtr rim;
    engine::MeshPtr halo;
    engine::MeshPtr hub;
    engine::MeshPtr spokes;
    engine::MeshPtr spikes;
    engine::MeshPtr tips;
    engine::MaterialPtr steel;
    engine::MaterialPtr glow;
    engine::MaterialPtr haloGlow;
    engine::MaterialPtr blades;
    engine::MaterialPtr tipGlow;
};

// The static is filled by the first call and lives until the program ends, so the returned
// reference stays valid. A change to one of these materials at run time shows on every wheel that
// uses it.
const WheelAssets& Assets() {
    static const WheelAssets assets = [] {
        WheelAssets a;
        // Ring radius 0.98 plus tube 0.34 puts the outer edge exactly at the tyre radius, 1.32.
        a.tyre = MeshFactory::Torus(kSpikeWheelTyreRadius - kTyreTube, kTyreTube, 40, 10);
        // Ring radius 0.58 with a 0.09 tube ends at 0.67, just past the tyre's inner edge at 0.64,
        // so no gap opens between the two.
        a.rim = MeshFactory::Torus(kSpikeWheelTyreRadius - kTyreTube * 2.f - 0.06f, 0.09f, 40, 6);
        // Wraps the tyre from about 0.5 to 2.0 out from the axle, which leaves the ends of the
        // spikes outside the halo.
        a.halo = MeshFactory::Torus(kSpikeWheelTyreRadius * 0.95f, 0.75f, 40, 8);
        a.hub = MeshFactory::Cylinder(0.34f, 0.9f, 16);

        // Three glowing spokes and the crown of spikes, each one mesh.
        engine::MeshPtr spoke = MeshFactory::Box({0.14f, 2.f * (kSpikeWheelTyreRadius - kTyreTube), 0.12f});
        // The parts hold raw pointers, so the source meshes must stay alive until Merge has
        // returned.
        std::vector<MeshFactory::Part> spokeParts;
        // Each box runs right across the wheel, so three of them at 0, 60 and 120 degrees look
        // like six arms. Their length of 1.96 ends them in the middle of the tyre's tube, where
        // the ends are hidden.
        for (int i = 0; i < 3; ++i) {
            spokeParts.push_back(
                {spoke.get(), engine::Mat4::Rotate(Quat::Euler(0.f, 0.f, 60.f * i)), Color::White()});
        }
        a.spokes = MeshFactory::Merge(spokeParts);

        engine::MeshPtr spike = MeshFactory::Cone(0.24f, kSpikeLength, 6);
        engine::MeshPtr tip = MeshFactory::Cone(0.1f, 0.4f, 6);
        std::vector<MeshFactory::Part> spikeParts;
        std::vector<MeshFactory::Part> tipParts;
        // Where a spike's root lies, inside the tyre: 1.32 − 0.25 = 1.07.
        const float base = kSpikeWheelTyreRadius - 0.25f;
        for (int i = 0; i < kSpikes; ++i) {
            // Every other spike leans a little out of the wheel's plane, so the crown reads from any side.
            const float lean = (i % 2 == 0 ? 1.f : -1.f) * 14.f;
            // The right-hand rotation applies first: the spike leans about x while it still points
            // up, then turns round the axle to its place. In the other order the lean would no
            // longer be out of the plane for every spike. Spike 3 leans −14 degrees and then turns
            // by 90.
            const Quat turn = Quat::Euler(0.f, 0.f, 360.f / kSpikes * i) * Quat::Euler(lean, 0.f, 0.f);
            // The cone is placed by its middle: 1.07 + 0.615 = 1.685 from the hub, so that it runs
            // from 1.07 to 2.3.
            const Vec3 middle = turn * Vec3(0.f, base + kSpikeLength * 0.5f, 0.f);
            // 0.2 is half the tip's length, so tip and spike end in the same point at 2.3. At the
            // tip's base the spike is about 0.08 in radius, and the tip's 0.1 covers it.
            const Vec3 end = turn * Vec3(0.f, base + kSpikeLength - 0.2f, 0.f);
            spikeParts.push_back({spike.get(), engine::Mat4::TRS(middle, turn, Vec3::One()), Color::White()});
            tipParts.push_back({tip.get(), engine::Mat4::TRS(end, turn, Vec3::One()), Color::White()});
        }
        a.spikes = MeshFactory::Merge(spikeParts);
        // Gives the six-sided cones hard facets under the light. The tips need none, as their
        // material is unlit.
        a.spikes->MakeFlat();
        a.tips = MeshFactory::Merge(tipParts);

        a.steel = Lit(kSteel, Scaled(kSpikeWheelGlow, 0.08f), kSpikeWheelGlow.WithAlpha(0.9f), 2.2f);
        a.glow = Glowing(kSpikeWheelGlow);
        // Kept faint because additive light piles up over whatever lies behind it.
        a.haloGlow = Additive(Scaled(kSpikeWheelGlow, 0.12f));
        a.haloGlow->SetFloat("_DoubleSided", 1.f);
        a.blades = Lit(kBlade, Scaled(kSpikeWheelGlow, 0.1f), kSpikeWheelGlow, 1.6f);
        a.tipGlow = Glowing(kHot);
        return a;
    }();
    return assets;
}

// Adds a named child with a mesh. The name matters for parts that the animator looks up by path,
// such as "Core".
GameObject& Part(GameObject& parent, std::string name, engine::MeshPtr mesh, engine::MaterialPtr material,
                 Vec3 position = Vec3::Zero(), Quat rotation = Quat::Identity()) {
    GameObject& part = parent.AddChild(std::move(name));
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalRotation(rotation);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

// A hit flashes the core white-hot and makes the wheel swell for a moment.
std::shared_ptr<const engine::AnimatorController> WheelController() {
    // One controller serves all wheels, each through its own Animator. Both paths must match the
    // names given in BuildSpikeWheel, and the rest colour must stay the one the core is built
    // with, or a wheel would change colour after its first hit.
    static const std::shared_ptr<const engine::AnimatorController> controller =
        HitFlashController({.scalePath = "Wheel",
                            .colourPath = "Wheel/Core",
                            .trigger = skyrail::SpikeWheel::kDamageTrigger,
                            .length = 0.16f,
                            .swell = 1.14f,
                            .flash = kFlash,
                            .rest = kHot});
    return controller;
}

// The negative speeds send the sparks from the shell towards its centre. They start 4.14 out and
// cover at most 8 × 0.45 = 3.6, so they fade in on the way and die before they cross the middle.
void AddEntry(GameObject& entryObject) {
    // Magenta sparks whirl in to where the wheel will stand, and a ring of light opens there.
    AddEmitter(entryObject,
               {.playOnAwake = false,
                .looping = false,
                .duration = 0.5f,
                .rate = 90.f,
                .startLifetime = {0.25f, 0.45f},
                .startSpeed = {-8.f, -4.f},
                .startSize = {0.25f, 0.45f},
                .startColor = kSpikeWheelGlow,
                .startColorTo = Color::White(),
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = kSpikeWheelSpikeReach * 1.8f,
                .emitFromShell = true,
                .colorOverLifetime = ColorGradient::FromTo(Color(1.f, 1.f, 1.f, 0.f), Color::White())});
    // A single still particle that shrinks from 6.9 × 1.4 = 9.66 to 3.45 while it brightens and
    // fades again.
    AddEmitter(entryObject.AddChild("Ring"),
               {.playOnAwake = false,
                .looping = false,
                .duration = 0.1f,
                .rate = 0.f,
                .bursts = {{0.f, 1}},
                .startLifetime = {0.8f, 0.8f},
                .startSpeed = {0.f, 0.f},
                .startSize = {kSpikeWheelSpikeReach * 3.f, kSpikeWheelSpikeReach * 3.f},
                .startColor = kSpikeWheelGlow,
                .sizeOverLifetime = {{0.f, 1.4f}, {1.f, 0.5f}},
                .colorOverLifetime = {{0.f, Color(1.f, 1.f, 1.f, 0.f)},
                                      {0.6f, Color::White()},
                                      {1.f, Color(1.f, 1.f, 1.f, 0.f)}},
                .material = ParticleMaterial(engine::BuiltinTextures::Ring())});
}

// Simulated in world space, so the sparks stay where the hit happened while the wheel rolls on.
void AddHitSparks(GameObject& sparksObject) {
    AddEmitter(sparksObject,
               {.playOnAwake = false,
                .looping = false,
                .duration = 0.1f,
                .rate = 0.f,
                .bursts = {{0.f, 14}},
                .startLifetime = {0.15f, 0.3f},
                .startSpeed = {6.f, 11.f},
                .startSize = {0.15f, 0.3f},
                .startColor = Color::White(),
                .startColorTo = kSpikeWheelGlow,
                .drag = 2.f,
                .space = ParticleEmitter::SimulationSpace::World,
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = kSpikeWheelTyreRadius,
                .emitFromShell = true,
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), kSpikeWheelGlow.WithAlpha(0.f)),
                .renderMode = ParticleEmitter::RenderMode::Stretched,
                .lengthScale = 1.f,
                .speedScale = 0.05f});
}

// The parts come first and the component's fields last, since those point at objects and emitters
// that must exist by then.
void BuildSpikeWheel(GameObject& root) {
    const WheelAssets& a = Assets();
    root.SetTag(skyrail::SpikeWheel::kTag);
    root.SetLayer(engine::Layers::NameToLayer(skyrail::PhysicsLayers::kEnemy));  // the laser's casts look for enemies here
    auto& volume = root.AddComponent<engine::SphereCollider>(kSpikeWheelVolumeRadius);
    auto& wheel = root.AddComponent<skyrail::SpikeWheel>();

    GameObject& body = root.AddChild("Wheel");
    // Tori and cylinders are made round the y axis and need kOntoAxle; spokes and spikes are
    // already laid out in the wheel's plane and take no turn.
    Part(body, "Tyre", a.tyre, a.steel, Vec3::Zero(), kOntoAxle);
    Part(body, "Rim", a.rim, a.glow, Vec3::Zero(), kOntoAxle);
    Part(body, "Spokes", a.spokes, a.glow);
    // Each wheel's core has a material of its own: a hit flashes only the wheel that was hit.
    Part(body, "Core", a.hub, Glowing(kHot), Vec3::Zero(), kOntoAxle);
    Part(body, "Halo", a.halo, a.haloGlow, Vec3::Zero(), kOntoAxle);

    // A sibling of the body, not its child: the swell scales "Wheel" and leaves the spikes at
    // their size.
    GameObject& spikes = root.AddChild("Spikes");
    Part(spikes, "Blades", a.spikes, a.blades);
    Part(spikes, "Tips", a.tips, a.tipGlow);

    GameObject& entry = root.AddChild("Entry");
    AddEntry(entry);
    GameObject& hit = root.AddChild("HitSparks");
    AddHitSparks(hit);

    wheel.myTransform = &root;
    wheel.wheelObj = &body;
    wheel.spikeObj = &spikes;
    wheel.myCollider = &volume;
    // Finds the emitter that AddEntry put on this object itself, so AddEntry has to run before.
    wheel.spawnParticle = entry.GetComponent<ParticleEmitter>();
    wheel.damageParticle = hit.GetComponent<ParticleEmitter>();
    // Sits on the root because the controller's paths, "Wheel" and "Wheel/Core", start from there.
    wheel.animator = &root.AddComponent<engine::Animator>(WheelController());
    wheel.explosionObj = root.world().LoadTemplate(kSpikeWheelExplosionPath);
}

// Unlike the wheel's own emitters, these do not turn playOnAwake off: nothing here starts them by
// hand.
void BuildExplosion(GameObject& root) {
    // A burst of magenta sparks and bright steel shards round a white flash and a shock ring.
    auto& sparks = AddEmitter(root, {.looping = false,
                                     .duration = 0.2f,
                                     .rate = 0.f,
                                     .bursts = {{0.f, 90}},
                                     .startLifetime = {0.5f, 1.f},
                                     .startSpeed = {10.f, 24.f},
                                     .startSize = {0.3f, 0.7f},
                                     .startColor = Color::White(),
                                     .startColorTo = kSpikeWheelGlow,
                                     .gravityModifier = 0.5f,
                                     .drag = 1.6f,
                                     .space = ParticleEmitter::SimulationSpace::World,
                                     .shape = ParticleEmitter::Shape::Sphere,
                                     .shapeRadius = 1.f,
                                     .colorOverLifetime = {{0.f, Color::White()},
                                                           {0.5f, Color(1.f, 0.6f, 0.95f, 0.8f)},
                                                           {1.f, Color(0.6f, 0.1f, 0.5f, 0.f)}},
                                     .renderMode = ParticleEmitter::RenderMode::Stretched,
                                     .lengthScale = 1.f,
                                     .speedScale = 0.08f});

    // Heavier than the sparks, with a gravity factor of 2 against 0.5 and no drag set, so the
    // tumbling shards drop away while the sparks slow down in the air.
    AddEmitter(root.AddChild("Shards"),
               {.looping = false,
                .duration = 0.1f,
                .rate = 0.f,
                .bursts = {{0.f, 16}},
                .startLifetime = {0.7f, 1.2f},
                .startSpeed = {6.f, 14.f},
                .startSize = {0.5f, 0.9f},
                .angularVelocity = {-720.f, 720.f},
                .startColor = kBlade,
                .gravityModifier = 2.f,
                .space = ParticleEmitter::SimulationSpace::World,
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = kSpikeWheelTyreRadius,
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(0.5f, 0.4f, 0.6f, 0.f))});

    AddFlash(root, 3, 0.25f, 0.35f, 7.f, 9.f, Color(1.f, 0.85f, 1.f, 1.f), kSpikeWheelGlow.WithAlpha(0.f));

    // One particle growing from 14 × 0.15 = 2.1, inside the spikes' span, to the full 14 as it
    // fades.
    AddEmitter(root.AddChild("Shock"),
               {.looping = false,
                .duration = 0.1f,
                .rate = 0.f,
                .bursts = {{0.f, 1}},
                .startLifetime = {0.45f, 0.45f},
                .startSpeed = {0.f, 0.f},
                .startSize = {14.f, 14.f},
                .startColor = kSpikeWheelGlow,
                .sizeOverLifetime = {{0.f, 0.15f}, {1.f, 1.f}},
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(1.f, 1.f, 1.f, 0.f)),
                .material = ParticleMaterial(engine::BuiltinTextures::Ring())});

    // The wheel makes no sound of its own when it goes: its explosion does, and removes itself when done.
    root.AddComponent<skyrail::Explosion>().ps = &sparks;
}

}  // namespace

// The explosion goes in first because BuildSpikeWheel loads it by its path.
void RegisterSpikeWheelTemplates(engine::World& world) {
    world.RegisterTemplate(kSpikeWheelExplosionPath, BuildExplosion);
    world.RegisterTemplate(kSpikeWheelPath, BuildSpikeWheel, kWaitingPlace);
}

}  // namespace content
