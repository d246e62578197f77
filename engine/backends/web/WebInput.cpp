#include "engine/backends/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// KeyboardEvent.code names the key's place, whatever the keyboard's layout prints on it.
Key MapKey(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
    if (code.size() >= 2 && code[0] == 'F' && code.size() <= 3) {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return Key::Unknown;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return Key::Unknown;
    }
    struct Named {
        std::string_view code;
        Key key;
    };
    static constexpr Named kNamed[] = {
        {"ArrowLeft", Key::Left},       {"ArrowRight", Key::Right},      {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},       {"Space", Key::Space},           {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},    {"Escape", Key::Escape},         {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},              {"ShiftLeft", Key::LeftShift},   {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftCtrl}, {"ControlRight", Key::RightCtrl}, {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
    };
    for (const Named& n : kNamed) {
        if (n.code == code) return n.key;
    }
    return Key::Unknown;
}

// Keys whose browser default (scrolling, leaving full screen, moving the focus) would get in the game's way.
bool GameOwnsKey(Key k) {
    switch (k) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::Space:
        case Key::Enter:
        case Key::Escape:
        case Key::F11:
        case Key::Tab: return true;
        default: return false;
    }
}

// The standard gamepad mapping: buttons by index.
constexpr std::array<GamepadButton, 16> kPadButtons = {
    GamepadButton::A,         GamepadButton::B,        GamepadButton::X,        GamepadButton::Y,
    GamepadButton::LeftShoulder, GamepadButton::RightShoulder, GamepadButton::Count,  GamepadButton::Count,
    GamepadButton::Back,      GamepadButton::Start,    GamepadButton::LeftStick, GamepadButton::RightStick,
    GamepadButton::DPadUp,    GamepadButton::DPadDown, GamepadButton::DPadLeft, GamepadButton::DPadRight,
};

}  // namespace

struct WebInput::State {
    Hooks hooks;
    std::string selector;
    // Keys and buttons as they changed, in order, since the last frame.
    struct KeyChange {
        Key key;
        bool down;
    };
    std::vector<KeyChange> keys;
    // While a field of the game edits text (as of the last frame): what the keys spelled, and its editing
    // keys with their repeats.
    bool typing = false;
    std::string typed;
    std::vector<Key> textKeys;
    bool fieldShown = false;  // the page's hidden text field is focused for the phone's keyboard
    bool pressed = false;     // a finger or a button went down since the last frame
    struct ButtonChange {
        int button;
        bool down;
        double x, y;  // page pixels
    };
    std::vector<ButtonChange> buttons;
    bool moved = false;
    double mouseX = 0.0, mouseY = 0.0;
    float wheel = 0.f;
    bool releaseAll = false;

    // Live fingers by the browser's identifier, in page pixels.
    struct Finger {
        int id = 0;
        double x = 0.0, y = 0.0;
        double lastX = 0.0, lastY = 0.0;
        bool began = false, moved = false, ended = false, canceled = false;
    };
    std::map<long, Finger> fingers;
    int nextFingerId = 1;

    bool mouseFinger = false;
    Vec2 mouseFingerLast;

    bool hasMotion = false;
    bool motionLikely = false;  // a phone or a tablet whose browser reports motion (perhaps once allowed)
    bool motionAsks = false;    // the browser asks the player before it reports motion
    bool motionAsking = false;
    double accel[3] = {0.0, 0.0, 0.0};  // m/s², gravity included, in the device's own axes
    std::map<long, bool> padsSeen;
};

namespace {

using State = WebInput::State;

// The number of bytes of the UTF-8 character that starts with `lead`; 0 for a byte that starts none.
size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// What a key press types while a field edits: KeyboardEvent.key is the character itself ("a", "A", "é")
// for a key that types one, else the key's name ("Shift", "ArrowLeft"). True when it took the press.
bool Typed(State& st, Key key, const EmscriptenKeyboardEvent* e) {
    // A phone's keyboard often names no physical key: the key's name then says which it is.
    if (key == Key::Unknown) {
        const std::string_view name(e->key);
        if (name == "Enter") key = Key::Enter;
        if (name == "Backspace") key = Key::Backspace;
    }
    if (key == Key::Enter || key == Key::Escape || key == Key::Backspace) {
        if (key == Key::Enter && e->altKey) return false;  // the full screen's
        st.textKeys.push_back(key);
        return true;
    }
    // Ctrl or Cmd with a key are the browser's shortcuts; Ctrl with Alt is AltGr, which types.
    if (e->metaKey || (e->ctrlKey && !e->altKey)) return false;
    const std::string_view text(e->key);
    if (text.empty() || CharacterLength(static_cast<unsigned char>(text[0])) != text.size()) return false;
    if (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7f) return false;
    st.typed += text;
    return true;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    const Key key = MapKey(e->code);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (st.typing && down && Typed(st, key, e)) {
        // The key is still fed (the game reads it as silent while typing), and the page does nothing with
        // it: no quick find on an apostrophe, no scrolling on a space.
        if (key != Key::Unknown && !e->repeat) st.keys.push_back({key, down});
        return EM_TRUE;
    }
    // Reload, back and the browser's other shortcuts are the player's, not the game's.
    if (e->ctrlKey || e->metaKey) return EM_FALSE;
    if (down && !e->repeat && (key == Key::F11 || (key == Key::Enter && e->altKey))) {
        if (st.hooks.toggleFullscreen) st.hooks.toggleFullscreen();
        return EM_TRUE;
    }
    if (e->altKey && key != Key::LeftAlt && key != Key::RightAlt) return EM_FALSE;
    if (key != Key::Unknown && (!e->repeat || !down)) st.keys.push_back({key, down});
    return GameOwnsKey(key) ? EM_TRUE : EM_FALSE;
}

// The state that takes what the phone's keyboard types (one page, one input).
State* typingState = nullptr;

// A phone shows its keyboard only for a focused text field. While a field of the game edits, the page
// focuses a hidden one of its own; what a phone's keyboard types into it comes as text rather than as key
// presses the game can read, so the field hands each character on and stays empty. A computer's keys still
// come as key presses (the page takes them before the field sees them).
EM_JS(void, skyrail_text_field, (int on), {
    var field = document.getElementById("skyrail-text");
    if (!field) {
        field = document.createElement("input");
        field.id = "skyrail-text";
        field.type = "text";
        field.autocomplete = "off";
        field.spellcheck = false;
        field.setAttribute("autocapitalize", "off");
        field.setAttribute("autocorrect", "off");
        field.setAttribute("enterkeyhint", "done");
        field.setAttribute("aria-label", "Name");
        // Out of sight but focusable; 16 px keeps a phone from zooming in on it.
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
                              "font-size:16px;pointer-events:none;";
        field.addEventListener("input", function () {
            var text = field.value;
            field.value = "";
            for (var ch of text) _skyrail_typed(ch.codePointAt(0));
        });
        document.body.appendChild(field);
    }
    if (on) {
        if (document.activeElement !== field) field.focus({preventScroll: true});
    } else if (document.activeElement === field) {
        field.blur();
        var canvas = document.getElementById("canvas");
        if (canvas) canvas.focus({preventScroll: true});
    }
});

}  // namespace

// Called by the page's text field for each character a phone's keyboard typed.
extern "C" EMSCRIPTEN_KEEPALIVE void skyrail_typed(int codePoint) {
    if (!typingState || !typingState->typing || codePoint < 0x20 || codePoint == 0x7f || codePoint > 0x10FFFF) return;
    const auto c = static_cast<uint32_t>(codePoint);
    std::string& out = typingState->typed;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    // The page's canvas fills the page from its top-left corner: page and canvas coordinates are one.
    st.mouseX = static_cast<double>(e->clientX);
    st.mouseY = static_cast<double>(e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        st.moved = true;
        return EM_FALSE;
    }
    const int b = e->button == 0 ? 0 : (e->button == 2 ? 1 : 2);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) st.pressed = true;
    st.buttons.push_back({b, type == EMSCRIPTEN_EVENT_MOUSEDOWN, static_cast<double>(e->clientX), static_cast<double>(e->clientY)});
    return EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    // A notch is about 100 pixels (or 3 lines); the wheel rolled away from the player reads positive.
    double steps = e->deltaY;
    if (e->deltaMode == DOM_DELTA_PIXEL) steps /= 100.0;
    else if (e->deltaMode == DOM_DELTA_LINE) steps /= 3.0;
    else steps *= 3.0;
    st.wheel -= static_cast<float>(steps);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        auto [it, isNew] = st.fingers.try_emplace(t.identifier);
        State::Finger& f = it->second;
        if (isNew) {
            f.id = st.nextFingerId++;
            f.lastX = t.clientX;
            f.lastY = t.clientY;
        }
        f.x = t.clientX;
        f.y = t.clientY;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: f.began = true; st.pressed = true; break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: f.moved = true; break;
            case EMSCRIPTEN_EVENT_TOUCHEND: f.ended = true; break;
            default: f.canceled = true; break;
        }
    }
    // No zoom, no scroll, no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
    st.accel[0] = e->accelerationIncludingGravityX;
    st.accel[1] = e->accelerationIncludingGravityY;
    st.accel[2] = e->accelerationIncludingGravityZ;
    st.hasMotion = true;
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    if (e->hidden) st.releaseAll = true;
    if (st.hooks.visibility) st.hooks.visibility(!e->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<State*>(user)->releaseAll = true;
    return EM_FALSE;
}

const char* OnLeaving(int, const void*, void* user) {
    auto& st = *static_cast<State*>(user);
    if (st.hooks.leaving) st.hooks.leaving();
    return nullptr;  // no question to the player
}

EM_BOOL OnGamepad(int type, const EmscriptenGamepadEvent* e, void* user) {
    auto& st = *static_cast<State*>(user);
    if (type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED) {
        Log::Info(std::string("Game controller connected: ") + (e->id[0] ? e->id : "unnamed controller"));
    } else {
        Log::Info("Game controller disconnected.");
    }
    (void)st;
    return EM_FALSE;
}

// The screen's turn in degrees (0 upright, 90 turned to the left), so that tilt follows what the player sees.
int ScreenAngle() {
    return EM_ASM_INT({
        var o = (typeof screen !== 'undefined' && screen.orientation) ? screen.orientation.angle
                                                                       : (window.orientation || 0);
        return o | 0;
    });
}

// Asks the player to allow motion; the answer lands in Module.skyrailTiltAnswer (1 allowed, 2 refused), and
// a refusal tells the page (Module.onTiltRefused). Asked from the frame just after the tap on tilt; where the
// browser wants the tap itself, the next tap asks.
void AskForMotion() {
    EM_ASM({
        Module.skyrailTiltAnswer = 0;
        var answered = function(answer) {
            Module.skyrailTiltAnswer = answer === 'granted' ? 1 : 2;
            if (answer !== 'granted' && Module.onTiltRefused) Module.onTiltRefused();
        };
        var ask = function() { return window.DeviceMotionEvent.requestPermission(); };
        ask().then(answered, function() {
            var again = function() {
                window.removeEventListener('touchend', again, true);
                window.removeEventListener('click', again, true);
                ask().then(answered, function() { answered('denied'); });
            };
            window.addEventListener('touchend', again, true);
            window.addEventListener('click', again, true);
        });
    });
}

}  // namespace

WebInput::WebInput(const std::string& selector, Hooks hooks) : state_(std::make_unique<State>()) {
    State* st = state_.get();
    typingState = st;
    st->hooks = std::move(hooks);
    st->selector = selector;
    const char* canvas = st->selector.c_str();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, st, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(window, st, EM_TRUE, OnKey);
    emscripten_set_mousedown_callback(canvas, st, EM_TRUE, OnMouse);
    // Moves and releases anywhere: a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(window, st, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(window, st, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas, st, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(canvas, st, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, st, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, st, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, st, EM_TRUE, OnTouch);
    emscripten_set_devicemotion_callback(st, EM_TRUE, OnMotion);
    st->motionAsks = EM_ASM_INT({
        var M = window.DeviceMotionEvent;
        return (M && typeof M.requestPermission === 'function' && (navigator.maxTouchPoints | 0) > 0) ? 1 : 0;
    }) != 0;
    st->motionLikely = EM_ASM_INT({
        var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
        return (window.DeviceMotionEvent && coarse && (navigator.maxTouchPoints | 0) > 0) ? 1 : 0;
    }) != 0;
    emscripten_set_visibilitychange_callback(st, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(window, st, EM_TRUE, OnBlur);
    emscripten_set_beforeunload_callback(st, OnLeaving);
    emscripten_set_gamepadconnected_callback(st, EM_TRUE, OnGamepad);
    emscripten_set_gamepaddisconnected_callback(st, EM_TRUE, OnGamepad);
}

WebInput::~WebInput() {
    emscripten_html5_remove_all_event_listeners();
    if (typingState == state_.get()) typingState = nullptr;
}

void WebInput::Pump(World& world, float pixelScale) {
    Input& input = world.input();
    State& st = *state_;
    const float height = static_cast<float>(world.screen().height);
    auto toScreen = [&](double x, double y) {
        return Vec2{static_cast<float>(x) * pixelScale, height - static_cast<float>(y) * pixelScale};
    };

    if (st.releaseAll) {
        input.ReleaseAll();
        st.releaseAll = false;
        st.keys.clear();
        st.mouseFinger = false;
    }
    for (const auto& k : st.keys) input.SetKey(k.key, k.down);
    st.keys.clear();
    input.AddTypedText(st.typed);
    for (Key k : st.textKeys) input.AddTextKeyPress(k);
    st.typed.clear();
    st.textKeys.clear();
    st.typing = input.TextInputActive();
    // The hidden field follows the game's: focused when editing begins, and again at a tap while it edits
    // (a phone may have put its keyboard away); let go when editing ends.
    if (st.typing != st.fieldShown || (st.typing && st.pressed)) skyrail_text_field(st.typing ? 1 : 0);
    st.fieldShown = st.typing;
    st.pressed = false;

    bool mouseEnded = false;
    if (st.moved) input.SetPointerPosition(toScreen(st.mouseX, st.mouseY));
    st.moved = false;
    for (const auto& b : st.buttons) {
        input.SetPointerPosition(toScreen(b.x, b.y));
        input.SetPointerButton(b.button, b.down);
        if (b.button != 0) continue;
        if (b.down) {
            st.mouseFinger = true;
            st.mouseFingerLast = input.PointerPosition();
        } else {
            mouseEnded = st.mouseFinger;
        }
    }
    st.buttons.clear();
    if (st.wheel != 0.f) input.AddMouseWheel(st.wheel);
    st.wheel = 0.f;

    // Game controllers: a button held on any of them, each axis from the one pushed furthest.
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> held{};
    int pads = 0;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count; ++i) {
            EmscriptenGamepadEvent pad;
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
            ++pads;
            auto axis = [&](int index) {
                return index < pad.numAxes ? std::clamp(static_cast<float>(pad.axis[index]), -1.f, 1.f) : 0.f;
            };
            auto analog = [&](int index) {
                return index < pad.numButtons ? std::clamp(static_cast<float>(pad.analogButton[index]), 0.f, 1.f)
                                              : 0.f;
            };
            // Page sticks read y growing downwards; ours grow upwards.
            const float values[] = {axis(0), -axis(1), axis(2), -axis(3), analog(6), analog(7)};
            for (size_t a = 0; a < axes.size(); ++a) {
                if (std::fabs(values[a]) > std::fabs(axes[a])) axes[a] = values[a];
            }
            for (int b = 0; b < pad.numButtons && b < static_cast<int>(kPadButtons.size()); ++b) {
                if (kPadButtons[static_cast<size_t>(b)] != GamepadButton::Count && pad.digitalButton[b])
                    held[static_cast<size_t>(kPadButtons[static_cast<size_t>(b)])] = true;
            }
        }
    }
    for (size_t a = 0; a < axes.size(); ++a) input.SetGamepadAxis(static_cast<GamepadAxis>(a), axes[a]);
    for (size_t b = 0; b < held.size(); ++b) input.SetGamepadButton(static_cast<GamepadButton>(b), held[b]);
    input.SetGamepadCount(pads);

    // Tilt: a phone's sensor is offered from the start, before its first reading (and where the browser asks
    // first, before the player allowed it); it reads level until then.
    if (st.motionAsks) {
        if (input.TakeAccelerometerRequest()) {
            st.motionAsking = true;
            AskForMotion();
        }
        const int answer = EM_ASM_INT({ return Module.skyrailTiltAnswer | 0; });
        if (answer != 0) st.motionAsking = false;
        input.SetAccelerometerAccess(answer == 1   ? Input::TiltAccess::Open
                                     : answer == 2 ? Input::TiltAccess::Refused
                                     : st.motionAsking ? Input::TiltAccess::Asking
                                                       : Input::TiltAccess::Unasked);
    }
    if (!st.hasMotion && (st.motionLikely || st.motionAsks)) input.SetAcceleration(Vec3{0.f, 0.f, -1.f}, true);
    if (st.hasMotion) {
        // The page reports the reaction to gravity (a phone lying face up reads +z); ours is the pull itself,
        // in g, with x along the screen's right edge as the player holds it.
        const double turn = ScreenAngle() * 3.14159265358979323846 / 180.0;
        const double dx = st.accel[0], dy = st.accel[1];
        const double sx = dx * std::cos(turn) - dy * std::sin(turn);
        const double sy = dx * std::sin(turn) + dy * std::cos(turn);
        constexpr double kG = 9.80665;
        input.SetAcceleration(Vec3{static_cast<float>(-sx / kG), static_cast<float>(-sy / kG),
                                   static_cast<float>(-st.accel[2] / kG)},
                              true);
    }

    // Touches: real fingers, else the held left mouse button as finger 0.
    std::vector<Touch> touches;
    for (auto it = st.fingers.begin(); it != st.fingers.end();) {
        State::Finger& f = it->second;
        Touch t;
        t.fingerId = f.id;
        t.position = toScreen(f.x, f.y);
        t.deltaPosition = t.position - toScreen(f.lastX, f.lastY);
        // A finger that began and ended between two frames (a quick tap) begins now and ends next frame,
        // so that what it pressed sees both.
        const bool tapped = f.began && (f.ended || f.canceled);
        if (tapped) t.phase = TouchPhase::Began;
        else if (f.canceled) t.phase = TouchPhase::Canceled;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else if (f.began) t.phase = TouchPhase::Began;
        else if (f.moved) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        touches.push_back(t);
        f.lastX = f.x;
        f.lastY = f.y;
        f.began = f.moved = false;
        if (!tapped && (f.ended || f.canceled)) {
            it = st.fingers.erase(it);
        } else {
            ++it;
        }
    }
    if (touches.empty() && (st.mouseFinger || mouseEnded)) {
        Touch t;
        t.fingerId = 0;
        t.position = input.PointerPosition();
        t.deltaPosition = t.position - st.mouseFingerLast;
        const bool began = input.GetPointerButtonDown(0);
        t.phase = mouseEnded ? TouchPhase::Ended
                             : (began ? TouchPhase::Began
                                      : (t.deltaPosition.SqrLength() > 0.f ? TouchPhase::Moved
                                                                           : TouchPhase::Stationary));
        st.mouseFingerLast = t.position;
        if (!mouseEnded) touches.push_back(t);
        if (mouseEnded) st.mouseFinger = false;
    }
    input.SetTouches(std::move(touches));
}

}  // namespace engine
