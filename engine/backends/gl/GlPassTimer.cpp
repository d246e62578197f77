/*
 * Measures frames by wall clock around glFinish, alternating between frames timed pass by pass and
 * frames timed as a whole. BeginFrame opens a frame, Switch closes the running query and opens the
 * next, and EndFrame adds the queries up by pass and prints the line. The frame counter's parity
 * picks the kind of frame, so it moves on only at the very end of EndFrame.
 */
#include "engine/backends/gl/GlPassTimer.h"

#include "engine/backends/gl/GlApi.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

const char* GlPassTimer::Name(Pass p) {
    // The order must follow the Pass enum, whose values index this table.
    static const char* const kNames[kPassCount] = {"sky",   "lit",   "unlit",     "blended",
                                                    "additive", "glow", "composite", "ui"};
    return kNames[p];
}

GlPassTimer::GlPassTimer() {
#if !defined(SKYRAIL_GLES)
    const char* on = std::getenv("SKYRAIL_PASS_TIMER");
    // Unset, empty and exactly "0" leave the timer off; any other value turns it on.
    enabled_ = on && on[0] != '\0' && std::strcmp(on, "0") != 0;
    if (enabled_) {
        // Creating the queries needs a current GL context, and so does deleting them in the
        // destructor.
        for (Query& q : queries_)
            glGenQueries(1, &q.samples);
    }
#endif
}

GlPassTimer::~GlPassTimer() {
#if !defined(SKYRAIL_GLES)
    if (enabled_) {
        for (Query& q : queries_)
            glDeleteQueries(1, &q.samples);
    }
#endif
}

void GlPassTimer::BeginFrame() {
    if (!enabled_) return;
    used_ = 0;
    running_ = -1;
    inFrame_ = true;
#if !defined(SKYRAIL_GLES)
    if (PassFrame()) glFinish();  // nothing of the last frame is booked to this one
#endif
    startNs_ = NowNs();
}

void GlPassTimer::Switch(Pass p) {
    if (!enabled_ || !inFrame_ || !PassFrame()) return;
    // Staying in the same pass keeps its query running, which saves a wait and a query.
    if (running_ >= 0 && queries_[static_cast<size_t>(running_)].pass == p) return;
    // GL allows only one samples-passed query to be active at a time, so the old one ends first.
    Stop();
    if (used_ >= static_cast<int>(queries_.size())) return;  // out of queries: the rest goes untimed
#if !defined(SKYRAIL_GLES)
    Query& q = queries_[static_cast<size_t>(used_)];
    q.pass = p;
    glBeginQuery(GL_SAMPLES_PASSED, q.samples);
    running_ = used_++;
#endif
    passStartNs_ = NowNs();
}

void GlPassTimer::Stop() {
    if (!enabled_ || running_ < 0) return;
#if !defined(SKYRAIL_GLES)
    glEndQuery(GL_SAMPLES_PASSED);
    // Waits until the GPU has done the pass's work; without it the clock would mostly measure the
    // issuing of commands.
    glFinish();
    queries_[static_cast<size_t>(running_)].ms = static_cast<double>(NowNs() - passStartNs_) / 1e6;
#endif
    running_ = -1;
}

void GlPassTimer::EndFrame() {
    if (!enabled_ || !inFrame_) return;
    Stop();
    inFrame_ = false;
#if !defined(SKYRAIL_GLES)
    glFinish();
    Figures f;
    f.ms = static_cast<double>(NowNs() - startNs_) / 1e6;
    // On a whole frame no query was used, so the pass figures stay zero. A pass that ran several
    // times has several queries, which add up here.
    for (int i = 0; i < used_; ++i) {
        const Query& q = queries_[static_cast<size_t>(i)];
        GLuint64 samples = 0;
        glGetQueryObjectui64v(q.samples, GL_QUERY_RESULT, &samples);
        f.passMs[q.pass] += q.ms;
        f.samples[q.pass] += samples;
    }
    last_ = f;
    std::fprintf(stderr, "%s\n", Line(frame_, f, PassFrame()).c_str());
#endif
    ++frame_;
}

std::string GlPassTimer::Line(int frame, const Figures& f, bool passes) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%sframe %d ms %.2f", passes ? "passes " : "", frame, f.ms);
    std::string line = buffer;
    for (int p = 0; passes && p < kPassCount; ++p) {
        std::snprintf(buffer, sizeof buffer, " %s %.2f %llu", Name(static_cast<Pass>(p)),
                      f.passMs[static_cast<size_t>(p)], static_cast<unsigned long long>(f.samples[static_cast<size_t>(p)]));
        line += buffer;
    }
    return line;
}

}  // namespace engine
