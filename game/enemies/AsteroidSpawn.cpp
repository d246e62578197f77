/*
 * Copies the given values into one wave entry and throws if the template is null, so construction
 * never yields an entry without one.
 */
#include "game/enemies/AsteroidSpawn.h"

#include "game/enemies/ArgumentMissing.h"

namespace skyrail {

AsteroidSpawn::AsteroidSpawn(engine::TemplateRef obj_, int dir_, int angle_, int speed_)
    : obj(obj_), dir(dir_), angle(angle_), speed(speed_) {
    if (!obj) throw ArgumentMissing("obj");
}

}  // namespace skyrail
