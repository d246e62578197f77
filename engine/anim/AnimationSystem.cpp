/*
 * Steps the registered animators by index through a list that may change while it runs. One that
 * leaves during the phase becomes null and is swept out after the loop; one that joins is appended
 * beyond the count taken at the start.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::OnAnimate(World& world) {
    const Time& time = world.time();
    animating_ = true;
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Animator* a = animators_[i]) a->Animate(time.deltaTime, time.unscaledDeltaTime);
    }
    animating_ = false;
    std::erase(animators_, nullptr);
}

int AnimationSystem::AnimatorCount() const {
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

// The search keeps an animator from being listed, and so stepped, twice in a frame.
void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during the phase would move later entries down, so OnAnimate would skip one and run
    // past the end of the list.
    if (animating_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

}  // namespace engine
