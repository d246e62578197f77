/*
 * Runs a table of window placements through SdlWindow::Fit, a static call that needs no window,
 * and compares the resulting rectangle field by field.
 */
#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlWindow.h"

namespace {

using Rect = engine::SdlWindow::Rect;

TEST(SdlWindowFit, TheWindowFitsTheScreenItIsOnAndKeepsAPlaceThatCanBeReached) {
    struct Case {
        const char* what;
        Rect wanted;
        bool hasPosition;
        bool keepShape;
        Rect usable;
        Rect placed;
    };
    // Centring halves the spare room: (1920 - 1280) / 2 = 320 and (1050 - 720) / 2 = 165. With
    // keepShape one factor scales both sides: 1024 / 1280 = 0.8 gives 720 * 0.8 = 576, then y =
    // (700 - 576) / 2 = 62. Without it each side is cut on its own, 1600 to 1366 and 900 to 740.
    const Case cases[] = {
        {"the default on a large screen: as asked, centred", {0, 0, 1280, 720}, false, true, {0, 0, 1920, 1050},
         {320, 165, 1280, 720}},
        {"the default on a small screen keeps its shape", {0, 0, 1280, 720}, false, true, {0, 0, 1024, 700},
         {0, 62, 1024, 576}},
        {"a stored size shrinks to the screen", {50, 50, 1600, 900}, true, false, {0, 0, 1366, 740},
         {50, 50, 1366, 740}},
        {"a stored place on the second screen is kept", {2000, 100, 800, 600}, true, false, {1920, 0, 1280, 1024},
         {2000, 100, 800, 600}},
        {"a place off every screen is centred again", {5000, 3000, 800, 600}, true, false, {0, 0, 1920, 1080},
         {560, 240, 800, 600}},
        {"a title bar above the screen is centred again", {100, -50, 800, 600}, true, false, {0, 0, 1920, 1080},
         {560, 240, 800, 600}},
        {"the screen says nothing: as asked", {0, 0, 1280, 720}, false, true, {0, 0, 0, 0}, {0, 0, 1280, 720}},
        {"no size stored: the default", {0, 0, 0, 0}, false, true, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
    };
    // The row's text is attached to each check because the loop goes on after a failure.
    for (const Case& c : cases) {
        const Rect r = engine::SdlWindow::Fit(c.wanted, c.hasPosition, c.keepShape, c.usable);
        EXPECT_EQ(r.x, c.placed.x) << c.what;
        EXPECT_EQ(r.y, c.placed.y) << c.what;
        EXPECT_EQ(r.width, c.placed.width) << c.what;
        EXPECT_EQ(r.height, c.placed.height) << c.what;
    }
}

}  // namespace
