#pragma once
// The clock of a world. Game timers use `deltaTime`, which is the real frame time (clamped to
// `maximumDeltaTime`) times `timeScale`; `timeScale` 0 stops them.
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;  // real seconds of this frame, clamped
    float timeScale = 1.f;
    float time = 0.f;               // scaled seconds since the world started
    float unscaledTime = 0.f;
    uint64_t frameCount = 0;        // frames stepped so far; the frame being stepped during a step
    int targetFrameRate = -1;       // frame-rate cap for paced runs; -1 is none
    float maximumDeltaTime = 1.f / 3.f;
};

}  // namespace engine
