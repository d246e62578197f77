/*
 * Builds the enemy missiles, the volley's ground markers and the explosion they share.
 * BuildSimpleMissile makes the ones that move straight up or down, used by the single launch and
 * by each missile of a volley, while BuildFollow puts the same body, trail, sparks and sound
 * helpers round a FollowMissile. Missile builders load the explosion template, so it must be
 * registered before any of them runs. A volley's positions come from VolleyStarts, which also
 * serves callers outside, and its markers are driven by GroundWarning every frame.
 */
#include "content/enemies/Missiles.h"

#include <cmath>
#include <string>

#include "content/Effects.h"
#include "content/Layout.h"
#include "content/Materials.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MathUtils.h"
#include "game/core/Tags.h"
#include "game/enemies/DestroyOnParticleStoped.h"
#include "game/enemies/FollowMissile.h"
#include "game/enemies/SimpleMissile.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;
namespace L = layout;

namespace {

constexpr const char* kEnemyTag = skyrail::Tags::kEnemy;
// Far wider than the hull's radius of 0.28, so a near miss beside the visible body still touches
// the volume.
constexpr float kMissileRadius = 0.9f;  // of the trigger volume

// The body glows faintly in the colour of its rim: a quarter of each channel, so a full red of 1
// gives an emission of 0.25. Each call makes a new material, so recolouring one part leaves the
// others alone.
engine::MaterialPtr Hull(Color body, Color glow) {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(body);
    m->SetColor("_EmissionColor", Color(glow.r * 0.25f, glow.g * 0.25f, glow.b * 0.25f, 1.f));
    m->SetColor("_RimColor", glow);
    m->SetFloat("_RimPower", 2.f);
    return m;
}

// A low hiss with a whistle that falls: the sound of something coming down.
engine::AudioClipPtr FallingSound() {
    // Synthesised once, on the first missile that needs it, and shared afterwards. Levelling comes
    // after the two layers are mixed, so their volumes set the balance between them and Normalize
    // the final loudness.
    static const engine::AudioClipPtr clip =
        engine::Sound{engine::Synth::Tone(engine::Wave::Sine, 1400.f, 1.6f)
                          .Sweep(1400.f, 500.f, 1.6f)
                          .Envelope(0.15f, 0.2f, 0.7f, 0.3f)
                          .Volume(0.5f),
                      engine::Synth::Noise(engine::NoiseColor::Pink, 1.6f, 41)
                          .LowPass(1800.f)
                          .Envelope(0.1f, 0.2f, 0.6f, 0.3f)
                          .Volume(0.5f)}
            .Normalize(0.35f)
            .Clip("missile_fall");
    return clip;
}

// A short rising rush: a launch.
engine::AudioClipPtr LaunchSound() {
    // The tone climbs from 220 to 660 within 0.4 seconds, so it reaches its top just before the
    // clip ends at 0.45.
    static const engine::AudioClipPtr clip =
        engine::Sound{engine::Synth::Noise(engine::NoiseColor::White, 0.45f, 43)
                          .HighPass(600.f, 3000.f, 1)
                          .Envelope(0.01f, 0.1f, 0.4f, 0.25f),
                      engine::Synth::Tone(engine::Wave::Saw, 220.f, 0.45f)
                          .Sweep(220.f, 660.f, 0.4f)
                          .LowPass(1500.f)
                          .Envelope(0.01f, 0.1f, 0.3f, 0.2f)
                          .Volume(0.4f)}
            .Normalize(0.3f)
            .Clip("missile_launch");
    return clip;
}

// A wavering hum that says "it is after you".
engine::AudioClipPtr HomingSound() {
    // Two seconds long and played in a loop by BuildFollow, unlike the other two clips, which play
    // once.
    static const engine::AudioClipPtr clip = engine::Sound{engine::Synth::Tone(engine::Wave::Square, 330.f, 2.f)
                                                               .Duty(0.3f)
                                                               .Vibrato(9.f, 2.f)
                                                               .LowPass(1200.f)
                                                               .Envelope(0.05f, 0.2f, 0.6f, 0.4f)}
                                                 .Normalize(0.25f)
                                                 .Clip("missile_homing");
    return clip;
}

// Sparks live in world space, so they stay behind where they were shed and draw the path; in local
// space they would travel with the missile as a clump. At 45 a second for up to 0.5 seconds about
// 23 are alive at most, within the cap of 40.
ParticleEmitter& Trail(GameObject& at, Color color, float size) {
    auto& trail = AddEmitter(at, {.rate = 45.f,
                                  .startLifetime = {0.3f, 0.5f},
                                  .startSpeed = {0.2f, 0.8f},
                                  .startSize = {size * 0.7f, size},
                                  .startColor = color,
                                  .startColorTo = Color(1.f, 0.9f, 0.7f, 1.f),
                                  .space = ParticleEmitter::SimulationSpace::World,
                                  .maxParticles = 40,
                                  .shape = ParticleEmitter::Shape::Sphere,
                                  .shapeRadius = 0.15f,
                                  .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}},
                                  .colorOverLifetime = ColorGradient::FromTo(
                                      Color::White(), Color(color.r, color.g, color.b, 0.f))});
    return trail;
}

// A single burst of ten that does not play by itself. The builders store it in the missile's
// damageParticle, whose owner decides when to play it.
ParticleEmitter& HitSparks(GameObject& at, Color color) {
    auto& sparks = AddEmitter(at, {.playOnAwake = false,
                                   .looping = false,
                                   .duration = 0.1f,
                                   .rate = 0.f,
                                   .bursts = {{0.f, 10}},
                                   .startLifetime = {0.15f, 0.3f},
                                   .startSpeed = {4.f, 8.f},
                                   .startSize = {0.15f, 0.3f},
                                   .startColor = Color::White(),
                                   .startColorTo = color,
                                   .space = ParticleEmitter::SimulationSpace::World,
                                   .shape = ParticleEmitter::Shape::Sphere,
                                   .shapeRadius = 0.4f,
                                   .emitFromShell = true,
                                   .renderMode = ParticleEmitter::RenderMode::Stretched,
                                   .lengthScale = 1.f,
                                   .speedScale = 0.05f});
    return sparks;
}

// The missile's body, pointing along its local +z: a hull, a glowing nose and fins.
void Body(GameObject& parent, Color hull, Color glow, float length) {
    // The hull is one unit long so that its y scale is the missile's length; the nose and the fins
    // are placed from that same length and stay unscaled. The three meshes are shared by all
    // missiles.
    static const engine::MeshPtr hullMesh = engine::MeshFactory::Cylinder(0.28f, 1.f, 12);
    static const engine::MeshPtr noseMesh = engine::MeshFactory::Cone(0.28f, 0.6f, 12);
    static const engine::MeshPtr finMesh = engine::MeshFactory::Box({0.9f, 0.05f, 0.35f});
    GameObject& body = parent.AddChild("Body");
    // The cylinder and the cone stand along y: turned to lie along +z.
    body.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f));
    GameObject& shell = body.AddChild("Hull");
    shell.transform().SetLocalScale({1.f, length, 1.f});
    shell.AddComponent<engine::MeshRenderer>(hullMesh, Hull(hull, glow));
    GameObject& nose = body.AddChild("Nose");
    // The nose starts at the hull's front end and the fins sit near its tail: a length of 1.4 puts
    // them at 0.7 and -0.56 along the body.
    nose.transform().SetLocalPosition({0.f, length * 0.5f, 0.f});
    nose.AddComponent<engine::MeshRenderer>(noseMesh, Additive(glow));
    for (int i = 0; i < 2; ++i) {
        GameObject& fin = body.AddChild("Fin");
        fin.transform().SetLocalPosition({0.f, -length * 0.4f, 0.f});
        // Two boxes crossed at a right angle make four fins. Each is 0.9 wide, so it sticks out
        // 0.17 beyond the hull on either side.
        fin.transform().SetLocalRotation(Quat::Euler(0.f, 90.f * static_cast<float>(i), 0.f));
        fin.AddComponent<engine::MeshRenderer>(finMesh, Hull(hull, glow));
    }
    // Hung on the parent and not on the body, so it needs no turn; a sphere looks the same from
    // every side.
    GameObject& halo = parent.AddChild("Halo");
    static const engine::MeshPtr haloMesh = engine::MeshFactory::Icosphere(0.75f, 1);
    halo.AddComponent<engine::MeshRenderer>(haloMesh, Additive(Color(glow.r * 0.35f, glow.g * 0.35f,
                                                                     glow.b * 0.35f, 1.f)));
}

// The source starts as soon as the object is enabled, and `loop` separates a steady hum from a
// sound that is heard once.
engine::AudioSource& FlightSound(GameObject& at, engine::AudioClipPtr clip, bool loop) {
    auto& source = at.AddComponent<engine::AudioSource>(std::move(clip));
    source.SetLoop(loop);
    source.SetPlayOnEnable(true);
    source.SetVolume(0.f);  // the missile sets it from the player's volumes on its first frame
    return source;
}

// The marker on the rail under a falling missile: a red ring that pins itself to the ground, pulses, and
// burns brighter as the missile comes down.
class GroundWarning : public engine::Component {
public:
    // Checked before each use, because the missile may be gone while the marker still updates; the
    // marker then behaves as if the missile had landed.
    engine::Ref<GameObject> missile;
    // The world height the fall began at, set by the builder. Together with the ground height it
    // gives the length of the fall.
    float startHeight = 0.f;
    // The place is remembered once, so the builder has to position the marker before its first
    // frame.
    void Start() override { ground_ = transform().Position(); }
    void LateUpdate() override {
        // The marker is a child of the missile and would sink and turn with it. Restoring the
        // world position and rotation in LateUpdate, after the frame's ordinary updates, undoes
        // that movement before the marker is drawn.
        transform().SetPosition(ground_);
        transform().SetRotation(Quat::Identity());
        time_ += world().DeltaTime();
        float nearness = 1.f;
        if (missile) {
            const float fall = startHeight - ground_.y;
            // Runs from 0 at the start height to 1 at the ground. With the ground at 1 and a start
            // at 21 the fall is 20, and a missile at height 6 gives 1 - 5 / 20 = 0.75. A start
            // that is not above the ground counts as landed, which also avoids dividing by zero.
            nearness = fall > 0.f ? 1.f - (missile->transform().Position().y - ground_.y) / fall : 1.f;
        }
        // A missile above its start or below the rail would leave the range, and the size and
        // pulse below count on 0 to 1.
        nearness = std::fmin(std::fmax(nearness, 0.f), 1.f);
        // The pulse swings between 0.7 and 1 and quickens from 8 to 18 radians a second as the
        // missile nears.
        const float pulse = 0.85f + 0.15f * std::sin(time_ * (8.f + 10.f * nearness));
        // The marker tightens on the point of impact: before the pulse its scale shrinks from 1.4
        // to 0.9, and at a nearness of 0.75 it is 1.025.
        const float s = (1.4f - 0.5f * nearness) * pulse;
        transform().SetLocalScale({s, 1.f, s});
    }

private:
    Vec3 ground_;
    float time_ = 0.f;
};

// The two planes are children, so the scale GroundWarning sets on the marker resizes them
// together. The ring's 3.2 units appear as 4.48 when the fall begins and 2.88 at its end, before
// the pulse.
void BuildMarker(GameObject& marker) {
    static const engine::MeshPtr ring = engine::MeshFactory::Plane(3.2f, 3.2f, 1);
    static const engine::MeshPtr dot = engine::MeshFactory::Plane(1.1f, 1.1f, 1);
    static const engine::MaterialPtr ringMaterial =
        MarkMaterial(Color(1.f, 0.18f, 0.12f, 1.f), engine::BuiltinTextures::Ring());
    static const engine::MaterialPtr dotMaterial =
        MarkMaterial(Color(1.f, 0.45f, 0.3f, 1.f), engine::BuiltinTextures::Glow());
    marker.AddChild("Ring").AddComponent<engine::MeshRenderer>(ring, ringMaterial);
    marker.AddChild("Dot").AddComponent<engine::MeshRenderer>(dot, dotMaterial);
}

// Unlike the hit sparks, this emitter does not switch off playOnAwake, so creating the explosion
// is enough to set it off.
void BuildMissileExplosion(GameObject& root) {
    const Color hot(1.f, 0.5f, 0.2f, 1.f);
    auto& sparks = AddEmitter(
        root, {.looping = false,
               .duration = 0.2f,
               .rate = 0.f,
               .bursts = {{0.f, 50}},
               .startLifetime = {0.3f, 0.7f},
               .startSpeed = {8.f, 18.f},
               .startSize = {0.25f, 0.5f},
               .startColor = Color(1.f, 0.95f, 0.8f, 1.f),
               .startColorTo = hot,
               .drag = 2.f,
               .space = ParticleEmitter::SimulationSpace::World,
               .shape = ParticleEmitter::Shape::Sphere,
               .shapeRadius = 0.5f,
               .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(0.8f, 0.2f, 0.1f, 0.f)),
               .renderMode = ParticleEmitter::RenderMode::Stretched,
               .lengthScale = 1.f,
               .speedScale = 0.06f});
    AddFlash(root, 3, 0.2f, 0.35f, 4.f, 7.f, Color(1.f, 0.85f, 0.6f, 1.f), Color(1.f, 0.3f, 0.1f, 0.f));
    // The removal is tied to the sparks, so they should remain the longest-lived part: anything
    // added that outlasts their 0.7 seconds could be cut short.
    root.AddComponent<skyrail::DestroyOnParticleStoped>().particle = &sparks;
}

// `dir` is 1 for a rising missile and -1 for a falling one; it sets the movement, the turn of the
// frame and the sound, which therefore cannot disagree. The missile comes back so that a caller
// can add to it, as the volley does with its marker.
skyrail::SimpleMissile& BuildSimpleMissile(GameObject& missile, int dir, Color hull, Color glow) {
    engine::World& world = missile.world();
    missile.SetTag(kEnemyTag);
    missile.AddComponent<engine::SphereCollider>(kMissileRadius);
    auto& m = missile.AddComponent<skyrail::SimpleMissile>();
    m.dir = dir;
    m.myTransform = &missile;
    // The hull points along +z of the missile; a falling missile's nose points down, a rising one's up.
    GameObject& frame = missile.AddChild("Frame");
    // A turn of 90 degrees about x takes +z to straight down, and -90 takes it straight up. Only
    // the frame turns; the missile's own axes stay as they were.
    frame.transform().SetLocalRotation(Quat::Euler(dir == 1 ? -90.f : 90.f, 0.f, 0.f));
    Body(frame, hull, glow, 1.4f);
    GameObject& trail = frame.AddChild("Trail");
    // With a hull of 1.4 the tail is at -0.7, so the trail starts 0.3 behind it.
    trail.transform().SetLocalPosition({0.f, 0.f, -1.f});
    Trail(trail, glow, 0.6f);
    m.damageParticle = &HitSparks(missile.AddChild("HitSparks"), glow);
    // Needs the explosion template to be registered already, as RegisterMissileTemplates does
    // first.
    m.explosionObj = world.LoadTemplate(kMissileExplosionPath);
    m.audioSource = &FlightSound(missile, dir == 1 ? LaunchSound() : FallingSound(), false);
    return m;
}

void BuildLaunch(GameObject& root) {
    // Created turned by the boss (pointing up); the missile moves along the world's up axis whatever its turn.
    GameObject& missile = root;
    BuildSimpleMissile(missile, 1, Color::Hex(0x3a3f4c), Color::Hex(0xff6a2a));
    // The frame is built for a missile without a turn: the boss's launch turn already points it up.
    if (engine::Transform* frame = root.transform().Find("Frame"))
        frame->SetLocalRotation(Quat::Identity());
}

void BuildVolley(GameObject& root, bool right) {
    const std::vector<Vec3> starts = VolleyStarts(right);
    for (size_t i = 0; i < starts.size(); ++i) {
        GameObject& missile = root.AddChild("Missile_" + std::to_string(i));
        // Starts are world positions, so SetPosition is used and not the local one, and the
        // missiles land on the arc's path wherever the root stands while it is being built.
        missile.transform().SetPosition(starts[i]);
        skyrail::SimpleMissile& m =
            BuildSimpleMissile(missile, -1, Color::Hex(0x2c2f3a), Color::Hex(0xff3a22));
        GameObject& marker = missile.AddChild("GroundWarning");
        // Directly below the missile, and 0.08 above the rail height so that the flat rings do not
        // lie in the same plane as the rail and flicker.
        marker.transform().SetPosition({starts[i].x, L::kRailHeight + 0.08f, starts[i].z});
        BuildMarker(marker);
        auto& warning = marker.AddComponent<GroundWarning>();
        // The warning needs both values before its first update; with startHeight left at 0 the
        // fall would not be positive and the marker would show its landed state from the start.
        warning.missile = &missile;
        warning.startHeight = starts[i].y;
        m.groundWarningObj = &marker;
    }
}

// The frame is not turned here, so the hull lies along the root's own +z and points wherever the
// root is turned.
void BuildFollow(GameObject& root) {
    engine::World& world = root.world();
    root.SetTag(kEnemyTag);
    root.AddComponent<engine::SphereCollider>(kMissileRadius);
    auto& m = root.AddComponent<skyrail::FollowMissile>();
    const Color glow = Color::Hex(0xd070ff);
    GameObject& frame = root.AddChild("Frame");
    Body(frame, Color::Hex(0xe8e4f0), glow, 1.2f);
    GameObject& trail = frame.AddChild("Trail");
    // The shorter hull of 1.2 has its tail at -0.6, which leaves the same gap of 0.3 as on the
    // other missiles.
    trail.transform().SetLocalPosition({0.f, 0.f, -0.9f});
    Trail(trail, glow, 0.7f);
    m.damageParticle = &HitSparks(root.AddChild("HitSparks"), glow);
    m.explosionObj = world.LoadTemplate(kMissileExplosionPath);
    m.audioSource = &FlightSound(root, HomingSound(), true);
}

}  // namespace

// One start per entry of kVolleyRightAngles and in the same order, so index i here is the volley's
// child Missile_i.
std::vector<Vec3> VolleyStarts(bool right) {
    std::vector<Vec3> starts;
    for (float angle : kVolleyRightAngles) {
        // The left volley is the right one mirrored about the middle of the arc: if the middle
        // were 90 degrees, an angle of 70 would become 110.
        const float a = right ? angle : 2.f * L::kArcMiddleAngle - angle;
        Vec3 p = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, a);
        // The path gives the place on the arc; its height is replaced, so that the whole volley
        // starts level.
        p.y = kVolleyStartHeight;
        starts.push_back(p);
    }
    return starts;
}

// The explosion comes first because the missile builders load it by its path. The two volleys
// share one builder and differ only in the side they pass.
void RegisterMissileTemplates(engine::World& world) {
    world.RegisterTemplate(kMissileExplosionPath, BuildMissileExplosion);
    world.RegisterTemplate(kLaunchMissilePath, BuildLaunch);
    world.RegisterTemplate(kVolleyRightPath, [](GameObject& root) { BuildVolley(root, true); });
    world.RegisterTemplate(kVolleyLeftPath, [](GameObject& root) { BuildVolley(root, false); });
    world.RegisterTemplate(kFollowMissilePath, BuildFollow);
}

}  // namespace content
