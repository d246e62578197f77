#pragma once
// The black veil every scene change fades through: a canvas over all others holding one full-screen image,
// and the scene's FadeTransition, which fades it.
namespace engine {
class World;
}
namespace skyrail {
class FadeTransition;
}

namespace content {

// The canvas's sort order: above every other canvas of a scene.
inline constexpr int kFadeCanvasOrder = 1000;

skyrail::FadeTransition& AddScreenFade(engine::World& world);

}  // namespace content
