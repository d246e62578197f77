#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Input::AnyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

void Input::SetKey(Key k, bool down) {
    size_t i = Index(k);
    if (down && !held_[i]) down_[i] = true;
    if (!down && held_[i]) up_[i] = true;
    held_[i] = down;
}

void Input::SetPointerButton(int button, bool down) {
    if (!ValidButton(button)) return;
    auto i = static_cast<size_t>(button);
    if (down && !buttonHeld_[i]) buttonDown_[i] = true;
    if (!down && buttonHeld_[i]) buttonUp_[i] = true;
    buttonHeld_[i] = down;
}

void Input::ReleaseAll() {
    for (size_t i = 0; i < kKeys; ++i) {
        if (held_[i]) SetKey(static_cast<Key>(i), false);
    }
    for (int b = 0; b < 3; ++b) SetPointerButton(b, false);
    stick_ = 0.f;
}

float Input::HorizontalTarget() const {
    if (std::fabs(stick_) > 0.001f) return std::clamp(stick_, -1.f, 1.f);
    float t = 0.f;
    if (GetKey(Key::Right) || GetKey(Key::D)) t += 1.f;
    if (GetKey(Key::Left) || GetKey(Key::A)) t -= 1.f;
    return t;
}

float Input::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return HorizontalTarget();
    return 0.f;
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    return 0.f;
}

void Input::Advance(float dt) {
    float target = HorizontalTarget();
    if (std::fabs(stick_) > 0.001f) {
        horizontal_ = target;  // a stick is already analogue
        return;
    }
    if (target == 0.f) {
        horizontal_ = std::fabs(horizontal_) <= horizontalGravity * dt ? 0.f
                                                                        : horizontal_ - std::copysign(horizontalGravity * dt, horizontal_);
    } else {
        // Pressing the other way snaps through zero first.
        if (horizontal_ * target < 0.f) horizontal_ = 0.f;
        float step = horizontalSensitivity * dt;
        horizontal_ = std::fabs(target - horizontal_) <= step ? target : horizontal_ + std::copysign(step, target - horizontal_);
    }
}

void Input::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    buttonDown_.fill(false);
    buttonUp_.fill(false);
}

}  // namespace engine
