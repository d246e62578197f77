/*
 * Assembles the Prism boss out of meshes, materials, animation and synthesised sound, and
 * registers it, its menu preview and its spike wheel as templates. BuildBody makes the crystal,
 * rings and light for both boss and preview; its flag decides whether the rings can be hit and
 * flare. BuildPrism adds what the fight needs and hands pointers to those pieces to
 * PrismBossManager. The animators find objects by child name, so the names given here must agree
 * with the paths in the controllers. The body, hit volume, lines and burns are built switched off
 * and wait for the fight to turn them on.
 */
#include "content/bosses/Prism.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Effects.h"
#include "content/Materials.h"
#include "content/bosses/Sentinel.h"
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
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/bosses/BossRotations.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/PrismBossRings.h"
#include "game/core/Tags.h"
#include "game/enemies/SpikeWheel.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::Mat4;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;

namespace {

// CrystalMaterial starts with this colour and the Hit state of PrismController fades back to it,
// so both follow a change made here.
const Color kCrystal = Color::Hex(0xffe7a8);
const Color kGold = Color::Hex(0xffb52e);
const Color kBeam = Color::Hex(0xff3424);
// Over the rail's circle (57.5 from the map centre, as the Sentinel's stations are), where the robot's shots,
// which climb round that circle, reach its crystal.
constexpr Vec3 kPrismStand{0.f, 3.f, 37.26f};
// Measured from the root, which the body's animation leaves alone. The first ring's hit volumes
// reach in to 4.6 - 0.9 = 3.7 from the same centre, so they stay just clear of this sphere; a
// larger value would make them overlap.
constexpr float kHitRadius = 3.6f;
constexpr float kTipBelow = 5.2f;  // the laser origin, under the crystal's centre
// Names the trigger that RingController waits for and that BuildRing gives to PrismBossRings; one
// constant keeps the two equal.
constexpr const char* kRingHit = "Hit";

engine::MaterialPtr CrystalMaterial() {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(kCrystal);
    m->SetColor("_EmissionColor", Scaled(kGold, 0.45f));
    m->SetColor("_RimColor", Color::White());
    m->SetFloat("_RimPower", 1.6f);
    m->SetFloat("_Specular", 0.9f);
    m->SetFloat("_Shininess", 60.f);
    return m;
}

// Each ring gets a material of its own from here, so a colour animated on one ring isn't written
// into a material the other one uses.
engine::MaterialPtr RingMaterial() {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    // Written again as `rest` in RingController, where the flare ends. Change both together, or a
    // ring keeps a different colour after its first hit.
    m->SetMainColor(Color::Hex(0x6b4a1c));
    m->SetColor("_EmissionColor", Scaled(kGold, 0.35f));
    m->SetColor("_RimColor", kGold);
    m->SetFloat("_RimPower", 2.f);
    m->SetFloat("_Specular", 0.7f);
    return m;
}

// A long eight-sided double pyramid standing on its tip.
engine::MeshPtr CrystalMesh() {
    // Built on the first call and shared from then on. The cone and shard have to live until Merge
    // returns, because the parts carry raw pointers to them.
    static const engine::MeshPtr mesh = [] {
        engine::MeshPtr cone = MeshFactory::Cone(1.6f, 3.2f, 8);
        engine::MeshPtr shard = MeshFactory::Cone(0.5f, 1.6f, 6);
        // The two large cones are moved by half their height: 1.6 for the upper one of 3.2, and
        // 2.4 for the lower one, stretched by 1.5 to 4.8. Their bases thus meet at y 0 and the
        // lower tip ends at y -4.8, just above the laser origin at -kTipBelow. The four shards
        // each lean outwards by 20 degrees.
        return MeshFactory::Merge({
            {cone.get(), Mat4::TRS({0.f, 1.6f, 0.f}, Quat::Identity(), {1.f, 1.f, 1.f}), Color::White()},
            {cone.get(), Mat4::TRS({0.f, -2.4f, 0.f}, Quat::Euler(180.f, 0.f, 0.f), {1.f, 1.5f, 1.f}), Color::White()},
            {shard.get(), Mat4::TRS({1.5f, 0.2f, 0.f}, Quat::Euler(0.f, 0.f, -20.f), Vec3::One()), Color::White()},
            {shard.get(), Mat4::TRS({-1.5f, 0.2f, 0.f}, Quat::Euler(0.f, 0.f, 20.f), Vec3::One()), Color::White()},
            {shard.get(), Mat4::TRS({0.f, 0.2f, 1.5f}, Quat::Euler(20.f, 0.f, 0.f), Vec3::One()), Color::White()},
            {shard.get(), Mat4::TRS({0.f, 0.2f, -1.5f}, Quat::Euler(-20.f, 0.f, 0.f), Vec3::One()), Color::White()},
        });
    }();
    return mesh;
}

// The flare of a ring that was hit.
std::shared_ptr<const engine::AnimatorController> RingController() {
    // The flare has to end on the ring material's own colour, since Idle has no colour track that
    // would restore it.
    const Color rest = Color::Hex(0x6b4a1c);
    // Paths are relative to the ring, which carries the animator. Scaling "Torus" swells the torus
    // and the gems under it by 6 percent, while the hit volumes sit on the ring itself and keep
    // their size. A hit during the flare starts it again, because the any-state transition may
    // re-enter Hit.
    return engine::AnimatorBuilder()
        .State("Idle")
        .Loop(1.f)
        .State("Hit")
        .Length(0.25f)
        .MaterialColor("Torus", {{0.f, Color(1.f, 0.95f, 0.8f, 1.f)}, {0.25f, rest}})
        .Scale("Torus", {{0.f, Vec3::One()}, {0.06f, Vec3(1.06f, 1.06f, 1.06f)}, {0.25f, Vec3::One()}})
        .AnyState("Hit")
        .OnTrigger(kRingHit)
        .CanTransitionToSelf()
        .Transition("Hit", "Idle")
        .AtEnd()
        .Build();
}

// A ring: a torus with studs; in the fight it carries three hit volumes on its rim and flares when hit.
GameObject& BuildRing(GameObject& parent, const std::string& name, float radius, Quat tilt, bool fighting) {
    GameObject& ring = parent.AddChild(name);
    ring.transform().SetLocalRotation(tilt);
    // Made for each ring because the radius differs, unlike the gem mesh below, which is shared.
    engine::MeshPtr torus = MeshFactory::Torus(radius, 0.18f, 72, 10);
    static const engine::MeshPtr gem = MeshFactory::Icosphere(0.42f, 0);
    GameObject& shape = ring.AddChild("Torus");
    shape.AddComponent<engine::MeshRenderer>(torus, RingMaterial());
    for (int i = 0; i < 3; ++i) {
        // The gems sit at 0, 120 and 240 degrees on the rim. The same point is the hit volume's
        // centre, although the gem hangs under Torus and the volume on the ring: at rest Torus has
        // no offset or scale against its parent, so the two coincide.
        const float a = static_cast<float>(i) * 120.f;
        const Vec3 at = Quat::Euler(0.f, a, 0.f) * Vec3{radius, 0.f, 0.f};
        GameObject& g = shape.AddChild("Gem");
        g.transform().SetLocalPosition(at);
        g.AddComponent<engine::MeshRenderer>(gem, Additive(kGold));
        if (fighting) {
            auto& volume = ring.AddComponent<engine::SphereCollider>(0.9f);
            volume.SetCenter(at);
        }
    }
    // The tag, the volumes and the reaction all sit on the ring object itself, so whatever touches
    // a volume finds the other two on the same object. The preview's rings go without them.
    if (fighting) {
        ring.SetTag(skyrail::Tags::kBossRing);
        auto& reacts = ring.AddComponent<skyrail::PrismBossRings>();
        reacts.animator = &ring.AddComponent<engine::Animator>(RingController());
        reacts.damageTrigger = kRingHit;
    }
    return ring;
}

// Non-owning pointers to objects in the root's tree, used to wire up components while building.
struct PrismParts {
    GameObject* body = nullptr;
    GameObject* centre = nullptr;
    GameObject* firstRing = nullptr;
    GameObject* secondRing = nullptr;
};

// Puts everything visible under a single "Body" child, so the entry can show and scale it in one
// place while the root, with its collider, sounds and laser lines, stays as it is.
PrismParts BuildBody(GameObject& root, bool fighting) {
    PrismParts parts;
    GameObject& body = root.AddChild("Body");
    parts.body = &body;
    GameObject& centre = body.AddChild("Center");
    centre.AddComponent<engine::MeshRenderer>(CrystalMesh(), CrystalMaterial());
    GameObject& core = centre.AddChild("Core");
    static const engine::MeshPtr glow = MeshFactory::Icosphere(2.2f, 1);
    core.AddComponent<engine::MeshRenderer>(glow, Additive(Scaled(kGold, 0.22f)));
    parts.centre = &centre;
    // The rings share one centre, so their radii alone keep them apart at any angle: with its gems
    // the first reaches out to 4.6 + 0.42 = 5.02, or 5.32 at the peak of its flare, and the second
    // reaches in to 6 - 0.42 = 5.58.
    parts.firstRing = &BuildRing(body, "FirstRing", 4.6f, Quat::Euler(70.f, 0.f, 15.f), fighting);
    parts.secondRing = &BuildRing(body, "SecondRing", 6.f, Quat::Euler(-60.f, 30.f, -10.f), fighting);
    auto& light = body.AddChild("Light").AddComponent<engine::Light>();
    light.SetType(engine::Light::Type::Point);
    light.SetColor(Color::Hex(0xffd890));
    light.SetIntensity(1.5f);
    light.SetRange(16.f);
    // Moved towards the camera, which stands at lower z, so the light falls on the side the player
    // sees.
    light.transform().SetLocalPosition({0.f, 0.f, -4.f});
    return parts;
}

// Serves the fight and the preview alike. Turning doesn't clash with the animators, whose tracks
// write only scale and colour. The second ring's negative speed turns it the opposite way to the
// first.
void Turning(GameObject& root, const PrismParts& parts) {
    auto& turning = root.AddComponent<skyrail::BossRotations>();
    turning.center = parts.centre;
    turning.firstRing = parts.firstRing;
    turning.secondRing = parts.secondRing;
    turning.centerRotSpeed = 35;
    turning.firstRingRotSpeed = 55;
    turning.secondRingRotSpeed = -40;
}

// Makes a two-point strip that narrows to 80 percent of its width at the second point, and leaves
// it hidden. Each line needs an object of its own, because hiding works on the whole object.
engine::LineStrip& BuildLine(GameObject& line, float width, Color color) {
    auto& strip = line.AddComponent<engine::LineStrip>();
    engine::MaterialPtr m = engine::Material::Create("Additive");
    m->SetFloat("_Glow", 1.f);
    m->SetFloat("_NoFog", 1.f);
    strip.SetMaterial(m);
    strip.SetPointCount(2);
    strip.SetWidths(width, width * 0.8f);
    strip.SetColor(color);
    line.SetActive(false);
    return strip;
}

// Shows `shown` exactly while `line` is shown: the ring on the rail where the aiming line ends, so the player
// sees where the beam will burn before it comes on.
class ShowWithLine : public engine::Component {
public:
    engine::Ref<GameObject> line;
    engine::Ref<GameObject> shown;
    void LateUpdate() override {
        if (!line || !shown) return;
        // This component sits on the impact object and not on the mark: it has to keep running
        // while the mark is switched off in order to switch it on again.
        const bool on = line->ActiveSelf();
        if (shown->ActiveSelf() != on) shown->SetActive(on);
        // Time adds up while the mark is hidden too, so the pulse simply runs on. The scale swings
        // between 0.88 and 1.12 about every 0.7 seconds (2 pi / 9); y stays 1 because the mark is
        // flat.
        time_ += world().DeltaTime();
        const float s = 1.f + 0.12f * std::sin(time_ * 9.f);
        shown->transform().SetLocalScale({s, 1.f, s});
    }

private:
    float time_ = 0.f;
};

void BuildAimMark(GameObject& mark) {
    // One mesh and one material serve both marks. They can be shared because the pulse changes
    // only each mark's transform.
    static const engine::MeshPtr ring = MeshFactory::Plane(3.6f, 3.6f, 1);
    static const engine::MaterialPtr material =
        MarkMaterial(Color(1.f, 0.22f, 0.15f, 1.f), engine::BuiltinTextures::Ring());
    mark.AddComponent<engine::MeshRenderer>(ring, material);
    mark.transform().SetLocalPosition({0.f, 0.1f, 0.f});
    mark.SetActive(false);
}

// Where the beam burns the rail: sparks spraying up, a white-hot glow and a ring that shows its reach.
void BuildBurn(GameObject& burn) {
    // World space leaves the sparks where they were thrown while the burn moves along the rail. At
    // 90 a second and at most 0.45 seconds of life, about 40 are alive at once, well under the cap
    // of 80.
    AddEmitter(burn, {.rate = 90.f,
                      .startLifetime = {0.2f, 0.45f},
                      .startSpeed = {5.f, 11.f},
                      .startSize = {0.15f, 0.35f},
                      .startColor = Color::White(),
                      .startColorTo = Color(1.f, 0.6f, 0.3f, 1.f),
                      .gravityModifier = 1.2f,
                      .space = ParticleEmitter::SimulationSpace::World,
                      .maxParticles = 80,
                      .shape = ParticleEmitter::Shape::Cone,
                      .shapeRadius = 0.4f,
                      .coneAngle = 35.f,
                      .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(1.f, 0.2f, 0.1f, 0.f)),
                      .renderMode = ParticleEmitter::RenderMode::Stretched,
                      .lengthScale = 1.f,
                      .speedScale = 0.05f});
    // The emitter shoots along its local up; the burn is built standing.
    burn.transform().SetLocalRotation(Quat::Euler(-90.f, 0.f, 0.f));
    static const engine::MeshPtr glow = MeshFactory::Icosphere(1.1f, 1);
    burn.AddChild("Glow").AddComponent<engine::MeshRenderer>(glow, Additive(Color(1.f, 0.75f, 0.55f, 1.f)));
    static const engine::MeshPtr halo = MeshFactory::Icosphere(2.4f, 1);
    burn.AddChild("Halo").AddComponent<engine::MeshRenderer>(halo, Additive(Scaled(kBeam, 0.35f)));
    burn.SetActive(false);
}

ParticleEmitter& BuildSpawnEffect(GameObject& at) {
    // Negative speeds draw the particles inwards from the radius of 10. The caller keeps this
    // emitter as the boss's spawnParticle; the flash is added to the same object.
    auto& gather = BuildGather(at, {.rate = 80.f,
                                     .radius = 10.f,
                                     .speedMin = -10.f,
                                     .speedMax = -6.f,
                                     .start = kGold,
                                     .startTo = Color::White()});
    AddFlash(at, 2, 1.f, 1.4f, 10.f, 16.f, Color(1.f, 0.9f, 0.6f, 0.6f), Color(1.f, 0.7f, 0.2f, 0.f));
    return gather;
}

// Waits in Hidden until "Spawn", overshoots to 1.08 on arrival and settles in Idle. "Damage_01"
// leads out of Idle and Hit only, so a hit can't cut the entry short, while a hit during the flash
// restarts it. Hit must end on the crystal's own colour because Idle doesn't set one.
std::shared_ptr<const engine::AnimatorController> PrismController() {
    return engine::AnimatorBuilder()
        .State("Hidden")
        .Loop(1.f)
        .State("Spawn")
        .Length(0.5f)
        .Scale("Body", {{0.f, Vec3{0.05f, 0.05f, 0.05f}}, {0.4f, Vec3(1.08f, 1.08f, 1.08f)}, {0.5f, Vec3::One()}},
               engine::Interpolation::Smooth)
        .State("Idle")
        .Loop(1.f)
        .Scale("Body", {{0.f, Vec3::One()}})
        .State("Hit")
        .Length(0.2f)
        .Scale("Body", {{0.f, Vec3::One()}})
        .MaterialColor("Body/Center", {{0.f, Color::White()}, {0.2f, kCrystal}})
        .Transition("Hidden", "Spawn")
        .OnTrigger("Spawn")
        .Transition("Spawn", "Idle")
        .AtEnd()
        .Transition("Idle", "Hit")
        .OnTrigger("Damage_01")
        .Transition("Hit", "Hit")
        .OnTrigger("Damage_01")
        .CanTransitionToSelf()
        .Transition("Hit", "Idle")
        .AtEnd()
        .Build();
}

// A glassy chord that swells: the crystal arriving.
engine::AudioClipPtr EntrySound() {
    // The first envelope value grows from layer to layer, 0.6, 0.8, 1 and 1.2, so the chord builds
    // up from its low note to the airy noise on top.
    static const engine::AudioClipPtr clip =
        engine::Sound{engine::Synth::Tone(engine::Wave::Sine, engine::Synth::NoteHz(-9.f), 2.2f)
                          .Envelope(0.6f, 0.4f, 0.7f, 0.9f),
                      engine::Synth::Tone(engine::Wave::Triangle, engine::Synth::NoteHz(-2.f), 2.2f)
                          .Vibrato(5.f, 0.15f)
                          .Envelope(0.8f, 0.4f, 0.6f, 0.9f)
                          .Volume(0.6f),
                      engine::Synth::Tone(engine::Wave::Sine, engine::Synth::NoteHz(15.f), 2.2f)
                          .Envelope(1.f, 0.3f, 0.5f, 0.9f)
                          .Volume(0.3f),
                      engine::Synth::Noise(engine::NoiseColor::Pink, 2.f, 9)
                          .HighPass(3000.f)
                          .Envelope(1.2f, 0.3f, 0.3f, 0.5f)
                          .Volume(0.2f)}
            .Normalize(0.75f)
            .Clip("prism_entry");
    return clip;
}

// The beam firing: a searing buzz that falls a little.
engine::AudioClipPtr LaserSound() {
    static const engine::AudioClipPtr clip = engine::Sound{engine::Synth::Tone(engine::Wave::Saw, 180.f, 1.2f)
                                                               .Sweep(260.f, 170.f, 0.4f)
                                                               .Vibrato(30.f, 0.4f)
                                                               .LowPass(2200.f)
                                                               .Envelope(0.01f, 0.2f, 0.6f, 0.5f),
                                                           engine::Synth::Noise(engine::NoiseColor::White, 1.2f, 13)
                                                               .HighPass(2500.f)
                                                               .Envelope(0.01f, 0.3f, 0.3f, 0.4f)
                                                               .Volume(0.35f)}
                                                 .Normalize(0.55f)
                                                 .Clip("prism_laser");
    return clip;
}

// Builds the fighting boss in dependency order: body first, then the components and children, each
// handed to the manager as soon as it exists.
void BuildPrism(GameObject& root) {
    engine::World& world = root.world();
    root.SetTag(skyrail::Tags::kBoss);
    root.SetLayer(engine::Layers::NameToLayer(skyrail::PhysicsLayers::kBoss));
    PrismParts parts = BuildBody(root, true);
    parts.body->SetActive(false);  // the entry shows it
    Turning(root, parts);

    auto& volume = root.AddComponent<engine::SphereCollider>(kHitRadius);
    volume.SetEnabled(false);  // the entry turns it on as the boss shows
    auto& sound = root.AddComponent<engine::AudioSource>(EntrySound());
    // A source of its own, apart from the one that holds the entry clip. It gets no clip here, as
    // the boss receives the clip separately in laserEffect.
    auto& laserSound = root.AddChild("LaserSound").AddComponent<engine::AudioSource>();
    auto& boss = root.AddComponent<skyrail::PrismBossManager>();
    boss.animator = &root.AddComponent<engine::Animator>(PrismController());
    boss.spawnParticle = &BuildSpawnEffect(root.AddChild("SpawnEffect"));
    boss.damageParticle = &BuildDamageSparks(root.AddChild("DamageSparks"), 12, 2.f, kGold);
    boss.listBossObj = {parts.body};
    boss.audioSource = &sound;
    boss.laserEffect = LaserSound();
    boss.effectSource = &laserSound;
    boss.myCollider = &volume;
    // RegisterSentinelTemplates registers this explosion, so the Prism depends on that call as
    // well as on its own registration.
    boss.explosionObj = world.LoadTemplate(kBossExplosionPath);

    GameObject& origin = root.AddChild("LaserOrigin");
    // Lies 0.4 below the crystal's tip, so the beam starts clear of the mesh. As a child of the
    // root and not of Body it keeps its place while the body is scaled; with the stand at y 3 it
    // is at world y -2.2.
    origin.transform().SetLocalPosition({0.f, -kTipBelow, 0.f});
    boss.listLasersTransform = {&origin};
    // 0: the aiming line to target 1; 1: the beam along it; 2 and 3: the same towards target 2, not shown.
    // Warm and bright towards yellow-white: against the second city's pink dusk a red line adds little that
    // the sky lacks, while green in the colour lifts it clear of the sky.
    const float widths[4] = {0.3f, 1.f, 0.3f, 1.f};
    const Color aim(1.f, 0.55f, 0.22f, 1.f);
    const Color beam(1.f, 0.85f, 0.5f, 1.f);
    const Color colors[4] = {aim, beam, aim, beam};
    // Both lists are filled in one pass so that an index means the same line in each. The loop
    // below relies on this and on the order aim, beam, aim, beam.
    for (int i = 0; i < 4; ++i) {
        GameObject& line = root.AddChild("Line_" + std::to_string(i));
        boss.lineRenderer.emplace_back(&BuildLine(line, widths[i], colors[i]));
        boss.lineRendererObj.emplace_back(&line);
    }
    // The boss gets the whole impact object as the place to move but only the burn as the thing to
    // show. The mark therefore travels with the impact and can be visible during aiming, while the
    // burn is still off.
    for (int i = 0; i < 2; ++i) {
        GameObject& impact = root.AddChild("Impact_" + std::to_string(i));
        GameObject& burn = impact.AddChild("Burn");
        BuildBurn(burn);
        boss.psLasersTransform.emplace_back(&impact);
        boss.psLasersObj.emplace_back(&burn);
        GameObject& mark = impact.AddChild("AimMark");
        BuildAimMark(mark);
        auto& follow = impact.AddComponent<ShowWithLine>();
        // 2 * i picks the aiming lines, 0 and 2, and skips the beams at 1 and 3. The lines must
        // already exist, so this loop has to come after the one above.
        follow.line = boss.lineRendererObj[static_cast<size_t>(2 * i)].Get();
        follow.shown = &mark;
    }
    boss.wheelObj = world.LoadTemplate(kPrismWheelPath);
    boss.asteroidObj = world.LoadTemplate(kPrismAsteroidPath);
}

void BuildPrismWheel(GameObject& root) {
    // Runs the common wheel's builder on this same root, so the Prism's wheel follows any change
    // to that one. If the template can't be loaded, nothing is built.
    if (engine::TemplateRef wheel = root.world().LoadTemplate(kBossWheelPath)) wheel->build(root);
    // Has to come after the build, which supplies the SpikeWheel looked up here; without one, the
    // step is skipped.
    if (auto* wheel = root.GetComponent<skyrail::SpikeWheel>())
        wheel->movementType = skyrail::SpikeWheel::MovementType::JUMPING;
}

// Has no manager, collider or animator, and the body stays switched on, so the crystal shows at
// once.
void BuildPrismPreview(GameObject& root) {
    PrismParts parts = BuildBody(root, false);
    Turning(root, parts);
}

}  // namespace

// The builders are passed as functions, and the paths BuildPrism loads are looked up when it runs.
// That is why the wheel may be registered after the boss that uses it.
void RegisterPrismTemplates(engine::World& world) {
    world.RegisterTemplate(kPrismPath, BuildPrism, kPrismStand);
    world.RegisterTemplate(kPrismPreviewPath, BuildPrismPreview);
    world.RegisterTemplate(kPrismWheelPath, BuildPrismWheel);
}

}  // namespace content
