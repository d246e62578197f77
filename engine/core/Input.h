#pragma once
// The input state of one frame: keys, pointer and mouse wheel, touches, game controllers, the horizontal axis,
// the accelerometer and typed text. A backend (or a test) feeds it before the frame; transient flags (pressed
// / released), the wheel's steps and the text typed clear after the frame.
#include <array>
#include <string>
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

// The buttons of a game controller, by their place on a standard pad (A is the lower face button).
enum class GamepadButton : int {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

// Its analogue axes: sticks from -1 to 1 with x right and y up, triggers from 0 to 1.
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadStick : int { Left, Right };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- Reading ------------------------------------------------------------------------------------------
    // While text entry is on, every key reads as neither held, pressed nor released (see Text entry).
    bool GetKey(Key k) const { return held_[Index(k)] && !Silent(k); }
    bool GetKeyDown(Key k) const { return down_[Index(k)] && !Silent(k); }
    bool GetKeyUp(Key k) const { return up_[Index(k)] && !Silent(k); }
    // Whether any key went down this frame, also while typing: the player is there.
    bool AnyKeyDown() const;

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    // Pointer in screen pixels, origin bottom-left, y up. Button 0 is the primary button.
    Vec2 PointerPosition() const { return pointer_; }
    bool GetPointerButton(int b) const { return ValidButton(b) && buttonHeld_[static_cast<size_t>(b)]; }
    bool GetPointerButtonDown(int b) const { return ValidButton(b) && buttonDown_[static_cast<size_t>(b)]; }
    bool GetPointerButtonUp(int b) const { return ValidButton(b) && buttonUp_[static_cast<size_t>(b)]; }

    // Wheel steps this frame: positive rolled away from the player (scroll up), negative towards.
    float MouseWheel() const { return wheel_; }

    // Game controllers: how many are connected, and their buttons and axes taken together (a button is held
    // when it is held on any of them; an axis reads the one pushed furthest).
    int GamepadCount() const { return gamepads_; }
    bool GetGamepadButton(GamepadButton b) const { return ValidPad(b) && padHeld_[PadIndex(b)]; }
    bool GetGamepadButtonDown(GamepadButton b) const { return ValidPad(b) && padDown_[PadIndex(b)]; }
    bool GetGamepadButtonUp(GamepadButton b) const { return ValidPad(b) && padUp_[PadIndex(b)]; }
    float GetGamepadAxis(GamepadAxis a) const;
    // A stick with its dead zone taken out: (0, 0) within gamepadDeadZone of the centre, then rising from 0
    // to length 1 at the rim; never longer than 1.
    Vec2 GetGamepadStick(GamepadStick s) const;
    // Stick travel, as a fraction of full, that reads as no input (worn sticks rest a little off centre).
    float gamepadDeadZone = 0.2f;

    // The smoothed "Horizontal" axis, −1 to 1, and its raw value: the arrow keys and A/D (−1, 0 or 1) added
    // to a game controller's left stick or d-pad, clamped to [−1, 1]. Keys ease in and out (gravity and
    // sensitivity below); a stick is analogue already and is taken as it is.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // Device acceleration in units of g; zero where there is no sensor.
    Vec3 Acceleration() const { return acceleration_; }
    bool HasAccelerometer() const { return hasAccelerometer_; }
    // Whether the device has a keyboard (and so a mouse): a desktop. True unless a backend says otherwise.
    bool HasKeyboard() const { return hasKeyboard_; }
    void SetHasKeyboard(bool has) { hasKeyboard_ = has; }
    // Whether the device has a touch screen (a phone, a tablet, a touch laptop). False unless a backend says
    // otherwise.
    bool HasTouchScreen() const { return hasTouchScreen_; }
    void SetHasTouchScreen(bool has) { hasTouchScreen_ = has; }

    // Full screen: whether the game fills the screen (the backend says), and the game's wish to change it,
    // which the backend carries out after the frame (F11 does the same). A browser grants it only shortly
    // after the player's tap or key, which a tap on an option is.
    bool IsFullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on) { fullscreen_ = on; }
    void RequestFullscreen(bool on) { fullscreenRequest_ = on ? 1 : 0; }
    // For the backend: -1 when nothing was asked since the last call, else 0 (leave) or 1 (enter).
    int TakeFullscreenRequest() {
        const int asked = fullscreenRequest_;
        fullscreenRequest_ = -1;
        return asked;
    }

    // Where the platform asks the player before it reports tilt (some phones' browsers): the sensor is
    // there (HasAccelerometer) but reads nothing until the player allows it. The game asks on the player's
    // tap on tilt; the backend asks the player and reports the answer.
    enum class TiltAccess { Open, Unasked, Asking, Refused };
    TiltAccess AccelerometerAccess() const { return tiltAccess_; }
    void SetAccelerometerAccess(TiltAccess access) { tiltAccess_ = access; }
    void RequestAccelerometer() {
        if (tiltAccess_ != TiltAccess::Unasked && tiltAccess_ != TiltAccess::Refused) return;
        tiltAccess_ = TiltAccess::Asking;
        tiltRequested_ = true;
    }
    // For the backend: whether the game asked since the last call.
    bool TakeAccelerometerRequest() {
        const bool asked = tiltRequested_;
        tiltRequested_ = false;
        return asked;
    }

    // --- Text entry ---------------------------------------------------------------------------------------
    // An edit field turns text entry on while it edits. The keyboard then types instead of playing: what the
    // keys spell arrives as UTF-8 text, and every key reads as not pressed (GetKey, GetKeyDown, GetKeyUp and
    // so the horizontal axis), so a typed M mutes nothing and a typed Escape goes back nowhere. The field
    // reads its editing keys with TextKeyPresses. Keys still held when text entry ends stay silent until they
    // are released: the Enter that confirmed a name does not also start a level.
    void StartTextInput() { textInput_ = true; }
    void StopTextInput();
    bool TextInputActive() const { return textInput_; }
    // What was typed this frame, UTF-8; empty while text entry is off.
    const std::string& TypedText() const { return typed_; }
    // How often an editing key (Enter, Escape, Backspace) was pressed this frame while typing, with the
    // keyboard's repeats; 0 for other keys.
    int TextKeyPresses(Key k) const;

    // Axis tuning: how fast the axis returns to 0 (gravity) and moves to its target (sensitivity), per second.
    float horizontalGravity = 3.f;
    float horizontalSensitivity = 3.f;

    // --- Feeding ------------------------------------------------------------------------------------------
    void SetKey(Key k, bool down);
    void SetPointerPosition(Vec2 p) { pointer_ = p; }
    void SetPointerButton(int button, bool down);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void AddMouseWheel(float steps) { wheel_ += steps; }
    void SetGamepadCount(int count) { gamepads_ = count < 0 ? 0 : count; }
    void SetGamepadButton(GamepadButton b, bool down);
    // Values outside an axis's range are clamped into it.
    void SetGamepadAxis(GamepadAxis a, float value);
    void SetAcceleration(Vec3 g, bool hasSensor = true) {
        acceleration_ = g;
        hasAccelerometer_ = hasSensor;
    }
    // Typed text, and a press (or a repeat) of an editing key; both are ignored while text entry is off.
    void AddTypedText(std::string_view utf8) {
        if (textInput_) typed_ += utf8;
    }
    void AddTextKeyPress(Key k);
    // Releases every key and button and centres the controllers' axes (the window lost focus).
    void ReleaseAll();

    // --- Recording and playing back ----------------------------------------------------------------------
    // Everything a frame was fed (keys with their pressed and released flags, pointer, wheel, touches,
    // controllers, tilt, what the device has, and the text typed with its editing keys), as bytes that the same build reads back with
    // SetFedState. The eased axis is not part of it: it follows from the frames fed before.
    std::vector<unsigned char> FedState() const;
    // Replaces what was fed this frame with a recorded state. False (and nothing changed) for bytes that are
    // not such a state.
    bool SetFedState(const unsigned char* data, size_t size);

    // Called by the world once per frame, before anything reads the axis.
    void Advance(float unscaledDeltaTime);
    // Called by the world at the end of the frame: pressed and released flags clear.
    void EndFrame();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    bool Silent(Key k) const { return textInput_ || silenced_[Index(k)]; }
    static int TextKeySlot(Key k);
    static bool ValidButton(int b) { return b >= 0 && b < 3; }
    static size_t PadIndex(GamepadButton b) { return static_cast<size_t>(b); }
    static bool ValidPad(GamepadButton b) {
        return static_cast<int>(b) >= 0 && b < GamepadButton::Count;
    }
    float KeysTarget() const;
    float PadHorizontal() const;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::array<bool, kKeys> silenced_{};  // held on since text entry ended: silent until released
    std::array<bool, 3> buttonHeld_{};
    std::array<bool, 3> buttonDown_{};
    std::array<bool, 3> buttonUp_{};
    static constexpr size_t kPadButtons = static_cast<size_t>(GamepadButton::Count);
    static constexpr size_t kPadAxes = static_cast<size_t>(GamepadAxis::Count);
    std::array<bool, kPadButtons> padHeld_{};
    std::array<bool, kPadButtons> padDown_{};
    std::array<bool, kPadButtons> padUp_{};
    std::array<float, kPadAxes> padAxes_{};
    int gamepads_ = 0;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    float wheel_ = 0.f;
    float keysAxis_ = 0.f;  // the keys' eased share of the axis
    float horizontal_ = 0.f;
    Vec3 acceleration_;
    bool hasAccelerometer_ = false;
    bool hasKeyboard_ = true;
    bool hasTouchScreen_ = false;
    bool fullscreen_ = false;
    int fullscreenRequest_ = -1;
    TiltAccess tiltAccess_ = TiltAccess::Open;
    bool tiltRequested_ = false;
    bool textInput_ = false;
    std::string typed_;
    std::array<int, 3> textKeys_{};  // Enter, Escape, Backspace
};

}  // namespace engine
