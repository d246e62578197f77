#pragma once
// The wave spawner of a level's wave template: it holds the asteroid waves and starts them. So far it is only
// the component the game manager looks for on the template; the waves grow here.
#include "engine/core/Component.h"

namespace skyrail {

class AsteroidSpawner : public engine::Component {};

}  // namespace skyrail
