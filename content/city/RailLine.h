#pragma once
// The rail line: a glowing line strip once round the rail's circle at the rail's height, kRailPoints points
// from ring angle kRailFirstPointAngle on, the last point back on the first (so the robot's arc lies in the
// middle of the list). Its colour comes from the city's look or from the rail's state machine.
#include "content/city/CityLook.h"

namespace engine {
class LineStrip;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kRailLineName = "RailLine";
inline constexpr float kRailLineWidth = 0.55f;

engine::LineStrip& AddRailLine(engine::World& world, const CityLook& look);

}  // namespace content
