#pragma once
// Feeds the browser's events into a world's input state: keys, mouse (a held left button is one finger, as on
// the desktop) and wheel, touches (every finger), game controllers through the gamepad interface (the
// standard mapping, as the desktop's), and the device's motion sensor, turned with the screen so that x is
// always the screen's right. Keys the game uses (arrows, space, Escape, Enter, F11) do not scroll or leave
// the page; the browser's own shortcuts (reload, back, with Ctrl or Alt) pass through. Touches never zoom or
// scroll the page. A hidden page releases everything held and tells the hooks.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

class WebInput {
public:
    struct Hooks {
        std::function<void()> toggleFullscreen;  // F11 and Alt+Enter
        std::function<void(bool visible)> visibility;
        std::function<void()> leaving;  // the page is being closed or reloaded
    };

    // Listens on the canvas `selector` and on the page.
    WebInput(const std::string& selector, Hooks hooks);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Writes what arrived since the last frame into world.input(); `pixelScale` is device pixels per page
    // pixel, the screen's height in world.screen() turns y bottom-up.
    void Pump(World& world, float pixelScale);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
