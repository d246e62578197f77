#include "content/player/Robot.h"

#include <string>

#include "content/Layout.h"
#include "content/menu/ColorSets.h"
#include "content/player/ArmPose.h"
#include "content/player/PlayerSounds.h"
#include "content/Effects.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MathUtils.h"
#include "game/player/Player.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;
namespace L = layout;

namespace {

// --- Measures (robot units: the wheel's hub is the robot's origin) ----------------------------------------

// The tyre's outer edge touches the rail's top.
constexpr float kTyreTube = 0.3f;
constexpr float kTyreRadius = L::kRideHeight - L::kRailHeight - kTyreTube;
constexpr float kBodyHeight = 2.25f;  // the body's centre above the hub
constexpr float kBodyRadius = 1.1f;
constexpr float kHeadHeight = 1.12f;  // the head's pivot above the body's centre
constexpr float kHeadRadius = 0.64f;
constexpr float kShoulderSide = 1.12f;  // the shoulder's distance to the side of the body's centre
// The head's pitch that points its barrel straight up, and its rest pitch.
constexpr float kHeadUpPitch = 40.f;
constexpr float kHeadRestPitch = 90.f;
constexpr float kArmRestTurn = -90.f;
// The trigger volume: round the wheel and the body.
constexpr float kVolumeRadius = content::kRobotVolumeRadius;
constexpr float kVolumeHeight = content::kRobotVolumeHeight;

// The body frame (the frame below the body in which head and arm are laid out) is the robot's frame turned
// half round: its x axis points away from the camera, its z axis to the screen's left. A place given as seen
// on screen in the middle of the arc (right, up, away from the camera) in that frame:
Vec3 Screen(float right, float up, float depth = 0.f) {
    return {depth, up, -right};
}

engine::MaterialPtr Lit(Color color, Color emission = Color::Black(), Color rim = Color::Clear(),
                        float rimPower = 3.f) {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(color);
    m->SetColor("_EmissionColor", emission);
    m->SetColor("_RimColor", rim);
    m->SetFloat("_RimPower", rimPower);
    m->SetFloat("_Specular", 0.45f);
    m->SetFloat("_Shininess", 28.f);
    return m;
}

// A pale shell lit by a dim night would read grey: it lights itself a little.
engine::MaterialPtr Shell(const RobotColors& colors, float rim = 0.55f) {
    const Color c = colors.shell;
    return Lit(c, Color(c.r * 0.18f, c.g * 0.18f, c.b * 0.2f, 1.f), colors.accent.WithAlpha(rim), 2.2f);
}

engine::MaterialPtr Glowing(Color color) {
    engine::MaterialPtr m = engine::Material::Create("Unlit");
    m->SetMainColor(color);
    m->SetColor("_EmissionColor", color);
    m->SetFloat("_Glow", 1.f);
    return m;
}

GameObject& Part(GameObject& parent, std::string name, engine::MeshPtr mesh, engine::MaterialPtr material,
                 Vec3 position, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One()) {
    GameObject& part = parent.AddChild(std::move(name));
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalRotation(rotation);
    part.transform().SetLocalScale(scale);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return part;
}

GameObject& Empty(GameObject& parent, std::string name, Vec3 position, Quat rotation = Quat::Identity()) {
    GameObject& empty = parent.AddChild(std::move(name));
    empty.transform().SetLocalPosition(position);
    empty.transform().SetLocalRotation(rotation);
    return empty;
}

// The wheel, in the robot's frame: its axle is the robot's x axis.
GameObject& BuildWheel(GameObject& rig, const RobotColors& colors) {
    GameObject& wheel = Empty(rig, "Wheel", Vec3::Zero());
    const Quat alongAxle = Quat::Euler(0.f, 0.f, 90.f);  // a y-axis mesh turned onto the axle
    Part(wheel, "Tyre", MeshFactory::Torus(kTyreRadius, kTyreTube, 40, 10), Lit(colors.trim), Vec3::Zero(),
         alongAxle);
    Part(wheel, "Rim", MeshFactory::Torus(kTyreRadius - 0.24f, 0.06f, 40, 6), Glowing(colors.accent),
         {0.2f, 0.f, 0.f}, alongAxle);
    Part(wheel, "Hub", MeshFactory::Cylinder(0.26f, 0.56f, 16), Shell(colors), Vec3::Zero(), alongAxle);
    const engine::MeshPtr spoke = MeshFactory::Box({0.1f, 2.f * kTyreRadius - 0.2f, 0.16f});
    const engine::MaterialPtr spokes = Shell(colors, 0.f);
    for (int i = 0; i < 3; ++i) {
        Part(wheel, "Spoke_" + std::to_string(i), spoke, spokes, Vec3::Zero(),
             Quat::Euler(60.f * static_cast<float>(i), 0.f, 0.f));
    }
    return wheel;
}

// The fork that holds the wheel under the body: two plates beside the tyre, in the robot's frame.
void BuildFork(GameObject& rig, const RobotColors& colors) {
    GameObject& fork = Empty(rig, "Fork", Vec3::Zero());
    const engine::MeshPtr plate = MeshFactory::Box({0.12f, kBodyHeight - 0.2f, 0.42f});
    const engine::MaterialPtr metal = Lit(colors.trim, Color::Black(), colors.accent.WithAlpha(0.6f), 2.f);
    for (float side : {-1.f, 1.f}) {
        Part(fork, side < 0.f ? "Plate_Back" : "Plate_Front", plate, metal,
             {side * (kTyreTube + 0.2f), (kBodyHeight - 0.2f) * 0.5f, 0.f});
    }
}

GameObject& BuildHead(GameObject& frame, const RobotColors& colors) {
    GameObject& head = Empty(frame, "Head", Screen(0.f, kHeadHeight), Quat::Euler(kHeadRestPitch, 0.f, 0.f));
    Part(head, "Dome", MeshFactory::UvSphere(kHeadRadius, 24, 16), Shell(colors), Vec3::Zero());
    // The visor faces the camera, on the head's axis, so it stays in front whatever the pitch.
    Part(head, "Visor", MeshFactory::UvSphere(0.5f, 20, 12), Glowing(colors.accent),
         Screen(0.f, 0.f, -(kHeadRadius - 0.1f)), Quat::Identity(), {0.36f, 0.6f, 0.6f});
    // The barrel points straight up at the pitch kHeadUpPitch.
    GameObject& barrel = Empty(head, "Barrel", Vec3::Zero(), Quat::Euler(-kHeadUpPitch, 0.f, 0.f));
    Part(barrel, "Tube", MeshFactory::Cylinder(0.14f, 0.8f, 14), Shell(colors), {0.f, 0.85f, 0.f});
    Part(barrel, "Muzzle", MeshFactory::Torus(0.16f, 0.06f, 18, 6), Glowing(colors.accent),
         {0.f, 1.25f, 0.f});
    return head;
}

GameObject& BuildArm(GameObject& frame, const RobotColors& colors) {
    // Turned so that its turn about z lies in the screen's plane; at rest it holds the blaster level.
    GameObject& arm = Empty(frame, "Arm", Screen(-kShoulderSide, 0.1f, -0.1f),
                            Quat::Euler(0.f, -90.f, 0.f) * Quat::Euler(0.f, 0.f, kArmRestTurn));
    Part(arm, "Shoulder", MeshFactory::UvSphere(0.3f, 16, 10), Lit(colors.trim), Vec3::Zero());
    GameObject& blaster = Empty(arm, "Blaster", Vec3::Zero());
    Part(blaster, "Gun", MeshFactory::Cylinder(0.18f, 0.85f, 14), Shell(colors), {0.f, 0.55f, 0.f});
    Part(blaster, "Nozzle", MeshFactory::Cylinder(0.11f, 0.35f, 12), Lit(colors.trim), {0.f, 1.1f, 0.f});
    Part(blaster, "Muzzle", MeshFactory::UvSphere(0.12f, 12, 8), Glowing(colors.accent), {0.f, 1.3f, 0.f});
    arm.AddComponent<ArmPose>().blaster = &blaster;
    return arm;
}

GameObject& BuildBody(GameObject& rig, const RobotColors& colors, GameObject*& head, GameObject*& arm) {
    // The body's y axis runs along the rail (screen right), so the Player's mirror of it swaps left and
    // right.
    const Quat sideways = Quat::Euler(90.f, 0.f, 0.f);
    GameObject& body = Empty(rig, "Body", {0.f, kBodyHeight, 0.f}, sideways);
    GameObject& frame =
        Empty(body, "Frame", Vec3::Zero(), Quat::Inverse(sideways) * Quat::Euler(0.f, 180.f, 0.f));
    Part(frame, "Shell", MeshFactory::UvSphere(kBodyRadius, 28, 18), Shell(colors), Vec3::Zero(),
         Quat::Identity(), {1.f, 0.92f, 1.f});
    Part(frame, "Belt", MeshFactory::Torus(kBodyRadius * 0.98f, 0.07f, 40, 6), Glowing(colors.accent),
         Screen(0.f, -0.12f));
    Part(frame, "Collar", MeshFactory::Cylinder(0.3f, 0.3f, 16), Lit(colors.trim),
         Screen(0.f, kHeadHeight - 0.5f));
    head = &BuildHead(frame, colors);
    arm = &BuildArm(frame, colors);
    return body;
}

// The glow shown while a power-up runs (its colour is set by the power-up).
engine::ParticleEmitter& BuildPowerUpGlow(GameObject& rig) {
    GameObject& glow = Empty(rig, "PowerUpGlow", {0.f, kBodyHeight - 0.3f, 0.f});
    auto& e = AddEmitter(glow, {.looping = true,
                                .rate = 40.f,
                                .startLifetime = {0.4f, 0.7f},
                                .startSpeed = {0.4f, 1.2f},
                                .startSize = {0.6f, 1.1f},
                                .space = ParticleEmitter::SimulationSpace::World,
                                .shape = ParticleEmitter::Shape::Sphere,
                                .shapeRadius = 1.3f,
                                .emitFromShell = true,
                                .colorOverLifetime = {{0.f, Color(1.f, 1.f, 1.f, 0.f)},
                                                      {0.3f, Color(1.f, 1.f, 1.f, 0.8f)},
                                                      {1.f, Color(1.f, 1.f, 1.f, 0.f)}}});
    glow.SetActive(false);
    return e;
}

// Sparks and a flash, switched on by the death animation; they play on game time, in slow motion.
void BuildDeathBurst(GameObject& rig, const RobotColors& colors) {
    GameObject& burst = Empty(rig, "DeathBurst", {0.f, kBodyHeight, 0.f});
    AddEmitter(burst, {.looping = false,
                       .duration = 0.4f,
                       .rate = 60.f,
                       .bursts = {{0.f, 60}},
                       .startLifetime = {0.4f, 0.9f},
                       .startSpeed = {4.f, 11.f},
                       .startSize = {0.25f, 0.55f},
                       .startColor = Color::Hex(0xfff2b0),
                       .startColorTo = colors.accent,
                       .gravityModifier = 0.6f,
                       .drag = 1.f,
                       .space = ParticleEmitter::SimulationSpace::World,
                       .shape = ParticleEmitter::Shape::Sphere,
                       .shapeRadius = 0.6f,
                       .colorOverLifetime =
                           engine::ColorGradient::FromTo(Color::White(), Color(1.f, 0.4f, 0.1f, 0.f)),
                       .renderMode = ParticleEmitter::RenderMode::Stretched,
                       .lengthScale = 1.f,
                       .speedScale = 0.08f});
    AddFlash(burst, 2, 0.35f, 0.45f, 6.f, 7.f, Color(1.f, 0.9f, 0.75f, 1.f), Color(1.f, 0.5f, 0.2f, 0.f));
    burst.SetActive(false);
}

}  // namespace

const RobotColors& DefaultRobotColors() {
    static const RobotColors colors{Color::Hex(0xe6edf5), Color::Hex(0x2b3140), Color::Hex(0x8dff4f)};
    return colors;
}

std::shared_ptr<const engine::AnimatorController> RobotController(const RobotColors& colors) {
    const Vec3 headAt = Screen(0.f, kHeadHeight);
    const char* head = "Rig/Body/Frame/Head";
    return engine::AnimatorBuilder()
        .State("Alive")
        .Loop(1.f)
        .State("Die")
        .Tag("Dead")
        .Length(0.5f)
        .Rotation("Rig", {{0.f, Vec3::Zero()}, {0.4f, {24.f, 0.f, 0.f}}}, engine::Interpolation::Smooth)
        .Position("Rig", {{0.f, Vec3::Zero()}, {0.4f, {0.f, -0.45f, 0.f}}}, engine::Interpolation::Smooth)
        .Position(head, {{0.f, headAt}, {0.12f, headAt + Vec3{0.f, 0.45f, 0.f}}, {0.4f, headAt}},
                  engine::Interpolation::Smooth)
        .Rotation(head, {{0.f, {kHeadRestPitch, 0.f, 0.f}}, {0.4f, {150.f, 0.f, 0.f}}},
                  engine::Interpolation::Smooth)
        .MaterialColor("Rig/Body/Frame/Head/Visor", {{0.f, colors.accent}, {0.3f, Color::Hex(0x3a0a0a)}})
        .Active("Rig/DeathBurst", {{0.f, true}})
        .Transition("Alive", "Die")
        .OnTrigger(std::string(skyrail::Player::kDieTrigger))
        .Blend(0.1f)
        .Build();
}

skyrail::Player& AddRobot(engine::World& world, const RobotColors& colors) {
    GameObject& robot = world.CreateObject(kRobotName);
    robot.SetTag(kRobotTag);
    robot.SetLayer(engine::Layers::NameToLayer(kRobotLayer));
    Vec3 at = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, L::kArcMiddleAngle);
    at.y = L::kRideHeight;
    robot.transform().SetPosition(at);
    // Facing out of the ring: the robot's x axis points away from the rail's centre.
    robot.transform().SetRotation(Quat::Euler(0.f, -L::kArcMiddleAngle, 0.f));

    GameObject& rig = Empty(robot, "Rig", Vec3::Zero());
    GameObject& wheel = BuildWheel(rig, colors);
    BuildFork(rig, colors);
    GameObject* head = nullptr;
    GameObject* arm = nullptr;
    GameObject& body = BuildBody(rig, colors, head, arm);
    // Shots leave from the top of the head. The point is not under the mirrored body: the engine places the
    // children of a mirrored, turned frame by their scale axis by axis, which is not where they are drawn.
    GameObject& spawnPoint = Empty(rig, "ShotSpawnPoint", {0.f, kBodyHeight + kHeadHeight + 0.3f, 0.f});
    ParticleEmitter& glow = BuildPowerUpGlow(rig);
    // A soft light in front of the robot, so its shell reads against the dark city below.
    auto& light = Empty(rig, "FrontLight", {3.f, kBodyHeight + 1.f, 0.f}).AddComponent<engine::Light>();
    light.SetType(engine::Light::Type::Point);
    light.SetColor(Color::Hex(0xe2ecff));
    light.SetIntensity(1.1f);
    light.SetRange(7.f);
    BuildDeathBurst(rig, colors);

    // The body mirrors while the robot aims right (the renderer draws mirrored meshes the right way round),
    // and the blaster takes the turn that makes it point along the aim through the mirror.
    arm->GetComponent<ArmPose>()->body = &body;

    auto& volume = robot.AddComponent<engine::SphereCollider>(kVolumeRadius);
    volume.SetCenter({0.f, kVolumeHeight, 0.f});
    auto& shotSound = robot.AddComponent<engine::AudioSource>();
    auto& animator = robot.AddComponent<engine::Animator>(RobotController(colors));
    animator.SetEnabled(false);  // the death switches it on

    AddPlayerColor(robot);  // dressed in the colour set chosen in the menu's store
    auto& player = robot.AddComponent<skyrail::Player>();
    player.robotBody = &body;
    player.robotHand = arm;
    player.robotHead = head;
    player.robotWheel = &wheel;
    player.shootSpawnPoint = &spawnPoint;
    player.anim = &animator;
    player.asShoot = &shotSound;
    player.listShootClip = {ShotSound()};
    player.playerEffect = &glow.gameObject();
    player.psPlayerEffect = &glow;
    return player;
}

}  // namespace content
