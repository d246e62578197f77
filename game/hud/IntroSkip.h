#pragma once
// Lets a player who has seen a level's intro before skip it: a click, a touch, a key (but the screenshot,
// full-screen and modifier keys) or a controller button during the intro jumps the camera's intro to its end state (the one tagged "Done", which holds the rest
// pose), so the intro hands over as if it had played out: the camera rig takes its rest pose there and the
// rail line and the fog get "Initialize". A level's intro counts as seen once it has ended (the store's
// "introSeen_" flag of the level); a retry of a level has therefore always seen it.
#include "engine/core/Component.h"

namespace skyrail {

class IntroSkip : public engine::Component {
public:
    static constexpr const char* kDoneTag = "Done";

    // Whether this run's intro may be skipped (it was seen before), as of the first frame.
    bool Skippable() const { return skippable_; }
    // Whether the player skipped it.
    bool Skipped() const { return skipped_; }
    // Jumps the intro to its end, if it is still running. Returns whether it did.
    bool Skip();

    // On the first frame: reads whether the selected level's intro was seen.
    void Start() override;
    // Every frame until the intro is over: a press skips it when it may be skipped; once it is over, the
    // level's intro counts as seen.
    void Update() override;

private:
    bool SkipPressed() const;

    bool skippable_ = false;
    bool skipped_ = false;
    bool finished_ = false;
    int level_ = 0;
};

}  // namespace skyrail
