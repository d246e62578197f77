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

namespace {

// Keys that do something else at any time: the screenshot, full screen (F11, Alt+Enter) and the modifiers.
bool SkipsTheIntro(engine::Key k, const engine::Input& in) {
    using engine::Key;
    if (k == Key::P || (k >= Key::F1 && k <= Key::F12)) return false;
    if (k == Key::LeftShift || k == Key::RightShift || k == Key::LeftCtrl || k == Key::RightCtrl ||
        k == Key::LeftAlt || k == Key::RightAlt)
        return false;
    if (k == Key::Enter && (in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt))) return false;
    return true;
}

}  // namespace

bool IntroSkip::SkipPressed() const {
    const engine::Input& in = world().input();
    if (in.GetPointerButtonDown(0)) return true;
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (in.GetKeyDown(key) && SkipsTheIntro(key, in)) return true;
    }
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
