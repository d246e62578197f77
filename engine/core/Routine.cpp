/*
 * Carries coroutines across frames. Each started routine gets a record; its awaiters note there
 * what it waits for, and RunTimed or RunEndOfFrame resumes `current`, the innermost coroutine of
 * the chain, once that is due. An awaited routine shares its parent's record and hands control
 * straight back to the parent at its end. Stopping sets a flag and Collect destroys the frames
 * later, so a routine may stop itself while it runs.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"

namespace engine {

// A finished child returns its parent's handle, which is resumed next without growing the stack.
// The outermost routine has no continuation: the no-op handle gives control back to Resume, which
// then finds `top` done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Returning the child's handle starts it at once in place of the parent; the copied record lets
// its waits reach the scheduler.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    if (child.record) child.record->current = handle_;
    return handle_;
}

namespace {
void BeginWait(Routine::Handle h, RoutineWait kind, float seconds) {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    r->current = h;
    r->wait = kind;
    r->remaining = static_cast<double>(seconds);
    r->asked = seconds;
    // A wait begun in frame 10 is skipped by RunTimed in frame 10 and first loses time in frame
    // 11.
    r->waitFrame = r->scheduler ? r->scheduler->Frame() : 0;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept { BeginWait(h, RoutineWait::Seconds, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const noexcept { BeginWait(h, RoutineWait::NextFrame, 0.f); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { BeginWait(h, RoutineWait::EndOfFrame, 0.f); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_) {
        if (r->top) r->top.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = RoutineId{nextId_++};
    rec->owner = owner;
    rec->top = h;
    rec->current = h;
    rec->scheduler = this;
    // Must come before Resume: BeginWait and nested awaits reach the scheduler through this
    // pointer.
    h.promise().record = rec.get();
    RoutineRecord& r = *rec;
    records_.push_back(std::move(rec));
    RoutineId id = r.id;
    Resume(r);  // runs at once up to its first wait
    return id;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    r.wait = RoutineWait::None;
    r.running = true;
    r.current.resume();
    r.running = false;
    if (r.top.done()) r.stopped = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& r : records_) {
        if (r->id == id) r->stopped = true;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& r : records_) {
        if (r->owner.Get() == owner) r->stopped = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const auto& r) { return r->id == id && !r->stopped && r->owner; });
}

int RoutineScheduler::CountFor(const Component* owner) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const auto& r) {
        return !r->stopped && r->owner.Get() == owner;
    }));
}

void RoutineScheduler::RunTimed(float deltaTime, uint64_t frame) {
    frame_ = frame;
    // Records started while this runs are appended; they began their wait this frame and are skipped.
    for (size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (r.stopped || !r.owner) continue;
        if (r.waitFrame >= frame) continue;
        if (r.wait == RoutineWait::Seconds) {
            r.remaining -= static_cast<double>(deltaTime);
            if (WaitIsOver(r.remaining, static_cast<double>(r.asked))) Resume(*records_[i]);
        } else if (r.wait == RoutineWait::NextFrame) {
            Resume(*records_[i]);
        }
    }
}

void RoutineScheduler::RunEndOfFrame(uint64_t frame) {
    frame_ = frame;
    // Routines started during this pass lie past `count` and wait for the next frame's end.
    size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *records_[i];
        if (r.stopped || !r.owner || r.wait != RoutineWait::EndOfFrame) continue;
        Resume(*records_[i]);
    }
}

void RoutineScheduler::Collect() {
    std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) {
        // A coroutine must not be destroyed while it executes, so it is left for a later Collect.
        if (r->running) return false;
        if (!r->stopped && r->owner) return false;
        // A child awaited as a temporary lives in its parent's frame, so destroying the top frame
        // frees the whole chain.
        r->top.destroy();
        return true;
    });
}

}  // namespace engine
