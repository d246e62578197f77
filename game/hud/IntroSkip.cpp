#include "game/hud/IntroSkip.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/AnimationManager.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

void IntroSkip::Start() {
    level_ = SettingsManager::SelectedLevel();
    skippable_ = SettingsManager::GetIntroSeen(level_) != 0;
}

bool IntroSkip::SkipPressed() const {
    const engine::Input& in = world().input();
    if (in.AnyKeyDown() || in.GetPointerButtonDown(0)) return true;
    for (const engine::Touch& t : in.Touches()) {
        if (t.phase == engine::TouchPhase::Began) return true;
    }
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
        if (in.GetGamepadButtonDown(static_cast<engine::GamepadButton>(b))) return true;
    }
    return false;
}

bool IntroSkip::Skip() {
    AnimationManager* intro = AnimationManager::instance.Get();
    if (!intro || intro->initialCameraAnimDone || skipped_) return false;
    engine::Animator* camera = intro->animCamera.Get();
    if (!camera || !camera->Controller()) return false;
    const engine::AnimatorController& controller = *camera->Controller();
    for (int i = 0; i < controller.StateCount(); ++i) {
        if (controller.GetState(i).tag == kDoneTag) {
            camera->Play(controller.GetState(i).name);
            skipped_ = true;
            return true;
        }
    }
    engine::Log::Warning("The camera's intro has no end state tagged \"Done\"; it cannot be skipped.");
    return false;
}

void IntroSkip::Update() {
    if (finished_) return;
    AnimationManager* intro = AnimationManager::instance.Get();
    if (!intro) return;
    if (intro->initialCameraAnimDone) {
        finished_ = true;
        if (SettingsManager::GetIntroSeen(level_) == 0) SettingsManager::SetIntroSeen(level_, 1);
        return;
    }
    if (skippable_ && !skipped_ && SkipPressed()) Skip();
}

}  // namespace skyrail
