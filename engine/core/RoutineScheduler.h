#pragma once
// Runs the routines of every component: resumes those whose wait is over and ends those whose owner is gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

struct RoutineRecord {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle top;
    std::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    float remaining = 0.f;
    uint64_t waitFrame = 0;  // frame in which the current wait began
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

    uint64_t Frame() const { return frame_; }
    void SetFrame(uint64_t frame) { frame_ = frame; }

private:
    void Resume(RoutineRecord& r);
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace engine
