#pragma once
// Feeds SDL's events into a world's input state: keyboard, mouse (a held left button is one finger) and its
// wheel, touch screens, game controllers (every button and axis, plugged in before or during the run) and the
// accelerometer.
#include <functional>
#include <memory>

namespace engine {

class World;

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // What the window should do about an event the input does not own.
    struct WindowHooks {
        std::function<void()> toggleFullscreen;
        std::function<void(int width, int height)> resized;  // drawable size in pixels
        std::function<int()> drawableHeight;                 // to flip y to bottom-up
        std::function<float()> pixelScale;                   // drawable pixels per window point
    };

    // Drains SDL's event queue into world.input(); a close request asks the world to quit.
    void Pump(World& world, const WindowHooks& hooks);
    // Whether SDL knows of a touch screen on this machine.
    static bool TouchScreenPresent();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
