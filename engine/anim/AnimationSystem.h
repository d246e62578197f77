#pragma once
// Runs the animators of a world in the animation phase (phase 7 of the frame), in the order they were
// enabled. Animators join when they become active and enabled and leave when they stop being so.
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Animator;

class AnimationSystem : public Subsystem {
public:
    // Phase 7: every animator that was running when the phase began advances, fires events, transitions and
    // writes its tracks. Animators enabled during the phase begin with the next one.
    void OnAnimate(World& world) override;

    int AnimatorCount() const;

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> animators_;  // null where one left during the phase
    bool animating_ = false;
};

}  // namespace engine
