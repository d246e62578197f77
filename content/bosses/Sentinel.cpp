/*
 * Assembles the Sentinel boss, its menu preview and the explosion shared by the bosses, and
 * registers them as templates. BuildBody makes the machine for both boss and preview and returns
 * the parts that the idle animation moves. BuildSentinel surrounds it with warp bursts, sounds, a
 * collider and missile waypoints, and passes them to SentinelBossManager. The animator on the root
 * drives the body's scale, the hull's colour and the warp objects by child path, so those names
 * must match the controller's. The body, collider and warps start switched off.
 */
#include "content/bosses/Sentinel.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Effects.h"
#include "content/Layout.h"
#include "content/Materials.h"
#include "content/enemies/Missiles.h"
#include "content/city/CitySounds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/bosses/SentinelBossVisualization.h"
#include "game/core/Tags.h"
#include "game/enemies/DestroyOnParticleStoped.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::Mat4;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;
namespace L = layout;

namespace {

// Used as the armour's main colour and as the colour on which the hit flare ends in
// SentinelController, so the two can't drift apart.
const Color kHull = Color::Hex(0x343a48);
const Color kFire = Color::Hex(0xff5a1e);
const Color kEyeCore = Color::Hex(0xffe08a);
// The body is built at this scale: the idle animation's bob and spread are in the body's own units.
constexpr float kBodyScale = 2.2f;
// In the root's units, so kBodyScale doesn't enlarge it. At rest the claws' spikes reach sideways
// to about 2.4 * 2.2 = 5.3 and lie inside the sphere, while the back ring, at (3.1 + 0.22) * 2.2 =
// 7.3, stands outside it.
constexpr float kHitRadius = 6.f;

// `emission` is the share of the fire colour the part gives off by itself, from 0.1 on the eye's
// socket to 0.6 on the ring's studs. Each call makes a new material, so the hull's flare isn't
// written into one that another part uses.
engine::MaterialPtr Armour(float emission) {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(kHull);
    m->SetColor("_EmissionColor", Scaled(kFire, emission));
    m->SetColor("_RimColor", kFire);
    m->SetFloat("_RimPower", 2.2f);
    m->SetFloat("_Specular", 0.5f);
    m->SetFloat("_Shininess", 40.f);
    return m;
}

// Shortens the part lists below. The part holds only a raw pointer, so the caller must keep `mesh`
// alive until Merge has returned.
MeshFactory::Part P(const engine::MeshPtr& mesh, Vec3 at, Quat turn = Quat::Identity(), Vec3 size = Vec3::One()) {
    return {mesh.get(), Mat4::TRS(at, turn, size), Color::White()};
}

// The four claws around the eye: part 0 right, 1 left, 2 top, 3 bottom; each a plate with two spikes
// pointing outwards, drawn in the claw's own frame along +x.
engine::MeshPtr ClawMesh() {
    static const engine::MeshPtr mesh = [] {
        engine::MeshPtr plate = MeshFactory::Box({0.45f, 1.9f, 0.5f});
        engine::MeshPtr tip = MeshFactory::Cone(0.18f, 0.7f, 8);
        const Quat out = Quat::Euler(0.f, 0.f, -90.f);  // the cone's +y turned to +x
        // The first plate ends at 1.55 + 0.225 = 1.775 along x. The spikes, 0.7 long and centred
        // at 2.05, start at 1.7, so their bases are sunk into the plate and leave no gap.
        return MeshFactory::Merge({P(plate, {1.55f, 0.f, 0.f}),
                                   P(plate, {1.45f, 0.f, -0.1f}, Quat::Euler(0.f, 0.f, 0.f), {0.6f, 1.2f, 1.2f}),
                                   P(tip, {2.05f, 0.55f, 0.f}, out), P(tip, {2.05f, -0.55f, 0.f}, out)});
    }();
    return mesh;
}

engine::MeshPtr HullMesh() {
    static const engine::MeshPtr mesh = [] {
        engine::MeshPtr core = MeshFactory::Icosphere(1.f, 1);
        engine::MeshPtr plate = MeshFactory::Box(Vec3::One());
        engine::MeshPtr fin = MeshFactory::Cone(0.35f, 1.6f, 6);
        // Each fin's turn matches its place, so its tip points away from the middle: -45 degrees
        // leans +y towards +x for the fin at upper right, and -135 points the lower right one down
        // and out. The parts are set back to positive z, which leaves the front free for the eye
        // and claws.
        return MeshFactory::Merge({
            P(core, {0.f, 0.f, 0.6f}, Quat::Identity(), {1.25f, 1.1f, 1.f}),
            P(plate, {0.f, 1.05f, 0.4f}, Quat::Euler(-15.f, 0.f, 0.f), {1.6f, 0.25f, 1.2f}),
            P(plate, {0.f, -1.05f, 0.4f}, Quat::Euler(15.f, 0.f, 0.f), {1.6f, 0.25f, 1.2f}),
            P(fin, {0.f, 1.6f, 0.7f}, Quat::Identity(), {1.f, 1.f, 1.f}),
            P(fin, {1.35f, 0.9f, 0.7f}, Quat::Euler(0.f, 0.f, -45.f)),
            P(fin, {-1.35f, 0.9f, 0.7f}, Quat::Euler(0.f, 0.f, 45.f)),
            P(fin, {1.35f, -0.9f, 0.7f}, Quat::Euler(0.f, 0.f, -135.f)),
            P(fin, {-1.35f, -0.9f, 0.7f}, Quat::Euler(0.f, 0.f, 135.f)),
        });
    }();
    return mesh;
}

// The centre: the eye, looking along its local +y (the poses turn that towards the rail below).
void BuildCentre(GameObject& centre) {
    // The three meshes are made once, while the materials are made anew for each machine.
    static const engine::MeshPtr socket = MeshFactory::Cylinder(0.75f, 0.5f, 20);
    static const engine::MeshPtr lens = MeshFactory::Icosphere(0.55f, 2);
    static const engine::MeshPtr halo = MeshFactory::Icosphere(1.05f, 1);
    centre.AddChild("Socket").AddComponent<engine::MeshRenderer>(socket, Armour(0.1f));
    GameObject& eye = centre.AddChild("Eye");
    // The socket's top is at half its height, 0.25, so the lens of radius 0.55 centred at 0.3
    // bulges out of it to 0.85. The larger, dimmer halo surrounds the lens.
    eye.transform().SetLocalPosition({0.f, 0.3f, 0.f});
    eye.AddComponent<engine::MeshRenderer>(lens, Additive(kEyeCore));
    GameObject& glow = centre.AddChild("Glow");
    glow.transform().SetLocalPosition({0.f, 0.35f, 0.f});
    glow.AddComponent<engine::MeshRenderer>(halo, Additive(Scaled(kFire, 0.45f)));
}

void BuildBackRing(GameObject& ring) {
    // The ring stands upright facing the camera; the idle animation rolls it about the world's forward axis.
    static const engine::MeshPtr outer = MeshFactory::Torus(3.1f, 0.22f, 64, 10);
    // Reaches out to 2.75 + 0.07 = 2.82, just short of the outer ring's inner edge at 3.1 - 0.22 =
    // 2.88, so a narrow gap keeps the glowing line separate from the armour.
    static const engine::MeshPtr inner = MeshFactory::Torus(2.75f, 0.07f, 64, 6);
    static const engine::MeshPtr stud = MeshFactory::Box({0.5f, 0.5f, 0.5f});
    // The torus and the studs are laid out flat around the y axis, and this frame stands them up
    // together. Keeping that quarter turn on a child leaves the rotation of `ring` itself free for
    // the idle animation.
    GameObject& frame = ring.AddChild("Frame");
    frame.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f));
    frame.AddChild("Outer").AddComponent<engine::MeshRenderer>(outer, Armour(0.25f));
    frame.AddChild("Inner").AddComponent<engine::MeshRenderer>(inner, Additive(kFire));
    for (int i = 0; i < 6; ++i) {
        GameObject& s = frame.AddChild("Stud");
        // Spaces the six studs 60 degrees apart on the outer ring's centre line. The boxes are 0.5
        // wide against a tube 0.44 thick, so they stand out from it.
        const float a = static_cast<float>(i) * 60.f;
        s.transform().SetLocalRotation(Quat::Euler(0.f, a, 45.f));
        s.transform().SetLocalPosition(Quat::Euler(0.f, a, 0.f) * Vec3{3.1f, 0.f, 0.f});
        s.AddComponent<engine::MeshRenderer>(stud, Armour(0.6f));
    }
}

// The body: hull, eye, claws and back ring. Returns the parts the idle animation moves.
struct SentinelParts {
    // These pointers don't own anything: the objects belong to the root's tree.
    GameObject* body = nullptr;
    // In the order right, left, top, bottom, which is also the order in which the manager and the
    // preview receive them.
    std::vector<GameObject*> claws;
    GameObject* backRing = nullptr;
    GameObject* centre = nullptr;
};

// Both builders call this before adding any other child to the root, which is what keeps "Body"
// first.
SentinelParts BuildBody(GameObject& root) {
    SentinelParts parts;
    GameObject& body = root.AddChild("Body");  // the first child
    // SentinelController writes absolute scales and uses the same constant, so the machine keeps
    // its size when an animation takes over.
    body.transform().SetLocalScale({kBodyScale, kBodyScale, kBodyScale});
    parts.body = &body;
    body.AddChild("Hull").AddComponent<engine::MeshRenderer>(HullMesh(), Armour(0.12f));

    GameObject& centre = body.AddChild("Center");
    // Negative z faces the camera. The eye and claws go in front of the hull and the back ring
    // behind it, at z 0.9; all these offsets are multiplied by kBodyScale.
    centre.transform().SetLocalPosition({0.f, 0.f, -0.55f});
    BuildCentre(centre);
    parts.centre = &centre;

    const float rolls[4] = {0.f, 180.f, 90.f, -90.f};  // right, left, top, bottom
    for (int i = 0; i < 4; ++i) {
        // The claw object itself stays unrotated and its child carries the roll. The animation can
        // then move all four claws along the body's axes, although they share one mesh drawn along
        // +x.
        GameObject& claw = body.AddChild("FrontRing_" + std::to_string(i));
        claw.transform().SetLocalPosition({0.f, 0.f, -0.5f});
        GameObject& shape = claw.AddChild("Claw");
        shape.transform().SetLocalRotation(Quat::Euler(0.f, 0.f, rolls[i]));
        shape.AddComponent<engine::MeshRenderer>(ClawMesh(), Armour(0.35f));
        parts.claws.push_back(&claw);
    }

    GameObject& ring = body.AddChild("BackRing");
    ring.transform().SetLocalPosition({0.f, 0.f, 0.9f});
    BuildBackRing(ring);
    parts.backRing = &ring;

    // A warm light of its own, so the machine shows its armour against the dark.
    auto& light = body.AddChild("Light").AddComponent<engine::Light>();
    light.SetType(engine::Light::Type::Point);
    light.SetColor(Color::Hex(0xffb070));
    light.SetIntensity(1.6f);
    light.SetRange(14.f);
    // In front of the machine, on the camera's side. As a child of the scaled body it ends up 3 *
    // 2.2 = 6.6 units from the centre.
    light.transform().SetLocalPosition({0.f, 0.f, -3.f});
    return parts;
}

// The entry: embers gather into a ring of fire where the machine will appear.
ParticleEmitter& BuildSpawnEffect(GameObject& at) {
    // Negative speeds pull the embers inwards. This is the emitter that is returned and kept as
    // the boss's spawnParticle.
    auto& gather = BuildGather(at, {.rate = 90.f,
                                     .radius = 9.f,
                                     .speedMin = -9.f,
                                     .speedMax = -5.f,
                                     .start = kFire,
                                     .startTo = kEyeCore});
    // Sends out one ring at the start and then 1.2 a second, about 0.83 seconds apart. Each lives
    // 1.2 seconds, so they overlap. A ring shrinks from 16 * 1.3 = 20.8 to 16 * 0.3 = 4.8 and
    // fades in and out, so none appears or disappears abruptly.
    AddEmitter(at.AddChild("Ring"), {.playOnAwake = false,
                                     .looping = false,
                                     .duration = 2.5f,
                                     .rate = 1.2f,
                                     .bursts = {{0.f, 1}},
                                     .startLifetime = {1.2f, 1.2f},
                                     .startSpeed = {0.f, 0.f},
                                     .startSize = {16.f, 16.f},
                                     .startColor = kFire,
                                     .sizeOverLifetime = {{0.f, 1.3f}, {1.f, 0.3f}},
                                     .colorOverLifetime = {{0.f, Color(1.f, 1.f, 1.f, 0.f)},
                                                           {0.5f, Color::White()},
                                                           {1.f, Color(1.f, 1.f, 1.f, 0.f)}},
                                     .material = ParticleMaterial(engine::BuiltinTextures::Ring())});
    return gather;
}

// A teleport: a burst of embers that stays where the machine was (or where it arrives).
void BuildWarp(GameObject& warp) {
    // A single burst of 70 with no steady rate. World space is what lets the embers stay behind
    // when the boss moves to another station.
    AddEmitter(warp,
               {.playOnAwake = true,
                .looping = false,
                .duration = 0.3f,
                .rate = 0.f,
                .bursts = {{0.f, 70}},
                .startLifetime = {0.4f, 0.8f},
                .startSpeed = {2.f, 7.f},
                .startSize = {0.3f, 0.8f},
                .startColor = kFire,
                .startColorTo = kEyeCore,
                .space = ParticleEmitter::SimulationSpace::World,
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = 4.f,
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(1.f, 0.3f, 0.1f, 0.f))});
    AddFlash(warp, 1, 0.3f, 0.4f, 14.f, 16.f, Color(1.f, 0.7f, 0.4f, 0.9f), Color(1.f, 0.3f, 0.1f, 0.f));
    // The burst plays on awake, so the object has to stay off until the controller activates it at
    // the right moment of a teleport.
    warp.SetActive(false);
}

// Teleport: the machine folds away into a flash, then unfolds where it arrives. A hit makes the armour
// flare white-hot for a moment.
std::shared_ptr<const engine::AnimatorController> SentinelController() {
    // Tracks replace the body's scale and don't multiply it, so the full size here has to include
    // kBodyScale.
    const Vec3 full{kBodyScale, kBodyScale, kBodyScale};
    // A thin upright sliver, 0.11 wide and 3.52 high. TeleportIn ends on it, Gone holds it and
    // TeleportOut starts from it, so the size doesn't jump from one to the next.
    const Vec3 folded{kBodyScale * 0.05f, kBodyScale * 1.6f, kBodyScale * 0.05f};
    const Color rest = kHull;
    const Color flare(1.f, 0.9f, 0.7f, 1.f);
    // A teleport runs TeleportIn, Gone, TeleportOut; "Teleport_Out" may also arrive before
    // TeleportIn has ended. TeleportIn first switches both warps off, so that turning WarpOut on
    // at 0.8 seconds and WarpIn on in TeleportOut counts as a new activation every time. "Damage"
    // leads out of Idle and Hit only, so hits can't break off the entry or a teleport, whereas
    // "Teleport_In" can break off a hit.
    return engine::AnimatorBuilder()
        .State("Hidden")
        .Loop(1.f)
        .State("Spawn")
        .Length(0.5f)
        .Scale("Body", {{0.f, Vec3{0.1f, 0.1f, 0.1f}}, {0.4f, full * 1.08f}, {0.5f, full}}, engine::Interpolation::Smooth)
        .State("Idle")
        .Loop(1.f)
        .Scale("Body", {{0.f, full}})
        .State("TeleportIn")
        .Length(1.f)
        .Scale("Body", {{0.f, full}, {0.7f, full * 1.05f}, {1.f, folded}}, engine::Interpolation::Smooth)
        .Active("WarpOut", {{0.f, false}, {0.8f, true}})
        .Active("WarpIn", {{0.f, false}})
        .State("Gone")
        .Loop(1.f)
        .Scale("Body", {{0.f, folded}})
        .State("TeleportOut")
        .Length(0.35f)
        .Scale("Body", {{0.f, folded}, {0.35f, full}}, engine::Interpolation::Smooth)
        .Active("WarpIn", {{0.f, true}})
        .State("Hit")
        .Length(0.2f)
        .Scale("Body", {{0.f, full}})
        .MaterialColor("Body/Hull", {{0.f, flare}, {0.2f, rest}})
        .Transition("Hidden", "Spawn")
        .OnTrigger("Spawn")
        .Transition("Spawn", "Idle")
        .AtEnd()
        .Transition("Idle", "TeleportIn")
        .OnTrigger("Teleport_In")
        .Transition("Hit", "TeleportIn")
        .OnTrigger("Teleport_In")
        .Transition("TeleportIn", "Gone")
        .AtEnd()
        .Transition("Gone", "TeleportOut")
        .OnTrigger("Teleport_Out")
        .Transition("TeleportIn", "TeleportOut")
        .OnTrigger("Teleport_Out")
        .Transition("TeleportOut", "Idle")
        .AtEnd()
        .Transition("Idle", "Hit")
        .OnTrigger("Damage")
        .Transition("Hit", "Hit")
        .OnTrigger("Damage")
        .CanTransitionToSelf()
        .Transition("Hit", "Idle")
        .AtEnd()
        .Build();
}

// The boss's roar at the entry: a deep falling growl under a metallic ring.
engine::AudioClipPtr EntrySound() {
    // The growl sweeps from 160 down to 55 and lasts longest, 2.2 seconds. The ring above it has
    // no sustain level and dies away early, so the sound ends on the low layer.
    static const engine::AudioClipPtr clip =
        engine::Sound{engine::Synth::Tone(engine::Wave::Saw, 110.f, 2.2f)
                          .Sweep(160.f, 55.f, 2.f)
                          .LowPass(900.f, 2)
                          .Envelope(0.05f, 0.4f, 0.6f, 0.8f),
                      engine::Synth::Tone(engine::Wave::Square, 880.f, 1.2f)
                          .Duty(0.2f)
                          .Vibrato(6.f, 0.3f)
                          .LowPass(2500.f)
                          .Envelope(0.01f, 0.6f, 0.f, 0.4f)
                          .Volume(0.25f),
                      engine::Synth::Noise(engine::NoiseColor::Pink, 1.5f, 5)
                          .LowPass(600.f)
                          .Envelope(0.02f, 0.5f, 0.2f, 0.6f)
                          .Volume(0.6f)}
            .Normalize(0.8f)
            .Clip("sentinel_entry");
    return clip;
}

// Builds the complete fighting machine. The body comes first because the manager needs its claws,
// ring and eye, which BuildBody returns.
void BuildSentinel(GameObject& root) {
    engine::World& world = root.world();
    root.SetTag(skyrail::Tags::kBoss);
    root.SetLayer(engine::Layers::NameToLayer(skyrail::PhysicsLayers::kBoss));
    SentinelParts parts = BuildBody(root);
    parts.body->SetActive(false);  // the entry shows it

    // The warps hang on the root and not on Body, or they would be folded to a sliver along with
    // it. Their names are the paths the controller switches.
    GameObject& warpOut = root.AddChild("WarpOut");
    BuildWarp(warpOut);
    GameObject& warpIn = root.AddChild("WarpIn");
    BuildWarp(warpIn);

    auto& volume = root.AddComponent<engine::SphereCollider>(kHitRadius);
    // Off while the body is hidden, so the boss can't be hit before its entry.
    volume.SetEnabled(false);
    auto& sound = root.AddComponent<engine::AudioSource>(EntrySound());
    auto& animator = root.AddComponent<engine::Animator>(SentinelController());

    auto& boss = root.AddComponent<skyrail::SentinelBossManager>();
    // Keeps the order in which BuildBody made the claws.
    for (GameObject* claw : parts.claws)
        boss.listFrontRingTransform.emplace_back(claw);
    boss.backRingTransform = parts.backRing;
    boss.centerTransform = parts.centre;
    boss.spawnParticle = &BuildSpawnEffect(root.AddChild("SpawnEffect"));
    boss.damageParticle = &BuildDamageSparks(root.AddChild("DamageSparks"), 14, 3.f, kFire);
    boss.audioSource = &sound;
    boss.animator = &animator;
    boss.myCollider = &volume;
    // The following missiles climb over the machine, swing out to the robot's side and dive on it.
    GameObject& high = root.AddChild("AimHigh");
    // With the boss at its centre station (y 2.54, z 39.7) this waypoint is at y 16.54 and z 35.7,
    // above the machine and slightly towards the camera.
    high.transform().SetLocalPosition({0.f, 14.f, -4.f});
    GameObject& side = root.AddChild("AimSide");
    // From the centre station this lies at x 17 and z 29.7, about 5 units nearer the camera than
    // the rail's front point at z 34.76. Both waypoints are children of the root, so they move
    // along when the boss changes station.
    side.transform().SetLocalPosition({17.f, -3.f, -10.f});
    // The order is the flight path: first up, then out to the side.
    boss.followMissileTarget = {&high, &side};
    // The four missile kinds go into one unlabelled list, so moving an entry changes which kind
    // stands at which index.
    boss.missileObj = {world.LoadTemplate(kLaunchMissilePath), world.LoadTemplate(kVolleyRightPath),
                       world.LoadTemplate(kVolleyLeftPath), world.LoadTemplate(kFollowMissilePath)};
    boss.spikeWheelObj = world.LoadTemplate(kBossWheelPath);
    boss.explosionObj = world.LoadTemplate(kBossExplosionPath);
}

// Uses the same body and hands the same moving parts to the menu's own component. There is no
// controller here, so the body stays visible at the scale BuildBody gave it.
void BuildSentinelPreview(GameObject& root) {
    SentinelParts parts = BuildBody(root);
    auto& preview = root.AddComponent<skyrail::SentinelBossVisualization>();
    for (GameObject* claw : parts.claws)
        preview.listFrontRingTransform.emplace_back(claw);
    preview.backRingTransform = parts.backRing;
    preview.centerTransform = parts.centre;
}

void BuildBossExplosion(GameObject& root) {
    // At most 160 from the burst and 120 * 1.2 = 144 from the steady rate are thrown, 304
    // together, so the cap of 500 doesn't cut any off.
    auto& sparks = AddEmitter(
        root, {.looping = false,
               .duration = 1.2f,
               .rate = 120.f,
               .bursts = {{0.f, 160}},
               .startLifetime = {0.6f, 1.4f},
               .startSpeed = {10.f, 30.f},
               .startSize = {0.4f, 1.1f},
               .startColor = Color(1.f, 0.95f, 0.8f, 1.f),
               .startColorTo = kFire,
               .gravityModifier = 0.3f,
               .drag = 1.2f,
               .space = ParticleEmitter::SimulationSpace::World,
               .maxParticles = 500,
               .shape = ParticleEmitter::Shape::Sphere,
               .shapeRadius = 3.f,
               .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(0.7f, 0.2f, 0.1f, 0.f)),
               .renderMode = ParticleEmitter::RenderMode::Stretched,
               .lengthScale = 1.f,
               .speedScale = 0.06f});
    AddFlash(root, 4, 0.5f, 0.9f, 18.f, 30.f, Color(1.f, 0.9f, 0.7f, 1.f), Color(1.f, 0.35f, 0.1f, 0.f));
    // The object's removal hangs on the sparks alone, which therefore must not loop. The last one
    // can be thrown at 1.2 seconds and live 1.4, so the explosion lasts up to about 2.6 seconds,
    // and the flash has to fit within that.
    root.AddComponent<skyrail::DestroyOnParticleStoped>().particle = &sparks;
}

}  // namespace

void RegisterSentinelTemplates(engine::World& world) {
    // BuildPrism loads this explosion too, so it's needed even where the Sentinel itself doesn't
    // appear.
    world.RegisterTemplate(kBossExplosionPath, BuildBossExplosion);
    // The machine stands at its centre station, which is where its fight begins.
    world.RegisterTemplate(kSentinelPath, BuildSentinel, L::kSentinelStations[2]);
    // Registered without a position, unlike the fighting boss.
    world.RegisterTemplate(kSentinelPreviewPath, BuildSentinelPreview);
}

}  // namespace content
