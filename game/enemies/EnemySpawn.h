#pragma once
// One entry of a spike-wheel group: a single wheel or a chain of four, at a ring angle.
#include "engine/core/Template.h"

namespace skyrail {

struct EnemySpawn {
    // DEFAULT creates nothing; SPIKE_WHEEL_SIMPLE one rolling wheel; SPIKE_WHEEL_JUMPING a chain of four.
    enum class EnemyType { DEFAULT = 0, SPIKE_WHEEL_SIMPLE = 1, SPIKE_WHEEL_JUMPING = 2 };

    int angle;                // ring angle of the wheel (or the chain), degrees
    engine::TemplateRef obj;  // the wheel to create; an entry without one creates nothing
    EnemyType enemyType;

    EnemySpawn(EnemyType enemyType_, int angle_, engine::TemplateRef obj_)
        : angle(angle_), obj(obj_), enemyType(enemyType_) {}
};

}  // namespace skyrail
