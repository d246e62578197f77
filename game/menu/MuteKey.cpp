/*
 * A key press and a scene's start both go through Apply, which writes the shared flag to the mixer
 * as master volume 0 or 1.
 */
#include "game/menu/MuteKey.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menu/KeyBindingPage.h"
#include "game/menu/SubPage.h"

namespace skyrail {

void MuteKey::Apply() {
    world().Get<engine::AudioSystem>().mixer().SetMasterVolume(muted_ ? 0.f : 1.f);
}

void MuteKey::Toggle() {
    muted_ = !muted_;
    Apply();
    if (notice) {
        notice->SetString(muted_ ? kMutedWord : kUnmutedWord);
        notice->gameObject().SetActive(true);
    }
    // A second toggle within the 1.5 seconds starts the full time again.
    noticeLeft_ = kNoticeSeconds;
}

void MuteKey::Start() {
    Apply();
}

void MuteKey::Update() {
    if (noticeLeft_ > 0.f) {
        noticeLeft_ -= world().time().unscaledDeltaTime;
        if (noticeLeft_ <= 0.f && notice) notice->gameObject().SetActive(false);
    }
    if (!world().input().GetKeyDown(engine::Key::M)) return;
    // The cast gives null for no page or another kind of page, so M still mutes there.
    if (auto* keys = dynamic_cast<KeyBindingPage*>(SubPage::current.Get()); keys && keys->Waiting()) return;
    Toggle();
}

}  // namespace skyrail
