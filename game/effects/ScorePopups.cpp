/*
 * Shows scores as labels that float over the place where they were earned. Each scored event takes
 * one slot and label pair from a fixed pool; Update ages the running ones in real time and Place
 * sets position, size and opacity from that age. A negative age marks a pair as free.
 */
#include "game/effects/ScorePopups.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace skyrail {

std::string ScorePopups::Caption(int score) {
    // A negative number already brings its own sign.
    return (score >= 0 ? "+" : "") + std::to_string(score);
}

void ScorePopups::Awake() {
    scored_ = OnScored.Subscribe([this](engine::Vec3 where, int score) { Show(where, score); });
}

void ScorePopups::Show(engine::Vec3 where, int score) {
    // The shorter list sets the pool size, so an index is valid in both.
    const size_t count = std::min(slots.size(), labels.size());
    if (count == 0) return;
    popups_.resize(count);
    // A free label, else the oldest.
    size_t pick = 0;
    for (size_t i = 0; i < popups_.size(); ++i) {
        if (popups_[i].age < 0.f) {
            pick = i;
            break;
        }
        // With ages 0.2, 0.5 and 0.3 the second label is taken over; a free one found later in the
        // loop still goes first.
        if (popups_[i].age > popups_[pick].age) pick = i;
    }
    popups_[pick] = {where, 0.f};
    if (engine::Text* label = labels[pick].Get()) label->SetString(Caption(score));
    Place(pick);
}

int ScorePopups::Showing() const {
    return static_cast<int>(std::count_if(popups_.begin(), popups_.end(), [](const Popup& p) { return p.age >= 0.f; }));
}

void ScorePopups::Update() {
    const float dt = world().time().unscaledDeltaTime;
    for (size_t i = 0; i < popups_.size(); ++i) {
        if (popups_[i].age < 0.f) continue;
        popups_[i].age += dt;
        if (popups_[i].age >= length) {
            popups_[i].age = -1.f;
            // Hidden here because the loop skips free labels from the next frame on.
            if (engine::Text* label = labels[i].Get()) label->SetColor(color.WithAlpha(0.f));
            continue;
        }
        Place(i);
    }
}

void ScorePopups::Place(size_t i) {
    engine::Text* label = labels[i].Get();
    engine::RectTransform* slot = slots[i].Get();
    if (!label || !slot) return;
    const float t = length > 0.f ? std::clamp(popups_[i].age / length, 0.f, 1.f) : 1.f;
    engine::Camera* camera = engine::Camera::Main(world());
    const engine::Canvas* canvas = slot->FindCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    if (!camera || !(scale > 0.f)) return;
    // The world position is projected again each frame, so the label stays with its spot when the
    // camera moves.
    const engine::Vec3 p = camera->WorldToScreenPoint(popups_[i].where);
    if (!(p.z > 0.f)) {
        // Only hidden, not freed: the age runs on, and the label returns if the spot comes back in
        // front of the camera.
        label->SetColor(color.WithAlpha(0.f));
        return;
    }
    // Rises quickly, then drifts; pops in a little larger; holds its opacity, then fades.
    const float ease = 1.f - (1.f - t) * (1.f - t);
    // Dividing by the canvas scale turns pixels into canvas units: pixel 960 at scale 2 is 480.
    slot->SetAnchoredPosition({p.x / scale, p.y / scale + 24.f + kRise * ease});
    const float pop = t < 0.12f ? 1.f + 0.35f * (1.f - t / 0.12f) : 1.f;
    label->SetFontSize(kFontSize * pop);
    // Full until 55% of the time, then a straight fade: at t = 0.775 the alpha is 0.5.
    const float alpha = t < 0.55f ? 1.f : 1.f - (t - 0.55f) / 0.45f;
    label->SetColor(color.WithAlpha(alpha));
}

}  // namespace skyrail
