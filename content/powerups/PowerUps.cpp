/*
 * Builds the objects behind the five power-ups and the sphere's shot. Registration ties a path to
 * a builder; a builder is handed a root object, adds the game components, colliders and sounds to
 * it, hangs the glowing parts below it as children, and wires the two together through pointers.
 * Small helpers make the orbs, flares, bursts and beams the builders share. The sphere and the fan
 * are also driven by animator controllers that find children by name, so a child renamed in a
 * builder must be renamed in its controller too.
 */
#include "content/powerups/PowerUps.h"

#include <string>

#include "content/Effects.h"
#include "content/Materials.h"
#include "content/city/RailLine.h"
#include "content/powerups/FollowRobot.h"
#include "content/powerups/KeepUpright.h"
#include "content/powerups/LaserFanAim.h"
#include "content/powerups/PowerUpLook.h"
#include "content/powerups/PowerUpSounds.h"
#include "content/powerups/PulsarShell.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/player/Player.h"
#include "game/powerups/LaserMaterialOffset.h"
#include "game/powerups/PowerUpExplosion.h"
#include "game/powerups/PowerUpFollowPath.h"
#include "game/powerups/PowerUpLaserFirst.h"
#include "game/powerups/PowerUpLaserSecond.h"
#include "game/powerups/PowerUpSound.h"
#include "game/powerups/PowerUpSphere.h"
#include "game/powerups/PowerUpSphereShot.h"
#include "game/powerups/PowerUpSphereTrigger.h"
#include "game/powerups/PowerUpTrigger.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::Vec3;

namespace {

// These indices pick both the colour in PowerUpColor and the path in Player::kPowerUpPaths, so
// their order must agree with both tables.
constexpr int kEnergy = 0;
constexpr int kSphere = 1;
constexpr int kPulsar = 2;
constexpr int kLaser = 3;
constexpr int kFan = 4;

// Adds the audio source together with the sound component that uses it, on the same object. Either
// clip may be null: the pulsar passes no start clip and keeps the returned component so that its
// shell can play a sound per wave.
skyrail::PowerUpSound& AddSound(GameObject& root, engine::AudioClipPtr start, engine::AudioClipPtr loop = nullptr) {
    auto& sound = root.AddComponent<skyrail::PowerUpSound>();
    sound.source = &root.AddComponent<engine::AudioSource>();
    sound.startClip = std::move(start);
    sound.loopClip = std::move(loop);
    return sound;
}

// Each orb gets a material of its own. Scaling the colour passed in, as the halos do with 0.35 or
// 0.5, dims the orb, because an additive material adds its colour to what lies behind it.
engine::MeshRenderer& Orb(GameObject& parent, std::string name, float radius, Color color) {
    return parent.AddChild(std::move(name))
        .AddComponent<engine::MeshRenderer>(engine::MeshFactory::Icosphere(radius, 2), GlowMaterial(color));
}

// A soft glow that stays on its object: a flare at a muzzle or at the heart of an orb.
ParticleEmitter& Flare(GameObject& parent, Color color, float size) {
    // The particles do not move, so about four of them (14 per second, living around 0.3 s) lie on
    // top of each other at different stages of fading, and together they read as one steady,
    // slightly flickering glow. At most 14 * 0.35, about 5, are alive at once, well below the cap
    // of 12.
    auto& flare = AddEmitter(parent, {.looping = true,
                                      .rate = 14.f,
                                      .startLifetime = {0.25f, 0.35f},
                                      .startSpeed = {0.f, 0.f},
                                      .startSize = {size * 0.85f, size},
                                      .startColor = color,
                                      .maxParticles = 12,
                                      .shape = ParticleEmitter::Shape::Point,
                                      .colorOverLifetime = engine::ColorGradient::FromTo(
                                          Color::White(), Color(1.f, 1.f, 1.f, 0.f)),
                                      .material = ParticleMaterial(engine::BuiltinTextures::Glow())});
    return flare;
}

// A one-shot burst that plays when its object is switched on.
ParticleEmitter& Burst(GameObject& object, Color color, int count, float speed, float life, float size) {
    // With a rate of 0 everything comes from the single burst at time 0. World space leaves the
    // sparks where they flew even if the object moves on, and the drag slows them as they spread.
    auto& burst = AddEmitter(
        object, {.looping = false,
                 .duration = 0.2f,
                 .rate = 0.f,
                 .bursts = {{0.f, count}},
                 .startLifetime = {life * 0.6f, life},
                 .startSpeed = {speed * 0.4f, speed},
                 .startSize = {size * 0.6f, size},
                 .startColor = Color::White(),
                 .startColorTo = color,
                 .drag = 1.5f,
                 .space = ParticleEmitter::SimulationSpace::World,
                 .shape = ParticleEmitter::Shape::Sphere,
                 .shapeRadius = 0.5f,
                 .colorOverLifetime = engine::ColorGradient::FromTo(Color::White(), color.WithAlpha(0.f))});
    return burst;
}

// A straight beam in its object's space, from the object up its y axis.
engine::LineStrip& Beam(GameObject& object, float length, float width, Color color) {
    auto& beam = object.AddComponent<engine::LineStrip>();
    // Local space lets a caller aim the beam by turning its object, as the fan does, without
    // touching the points again.
    beam.SetUseWorldSpace(false);
    beam.SetPositions({Vec3{0.f, 0.f, 0.f}, Vec3{0.f, length, 0.f}});
    beam.SetWidth(width);
    // Tiling repeats the bands along the length instead of stretching one copy over the whole
    // beam.
    beam.SetTextureMode(engine::LineStrip::TextureMode::Tile);
    beam.SetMaterial(GlowMaterial(color, BeamTexture()));
    return beam;
}

// --- Energy ------------------------------------------------------------------------------------------------

void BuildEnergy(GameObject& root) {
    engine::World& world = root.world();
    const Color color = PowerUpColor(kEnergy);
    auto& path = root.AddComponent<skyrail::PowerUpFollowPath>();
    AddSound(root, EnergySound());
    GameObject* rail = world.Find(kRailLineName);
    engine::LineStrip* line = rail ? rail->GetComponent<engine::LineStrip>() : nullptr;
    // The start position is read from point `initialPos`, so the line needs at least one point
    // more than that index: with an index of 10, ten points are too few. On failure the root is
    // left without carriers and is removed after half a second.
    if (!line || line->PointCount() <= path.initialPos) {
        engine::Log::Error("The energy power-up finds no rail line \"" + std::string(kRailLineName) +
                           "\" to run along; it fizzles out.");
        world.Destroy(&root, 0.5f);
        return;
    }
    path.lineRenderer = line;
    path.mapCenter = world.FindWithTag(skyrail::Tags::kMapCenter);
    const Vec3 start = line->GetPosition(path.initialPos);
    for (int k = 0; k < 2; ++k) {
        GameObject& carrier = root.AddChild("Carrier" + std::to_string(k));
        // Both carriers begin at the same rail point.
        carrier.transform().SetPosition(start);
        // A tall wall of light from the rail up past where the asteroids come in: whatever it sweeps through
        // takes its damage once. The carrier faces the centre, so the wall's depth lies across the rail; the
        // centre stands high over the rail, so the wall keeps itself upright rather than tip with the carrier.
        GameObject& wall = carrier.AddChild("Wall");
        wall.AddComponent<KeepUpright>();
        // The box is 42 high and centred at 15, so it spans -6 to 36 on the wall's upright axis:
        // some of it lies below the rail, to catch what flies low.
        auto& volume = wall.AddComponent<engine::BoxCollider>(Vec3{6.f, 42.f, 16.f});
        volume.SetCenter({0.f, 15.f, 0.f});
        auto& damage = wall.AddComponent<skyrail::PowerUpTrigger>();
        damage.damageToApply = kEnergyDamage;
        damage.useOnTriggerEnter = true;

        GameObject& column = wall.AddChild("Column");
        // The drawn column runs from -1 to 31, a little inside the box at both ends.
        column.transform().SetLocalPosition({0.f, -1.f, 0.f});
        Beam(column, 32.f, 3.2f, color * 0.8f);
        Orb(carrier, "Core", 1.3f, Color(0.8f, 1.f, 0.95f, 1.f));
        Flare(carrier.AddChild("Flare"), color, 9.f);
        // The two lists are filled in step, so the same index means the same carrier in both.
        path.listParticleTransform.push_back(&carrier);
        path.listParticleSystem.push_back(&AddSparks(carrier.AddChild("Sparks"), color, 160.f, 1.1f, 4.f, 0.7f));
    }
}

// --- Sphere ------------------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> SphereController() {
    // Built once and shared by every sphere, so it must hold nothing that belongs to one of them.
    // The core breathes up to 1.18 and back in 1.2 s until the final trigger; then it swells to
    // 1.8 at 0.15 s and shrinks away with the halo by 0.5 s. The track names must match the "Core"
    // and "Halo" children made in BuildSphere.
    static const auto controller = engine::AnimatorBuilder()
                                       .State("Live")
                                       .Loop(1.2f)
                                       .Scale("Core", {{0.f, Vec3::One()}, {0.6f, Vec3::One() * 1.18f}, {1.2f, Vec3::One()}})
                                       .State("Final")
                                       .Length(0.5f)
                                       .Scale("Core", {{0.f, Vec3::One()}, {0.15f, Vec3::One() * 1.8f}, {0.5f, Vec3::One() * 0.01f}})
                                       .Scale("Halo", {{0.f, Vec3::One()}, {0.5f, Vec3::One() * 0.01f}})
                                       .Transition("Live", "Final")
                                       .OnTrigger(skyrail::PowerUpSphere::kFinalTrigger)
                                       .Build();
    return controller;
}

void BuildSphere(GameObject& root) {
    const Color color = PowerUpColor(kSphere);
    // It hovers over the robot; its firing volume reaches from a little above the robot's own volume up to
    // where the asteroids come in, so the robot never spends the sphere's firing chances.
    auto& follow = root.AddComponent<FollowRobot>();
    follow.offset = {0.f, 8.f, 0.f};
    follow.spin = 90.f;
    auto& volume = root.AddComponent<engine::SphereCollider>(14.f);
    // Measured from the robot, the volume's lowest point is 8 + 12 - 14 = 6 above it and its
    // highest is 8 + 12 + 14 = 34. Changing the hover offset moves this range as well, so adjust
    // the centre along with it.
    volume.SetCenter({0.f, 12.f, 0.f});
    // The path must be the one the shot's builder is registered under in RegisterPowerUpTemplates.
    root.AddComponent<skyrail::PowerUpSphereTrigger>().shotPath = kPowerUpSphereShotPath;
    auto& sphere = root.AddComponent<skyrail::PowerUpSphere>();
    sphere.anim = &root.AddComponent<engine::Animator>(SphereController());
    AddSound(root, SphereSound());

    Orb(root, "Core", 1.1f, Color(0.92f, 0.8f, 1.f, 1.f));
    Orb(root, "Halo", 2.f, color * 0.35f);
    GameObject& ring = root.AddChild("Ring");
    // The tilt makes the root's spin visible, since a ring lying flat would look the same at every
    // angle.
    ring.transform().SetLocalEulerAngles({20.f, 0.f, 0.f});
    ring.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Torus(2.6f, 0.12f, 48, 8), GlowMaterial(color));
    Flare(root.AddChild("Flare"), color, 7.f);
    for (const char* name : {"FirstExplosion", "SecondExplosion"}) {
        GameObject& explosion = root.AddChild(name);
        Burst(explosion, color, 60, name[0] == 'F' ? 16.f : 9.f, 0.7f, 0.9f);
        // Switched off after the burst is added, so that the burst waits until the sphere turns
        // the object on. The first letter of the name decides both the burst's speed (16 or 9) and
        // which of the sphere's fields receives the object.
        explosion.SetActive(false);
        (name[0] == 'F' ? sphere.firstExplosion : sphere.secondExplosion) = &explosion;
    }
}

void BuildSphereShot(GameObject& root) {
    const Color color = PowerUpColor(kSphere);
    root.SetTag(skyrail::Tags::kPowerUpShot);
    root.AddComponent<engine::SphereCollider>(0.6f);
    root.AddComponent<skyrail::PowerUpSphereShot>().myTransform = &root;
    AddSound(root, SphereShotSound());
    Orb(root, "Core", 0.35f, Color(1.f, 0.9f, 1.f, 1.f));
    Orb(root, "Halo", 0.8f, color * 0.5f);
    AddSparks(root.AddChild("Trail"), color, 120.f, 0.6f, 0.5f, 0.25f);
}

// --- Pulsar ------------------------------------------------------------------------------------------------

void BuildPulsar(GameObject& root) {
    const Color color = PowerUpColor(kPulsar);
    root.AddComponent<engine::SphereCollider>(skyrail::PowerUpExplosion::kRestRadius);
    // One wave: a shell of sparks flying out at the volume's own growth rate, over in well under 2 s.
    auto& wave = AddEmitter(
        root, {.playOnAwake = false,
               .looping = false,
               .duration = 0.6f,
               .rate = 0.f,
               .bursts = {{0.f, 140}},
               .startLifetime = {0.5f, 0.56f},
               .startSpeed = {24.f, 25.f},
               .startSize = {1.f, 1.6f},
               .startColor = Color::White(),
               .startColorTo = color,
               .maxParticles = 160,
               .shape = ParticleEmitter::Shape::Sphere,
               .shapeRadius = 0.4f,
               .emitFromShell = true,
               .colorOverLifetime = engine::ColorGradient::FromTo(Color::White(), color.WithAlpha(0.f))});
    auto& pulsar = root.AddComponent<skyrail::PowerUpExplosion>();
    pulsar.damageToApply = kPulsarDamage;
    pulsar.ps = &wave;

    GameObject& shellObject = root.AddChild("Shell");
    auto shellMaterial = GlowMaterial(color * 0.5f);
    // The mesh has radius 1 so that its scale equals the wave's radius in units.
    auto& shell = shellObject.AddComponent<engine::MeshRenderer>(engine::MeshFactory::UvSphere(1.f, 32, 16),
                                                                 shellMaterial);
    // The ring also has radius 1 and is a child of the shell, so it inherits the shell's scale and
    // stays on its equator.
    shellObject.AddChild("Ring").AddComponent<engine::MeshRenderer>(engine::MeshFactory::Torus(1.f, 0.03f, 64, 6),
                                                                   GlowMaterial(Color(0.7f, 0.85f, 1.f, 1.f)));
    auto& look = root.AddComponent<PulsarShell>();
    look.pulsar = &pulsar;
    look.shell = &shell;
    look.color = color * 0.6f;
    // No start clip here: the wave clip is handed to PulsarShell, which plays it through this
    // component once per wave.
    look.sound = &AddSound(root, nullptr);
    look.waveClip = PulsarWaveSound();
}

// --- The steerable laser -----------------------------------------------------------------------------------

void BuildLaser(GameObject& root) {
    const Color color = PowerUpColor(kLaser);
    auto& laser = root.AddComponent<skyrail::PowerUpLaserSecond>();
    laser.damageToApply = kLaserDamage;
    AddSound(root, LaserStartSound(), LaserHumSound());

    GameObject& back = root.AddChild("Background");
    auto& background = back.AddComponent<engine::LineStrip>();
    // Three points give two segments, enough for one bend. No positions are set here; the laser
    // gets both strips below. The wide, dim strip lies around the narrow bright one as its halo.
    background.SetPointCount(3);
    background.SetWidth(3.2f);
    background.SetMaterial(GlowMaterial(color * 0.45f, engine::BuiltinTextures::Glow()));
    GameObject& front = root.AddChild("Beam");
    auto& beam = front.AddComponent<engine::LineStrip>();
    beam.SetPointCount(3);
    beam.SetWidth(1.3f);
    beam.SetTextureMode(engine::LineStrip::TextureMode::Tile);
    beam.SetMaterial(GlowMaterial(Color(1.f, 0.85f, 0.6f, 1.f), BeamTexture()));
    // It scrolls the texture of the beam it shares an object with. The bands can flow without end
    // because the texture repeats along the beam.
    front.AddComponent<skyrail::LaserMaterialOffset>().speed = 4.f;
    laser.lineRenderer = &beam;
    laser.lineRendererBackground = &background;

    GameObject& flare = root.AddChild("Flare");
    Flare(flare, color, 6.f);
    GameObject& sparks = root.AddChild("Sparks");
    AddSparks(sparks, color, 60.f, 0.5f, 6.f, 0.35f);
    // Listed with the laser as its initial effects; both are children of the root and go when it
    // goes.
    laser.initialEffect = {&flare, &sparks};
}

// --- The laser fan -----------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> FanController() {
    // With 4 s the fan shoots out from a twentieth of its length in 0.25 s, holds until 3.7,
    // narrows to a fifth by 4.0 and is switched off there. The state lasts 0.2 s longer, so the
    // switch-off key lies inside it rather than on its very end. The tracks act on the "Fan" child
    // and not on the root, which carries the animator itself.
    const float end = kLaserFanSeconds;
    static const auto controller =
        engine::AnimatorBuilder()
            .State("Fire")
            .Length(end + 0.2f)
            .Scale("Fan", {{0.f, {1.f, 0.05f, 1.f}},
                           {0.25f, Vec3::One()},
                           {end - 0.3f, Vec3::One()},
                           {end, {0.2f, 1.f, 0.2f}}})
            .Active("Fan", {{0.f, true}, {end, false}})
            .Build();
    return controller;
}

void BuildLaserFan(GameObject& root) {
    const Color color = PowerUpColor(kFan);
    auto& aim = root.AddComponent<LaserFanAim>();
    aim.duration = kLaserFanSeconds;
    aim.glow = color;
    AddSound(root, LaserFanSound());
    GameObject& fan = root.AddChild("Fan");
    // The guard sits on the root, outside the part that gets switched off, and holds both objects:
    // the one to watch and the one it belongs to.
    auto& guard = root.AddComponent<skyrail::PowerUpLaserFirst>();
    guard.objRoot = &root;
    guard.objReference = &fan;  // the animation switches it off at the end
    root.AddComponent<engine::Animator>(FanController());

    constexpr float kLength = 38.f;
    for (int k = -2; k <= 2; ++k) {
        GameObject& beam = fan.AddChild("Beam" + std::to_string(k + 2));
        // The five beams stand at -22, -11, 0, 11 and 22 degrees, a spread of 44 degrees about the
        // aim. LaserFanAim turns the root, so these angles stay fixed within the fan.
        beam.transform().SetLocalEulerAngles({0.f, 0.f, 11.f * static_cast<float>(k)});
        const bool middle = k == 0;
        Beam(beam, kLength, middle ? 1.5f : 1.f, middle ? Color(1.f, 0.8f, 0.9f, 1.f) : color);
        auto& volume = beam.AddComponent<engine::BoxCollider>(Vec3{1.8f, kLength, 1.8f});
        // The box is centred on its own middle, so half the length lifts it to cover 0 to 38, just
        // as the drawn beam does. It is 1.8 wide against a drawn 1 or 1.5, which makes near misses
        // count.
        volume.SetCenter({0.f, kLength * 0.5f, 0.f});
        // Two triggers share the one box: the first deals 900 on entry, the second 30 per physics
        // step. Ten steps in the beam therefore add 300 to the entry damage.
        auto& entry = beam.AddComponent<skyrail::PowerUpTrigger>();
        entry.damageToApply = kLaserFanEntryDamage;
        entry.useOnTriggerEnter = true;
        auto& burn = beam.AddComponent<skyrail::PowerUpTrigger>();
        burn.damageToApply = kLaserFanBurnDamage;
        burn.useOnTriggerEnter = false;
    }
    Flare(fan.AddChild("Flare"), color, 7.f);
}

}  // namespace

// Must run before anything creates a power-up by its path. The sphere's shot is registered along
// with the five because the sphere refers to it by path alone.
void RegisterPowerUpTemplates(engine::World& world) {
    using skyrail::Player;
    world.RegisterTemplate(std::string(Player::kPowerUpPaths[kEnergy]), BuildEnergy);
    world.RegisterTemplate(std::string(Player::kPowerUpPaths[kSphere]), BuildSphere);
    world.RegisterTemplate(std::string(Player::kPowerUpPaths[kPulsar]), BuildPulsar);
    world.RegisterTemplate(std::string(Player::kPowerUpPaths[kLaser]), BuildLaser);
    world.RegisterTemplate(std::string(Player::kPowerUpPaths[kFan]), BuildLaserFan);
    world.RegisterTemplate(kPowerUpSphereShotPath, BuildSphereShot);
}

}  // namespace content
