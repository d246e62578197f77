/*
 * Keeps the fade's opacity, target and speed in static state that the two starting calls set and
 * the repeating step moves towards the target. The scene's instance holds the image and the tag.
 * Reaching the target raises the matching event, and the step then idles until another fade
 * starts.
 */
#include "game/core/FadeTransition.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace skyrail {

namespace {
constexpr const char* kStep = "FadeStep";
}

float FadeTransition::CheckedSpeed(float speed) {
    // A speed of 0 would never reach the target and a negative one would move away from it; NaN
    // fails this test as well.
    if (speed > 0.f) return speed;
    engine::Log::Error("A fade speed must be above 0 (it was " + std::to_string(speed) +
                       "); the fade runs at speed 1.");
    return 1.f;
}

void FadeTransition::FadeOUT(float speed, const std::string& tag) {
    FadeTransition* fade = instance.Get();
    if (fade) {
        fade->_tag = tag;
        if (fade->blankImage) fade->blankImage->SetRaycastTarget(true);
    }
    _speed = CheckedSpeed(speed);
    start = true;
    color.a = 0.f;
    alphaTarget = 1.f;
    // With the opacity already at its target, FadeStep returns early, which is why no event
    // follows.
    if (speed == kInstant) {
        color.a = 1.f;
        start = false;
        if (fade) fade->ShowColor();
    }
}

void FadeTransition::FadeIN(float speed, const std::string& tag) {
    FadeTransition* fade = instance.Get();
    if (fade) {
        fade->_tag = tag;
        if (fade->blankImage) fade->blankImage->SetRaycastTarget(false);
    }
    start = true;
    _speed = CheckedSpeed(speed);
    color.a = 1.f;
    alphaTarget = 0.f;
    if (speed == kInstant) {
        color.a = 0.f;
        start = false;
        if (fade) fade->ShowColor();
    }
}

void FadeTransition::Awake() {
    world().time().timeScale = 1.f;
    instance = this;
    // The colour and target are static and outlive a scene, so they are reset here; a fade
    // requested before this point is dropped.
    color = engine::Color(0.f, 0.f, 0.f, 0.f);
    alphaTarget = 0.f;
    ShowColor();
    CancelInvoke();
    InvokeRepeating(kStep, kFirstStepDelay, kStepInterval, [this] { FadeStep(); });
}

void FadeTransition::Update() {
    if (!start) return;
    start = false;
    ShowColor();
}

void FadeTransition::ShowColor() {
    if (blankImage) blankImage->SetColor(color);
}

void FadeTransition::FadeStep() {
    // Exact comparison works because the end of a fade assigns exactly 0 or 1.
    if (color.a == alphaTarget) return;
    float change = 0.01f * _speed;
    color.a += color.a < alphaTarget ? change : -change;
    // A listener may start the next fade, which replaces the tag; each listener hears this fade's tag.
    std::string tag = _tag;
    if (color.a >= 0.9f && alphaTarget == 1.f) {
        // Set before the event is raised, so the opacity of a new fade started by a listener is
        // kept and is what ShowColor paints below.
        color.a = 1.f;
        onDoneFadeOUT.Raise(tag);
    } else if (color.a <= 0.1f && alphaTarget == 0.f) {
        color.a = 0.f;
        onDoneFadeIN.Raise(tag);
    }
    ShowColor();
}

}  // namespace skyrail
