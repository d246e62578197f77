#pragma once
// The resolution the 3D scene draws at, as a share of the window's (the UI and text always draw at the
// window's own). Automatic by default: the scale follows the frame time to hold the frame rate, down to half
// the window's width and height, and climbs back when frames have time to spare; or fixed by the player
// (stored under "sceneScale": 0 automatic, else the scale from 0.5 to 1). The renderer upscales the scene
// with a filter that keeps its edges sharp.
//
//   auto& resolution = world.Get<SceneResolution>();
//   resolution.SetFixed(0.75f);         // stored; 0 goes back to automatic
//   float s = resolution.Scale();       // what the next frame draws at
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class KeyValueStore;

class SceneResolution : public Subsystem {
public:
    static constexpr std::string_view kKey = "sceneScale";
    static constexpr float kMinScale = 0.5f;
    static constexpr float kStep = 0.125f;      // one step down or up
    static constexpr int kWindowFrames = 12;    // frames judged together
    static constexpr float kOverBudget = 0.95f; // a window whose median frame takes more steps down
    static constexpr float kSpare = 0.7f;       // ... and one under this share of the budget steps up
    // With the display's pace frames never look quicker than the budget; a scale held this many frames
    // since the last step down tries one step up, and waits twice as long after each try that fails.
    static constexpr int kProbeFrames = 240;

    // The stored choice, read from `store` (a missing or odd value reads as automatic).
    void Load(const KeyValueStore& store);
    // 0 automatic, else a fixed scale (clamped to 0.5 to 1); written to `store` when given.
    void SetFixed(float scale, KeyValueStore* store = nullptr);
    float Fixed() const { return fixed_; }
    bool Automatic() const { return fixed_ <= 0.f; }

    // The scale of the next frame.
    float Scale() const { return Automatic() ? scale_ : fixed_; }
    // One drawn frame: the time it took to draw and show, and the time a frame may take.
    void ReportFrame(float seconds, float budgetSeconds);

private:
    float fixed_ = 0.f;
    float scale_ = 1.f;
    std::vector<float> window_;
    int sinceDown_ = 0;
    int probeWait_ = kProbeFrames;
    bool probing_ = false;  // the last step up was a try
};

}  // namespace engine
