#pragma once
// The menu's attract mode: when the menu's home window (with nothing over it: not the welcome pages of a first
// start) has been left untouched for 30 s, it asks for a kept run to be
// played behind its title (the program plays it and returns at the first key, click or touch). The stored
// setting "attractMode" (1 by default) turns it off for a still menu.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace skyrail {

class MenuManager;

class AttractMode : public engine::Component {
public:
    static constexpr float kIdleSeconds = 30.f;
    static constexpr const char* kKey = "attractMode";

    static bool Enabled();
    static void SetEnabled(bool on);

    // Every frame: counts the real time since the last input; at 30 s asks for the attract run.
    void Update() override;

    float idle = 0.f;

private:
    bool HomeShowsAlone();
    engine::Ref<MenuManager> menu_;
    bool menuLooked_ = false;
    engine::Vec2 lastPointer_;
    bool havePointer_ = false;
};

}  // namespace skyrail
