#include "engine/ui/ScrollRect.h"
#include "engine/ui/Ui.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

// A list 1000 units tall in a 400-unit window at (100, 100): 600 units of it are hidden.
class ScrollRectTest : public UiTestWorld {
public:
    ScrollRectTest() : canvas(MakeCanvas()), scroll(Ui::CreateScrollView(canvas, "Levels", 1000.f)) {
        scroll.GetComponent<RectTransform>()->Place(Anchor::BottomLeft, {100, 100}, {400, 400});
        scroll.onValueChanged.AddListener([this](float v) { reports.push_back(v); });
    }
    float ContentTop() const {
        Rect r = scroll.Content()->ScreenRect();
        return r.y + r.height;
    }
    Canvas& canvas;
    ScrollRect& scroll;
    std::vector<float> reports;
};

TEST_F(ScrollRectTest, PositionMapsZeroToTheBottomAndOneToTheTopAndClamps) {
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.f);
    EXPECT_FLOAT_EQ(ContentTop(), 500.f);
    struct Case {
        float set, reads, contentTop;
    };
    const Case cases[] = {{0.f, 0.f, 1100.f}, {0.5f, 0.5f, 800.f}, {0.25f, 0.25f, 950.f},
                          {2.f, 1.f, 500.f},  {-1.f, 0.f, 1100.f}, {1.f, 1.f, 500.f}};
    for (const Case& c : cases) {
        scroll.SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.reads, 1e-5f) << c.set;
        EXPECT_NEAR(ContentTop(), c.contentTop, 1e-3f) << c.set;
    }
    EXPECT_EQ(reports, (std::vector<float>{0.f, 0.5f, 0.25f, 1.f, 0.f, 1.f}));
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsEnds) {
    scroll.SetInertia(false);
    Down(1, {300, 300});
    MoveTo(1, {300, 360});  // the content follows the finger up: towards the bottom of the list
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.9f, 1e-5f);
    MoveTo(1, {300, 2000});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.f);
    MoveTo(1, {300, 1900});  // back down at once: the overshoot is not owed
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 100.f / 600.f, 1e-5f);
    Up(1, {300, 1900});
    MoveTo(1, {300, 100});  // a finger that did not press the list moves nothing
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 100.f / 600.f, 1e-5f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndStops) {
    Down(1, {300, 300});
    MoveTo(1, {300, 310});
    MoveTo(1, {300, 320});
    Up(1, {300, 320});
    float released = scroll.VerticalNormalizedPosition();
    EXPECT_GT(scroll.Velocity(), 0.f);
    for (int i = 0; i < 240; ++i)
        Step();
    EXPECT_LT(scroll.VerticalNormalizedPosition(), released);
    EXPECT_EQ(scroll.Velocity(), 0.f);
}

// The wheel over the list scrolls it by the sensitivity per step (up shows the top); over another place, or
// under a window that covers the list, it does nothing.
TEST_F(ScrollRectTest, TheWheelScrollsTheListOnlyWhenThePointerIsOverIt) {
    scroll.SetVerticalNormalizedPosition(0.5f);  // content top at 800
    scroll.SetScrollSensitivity(30.f);
    struct Case {
        const char* what;
        Vec2 pointer;
        float steps;
        float contentTop;
    };
    const Case cases[] = {
        {"two steps down move the content up", {300, 300}, -2.f, 860.f},
        {"one step up moves it down", {300, 300}, 1.f, 830.f},
        {"beside the list nothing moves", {700, 300}, 5.f, 830.f},
        {"the end stops it", {300, 300}, -100.f, 1100.f},
    };
    for (const Case& c : cases) {
        world.input().SetPointerPosition(c.pointer);
        world.input().AddMouseWheel(c.steps);
        Step();
        EXPECT_NEAR(ContentTop(), c.contentTop, 1e-3f) << c.what;
    }
    // A window over the list catches the pointer: the wheel is not the list's.
    Canvas& over = MakeCanvas(10, "Over");
    MakeBox(over, "Window", {200, 200, 200, 200});
    world.input().SetPointerPosition({300, 300});
    world.input().AddMouseWheel(3.f);
    Step();
    EXPECT_NEAR(ContentTop(), 1100.f, 1e-3f);
    world.input().SetPointerPosition({150, 450});  // still over the list, beside the window
    world.input().AddMouseWheel(1.f);
    Step();
    EXPECT_NEAR(ContentTop(), 1070.f, 1e-3f);
}

TEST_F(ScrollRectTest, ContentThatFitsDoesNotMove) {
    scroll.Content()->SetSizeDelta({0.f, 300.f});
    scroll.SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.f);
    EXPECT_FLOAT_EQ(ContentTop(), 500.f);
    Down(1, {300, 300});
    MoveTo(1, {300, 400});
    EXPECT_FLOAT_EQ(ContentTop(), 500.f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollRectTest, ItemsAreClippedToTheViewport) {
    Image& item = Ui::CreateImage(*scroll.Content(), "Item");
    item.rectTransform().Band(Anchor::Top, 100.f, 450.f);  // partly below the window
    Image& outside = Ui::CreateImage(canvas, "Outside");
    outside.rectTransform().Place(Anchor::BottomLeft, {600, 600}, {50, 50});
    DrawList2D list = Draw();
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_TRUE(list.Batches()[0].clipped);
    EXPECT_EQ(list.Batches()[0].clip, (Rect{100, 100, 400, 400}));
    EXPECT_FALSE(list.Batches()[1].clipped);
}

}  // namespace
}  // namespace uitest
