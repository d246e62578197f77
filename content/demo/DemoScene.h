#pragma once
// The engine's test scene: lit meshes, fog into the sky, glowing line strips and particles, sound and music, and a
// UI canvas holding every control. `skyrail --scene demo` opens it.

namespace engine {
class World;
}

namespace content {

void RegisterDemoScene(engine::World& world);

}  // namespace content
