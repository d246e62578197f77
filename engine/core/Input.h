#pragma once
// The input state of one frame: keys, pointer, touches, the horizontal axis and the accelerometer.
// A backend (or a test) feeds it before the frame; transient flags (pressed / released) clear after the frame.
#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- Reading ------------------------------------------------------------------------------------------
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    bool AnyKeyDown() const;

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    // Pointer in screen pixels, origin bottom-left, y up. Button 0 is the primary button.
    Vec2 PointerPosition() const { return pointer_; }
    bool GetPointerButton(int b) const { return ValidButton(b) && buttonHeld_[static_cast<size_t>(b)]; }
    bool GetPointerButtonDown(int b) const { return ValidButton(b) && buttonDown_[static_cast<size_t>(b)]; }
    bool GetPointerButtonUp(int b) const { return ValidButton(b) && buttonUp_[static_cast<size_t>(b)]; }

    // The smoothed "Horizontal" axis, −1 to 1, and its raw value (−1, 0 or 1 from keys, or the stick).
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // Device acceleration in units of g; zero where there is no sensor.
    Vec3 Acceleration() const { return acceleration_; }
    bool HasAccelerometer() const { return hasAccelerometer_; }

    // Axis tuning: how fast the axis returns to 0 (gravity) and moves to its target (sensitivity), per second.
    float horizontalGravity = 3.f;
    float horizontalSensitivity = 3.f;

    // --- Feeding ------------------------------------------------------------------------------------------
    void SetKey(Key k, bool down);
    void SetPointerPosition(Vec2 p) { pointer_ = p; }
    void SetPointerButton(int button, bool down);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    // An analogue horizontal value from a stick or pad, −1 to 1; 0 leaves the keys in charge.
    void SetStickHorizontal(float value) { stick_ = value; }
    void SetAcceleration(Vec3 g, bool hasSensor = true) {
        acceleration_ = g;
        hasAccelerometer_ = hasSensor;
    }
    // Releases every key and button (the window lost focus).
    void ReleaseAll();

    // Called by the world once per frame, before anything reads the axis.
    void Advance(float unscaledDeltaTime);
    // Called by the world at the end of the frame: pressed and released flags clear.
    void EndFrame();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static bool ValidButton(int b) { return b >= 0 && b < 3; }
    float HorizontalTarget() const;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::array<bool, 3> buttonHeld_{};
    std::array<bool, 3> buttonDown_{};
    std::array<bool, 3> buttonUp_{};
    std::vector<Touch> touches_;
    Vec2 pointer_;
    float stick_ = 0.f;
    float horizontal_ = 0.f;
    Vec3 acceleration_;
    bool hasAccelerometer_ = false;
};

}  // namespace engine
