/*
 * Holds the table of four asteroid kinds and turns each entry into two templates, the rock and its
 * explosion, beside the shot and the city impact that the kinds share. A rock's builder makes a
 * root with the collider, the behaviour and the animator, hangs the visible parts below it, and
 * then hands those parts and the kind's figures to SimpleAsteroid. Most sizes are multiples of the
 * kind's radius, so a change of radius carries through the trail, entry ring, sparks, barrels,
 * labels and explosion. Meshes and state machines are shared between copies, while a rock's
 * material is made anew for each.
 */
#include "content/enemies/Asteroids.h"

#include <memory>
#include <string>

#include "content/Effects.h"
#include "content/Materials.h"
#include "content/effects/CityImpact.h"
#include "content/enemies/Bonuses.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Tags.h"
#include "game/effects/ShooterCharge.h"
#include "game/enemies/AsteroidShot.h"
#include "game/enemies/DestroyOnParticleStoped.h"
#include "game/enemies/SimpleAsteroid.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::Vec3;

namespace {

constexpr float kLabelHeight = 1.9f;

// Copies wait here, far under the city, for the first frame on which they place themselves on the rail.
constexpr Vec3 kWaitingPlace{0.f, -400.f, 0.f};

// Makes a new material on every call, which BuildAsteroid relies on: the hit animation changes the
// rock's colour, and a shared material would flash every rock of the kind.
engine::MaterialPtr RockMaterial(const AsteroidKind& kind) {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(kind.rock);
    // A faint glow of its own and a hot rim, so the rock stands out from the night sky and the city.
    m->SetColor("_EmissionColor", Scaled(kind.glow, 0.12f));
    m->SetColor("_RimColor", kind.glow);
    m->SetFloat("_RimPower", 1.8f);
    m->SetFloat("_Specular", 0.15f);
    return m;
}

// The state machine of a rock: a hit flashes it white-hot and makes it swell for a moment.
std::shared_ptr<const engine::AnimatorController> RockController(const AsteroidKind& kind) {
    // The paths start at the object holding the animator, the asteroid's root, and have to match
    // the child names given in BuildAsteroid. The rest colour is the same kind.rock that
    // RockMaterial sets, so a flash ends on the rock's normal colour. Only "Rock" swells; the
    // collider on the root and the barrels beside the rock keep their size.
    return HitFlashController({.scalePath = "Body/Rock",
                               .colourPath = "Body/Rock",
                               .trigger = "Damage",
                               .length = 0.18f,
                               .swell = 1.16f,
                               .flash = Color(1.f, 0.95f, 0.85f, 1.f),
                               .rest = kind.rock});
}

// The particles live in world space, so they stay where they were shed while the asteroid moves
// on. At 50 a second and at most 0.8 seconds of life about 40 exist at once, half the cap. For a
// radius of 1.6 they start 1.44 to 2.08 in size.
void AddTrail(GameObject& trailObject, const AsteroidKind& kind) {
    // The asteroid turns this object to point back along its travel; the trail streams out that way.
    AddEmitter(trailObject, {.playOnAwake = false,
                             .looping = true,
                             .rate = 50.f,
                             .startLifetime = {0.5f, 0.8f},
                             .startSpeed = {1.5f, 3.5f},
                             .startSize = {kind.radius * 0.9f, kind.radius * 1.3f},
                             .startColor = kind.glow,
                             .startColorTo = Color(1.f, 0.9f, 0.6f, 1.f),
                             .space = ParticleEmitter::SimulationSpace::World,
                             .maxParticles = 80,
                             .shape = ParticleEmitter::Shape::Cone,
                             .shapeRadius = kind.radius * 0.35f,
                             .coneAngle = 10.f,
                             .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}},
                             .colorOverLifetime = {{0.f, Color(1.f, 1.f, 1.f, 0.9f)},
                                                   {0.5f, Color(1.f, 0.7f, 0.5f, 0.45f)},
                                                   {1.f, Color(0.6f, 0.3f, 0.3f, 0.f)}}});
}

// The negative speeds send the sparks inwards from the shell. For a radius of 1.6 the shell lies
// 3.52 out, and the fastest spark covers at most 6 * 0.4 = 2.4, so it fades in on the way and ends
// short of the centre. Neither emitter here plays on awake.
void AddEntry(GameObject& entryObject, const AsteroidKind& kind) {
    // A ring of light opens where the rock will appear, sparks gathering into it.
    AddEmitter(entryObject,
               {.playOnAwake = false,
                .looping = false,
                .duration = 0.5f,
                .rate = 70.f,
                .startLifetime = {0.25f, 0.4f},
                .startSpeed = {-6.f, -3.f},
                .startSize = {0.3f, 0.5f},
                .startColor = kind.glow,
                .startColorTo = Color::White(),
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = kind.radius * 2.2f,
                .emitFromShell = true,
                .colorOverLifetime = ColorGradient::FromTo(Color(1.f, 1.f, 1.f, 0.f), Color::White())});
    // The ring is a single motionless particle that closes rather than spreads. For a radius of
    // 1.6 its size is 6.4, shrinking from 7.68 to 2.56 over 0.7 seconds and brightest halfway
    // through.
    AddEmitter(entryObject.AddChild("Ring"), {.playOnAwake = false,
                                              .looping = false,
                                              .duration = 0.1f,
                                              .rate = 0.f,
                                              .bursts = {{0.f, 1}},
                                              .startLifetime = {0.7f, 0.7f},
                                              .startSpeed = {0.f, 0.f},
                                              .startSize = {kind.radius * 4.f, kind.radius * 4.f},
                                              .startColor = kind.glow,
                                              .sizeOverLifetime = {{0.f, 1.2f}, {1.f, 0.4f}},
                                              .colorOverLifetime = {{0.f, Color(1.f, 1.f, 1.f, 0.f)},
                                                                    {0.5f, Color::White()},
                                                                    {1.f, Color(1.f, 1.f, 1.f, 0.f)}},
                                              .material = ParticleMaterial(engine::BuiltinTextures::Ring())});
}

// The emitter does not loop and has no steady rate, so one play gives one burst of 18 sparks. They
// start on a shell at 0.8 of the radius and, being in world space, do not travel along with the
// rock.
void AddHitSparks(GameObject& sparksObject, const AsteroidKind& kind) {
    AddEmitter(sparksObject,
               {.playOnAwake = false,
                .looping = false,
                .duration = 0.1f,
                .rate = 0.f,
                .bursts = {{0.f, 18}},
                .startLifetime = {0.2f, 0.4f},
                .startSpeed = {5.f, 10.f},
                .startSize = {0.2f, 0.4f},
                .startColor = Color::White(),
                .startColorTo = kind.glow,
                .drag = 2.f,
                .space = ParticleEmitter::SimulationSpace::World,
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = kind.radius * 0.8f,
                .emitFromShell = true,
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(1.f, 0.5f, 0.2f, 0.f)),
                .renderMode = ParticleEmitter::RenderMode::Stretched,
                .lengthScale = 1.f,
                .speedScale = 0.05f});
}

// A shooter's barrels: four short cones standing out of the rock, spinning with it, dull red until the next
// shot comes due and then white-hot. Its outline and its pulse set it apart from the other rocks.
void AddBarrels(GameObject& body, skyrail::SimpleAsteroid& asteroid, const AsteroidKind& kind) {
    // The cone is made once and shared by the barrels of all shooters; size and direction come
    // from each barrel's transform.
    static const engine::MeshPtr cone = engine::MeshFactory::Cone(0.5f, 1.f, 10);
    // The metal is created per asteroid and shared by its four barrels. ShooterCharge is given
    // this one material, so the barrels of a rock heat up together without touching those of
    // another shooter.
    engine::MaterialPtr metal = engine::Material::Create("Lit");
    metal->SetMainColor(Color::Hex(0x2a1a20));
    metal->SetColor("_RimColor", kind.glow);
    metal->SetFloat("_RimPower", 2.f);
    metal->SetFloat("_Glow", 1.f);
    // Tetrahedral directions, so that some barrels always show whichever way the rock has turned.
    const Vec3 directions[] = {{0.f, 1.f, 0.f}, {0.943f, -0.333f, 0.f}, {-0.471f, -0.333f, 0.816f},
                               {-0.471f, -0.333f, -0.816f}};
    // For the shooter's radius of 1.8 the barrels are 1.35 long and 0.756 wide.
    const float length = kind.radius * 0.75f;
    const float width = kind.radius * 0.42f;
    int index = 0;
    for (const Vec3& d : directions) {
        GameObject& barrel = body.AddChild("Barrel" + std::to_string(index++));
        // The rotation takes the cone's own up axis onto d, so the y scale below stretches the
        // barrel along its direction and not across it.
        barrel.transform().SetLocalRotation(engine::Quat::FromToRotation({0.f, 1.f, 0.f}, d));
        // With a radius of 1.8 the barrel's origin sits 1.656 + 0.4725, about 2.13, from the
        // centre. That is beyond the collider's 1.71, and the barrels get no collider of their
        // own, so they are for show only.
        barrel.transform().SetLocalPosition(d * (kind.radius * 0.92f + length * 0.35f));
        barrel.transform().SetLocalScale({width, length, width});
        barrel.AddComponent<engine::MeshRenderer>(cone, metal);
    }
    // The charge sits on the body but reads from the asteroid on the root, hence the pointer
    // passed in.
    auto& charge = body.AddComponent<skyrail::ShooterCharge>();
    charge.asteroid = &asteroid;
    charge.barrels = metal;
}

// Builds one rock. The root carries what concerns the whole asteroid, and "Body" carries what
// turns with the rock. The trail, entry effect, hit sparks and labels are children of the root
// instead, so the body's spin does not swing them about. The parts are made first and wired to the
// component afterwards, because the GetComponent calls need the emitters to exist.
void BuildAsteroid(GameObject& root, const AsteroidKind& kind, const engine::MeshPtr& rockMesh,
                   const std::shared_ptr<const engine::AnimatorController>& controller) {
    engine::World& world = root.world();
    root.SetTag(kEnemyTag);
    root.SetLayer(engine::Layers::NameToLayer(skyrail::PhysicsLayers::kEnemy));  // the laser's casts look for enemies here
    // The collider is slightly smaller than the nominal radius, for example 1.52 for a rock of
    // 1.6.
    root.AddComponent<engine::SphereCollider>(kind.radius * 0.95f);
    auto& asteroid = root.AddComponent<skyrail::SimpleAsteroid>();

    GameObject& body = root.AddChild("Body");
    // Each rock has a material of its own: a hit flashes only the rock that was hit.
    body.AddChild("Rock").AddComponent<engine::MeshRenderer>(rockMesh, RockMaterial(kind));
    GameObject& trail = root.AddChild("Trail");
    AddTrail(trail, kind);
    GameObject& entry = root.AddChild("Entry");
    AddEntry(entry, kind);
    GameObject& hit = root.AddChild("HitSparks");
    AddHitSparks(hit, kind);

    // From here on the component gets its references. They are plain pointers into this copy's own
    // children, so a child that is removed or rebuilt has to be wired again.
    asteroid.objTransform = &body;
    asteroid.particleTranform = &trail;
    asteroid.trailParticle = trail.GetComponent<ParticleEmitter>();
    asteroid.spawnParticle = entry.GetComponent<ParticleEmitter>();
    asteroid.damageParticle = hit.GetComponent<ParticleEmitter>();
    // The animator belongs on the root, since the controller's paths begin at "Body"; on the body
    // itself they would not resolve.
    asteroid.animator = &root.AddComponent<engine::Animator>(controller);
    // Templates are looked up while a copy is being built, not at registration. The order of
    // registrations is therefore free, as long as the explosion, impact and both bonus templates
    // are registered before the first rock is made.
    asteroid.explosionObj = world.LoadTemplate(kind.explosionPath);
    asteroid.impactObj = world.LoadTemplate(kCityImpactPath);
    // Only kinds that shoot get barrels and the charge component, so the outline tells the player
    // which rocks fire.
    if (kind.shootOnPlayer) AddBarrels(body, asteroid, kind);
    // These assignments replace the component's own defaults, so balance changes belong in
    // AsteroidKinds and not in SimpleAsteroid.
    asteroid.life = kind.life;
    asteroid.scoreRecieve = kind.score;
    asteroid.damage = kind.damage;
    asteroid.showHealthBar = kind.showHealthBar;
    asteroid.shootOnPlayer = kind.shootOnPlayer;
    asteroid.shotPath = kAsteroidShotPath;

    // The labels of a marked asteroid float above the rock, hidden until a mark shows one; each moves onto
    // the bonus the asteroid drops.
    const Vec3 above{0.f, kind.radius + 1.8f, 0.f};
    // Both labels share one spot, 3.4 above the centre for a radius of 1.6, so showing the two at
    // once would overlap them.
    asteroid.textBonusTransform = &AddBonusLabel(root, BonusLabel::SCORE, above, kLabelHeight);
    asteroid.textShieldTransform = &AddBonusLabel(root, BonusLabel::SHIELD, above, kLabelHeight);
    asteroid.bonusObj = {world.LoadTemplate(kScoreBonusPath), world.LoadTemplate(kShieldBonusPath)};
}

// Scales the blast with the rock. A radius of 1.6 gives 40 + 32 = 72 sparks at speeds from 9.2 to
// 22. The sparks sit on the root, and the fire and the shock ring are children, so removing the
// root clears all three.
void BuildExplosion(GameObject& root, const AsteroidKind& kind) {
    const float size = kind.radius;
    auto& sparks = AddEmitter(root, {.looping = false,
                                     .duration = 0.2f,
                                     .rate = 0.f,
                                     .bursts = {{0.f, 40 + static_cast<int>(size * 20.f)}},
                                     .startLifetime = {0.4f, 0.9f},
                                     .startSpeed = {6.f + size * 2.f, 14.f + size * 5.f},
                                     .startSize = {0.3f, 0.7f},
                                     .startColor = Color(1.f, 0.95f, 0.8f, 1.f),
                                     .startColorTo = kind.glow,
                                     .gravityModifier = 0.4f,
                                     .drag = 1.8f,
                                     .space = ParticleEmitter::SimulationSpace::World,
                                     .shape = ParticleEmitter::Shape::Sphere,
                                     .shapeRadius = size * 0.5f,
                                     .colorOverLifetime = {{0.f, Color::White()},
                                                           {0.6f, Color(1.f, 0.75f, 0.45f, 0.8f)},
                                                           {1.f, Color(0.8f, 0.3f, 0.15f, 0.f)}},
                                     .renderMode = ParticleEmitter::RenderMode::Stretched,
                                     .lengthScale = 1.f,
                                     .speedScale = 0.07f});

    // The fire puffs grow from 0.6 to 1.2 of their size as they fade, so the fireball seems to
    // swell and thin out.
    AddEmitter(root.AddChild("Fire"),
               {.looping = false,
                .duration = 0.15f,
                .rate = 0.f,
                .bursts = {{0.f, 14}},
                .startLifetime = {0.35f, 0.6f},
                .startSpeed = {1.f, 3.f + size},
                .startSize = {size * 1.4f, size * 2.4f},
                .startColor = kind.glow,
                .startColorTo = Color(1.f, 0.85f, 0.5f, 1.f),
                .space = ParticleEmitter::SimulationSpace::World,
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = size * 0.6f,
                .sizeOverLifetime = {{0.f, 0.6f}, {1.f, 1.2f}},
                .colorOverLifetime = {{0.f, Color::White()}, {1.f, Color(0.5f, 0.2f, 0.2f, 0.f)}}});

    // One motionless ring particle opens from a fifth of its size to the whole: for a radius of
    // 1.6, from 2.24 to 11.2 in 0.35 seconds.
    AddEmitter(root.AddChild("Shock"),
               {.looping = false,
                .duration = 0.1f,
                .rate = 0.f,
                .bursts = {{0.f, 1}},
                .startLifetime = {0.35f, 0.35f},
                .startSpeed = {0.f, 0.f},
                .startSize = {size * 7.f, size * 7.f},
                .startColor = Color(1.f, 0.95f, 0.85f, 1.f),
                .sizeOverLifetime = {{0.f, 0.2f}, {1.f, 1.f}},
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(1.f, 1.f, 1.f, 0.f)),
                .material = ParticleMaterial(engine::BuiltinTextures::Ring())});

    // The sparks are the emitter to watch because they last longest: up to 0.9 seconds, against
    // 0.6 for the fire and 0.35 for the ring, all born at time 0. If another emitter is made to
    // outlive them, hand that one over instead, or it may be cut short.
    root.AddComponent<skyrail::DestroyOnParticleStoped>().particle = &sparks;
}

// Builds one shot. Its size and colours are fixed and do not depend on the kind of asteroid that
// fires it.
void BuildAsteroidShot(GameObject& root) {
    const Color hot = Color::Hex(0xff3b2f);
    root.SetTag(skyrail::Tags::kEnemyShot);
    root.AddComponent<skyrail::AsteroidShot>();
    // The collider lies between the gem's 0.45 and the halo's 0.9, so the outer glow can brush
    // past something without touching it.
    root.AddComponent<engine::SphereCollider>(0.6f);
    // A spinning faceted gem in a red glow, trailing sparks: slow enough to step out of its way.
    static const engine::MeshPtr gem = engine::MeshFactory::Icosphere(0.45f, 0);
    static const engine::MeshPtr halo = engine::MeshFactory::Icosphere(0.9f, 1);
    // Unlike the rocks, shots share their materials: nothing here animates a shot's colour.
    // Changing either material at run time would change every shot in flight.
    static const engine::MaterialPtr gemMaterial = Additive(Color(1.f, 0.55f, 0.4f, 1.f));
    static const engine::MaterialPtr haloMaterial = Additive(Scaled(hot, 0.4f));
    root.AddChild("Gem").AddComponent<engine::MeshRenderer>(gem, gemMaterial);
    root.AddChild("Halo").AddComponent<engine::MeshRenderer>(halo, haloMaterial);
    // At 40 a second and at most 0.5 seconds of life about 20 particles are alive, below the cap
    // of 30.
    AddEmitter(root.AddChild("Trail"),
               {.rate = 40.f,
                .startLifetime = {0.3f, 0.5f},
                .startSpeed = {0.2f, 0.6f},
                .startSize = {0.5f, 0.8f},
                .startColor = hot,
                .space = ParticleEmitter::SimulationSpace::World,
                .maxParticles = 30,
                .shape = ParticleEmitter::Shape::Sphere,
                .shapeRadius = 0.3f,
                .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}},
                .colorOverLifetime = ColorGradient::FromTo(Color::White(), Color(1.f, 0.5f, 0.3f, 0.f))});
}

}  // namespace

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid and later calls cost nothing. Fields that an entry leaves out keep the
// defaults of AsteroidKind; the standard rock, for instance, sets no damage here.
const std::vector<AsteroidKind>& AsteroidKinds() {
    static const std::vector<AsteroidKind> kinds = [] {
        // The entries are filled by index, so a further kind needs this size raised as well.
        std::vector<AsteroidKind> k(4);
        k[0].path = "Asteroids/Standard";
        k[0].radius = 1.6f;
        k[0].seed = 11;
        k[0].rock = Color::Hex(0x7a6a5e);
        k[0].glow = Color::Hex(0xff7a2a);
        k[0].life = 400.f;
        k[0].score = 100;

        k[1].path = "Asteroids/Small";
        k[1].radius = 1.05f;
        k[1].seed = 23;
        k[1].rock = Color::Hex(0x8c7d56);
        k[1].glow = Color::Hex(0xffd23a);
        k[1].life = 200.f;
        k[1].score = 150;
        k[1].damage = 30.f;

        k[2].path = "Asteroids/Armoured";
        k[2].radius = 2.6f;
        k[2].seed = 37;
        k[2].rock = Color::Hex(0x56657e);
        k[2].glow = Color::Hex(0x4fd8ff);
        // Four times the standard rock's life, which is why this kind alone turns on the health
        // bar.
        k[2].life = 1600.f;
        k[2].score = 500;
        k[2].damage = 75.f;
        k[2].showHealthBar = true;

        k[3].path = "Asteroids/Shooter";
        k[3].radius = 1.8f;
        k[3].seed = 53;
        k[3].rock = Color::Hex(0x7a4048);
        k[3].glow = Color::Hex(0xff3b5c);
        k[3].life = 600.f;
        k[3].score = 250;
        k[3].shootOnPlayer = true;

        // Runs after all paths are set, as each explosion path is derived from the part behind the
        // slash: "Asteroids/Small" gives "Explosions/Small". Names behind the slash have to
        // differ, or two kinds would register the same explosion path.
        for (AsteroidKind& kind : k)
            kind.explosionPath = "Explosions/" + kind.path.substr(kind.path.find('/') + 1);
        return k;
    }();
    return kinds;
}

// Call this before anything creates an asteroid or a shot by path. The bonus templates that the
// rocks also look up are not registered here.
void RegisterAsteroidTemplates(engine::World& world) {
    world.RegisterTemplate(kAsteroidShotPath, BuildAsteroidShot);
    RegisterCityImpact(world);
    for (const AsteroidKind& kind : AsteroidKinds()) {
        // The builder captures a copy of the kind, so it holds its own data when it runs long
        // after this loop has ended.
        world.RegisterTemplate(kind.explosionPath, [kind](GameObject& root) { BuildExplosion(root, kind); });
        // One rock shape and one state machine per kind, shared by all its copies.
        engine::MeshPtr rock = engine::MeshFactory::Rock(kind.radius, kind.seed, 2, 0.32f);
        // The controller is shared as a pointer to const, so no copy can alter it for the others,
        // and the builder's capture keeps it alive.
        auto controller = RockController(kind);
        world.RegisterTemplate(
            kind.path,
            [kind, rock, controller](GameObject& root) { BuildAsteroid(root, kind, rock, controller); },
            kWaitingPlace);
    }
}

}  // namespace content
