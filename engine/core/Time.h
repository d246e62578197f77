#pragma once
// The clock of a world. Game timers use `deltaTime`, which is the real frame time (clamped to
// `maximumDeltaTime`) times `timeScale`; `timeScale` 0 stops them.
#include <cmath>
#include <cstdint>

namespace engine {

// The frame that rules counting in frames were made for: a step "per frame" (a speed gained, a point moved,
// a damage dealt, a frame counted) means per this much game time, so a game plays the same at any frame rate
// and exactly as it was made at 30 frames a second.
inline constexpr float kReferenceFrameTime = 1.f / 30.f;
inline constexpr float kReferenceFrameRate = 30.f;

struct Time {
    float deltaTime = 0.f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;  // real seconds of this frame, clamped
    float timeScale = 1.f;
    float time = 0.f;               // scaled seconds since the world started
    float unscaledTime = 0.f;
    uint64_t frameCount = 0;        // frames stepped so far; the frame being stepped during a step
    int targetFrameRate = -1;       // frame-rate cap for paced runs; 0 or -1 is none (vsync paces)
    float maximumDeltaTime = 1.f / 3.f;
};

// A frame time in reference frames: 1 for a frame of 1/30 s (exactly), 0.5 at 60 frames a second. A rate
// given per reference frame times this is its share of the present frame.
inline float ReferenceFrames(float deltaTime) {
    return deltaTime * kReferenceFrameRate;
}

// Counts whole reference frames in the game time that passes, for rules that step by whole units (a point of a
// line, 5 degrees, a frame counted): at 30 frames a second every frame is one step, at 60 every other one,
// at any rate as many per second. What is left of a step carries over to the next frame.
class ReferenceSteps {
public:
    // The whole steps that `deltaTime` completes, with what was left over before.
    int Advance(float deltaTime) {
        if (!(deltaTime > 0.f)) return 0;
        carried_ += static_cast<double>(deltaTime);
        // The tolerance keeps a frame of exactly 1/30 s one step despite rounding.
        const double steps = std::floor(carried_ / kStep + 1e-4);
        carried_ -= steps * kStep;
        if (carried_ < 0.0) carried_ = 0.0;
        return static_cast<int>(steps);
    }
    // The game time of the whole steps that `deltaTime` completes. A timer that adds this rather than the
    // frame time, and starts again from 0 when it reaches its rate, fires on the first 1/30 s of game time at
    // or after the rate, as it does at 30 frames a second: its cadence is then the same at any frame rate. At
    // 30 frames a second it adds exactly the frame time.
    float AdvanceSeconds(float deltaTime) {
        return static_cast<float>(Advance(deltaTime)) * kReferenceFrameTime;
    }
    void Reset() { carried_ = 0.0; }
    double Carried() const { return carried_; }

private:
    static constexpr double kStep = static_cast<double>(kReferenceFrameTime);
    double carried_ = 0.0;
};

}  // namespace engine
