/*
 * Builds the glowing line that follows the rail: a closed ring of points around the map's centre,
 * in the city's dark rail colour. The strip belongs to the new object in the world, and the caller
 * gets a reference for further setup.
 */
#include "content/city/RailLine.h"

#include "content/Layout.h"
#include "engine/core/World.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "game/core/MathUtils.h"

namespace content {

namespace L = layout;

engine::LineStrip& AddRailLine(engine::World& world, const CityLook& look) {
    engine::GameObject& rail = world.CreateObject(kRailLineName);
    auto& line = rail.AddComponent<engine::LineStrip>();
    auto material = engine::Material::Create("Additive");
    material->SetFloat("_Glow", 1.f);
    line.SetMaterial(material);
    line.SetWidth(kRailLineWidth);
    line.SetColor(look.railDark);
    line.SetPointCount(L::kRailPoints);
    const engine::Vec3 centre{L::kMapCenter.x, L::kRailHeight, L::kMapCenter.z};
    // One fewer step than points, because the last point closes the ring: 5 points would stand 90
    // degrees apart. At least two points are needed to avoid dividing by zero.
    const float step = 360.f / static_cast<float>(L::kRailPoints - 1);
    for (int i = 0; i < L::kRailPoints; ++i) {
        const float angle = L::kRailFirstPointAngle + step * static_cast<float>(i);
        line.SetPosition(i, skyrail::MathUtils::FixPosOnPathByAngle(centre, L::kMapRadius, angle));
    }
    // The first and last points are one place.
    line.SetPosition(L::kRailPoints - 1, line.GetPosition(0));
    return line;
}

}  // namespace content
