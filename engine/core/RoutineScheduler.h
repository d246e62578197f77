#pragma once
// Runs the routines of every component: resumes those whose wait is over and ends those whose owner is gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// Whether a wait that has `remaining` seconds left (the time asked, less the frame times counted since) is
// over. Frame times are floats that are rarely exact (1/30 s is a little more or less than a thirtieth), so
// the count is kept in double and a wait is over once what is left is below a millionth of what was asked:
// at 30 frames a second, 0.5 s is 15 frames and 2 s is 60, however the frame times round.
inline bool WaitIsOver(double remaining, double asked) {
    return remaining <= 1e-6 * (asked > 1.0 ? asked : 1.0);
}

struct RoutineRecord {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle top;
    std::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    double remaining = 0.0;  // seconds left of a timed wait
    float asked = 0.f;       // seconds the timed wait was asked for
    uint64_t waitFrame = 0;  // frame in which the current wait began: its own frame time does not count
    bool stopped = false;
    bool running = false;
    RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    int CountFor(const Component* owner) const;

    // Resumes routines waiting for seconds or a frame (phase 6 of the frame).
    void RunTimed(float deltaTime, uint64_t frame);
    // Resumes routines waiting for the end of the frame (phase 10).
    void RunEndOfFrame(uint64_t frame);
    // Frees the routines that were stopped or whose owner was destroyed.
    void Collect();

    // The frame being stepped (set by the world as a frame begins), or the last one between frames.
    uint64_t Frame() const { return frame_; }
    void SetFrame(uint64_t frame) { frame_ = frame; }

private:
    void Resume(RoutineRecord& r);
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace engine
