/*
 * Turns the state fed in by a backend into held flags, one-frame press and release flags, and a
 * smoothed horizontal axis. Setters compare each new state with the held one, so repeating a state
 * raises no further flag. Advance stores the value that GetAxis returns and so has to run after
 * feeding and before reading. EndFrame then clears the press and release flags and the wheel,
 * while held state and axes carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Input::AnyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

void Input::SetKey(Key k, bool down) {
    size_t i = Index(k);
    // A press and release fed within one frame leave both flags set and the key not held, so a
    // quick tap is still seen by GetKeyDown.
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

void Input::SetGamepadButton(GamepadButton b, bool down) {
    if (!ValidPad(b)) return;
    size_t i = PadIndex(b);
    if (down && !padHeld_[i]) padDown_[i] = true;
    if (!down && padHeld_[i]) padUp_[i] = true;
    padHeld_[i] = down;
}

void Input::SetGamepadAxis(GamepadAxis a, float value) {
    auto i = static_cast<size_t>(a);
    if (i >= kPadAxes) return;
    // NaN would pass through the clamp unchanged and spread into the stick's length, so non-finite
    // values, infinities included, read as 0.
    if (!std::isfinite(value)) value = 0.f;
    bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    padAxes_[i] = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
}

float Input::GetGamepadAxis(GamepadAxis a) const {
    auto i = static_cast<size_t>(a);
    return i < kPadAxes ? padAxes_[i] : 0.f;
}

Vec2 Input::GetGamepadStick(GamepadStick s) const {
    bool left = s == GamepadStick::Left;
    Vec2 v{GetGamepadAxis(left ? GamepadAxis::LeftX : GamepadAxis::RightX),
           GetGamepadAxis(left ? GamepadAxis::LeftY : GamepadAxis::RightY)};
    float length = v.Length();
    // The cap of 0.95 keeps the divisor 1 - dead well above zero.
    float dead = std::clamp(gamepadDeadZone, 0.f, 0.95f);
    if (length <= dead) return {};
    // Rescaled so that input starts from 0 just past the dead zone instead of jumping to it.
    float scaled = std::min(1.f, (length - dead) / (1.f - dead));
    return v * (scaled / length);
}

void Input::ReleaseAll() {
    for (size_t i = 0; i < kKeys; ++i) {
        // Goes through the setters rather than clearing the arrays, so whatever was held also gets
        // its release flag for this frame.
        if (held_[i]) SetKey(static_cast<Key>(i), false);
    }
    for (int b = 0; b < 3; ++b) SetPointerButton(b, false);
    for (size_t i = 0; i < kPadButtons; ++i) SetGamepadButton(static_cast<GamepadButton>(i), false);
    padAxes_.fill(0.f);
}

// Opposite keys held together cancel to 0, which Advance treats as no key and eases back to the
// centre.
float Input::KeysTarget() const {
    float t = 0.f;
    if (GetKey(Key::Right) || GetKey(Key::D)) t += 1.f;
    if (GetKey(Key::Left) || GetKey(Key::A)) t -= 1.f;
    return t;
}

float Input::PadHorizontal() const {
    float pad = GetGamepadStick(GamepadStick::Left).x;
    if (GetGamepadButton(GamepadButton::DPadRight)) pad += 1.f;
    if (GetGamepadButton(GamepadButton::DPadLeft)) pad -= 1.f;
    return std::clamp(pad, -1.f, 1.f);
}

float Input::GetAxisRaw(std::string_view name) const {
    // Computed from the present state, so unlike GetAxis it does not depend on Advance having run.
    if (name == "Horizontal") return std::clamp(KeysTarget() + PadHorizontal(), -1.f, 1.f);
    return 0.f;
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    return 0.f;
}

void Input::Advance(float dt) {
    // The keys ease in and out; a stick is analogue already and is added as it is.
    float target = KeysTarget();
    float& keys = keysAxis_;
    if (target == 0.f) {
        // Once the remainder is no larger than this frame's step, the value lands on 0 exactly
        // instead of swinging around it.
        keys = std::fabs(keys) <= horizontalGravity * dt ? 0.f : keys - std::copysign(horizontalGravity * dt, keys);
    } else {
        // Pressing the other way snaps through zero first.
        if (keys * target < 0.f) keys = 0.f;
        float step = horizontalSensitivity * dt;
        // At sensitivity 3 and a dt of 0.1 the step is 0.3, so a held key goes 0.3, 0.6, 0.9 and
        // then exactly 1.
        keys = std::fabs(target - keys) <= step ? target : keys + std::copysign(step, target - keys);
    }
    horizontal_ = std::clamp(keys + PadHorizontal(), -1.f, 1.f);
}

void Input::EndFrame() {
    down_.fill(false);
    up_.fill(false);
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    wheel_ = 0.f;
}

}  // namespace engine
