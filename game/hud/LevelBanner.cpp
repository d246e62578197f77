#include "game/hud/LevelBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnimationManager.h"
#include "game/core/SettingsManager.h"
#include "game/hud/IntroSkip.h"
#include "game/hud/LevelTitle.h"

namespace skyrail {

namespace math = engine::math;

float LevelBanner::AlphaAt(float t) {
    t -= kDelay;
    if (t < 0.f) return 0.f;
    if (t < kFadeIn) return t / kFadeIn;
    if (t < kFadeIn + kHold) return 1.f;
    return math::Clamp01(1.f - (t - kFadeIn - kHold) / kFadeOut);
}

void LevelBanner::Start() {
    if (title) {
        title->SetString(LevelTitle::Of(SettingsManager::SelectedLevel()));
        titleAlpha_ = title->GetColor().a;
    }
    if (hint) {
        hint->SetString(kSkipHint);
        hintAlpha_ = hint->GetColor().a;
    }
    if (backing) backingAlpha_ = backing->GetColor().a;
    time_ = 0.f;
    Apply(0.f);
}

void LevelBanner::Apply(float alpha) {
    if (title) title->SetColor(title->GetColor().WithAlpha(titleAlpha_ * alpha));
    if (backing) backing->SetColor(backing->GetColor().WithAlpha(backingAlpha_ * alpha));
    if (hint) {
        const AnimationManager* intro = AnimationManager::instance.Get();
        const bool skippable = skip && skip->Skippable() && !skip->Skipped() && intro && !intro->initialCameraAnimDone;
        hint->SetColor(hint->GetColor().WithAlpha(skippable ? hintAlpha_ * alpha : 0.f));
    }
}

void LevelBanner::Update() {
    time_ += world().time().unscaledDeltaTime;
    Apply(AlphaAt(time_));
    if (time_ >= kDelay + kFadeIn + kHold + kFadeOut) gameObject().SetActive(false);
}

}  // namespace skyrail
