/*
 * Times each frame from two clock readings and a reported draw time, and turns the results into
 * text. OnInput marks the frame's start and files the previous frame's length, OnPresent measures
 * from that same mark, and ReportRender takes its figures from the caller. All three write into
 * mean_, which Lines formats.
 */
#include "engine/render/FrameStats.h"

#include <cstdio>

#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace engine {
namespace {

float MillisecondsSince(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<float, std::milli>(to - from).count();
}

// A figure with one decimal: "16.7".
std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

float FrameStats::History::Add(float value) {
    samples[static_cast<size_t>(next)] = value;
    // Wraps round, so the 31st sample overwrites the first; until then count keeps the empty slots
    // out of the mean.
    next = (next + 1) % kWindow;
    if (count < kWindow) ++count;
    float sum = 0.f;
    for (int i = 0; i < count; ++i)
        sum += samples[static_cast<size_t>(i)];
    return sum / static_cast<float>(count);
}

void FrameStats::OnInput(World& world) {
    const Clock::time_point now = Clock::now();
    // The first call has no earlier start to measure from, so it files no sample.
    if (started_) mean_.frameMs = frames_.Add(MillisecondsSince(frameStart_, now));
    started_ = true;
    frameStart_ = now;
    if (world.input().GetKeyDown(Key::F3)) visible_ = !visible_;
}

void FrameStats::OnPresent(World& world) {
    if (started_) mean_.updateMs = updates_.Add(MillisecondsSince(frameStart_, Clock::now()));
    mean_.objects = world.ObjectCount();
}

void FrameStats::ReportRender(float milliseconds, int drawCalls) {
    mean_.renderMs = renders_.Add(milliseconds);
    mean_.drawCalls = drawCalls;
}

std::vector<std::string> FrameStats::Lines() const {
    const double frame = static_cast<double>(mean_.frameMs);
    std::string first = "frame " + OneDecimal(frame) + " ms";
    // Adding 0.5 rounds to the nearest whole number: 16.7 ms gives 59.9, shown as 60. A zero mean
    // would divide by zero, so fps is left out.
    if (frame > 0.0) first += "  " + std::to_string(static_cast<int>(1000.0 / frame + 0.5)) + " fps";
    return {first, "update " + OneDecimal(static_cast<double>(mean_.updateMs)) + " ms",
            "render " + OneDecimal(static_cast<double>(mean_.renderMs)) + " ms",
            "draw calls " + std::to_string(mean_.drawCalls), "objects " + std::to_string(mean_.objects)};
}

}  // namespace engine
