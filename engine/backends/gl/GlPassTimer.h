#pragma once
// Times the renderer's passes on the GPU and counts the samples each one writes, for finding where a frame's
// time goes on a weak graphics chip. Off unless the environment sets SKYRAIL_PASS_TIMER=1; then frames take
// turns, each printing one line to the standard error:
//
//   frame 41 ms 37.20
//   passes frame 42 ms 45.10 sky 4.80 921600 lit 17.10 842000 unlit ... ui 3.40 1100000
//
// A whole frame waits for the GPU once, at its end: `ms` is its wall time from the start of drawing to the
// GPU finishing it. A passes frame waits for the GPU at every change of pass and books the wait to the pass
// that ran, with the samples that passed its depth test (an occlusion query); its waits make it slower as a
// whole. Wall time is what counts on a software renderer, whose timer queries only time the recording of
// the commands. Desktop GL only: on GLES (the web build) the timer stays off.
#include <array>
#include <cstdint>
#include <string>

namespace engine {

class GlPassTimer {
public:
    enum Pass {
        kSky,
        kLitOpaque,    // lit meshes in the opaque queues
        kUnlitOpaque,  // unlit meshes, ribbons and particles in the opaque queues
        kBlended,      // alpha-blended surfaces
        kAdditive,     // additive surfaces
        kGlow,         // resolve and the glow chain
        kComposite,    // the finished picture (glow, vignette, upscale)
        kUi,           // overlays, their backdrop blur included
        kPassCount
    };
    static const char* Name(Pass p);

    // Reads the switch once; without it every call does nothing.
    GlPassTimer();
    ~GlPassTimer();
    GlPassTimer(const GlPassTimer&) = delete;
    GlPassTimer& operator=(const GlPassTimer&) = delete;

    bool Enabled() const { return enabled_; }
    // Whether the next frame is one whose passes are timed (its waits make it slower).
    bool PassesTimed() const { return enabled_ && PassFrame(); }
    void BeginFrame();
    // Ends the running pass (if any) and starts timing `p`; passes may come back (lit, then additive, then
    // lit again), their times add up.
    void Switch(Pass p);
    void Stop();
    // Waits for the GPU, reads every query and prints the frame's line.
    void EndFrame();

    // The last frame's figures (for tests and tools).
    struct Figures {
        double ms = 0.0;
        std::array<double, kPassCount> passMs{};
        std::array<uint64_t, kPassCount> samples{};
    };
    const Figures& Last() const { return last_; }
    // The line EndFrame printed for figures `f` of frame `frame` (a passes frame or a whole one).
    static std::string Line(int frame, const Figures& f, bool passes);

private:
    struct Query {
        unsigned int samples = 0;
        Pass pass = kSky;
        double ms = 0.0;
    };
    bool PassFrame() const { return (frame_ & 1) == 0; }
    bool enabled_ = false;
    bool inFrame_ = false;  // between BeginFrame and EndFrame: frames drawn for a capture go untimed
    int frame_ = 0;
    int running_ = -1;  // index into queries_
    int used_ = 0;
    std::array<Query, 256> queries_{};
    int64_t startNs_ = 0;
    int64_t passStartNs_ = 0;
    Figures last_;
};

}  // namespace engine
