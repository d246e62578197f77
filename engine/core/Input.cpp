/*
 * Keeps the state one frame reads from the keyboard, pointer and game controllers, and turns it to
 * and from bytes for recording. The Set calls compare each report with the held state and raise
 * pressed or released flags on a change; Advance then eases the keys' share of the horizontal
 * axis, and EndFrame clears what lasts a single frame. Text entry silences keys through a mask the
 * readers consult, so the raw held state stays correct underneath. FedState and SetFedState must
 * go through the same fields in the same order.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Bytes.h"

namespace engine {

bool Input::AnyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

// Flags are raised only on a change, so a keyboard repeat (down while already held) does nothing
// here. A press and release within one frame leave both flags set with the key not held, so a
// quick tap is still seen.
void Input::SetKey(Key k, bool down) {
    size_t i = Index(k);
    if (down && !held_[i]) {
        down_[i] = true;
        if (!textInput_) silenced_[i] = false;  // a fresh press plays again
    }
    if (!down && held_[i]) up_[i] = true;
    held_[i] = down;
}

void Input::StopTextInput() {
    if (!textInput_) return;
    textInput_ = false;
    // What the keyboard did while typing stays the field's: a key held now, or pressed or released in this
    // frame, reads as silent until it is released.
    for (size_t i = 0; i < kKeys; ++i) {
        // A key tapped and let go within this frame is no longer held, but its flags are still up,
        // so all three arrays are tested.
        if (held_[i] || down_[i] || up_[i]) silenced_[i] = true;
    }
    typed_.clear();
    textKeys_.fill(0);
}

// The slot numbers are the order of textKeys_, which FedState also writes, so changing them
// changes what recorded states mean.
int Input::TextKeySlot(Key k) {
    switch (k) {
        case Key::Enter: return 0;
        case Key::Escape: return 1;
        case Key::Backspace: return 2;
        default: return -1;
    }
}

int Input::TextKeyPresses(Key k) const {
    const int slot = TextKeySlot(k);
    return slot < 0 || !textInput_ ? 0 : textKeys_[static_cast<size_t>(slot)];
}

void Input::AddTextKeyPress(Key k) {
    const int slot = TextKeySlot(k);
    // Counts rather than flags, because a held Backspace may repeat several times in one frame.
    if (slot >= 0 && textInput_) ++textKeys_[static_cast<size_t>(slot)];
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
    // A negative value wraps to a huge size_t, so this one comparison rejects both ends of the
    // range.
    if (i >= kPadAxes) return;
    // std::clamp lets NaN through, and a NaN here would spread into the stick and the eased axis.
    // Infinities also become 0, not full travel.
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
    // The upper limit keeps the divisor 1 - dead above zero. The lower one makes a centred stick
    // return below, before the division by length.
    float dead = std::clamp(gamepadDeadZone, 0.f, 0.95f);
    if (length <= dead) return {};
    // Rescaled so that input starts from 0 just past the dead zone instead of jumping to it.
    float scaled = std::min(1.f, (length - dead) / (1.f - dead));
    return v * (scaled / length);
}

// Goes through the setters instead of clearing the arrays, so whatever was held raises its
// released flag and readers see the release this frame.
void Input::ReleaseAll() {
    for (size_t i = 0; i < kKeys; ++i) {
        if (held_[i]) SetKey(static_cast<Key>(i), false);
    }
    for (int b = 0; b < 3; ++b) SetPointerButton(b, false);
    for (size_t i = 0; i < kPadButtons; ++i) SetGamepadButton(static_cast<GamepadButton>(i), false);
    padAxes_.fill(0.f);
}

// Opposite keys held together cancel to 0, which Advance treats as no key. GetKey also makes this
// 0 during text entry.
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

// Computed from the current state at each call, whereas GetAxis returns what the last Advance
// stored.
float Input::GetAxisRaw(std::string_view name) const {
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
        // Stops at exactly 0 once the rest is within one step, so the axis can't swing around the
        // centre. With gravity 3 and dt 0.02 the step is 0.06: 0.5 becomes 0.44, and 0.05 becomes
        // 0.
        keys = std::fabs(keys) <= horizontalGravity * dt ? 0.f : keys - std::copysign(horizontalGravity * dt, keys);
    } else {
        // Pressing the other way snaps through zero first.
        if (keys * target < 0.f) keys = 0.f;
        float step = horizontalSensitivity * dt;
        keys = std::fabs(target - keys) <= step ? target : keys + std::copysign(step, target - keys);
    }
    // The pad is added to the result and not to keysAxis_, so easing never acts on the stick.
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
    // Lifted only here, not at the release itself, so the released flag of a silenced key stays
    // unread in its last frame.
    for (size_t i = 0; i < kKeys; ++i) {
        if (!held_[i]) silenced_[i] = false;
    }
    typed_.clear();
    textKeys_.fill(0);
}

}  // namespace engine

namespace engine {

namespace {

// The layouts of a fed state; a state of another layout is refused. The second adds the text typed and the
// editing keys; a frame without them keeps the first, so states recorded before read as they were.
constexpr unsigned char kFedLayout = 1;
constexpr unsigned char kFedLayoutWithText = 2;

using FedWriter = ByteWriter;
using FedReader = ByteReader;

}  // namespace

std::vector<unsigned char> Input::FedState() const {
    std::vector<unsigned char> out;
    // A touch takes 21 bytes: 4 for the finger id, 16 for four floats and 1 for the phase.
    out.reserve(96 + touches_.size() * 21 + typed_.size());
    FedWriter w(out);
    const bool text = !typed_.empty() || textKeys_ != std::array<int, 3>{};
    w.Byte(text ? kFedLayoutWithText : kFedLayout);
    w.Bits(held_);
    w.Bits(down_);
    w.Bits(up_);
    w.Bits(buttonHeld_);
    w.Bits(buttonDown_);
    w.Bits(buttonUp_);
    w.Bits(padHeld_);
    w.Bits(padDown_);
    w.Bits(padUp_);
    for (float a : padAxes_) w.Float(a);
    w.Byte(static_cast<unsigned>(std::min(gamepads_, 255)));
    w.Float(pointer_.x);
    w.Float(pointer_.y);
    w.Float(wheel_);
    w.Float(acceleration_.x);
    w.Float(acceleration_.y);
    w.Float(acceleration_.z);
    // One bit per device property: a keyboard in full screen alone gives 2 + 8 = 10.
    w.Byte((hasAccelerometer_ ? 1u : 0u) | (hasKeyboard_ ? 2u : 0u) | (hasTouchScreen_ ? 4u : 0u) |
           (fullscreen_ ? 8u : 0u));
    w.Byte(static_cast<unsigned>(tiltAccess_));
    // The count is a single byte, so touches past the 255th are left out.
    const size_t touches = std::min<size_t>(touches_.size(), 255);
    w.Byte(static_cast<unsigned>(touches));
    for (size_t i = 0; i < touches; ++i) {
        const Touch& t = touches_[i];
        w.U32(static_cast<uint32_t>(t.fingerId));
        w.Float(t.position.x);
        w.Float(t.position.y);
        w.Float(t.deltaPosition.x);
        w.Float(t.deltaPosition.y);
        w.Byte(static_cast<unsigned>(t.phase));
    }
    if (text) {
        w.U32(static_cast<uint32_t>(typed_.size()));
        for (char c : typed_) w.Byte(static_cast<unsigned char>(c));
        for (int presses : textKeys_) w.Byte(static_cast<unsigned>(std::clamp(presses, 0, 255)));
    }
    return out;
}

bool Input::SetFedState(const unsigned char* data, size_t size) {
    FedReader r(data, size);
    const unsigned layout = r.Byte();
    if (layout != kFedLayout && layout != kFedLayoutWithText) return false;
    // Reads into a copy, so an early return leaves this object untouched. The copy also carries
    // over what the bytes don't hold, such as the text entry mode, the silenced keys and the eased
    // axis.
    Input in = *this;
    r.Bits(in.held_);
    r.Bits(in.down_);
    r.Bits(in.up_);
    r.Bits(in.buttonHeld_);
    r.Bits(in.buttonDown_);
    r.Bits(in.buttonUp_);
    r.Bits(in.padHeld_);
    r.Bits(in.padDown_);
    r.Bits(in.padUp_);
    for (float& a : in.padAxes_) a = r.Float();
    in.gamepads_ = static_cast<int>(r.Byte());
    in.pointer_.x = r.Float();
    in.pointer_.y = r.Float();
    in.wheel_ = r.Float();
    in.acceleration_.x = r.Float();
    in.acceleration_.y = r.Float();
    in.acceleration_.z = r.Float();
    const unsigned flags = r.Byte();
    in.hasAccelerometer_ = flags & 1u;
    in.hasKeyboard_ = flags & 2u;
    in.hasTouchScreen_ = flags & 4u;
    in.fullscreen_ = flags & 8u;
    const unsigned tilt = r.Byte();
    // Relies on Refused being the last enumerator, as the phase check below relies on Canceled.
    if (tilt > static_cast<unsigned>(TiltAccess::Refused)) return false;
    in.tiltAccess_ = static_cast<TiltAccess>(tilt);
    const unsigned touches = r.Byte();
    in.touches_.clear();
    for (unsigned i = 0; i < touches && r.Ok(); ++i) {
        Touch t;
        t.fingerId = static_cast<int>(r.U32());
        t.position.x = r.Float();
        t.position.y = r.Float();
        t.deltaPosition.x = r.Float();
        t.deltaPosition.y = r.Float();
        const unsigned phase = r.Byte();
        if (phase > static_cast<unsigned>(TouchPhase::Canceled)) return false;
        t.phase = static_cast<TouchPhase>(phase);
        in.touches_.push_back(t);
    }
    in.typed_.clear();
    in.textKeys_.fill(0);
    if (layout == kFedLayoutWithText) {
        const uint32_t length = r.U32();
        // Text can't be longer than the whole input, so an absurd length is refused before the
        // loop starts.
        if (length > size) return false;
        for (uint32_t i = 0; i < length && r.Ok(); ++i) in.typed_ += static_cast<char>(r.Byte());
        for (int& presses : in.textKeys_) presses = static_cast<int>(r.Byte());
    }
    // Leftover bytes are refused as well as missing ones: the input must be exactly one state.
    if (!r.Ok() || !r.AtEnd()) return false;
    *this = std::move(in);
    return true;
}

}  // namespace engine
