#pragma once
// The spike-wheel spawner of a level's wave template. So far it holds only the boss that the game manager
// brings in once the level's enemies are gone; the spike-wheel groups grow here.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace skyrail {

class EnemySpawner : public engine::Component {
public:
    // The boss of the level; none for a level that ends without one.
    engine::TemplateRef bossObj = nullptr;
};

}  // namespace skyrail
