#pragma once
// "Effects/CityImpact": where an asteroid strikes the city under the rail. A hot white-orange flash, a few
// embers thrown up and a ring of fire that opens flat on the ground and cools (skyrail::CityImpact), gone in
// under a second. The asteroid creates it at its body's place as it lands.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kCityImpactPath = "Effects/CityImpact";

void RegisterCityImpact(engine::World& world);

}  // namespace content
