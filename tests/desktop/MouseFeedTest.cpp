// The desktop's mouse as SDL reports it, through the engine's SDL input into the UI: a button on a canvas is
// clicked by real mouse events put on SDL's queue, one pump per frame. A slow frame gathers several events
// in one pump: a button held from before (fire held while a window came up) then let go and clicked at once
// must still click once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Anchor;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One mouse event: the left button going down or up, or the pointer moving, at window pixels (y down).
struct MouseEvent {
    enum Kind { DOWN, UP, MOVE } kind;
    int x, y;
};

class MouseFeed : public ::testing::Test {
protected:
    MouseFeed() {
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        engine::GameObject& root = world.CreateObject("Canvas");
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Canvas>().SetConstantScale(1.f);
        engine::GameObject& g = root.AddChild("Next");
        // 180 × 70 centred on window pixel (640, 550), as the end window's NEXT.
        engine::RectTransform::Of(g).Place(Anchor::BottomLeft, {550.f, 135.f}, {180.f, 70.f});
        g.AddComponent<engine::Image>();
        button = &g.AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~MouseFeed() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // Puts the events on SDL's queue, all for the next pump.
    static void Queue(const std::vector<MouseEvent>& events) {
        for (const MouseEvent& m : events) {
            SDL_Event e;
            SDL_zero(e);
            if (m.kind == MouseEvent::MOVE) {
                e.type = SDL_MOUSEMOTION;
                e.motion.x = m.x;
                e.motion.y = m.y;
            } else {
                e.type = m.kind == MouseEvent::DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = m.kind == MouseEvent::DOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = m.x;
                e.button.y = m.y;
            }
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.Pump(world, {});
            world.Step(1.f / 60.f);
        }
    }

    engine::World world;
    engine::SdlInput input;
    engine::Button* button = nullptr;
    int clicks = 0;
};

struct FeedCase {
    const char* name;
    std::vector<std::vector<MouseEvent>> pumps;  // the events each pump finds on the queue
    int clicks;
};

constexpr MouseEvent kSkyDown{MouseEvent::DOWN, 600, 200};
constexpr MouseEvent kOnNext{MouseEvent::MOVE, 640, 550};
constexpr MouseEvent kUpOnNext{MouseEvent::UP, 640, 550};
constexpr MouseEvent kDownOnNext{MouseEvent::DOWN, 640, 550};

TEST_F(MouseFeed, EveryClickOnTheButtonClicksItOnceHowEverThePumpsGatherTheEvents) {
    const FeedCase cases[] = {
        {"a click in its own frames", {{kOnNext}, {kDownOnNext}, {kUpOnNext}}, 1},
        {"a click within one frame", {{kOnNext, kDownOnNext, kUpOnNext}}, 1},
        {"held over the sky, let go on the button", {{kSkyDown}, {kOnNext}, {kUpOnNext}}, 0},
        {"held over the sky, let go and clicked in one frame",
         {{kSkyDown}, {kOnNext}, {kUpOnNext, kDownOnNext, kUpOnNext}}, 1},
        {"held, let go and pressed in one frame, let go later",
         {{kSkyDown}, {kOnNext}, {kUpOnNext, kDownOnNext}, {}, {kUpOnNext}}, 1},
        {"held, then let go and two clicks in one frame",
         {{kSkyDown}, {kOnNext}, {kUpOnNext, kDownOnNext, kUpOnNext, kDownOnNext, kUpOnNext}}, 2},
        {"pressed on the button, slid off and let go and clicked in one frame",
         {{kOnNext, kDownOnNext}, {{MouseEvent::MOVE, 100, 100}},
          {{MouseEvent::UP, 100, 100}, kOnNext, kDownOnNext, kUpOnNext}}, 1},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        for (const auto& pump : c.pumps) {
            Queue(pump);
            Frames(1);
        }
        // Whatever waited for a later frame arrives in the next few.
        Frames(6);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(world.input().GetPointerButton(0));
        EXPECT_EQ(world.input().TouchCount(), 0);
    }
}

}  // namespace
