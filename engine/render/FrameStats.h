#pragma once
// What a frame costs, for the frame-time overlay that F3 shows and hides in any scene: the frame's length
// (from one frame's start to the next, pacing included), its update (phases 1 to 8 and the services of phase
// 9 before drawing), the presenter's drawing, its draw calls, and the objects in the world. The figures are
// means over the last kWindow frames, so they can be read while they change.
//
// The renderer creates it on its first frame and reports each frame's drawing:
//     world.Get<FrameStats>().ReportRender(milliseconds, drawCalls);
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class FrameStats : public Subsystem {
public:
    static constexpr int kWindow = 30;

    struct Figures {
        float frameMs = 0.f;
        float updateMs = 0.f;
        float renderMs = 0.f;
        int drawCalls = 0;
        int objects = 0;
    };

    // Phase 1: a frame begins; F3 shows or hides the overlay.
    void OnInput(World& world) override;
    // Phase 9, before drawing: the update is over.
    void OnPresent(World& world) override;
    // The presenter's part of this frame.
    void ReportRender(float milliseconds, int drawCalls);

    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }

    // The means over the last frames (draw calls and objects as of the last frame).
    const Figures& Mean() const { return mean_; }
    // The overlay's lines: "frame 16.7 ms  60 fps", "update 2.1 ms", "render 9.8 ms", "draw calls 48",
    // "objects 913".
    std::vector<std::string> Lines() const;

private:
    using Clock = std::chrono::steady_clock;
    // The last kWindow samples of one figure.
    struct History {
        std::array<float, kWindow> samples{};
        int count = 0;
        int next = 0;
        // Takes a sample in; the mean of those kept.
        float Add(float value);
    };

    bool visible_ = false;
    bool started_ = false;
    Clock::time_point frameStart_{};
    History frames_, updates_, renders_;
    Figures mean_;
};

}  // namespace engine
