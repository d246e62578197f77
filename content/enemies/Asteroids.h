#pragma once
// The asteroid templates the wave data names, their explosions and the shooter's shot:
//   "Asteroids/Standard"  a rock with a fiery trail, two hits (life 400);
//   "Asteroids/Small"     a small yellow rock that goes down in one hit; the waves send it quickly;
//   "Asteroids/Armoured"  a big steel-blue rock of eight hits that shows the enemy bar while it lives;
//   "Asteroids/Shooter"   a crimson rock of three hits with four barrels standing out of it, which fires
//                         "Shot_03" at the robot every second; the barrels heat up white as a shot comes due;
//   "Shot_03"             the shooter's slow spinning shot (AsteroidShot and a trigger volume);
//   "Explosions/<kind>"   each kind's burst, which removes itself when its sparks are gone;
//   "Effects/CityImpact"  what every asteroid leaves where it strikes the city (content/effects/CityImpact.h).
// Each asteroid is a root carrying SimpleAsteroid, its trigger volume tagged "Enemy" and an animator whose
// "Damage" trigger flashes the rock; its children are the spinning body with the rock, the trail (turned
// along the first step of travel by the asteroid), the entry effect, the sparks of a hit and the two hidden
// labels of a score or shield mark; it drops "Bonuses/Score" or "Bonuses/Shield" (content/enemies/Bonuses.h).
// An asteroid's explosion makes no sound of its own: the asteroid plays the explosion when it is shot down.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/Tags.h"

namespace engine {
class World;
}

namespace content {

struct AsteroidKind {
    std::string path;           // the template's resource path
    std::string explosionPath;  // its explosion's
    float radius = 1.5f;        // of the rock and of its trigger volume
    unsigned seed = 1;          // the rock's shape
    engine::Color rock;         // the stone
    engine::Color glow;         // its rim, trail and sparks
    float life = 400.f;
    int score = 100;
    float damage = 50.f;  // to the robot when it lands on it or on the city
    bool showHealthBar = false;
    bool shootOnPlayer = false;
};

inline constexpr const char* kAsteroidShotPath = "Shot_03";
inline constexpr const char* kEnemyTag = skyrail::Tags::kEnemy;

// The four kinds, in the order above.
const std::vector<AsteroidKind>& AsteroidKinds();

void RegisterAsteroidTemplates(engine::World& world);

}  // namespace content
