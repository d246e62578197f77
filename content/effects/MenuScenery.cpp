/*
 * Creates the menu's decorations and wires each to the game component that moves it. The arc, the
 * flares and the vortex are placed in the world relative to the map centre, while the rock hangs
 * under the camera. Meshes, materials and start values are set here, and the motion is left to the
 * attached components.
 */
#include "content/effects/MenuScenery.h"

#include <cmath>
#include <string>

#include "content/Layout.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/Flare.h"
#include "game/effects/LineRendererAnim.h"
#include "game/effects/LineRendererParameters.h"
#include "game/effects/RotateBlackHole.h"
#include "game/effects/RotateOnPlay.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::MeshFactory;
using engine::Quat;
using engine::Vec3;
namespace L = layout;

namespace {

// A new material on each call: decorations share a glow only where the caller hands the same one
// on.
engine::MaterialPtr Glow(Color color) {
    engine::MaterialPtr m = engine::Material::Create("Additive");
    m->SetBlend(engine::BlendMode::Additive);
    m->SetColor("_Color", color);
    m->SetFloat("_NoFog", 1.f);
    return m;
}

// Three strips of one arc, one above the other, round the rail's centre a little outside the rail.
void BuildArc(engine::World& world) {
    GameObject& centre = world.CreateObject("ArcCentre");
    centre.transform().SetPosition({L::kMapCenter.x, L::kRailHeight, L::kMapCenter.z});
    auto& settings = centre.AddComponent<skyrail::LineRendererParameters>();
    settings.smooth = 60.f;
    // The radius lies 12 beyond the rail's, so the arc doesn't cover the rail line.
    settings.ray = L::kMapRadius + 12.f;
    settings.startAngle = 200.f;
    settings.targetAngle = 140.f;

    auto& arc = centre.AddComponent<skyrail::LineRendererAnim>();
    arc.lineRendererParameters = &settings;
    // Takes the component's own default colour. All three strips use this one material, so a
    // change to it shows on the whole arc.
    arc.mat = Glow(arc.color);
    for (int i = 0; i < 3; ++i) {
        GameObject& strip = centre.AddChild("Strip_" + std::to_string(i));
        strip.transform().SetLocalPosition({0.f, 3.f + 5.f * static_cast<float>(i), 0.f});
        auto& line = strip.AddComponent<engine::LineStrip>();
        line.SetMaterial(arc.mat);
        // Going up, the strips sit 3, 8 and 13 above the rail and thin out from 0.5 to 0.38 and
        // 0.26.
        line.SetWidth(0.5f - 0.12f * static_cast<float>(i));
        line.SetColors(Color::Hex(0x3fb6ff), Color::Hex(0x8dff4f).WithAlpha(0.4f));
        // The strips are handed over without points; this function sets only their look and
        // height.
        arc.lineRenderer.push_back(&line);
    }
}

// Beacons on four posts round the rail, whose glow hides when something stands right behind it.
void BuildFlares(engine::World& world) {
    const engine::MeshPtr ball = MeshFactory::UvSphere(1.f, 16, 10);
    for (int i = 0; i < 4; ++i) {
        // The posts stand at 45, 135, 225 and 315 degrees, between the axes; the next line turns
        // that into radians for cos and sin.
        const float angle = 45.f + 90.f * static_cast<float>(i);
        const float rad = angle * 0.017453292f;
        GameObject& flare = world.CreateObject("Flare_" + std::to_string(i));
        flare.transform().SetPosition({L::kMapCenter.x + std::cos(rad) * (L::kMapRadius + 4.f),
                                       L::kRailHeight + 6.f,
                                       L::kMapCenter.z + std::sin(rad) * (L::kMapRadius + 4.f)});
        flare.transform().SetLocalScale({2.2f, 2.2f, 2.2f});
        auto& glow = flare.AddComponent<skyrail::Flare>();
        glow.mat = Glow(glow.color);
        glow.alphaMax = 0.45f;
        // Ball and component hold the same material, so what the component changes in it is seen
        // on the ball.
        flare.AddComponent<engine::MeshRenderer>(ball, glow.mat);
    }
}

// A swirl of light far over the horizon, turning on its own axis.
void BuildVortex(engine::World& world) {
    GameObject& vortex = world.CreateObject("Vortex");
    vortex.transform().SetPosition({-260.f, 150.f, L::kMapCenter.z + 420.f});
    // Target minus own position makes the vortex face the map centre at ground level. The centre's
    // z cancels out, leaving -420, so moving the map along z moves the vortex without turning it.
    vortex.transform().SetRotation(Quat::LookRotation(Vec3{L::kMapCenter.x, 0.f, L::kMapCenter.z} -
                                                      Vec3{-260.f, 150.f, L::kMapCenter.z + 420.f}));
    const Color rings[] = {Color::Hex(0x6b3dff, 0.5f), Color::Hex(0x3fb6ff, 0.35f),
                           Color::Hex(0xff3df2, 0.25f)};
    for (int i = 0; i < 3; ++i) {
        GameObject& ring = vortex.AddChild("Ring_" + std::to_string(i));
        ring.transform().SetLocalRotation(Quat::Euler(90.f, 0.f, 0.f) *
                                          Quat::Euler(0.f, 40.f * static_cast<float>(i), 0.f));
        // Squashing makes ovals of the rings, at 0.55, 0.75 and 0.95 of their depth. Together with
        // the 40 degree steps this keeps them from looking like plain concentric circles.
        ring.transform().SetLocalScale({1.f, 1.f, 0.55f + 0.2f * static_cast<float>(i)});
        ring.AddComponent<engine::MeshRenderer>(
            MeshFactory::Torus(22.f + 9.f * static_cast<float>(i), 1.6f, 64, 8), Glow(rings[i]));
    }
    auto& spin = vortex.AddComponent<skyrail::RotateBlackHole>();
    // The component is given the parent, so the three rings turn as one body.
    spin.myTransform = &vortex;
    spin.speed = 12.f;
}

// A small rock that hangs beside the title and turns.
void BuildRock(GameObject& camera) {
    // As a child of the camera the rock keeps its place in the picture wherever the camera goes.
    GameObject& rock = camera.AddChild("MenuRock");
    rock.transform().SetLocalPosition({9.5f, 3.6f, 24.f});
    engine::MaterialPtr stone = engine::Material::Create("Lit");
    stone->SetMainColor(Color::Hex(0x6d625a));
    stone->SetColor("_RimColor", Color::Hex(0xffb070, 0.5f));
    rock.AddComponent<engine::MeshRenderer>(MeshFactory::Rock(1.4f, 7, 2, 0.35f), stone);
    rock.AddComponent<skyrail::RotateOnPlay>();
}

}  // namespace

void AddMenuScenery(engine::World& world, GameObject& camera) {
    BuildArc(world);
    BuildFlares(world);
    BuildVortex(world);
    BuildRock(camera);
}

}  // namespace content
