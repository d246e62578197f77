#include "content/Content.h"
#include "engine/core/World.h"

int main() {
    engine::World world;
    content::RegisterAll(world);
    world.StepFrames(10);
    return 0;
}
