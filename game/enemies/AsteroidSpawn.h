#pragma once
// One asteroid of a wave: which template, where on the rail it starts, how fast and in which sense it
// travels.
#include "engine/core/Template.h"

namespace skyrail {

struct AsteroidSpawn {
    engine::TemplateRef obj;  // the asteroid to create; its root carries SimpleAsteroid
    int dir;                  // factor of the travel along the rail; its sign gives the sense
    int angle;                // ring angle of the start, degrees
    int speed;                // the asteroid's base speed; 0 means 3

    // Throws ArgumentMissing("obj") without a template.
    AsteroidSpawn(engine::TemplateRef obj_, int dir_, int angle_, int speed_);
};

}  // namespace skyrail
