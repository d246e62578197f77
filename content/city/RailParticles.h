#pragma once
// The rail's opening sparkle: a short train of four glows in the rail's charge colour runs round the rail
// line (by falling point index), starting two seconds into the level, once partly and once the whole way
// round, and then switches itself off. The city scene adds it once its rail line and map centre stand.
namespace engine {
class LineStrip;
class World;
}  // namespace engine

namespace content {

struct CityLook;

inline constexpr const char* kRailParticlesName = "RailParticles";

void AddRailParticles(engine::World& world, engine::LineStrip& rail, const CityLook& look);

}  // namespace content
