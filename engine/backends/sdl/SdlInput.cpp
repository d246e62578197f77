/*
 * Turns SDL's event queue and its polled device state into one frame of a world's input. Each pump
 * first ages the touches left from the frame before, then takes events until the queue is empty or
 * the left mouse button comes up. Only then does it read controllers and accelerometer, and last
 * it hands over the touch list. Keys, pointer and wheel go straight to the input as their events
 * arrive, while fingers and open controllers live in the private state between pumps, because
 * their phases, movement and handles span frames.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Letters, digits and F1 to F12 are mapped by offset, so Key must keep each of these runs unbroken
// and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. The codes follow the
// keyboard layout, not the place of the key. Both Enter keys become one, and a key without a
// counterpart becomes Key::Unknown.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// SDL's sticks read −32768 to 32767 with y growing downwards; ours are −1 to 1 with y up.
float StickValue(SDL_GameController* c, SDL_GameControllerAxis axis, bool flip) {
    // Dividing by 32767 makes a full push exactly 1; the other end, -32768, comes out just below
    // -1 and the clamp brings it back. Triggers go through here too and, resting at 0, give 0 to
    // 1.
    float v = static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.f;
    v = std::clamp(v, -1.f, 1.f);
    return flip ? -v : v;
}

struct PadButton {
    SDL_GameControllerButton sdl;
    GamepadButton ours;
};

// The position in this table is also the index into `held` in ReadControllers, so the two
// enumerations need not agree in order or values. A button missing here is not read from the
// controller.
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
};

// The controllers' state taken together: a button held on any of them, each axis from the one pushed furthest.
void ReadControllers(const std::map<SDL_JoystickID, SDL_GameController*>& controllers, Input& input) {
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    std::array<bool, std::size(kPadButtons)> held{};
    for (const auto& [id, c] : controllers) {
        // The order must be that of GamepadAxis, since entry i is stored as axis i. The loop below
        // runs to GamepadAxis::Count, so a new axis needs its value here as well. Only the
        // vertical stick axes are flipped.
        const float values[] = {
            StickValue(c, SDL_CONTROLLER_AXIS_LEFTX, false),  StickValue(c, SDL_CONTROLLER_AXIS_LEFTY, true),
            StickValue(c, SDL_CONTROLLER_AXIS_RIGHTX, false), StickValue(c, SDL_CONTROLLER_AXIS_RIGHTY, true),
            StickValue(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT, false),
            StickValue(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, false)};
        for (size_t i = 0; i < axes.size(); ++i) {
            // Compares by size but keeps the sign: 0.2 on one pad and -0.7 on another give -0.7.
            // On a tie the controller that comes first in the map stays.
            if (std::fabs(values[i]) > std::fabs(axes[i])) axes[i] = values[i];
        }
        for (size_t i = 0; i < std::size(kPadButtons); ++i) {
            if (SDL_GameControllerGetButton(c, kPadButtons[i].sdl)) held[i] = true;
        }
    }
    // Written even with no controller connected. The arrays start at zero and false, so pulling
    // out a pad in mid-press leaves its axes centred and its buttons up.
    for (size_t i = 0; i < axes.size(); ++i) input.SetGamepadAxis(static_cast<GamepadAxis>(i), axes[i]);
    for (size_t i = 0; i < std::size(kPadButtons); ++i) input.SetGamepadButton(kPadButtons[i].ours, held[i]);
    input.SetGamepadCount(static_cast<int>(controllers.size()));
}

}  // namespace

// What must outlast one pump. Controllers are keyed by SDL's instance id, which stays the same
// while a device is connected, unlike the device index. `mouseFinger` tells that a left press has
// been seen and stands in for a finger, and `mouseFingerLast` is where it was last reported.
// Finger ids count up from 1 because 0 belongs to the mouse.
struct SdlInput::State {
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;
    std::map<SDL_FingerID, Touch> fingers;  // live touch-screen fingers
    bool mouseFinger = false;
    Vec2 mouseFingerLast;
    int nextFingerId = 1;
    std::map<SDL_FingerID, int> fingerIds;
    int textInput = -1;  // whether SDL's text input is on: -1 not known yet (SDL starts with it on)
};

// No failure here stops the game. Without controller support a warning is logged; without sensors
// nothing is said, and the accelerometer stays null, which Pump() checks. Controllers are not
// opened here: SDL announces those already present as added devices, and Pump() opens them.
SdlInput::SdlInput() : state_(std::make_unique<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game controllers are unavailable: ") + SDL_GetError() + ". Keyboard and mouse still work.");
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                state_->accelerometer = SDL_SensorOpen(i);
                // A sensor that does not open leaves null, and the search goes on to the next
                // accelerometer.
                if (state_->accelerometer) break;
            }
        }
    }
}

SdlInput::~SdlInput() {
    for (auto& [id, c] : state_->controllers) SDL_GameControllerClose(c);
    if (state_->accelerometer) SDL_SensorClose(state_->accelerometer);
}

bool SdlInput::TouchScreenPresent() {
    return SDL_GetNumTouchDevices() > 0;
}

// One call counts as one frame: touch phases and movement are measured against the call before.
// Hooks may be left empty; each is tested before use, with a scale of 1 and the world's screen
// height as the fallbacks.
void SdlInput::Pump(World& world, const WindowHooks& hooks) {
    Input& input = world.input();
    input.SetHasTouchScreen(TouchScreenPresent());
    State& st = *state_;
    float scale = hooks.pixelScale ? hooks.pixelScale() : 1.f;
    int height = hooks.drawableHeight ? hooks.drawableHeight() : world.screen().height;
    // SDL gives the mouse in window points from the top left; the game wants pixels from the
    // bottom left. With scale 2 and height 1440, the point (100, 50) becomes (200, 1340).
    auto toScreen = [&](float x, float y) { return Vec2{x * scale, static_cast<float>(height) - y * scale}; };

    // Touches that ended last frame are gone; the rest are stationary until they move.
    for (auto it = st.fingers.begin(); it != st.fingers.end();) {
        // An ended touch stays in the map for the frame that reports it and is dropped at the
        // start of the next.
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            st.fingerIds.erase(it->first);
            it = st.fingers.erase(it);
        } else {
            it->second.phase = TouchPhase::Stationary;
            // The movement must start from zero, because the finger events below add to it.
            it->second.deltaPosition = {};
            ++it;
        }
    }
    bool mouseEnded = false;
    bool leftWentUp = false;

    // SDL types (and opens the input method's window) only while a field of the game edits text.
    const int typing = input.TextInputActive() ? 1 : 0;
    // The starting value -1 equals neither 0 nor 1, so the first pump always sets SDL's state
    // explicitly. After that SDL is called only on a change.
    if (st.textInput != typing) {
        if (typing) SDL_StartTextInput();
        else SDL_StopTextInput();
        st.textInput = typing;
    }

    // A frame tells the game of one press of the left button at most: whether it went down, is held and went
    // up, and where the pointer is. So a release ends the pump, and what came after it (the click that
    // follows a held button, when a slow frame gathered both, or the pointer moving on) waits in the queue
    // for the next frame: taken together, the release would be judged where the pointer went next, and a
    // press after it would be lost.
    SDL_Event e;
    while (!leftWentUp && SDL_PollEvent(&e)) {
        // Noted before the switch, so the release itself is still handled below and only the next
        // poll is held back. Releases that SDL makes up from touches do not end the pump.
        if (e.type == SDL_MOUSEBUTTONUP && e.button.which != SDL_TOUCH_MOUSEID &&
            e.button.button == SDL_BUTTON_LEFT)
            leftWentUp = true;
        switch (e.type) {
            case SDL_QUIT: world.Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && hooks.resized) {
                    hooks.resized(e.window.data1, e.window.data2);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                SDL_Keycode k = e.key.keysym.sym;
                // Only the first press toggles; the repeats of a held key would flip the window
                // back and forth. The key still goes on to the input below.
                if (down && !e.key.repeat &&
                    (k == SDLK_F11 || ((k == SDLK_RETURN) && (e.key.keysym.mod & KMOD_ALT)))) {
                    if (hooks.toggleFullscreen) hooks.toggleFullscreen();
                }
                // Drops the keyboard's repeats, so a held key goes down once.
                if (!e.key.repeat || !down) input.SetKey(MapKey(k), down);
                // The editing keys of a field, with the keyboard's repeats (a held Backspace goes on
                // deleting); Alt+Enter is the full screen's.
                const Key key = MapKey(k);
                if (down && typing && (key == Key::Enter || key == Key::Escape || key == Key::Backspace) &&
                    !(key == Key::Enter && (e.key.keysym.mod & KMOD_ALT)))
                    input.AddTextKeyPress(key);
                break;
            }
            case SDL_TEXTINPUT:
                input.AddTypedText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                // SDL also sends mouse events made from touches. They are skipped here, and for
                // buttons and wheel, because the finger events already carry them and one touch
                // would count twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.SetPointerPosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Left is 0, right is 1, and every other button, the middle one included, is 2.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                // The position goes in before the button, so a click is judged where it happened
                // even when no motion event came before it.
                input.SetPointerPosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                input.SetPointerButton(b, down);
                if (b == 0) {
                    if (down) {
                        st.mouseFinger = true;
                        st.mouseFingerLast = input.PointerPosition();
                    } else {
                        // A release counts as the end of a touch only if its press was seen here.
                        mouseEnded = st.mouseFinger;
                    }
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = world.screen().width, h = world.screen().height;
                // Finger coordinates run from 0 to 1 with y downwards, so no pixel scale is
                // needed. On a 1920 by 1080 screen, (0.25, 0.1) becomes (480, 972).
                Vec2 p{e.tfinger.x * static_cast<float>(w), (1.f - e.tfinger.y) * static_cast<float>(h)};
                auto [it, isNew] = st.fingers.try_emplace(e.tfinger.fingerId);
                Touch& t = it->second;
                if (isNew) {
                    int id = st.nextFingerId++;
                    st.fingerIds[e.tfinger.fingerId] = id;
                    t.fingerId = id;
                    // Starting at the event's own position makes the first movement zero instead
                    // of a jump from the origin.
                    t.position = p;
                }
                // Several motions in one pump add up: from x 100 to 110 and then 125 gives 25. The
                // old position must be used before the next line replaces it.
                t.deltaPosition += p - t.position;
                t.position = p;
                if (e.type == SDL_FINGERDOWN) {
                    t.phase = TouchPhase::Began;
                } else if (e.type == SDL_FINGERUP) {
                    t.phase = TouchPhase::Ended;
                } else if (t.phase != TouchPhase::Began) {
                    t.phase = TouchPhase::Moved;
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float steps = e.wheel.preciseY;
                // With the system's reversed scrolling SDL delivers the opposite sign; negating it
                // gives the wheel's own direction again.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                input.AddMouseWheel(steps);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // Sent for every controller present at start and for each one plugged in later.
                SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
                // A controller already open is left alone, so that a second announcement does not
                // open another handle.
                if (st.controllers.count(id)) break;
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    // The event for an added device carries a device index, the one for a removed
                    // device an instance id. Storing under the instance id is what lets the
                    // removal find its controller.
                    st.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                    const char* name = SDL_GameControllerName(c);
                    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed controller"));
                } else {
                    Log::Warning(std::string("A game controller was plugged in but could not be opened: ") +
                                 SDL_GetError());
                }
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = st.controllers.find(e.cdevice.which);
                if (it != st.controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    st.controllers.erase(it);
                    Log::Info("Game controller disconnected.");
                }
                break;
            }
            default: break;
        }
    }

    // Read once after the events, when devices added or removed in this pump are already in or out
    // of the map, so no closed handle is asked.
    ReadControllers(st.controllers, input);

    if (st.accelerometer) {
        float data[3] = {0, 0, 0};
        if (SDL_SensorGetData(st.accelerometer, data, 3) == 0) {
            // SDL reports metres per second squared; dividing by standard gravity gives multiples
            // of g, so about 9.8 becomes 1. If the read fails, the input is not given a new value.
            input.SetAcceleration(Vec3{data[0], data[1], data[2]} / SDL_STANDARD_GRAVITY, true);
        }
    }

    // Touches: real fingers, else the held left mouse button as finger 0.
    std::vector<Touch> touches;
    for (auto& [sdlId, t] : st.fingers) touches.push_back(t);
    if (touches.empty() && (st.mouseFinger || mouseEnded)) {
        Touch t;
        t.fingerId = 0;
        t.position = input.PointerPosition();
        // Measured from the position reported by the last pump, or from the press when this is the
        // first one.
        t.deltaPosition = t.position - st.mouseFingerLast;
        bool began = input.GetPointerButtonDown(0);
        t.phase = mouseEnded ? TouchPhase::Ended
                             : (began ? TouchPhase::Began
                                      : (t.deltaPosition.SqrLength() > 0.f ? TouchPhase::Moved : TouchPhase::Stationary));
        st.mouseFingerLast = t.position;
        if (!mouseEnded) touches.push_back(t);
        if (mouseEnded) st.mouseFinger = false;
    }
    input.SetTouches(std::move(touches));
}

}  // namespace engine
