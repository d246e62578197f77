/*
 * Builds the shield bubble: a root with the collider and the shield's logic, wrapped in a hexagon
 * skin that scrolls, a faint inner glow, a tilted ring that turns and sparks on the surface. The
 * meshes and the hexagon texture are made for the first shield and shared by later ones, while the
 * materials are made anew for each. The logic component is given its pointers as the parts appear
 * and is initialised last, when they are all in place.
 */
#include "content/powerups/Shield.h"

#include <cmath>
#include <memory>

#include "content/Effects.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/Tags.h"
#include "game/enemies/RotateBonusStar.h"
#include "game/powerups/PowerUpShield.h"
#include "game/powerups/ShieldMaterialOffset.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr Color kShield = Color::Hex(0x3fb6ff);
constexpr Color kShieldHot = Color::Hex(0xc8f0ff);
constexpr float kScrollSpeed = 0.12f;  // texture repeats per second

// A lattice of hexagons with bright edges and dark cells, tiling across the texture's width.
engine::TexturePtr HexTexture() {
    constexpr int kCell = 16;  // pixels from one cell's centre to the next, across
    constexpr int kAcross = 4;
    const float rowStep = std::sqrt(3.f);
    const int w = kCell * kAcross;
    // The pattern repeats vertically every sqrt(3) cells, so the height is 64 * 1.732, rounded to
    // 111 pixels: four repeats to within a hundredth of a cell, which keeps the seam from showing.
    const int h = static_cast<int>(std::lround(static_cast<float>(w) * rowStep));
    auto texture = std::make_shared<engine::Texture>(w, h, "shield hexagons");
    texture->wrap = engine::Texture::Wrap::Repeat;
    auto mod = [](float a, float b) { return a - b * std::floor(a / b); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) / kCell;
            const float py = static_cast<float>(y) / kCell;
            // The nearer of the two centre lattices that together make the hexagons.
            const float ax = mod(px, 1.f) - 0.5f, ay = mod(py, rowStep) - rowStep * 0.5f;
            // The second lattice is the first shifted by half a cell across and half a row step
            // up. Both offsets are measured from the nearest centre of their lattice.
            const float bx = mod(px - 0.5f, 1.f) - 0.5f,
                        by = mod(py - rowStep * 0.5f, rowStep) - rowStep * 0.5f;
            const bool useA = ax * ax + ay * ay < bx * bx + by * by;
            // A hexagon is symmetrical about both axes, so one quadrant is enough for the distance
            // below.
            const float gx = std::fabs(useA ? ax : bx), gy = std::fabs(useA ? ay : by);
            const float d = std::max(gx * 0.5f + gy * rowStep * 0.5f, gx);  // distance to the hexagon's edge
            // `d` is 0 at a cell's centre and 0.5 on its border, so `edge` falls to 0 where two
            // cells meet.
            const float edge = 0.5f - d;
            // Only the outer 0.07 of a cell lights up. At 0.035 from the border `line` is 0.5 and
            // the brightness 0.12 + 0.88 * 0.25 = 0.34; further in it stays at 0.12.
            const float line = std::clamp(1.f - edge / 0.07f, 0.f, 1.f);
            const float v = 0.12f + 0.88f * line * line;
            texture->SetPixel(x, y, Color(v, v, v, 1.f));
        }
    }
    texture->MarkChanged();
    return texture;
}

void BuildShield(GameObject& root) {
    // The three radii are nested: glow at 0.97, skin at 1 and ring at 1.02 of the shield's radius,
    // so the surfaces do not coincide and flicker.
    static const engine::MeshPtr skinMesh = MeshFactory::UvSphere(kShieldRadius, 32, 20);
    static const engine::MeshPtr glowMesh = MeshFactory::Icosphere(kShieldRadius * 0.97f, 2);
    static const engine::MeshPtr ringMesh = MeshFactory::Torus(kShieldRadius * 1.02f, 0.018f, 48, 6);
    static const engine::TexturePtr hexagons = HexTexture();

    root.SetTag(skyrail::Tags::kPowerUp);
    root.AddComponent<engine::SphereCollider>(kShieldRadius);
    auto& shield = root.AddComponent<skyrail::PowerUpShield>();
    shield.myTransform = &root;

    // The skin: its own material, so that its scroll is its own.
    engine::MaterialPtr skin = engine::Material::Create("Additive");
    skin->SetMainColor(Color(kShield.r * 0.55f, kShield.g * 0.55f, kShield.b * 0.55f, 1.f));
    skin->SetTexture("_MainTex", hexagons);
    // Both faces are drawn, so the far side of the bubble shows through the near one.
    skin->SetFloat("_DoubleSided", 1.f);
    GameObject& skinObject = root.AddChild("Skin");
    skinObject.AddComponent<engine::MeshRenderer>(skinMesh, skin);
    skinObject.AddComponent<skyrail::ShieldMaterialOffset>().speed = kScrollSpeed;

    engine::MaterialPtr glow = engine::Material::Create("Additive");
    glow->SetMainColor(Color(kShield.r * 0.12f, kShield.g * 0.12f, kShield.b * 0.12f, 1.f));
    root.AddChild("Glow").AddComponent<engine::MeshRenderer>(glowMesh, glow);

    // A ring of light turning round the bubble, tilted.
    GameObject& orbit = root.AddChild("Orbit");
    orbit.AddComponent<skyrail::RotateBonusStar>().myTransform = &orbit;
    GameObject& ring = orbit.AddChild("Ring");
    // The tilt sits on the child, so the orbit's own rotation stays free for the component that
    // turns it.
    ring.transform().SetLocalRotation(Quat::Euler(24.f, 0.f, 12.f));
    engine::MaterialPtr ringGlow = engine::Material::Create("Additive");
    ringGlow->SetMainColor(kShieldHot);
    ring.AddComponent<engine::MeshRenderer>(ringMesh, ringGlow);
    shield.bonusTexTransform = &orbit;

    // At most 24 * 0.6, about 15, sparks are alive at once, so the cap of 40 is never the limit.
    // They start on the shell and barely move, which makes the surface itself glitter.
    auto& sparks = AddEmitter(
        root, {.rate = 24.f,
               .startLifetime = {0.3f, 0.6f},
               .startSpeed = {0.f, 0.1f},
               .startSize = {0.08f, 0.16f},
               .startColor = kShieldHot,
               .startColorTo = kShield,
               .maxParticles = 40,
               .shape = ParticleEmitter::Shape::Sphere,
               .shapeRadius = kShieldRadius,
               .emitFromShell = true,
               .colorOverLifetime = engine::ColorGradient::FromTo(Color::White(), kShield.WithAlpha(0.f))});
    shield.ps = &sparks;

    // Kept last: the transforms and the emitter have to be assigned before the shield initialises
    // itself.
    shield.Init();
}

}  // namespace

void RegisterShieldTemplate(engine::World& world) {
    world.RegisterTemplate(kShieldPath, BuildShield);
}

}  // namespace content
