/*
 * Checks a slider's value rules, its change reports and its response to the pointer. The fixture
 * makes one slider from 0 to 10 and stores each reported value, so tests can compare the value
 * held with the reports sent. Pointer tests rely on the fixture's geometry, where one unit of
 * value is 30 pixels of handle travel.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

class SliderTest : public UiTestWorld {
public:
    SliderTest() : canvas(MakeCanvas()), slider(Ui::CreateSlider(canvas, "Volume", 0.f, 10.f, 5.f)) {
        // 336 wide: the handle (36) slides over 300 pixels, from x = 118 to 418.
        slider.GetComponent<RectTransform>()->Place(Anchor::BottomLeft, {100, 100}, {336, 40});
        // Listening starts after the slider is built, so its starting value of 5 is not among the
        // reports.
        slider.onValueChanged.AddListener([this](float v) { reports.push_back(v); });
    }
    Canvas& canvas;
    Slider& slider;
    std::vector<float> reports;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbers) {
    struct Case {
        float in;
        bool whole;
        float out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Clamping applies with and without rounding, so -0.4 ends at 0 either way. NaN falls back to
    // the lower end.
    const Case cases[] = {{3.4f, false, 3.4f}, {-5.f, false, 0.f}, {12.f, false, 10.f}, {3.4f, true, 3.f},
                          {3.6f, true, 4.f},   {9.7f, true, 10.f}, {-0.4f, true, 0.f},  {nan, false, 0.f}};
    for (const Case& c : cases) {
        slider.SetWholeNumbers(c.whole);
        slider.SetValueWithoutNotify(c.in);
        EXPECT_FLOAT_EQ(slider.Value(), c.out) << c.in << (c.whole ? " whole" : "");
    }
    // A range with no whole number between its ends stays inside it.
    slider.SetWholeNumbers(true);
    // Rounding alone would give 0 or 1 here, both outside the range, so the limits must win over
    // whole numbers.
    slider.SetRange(0.2f, 0.8f);
    EXPECT_GE(slider.Value(), 0.2f);
    EXPECT_LE(slider.Value(), 0.8f);
}

TEST_F(SliderTest, ReportsOnlyRealChanges) {
    slider.SetValue(7.f);
    slider.SetValue(7.f);
    slider.SetValue(20.f);  // clamps to 10
    slider.SetValue(11.f);  // still 10
    slider.SetWholeNumbers(true);
    slider.SetValue(9.8f);  // rounds to 10: no change
    slider.SetValue(8.4f);
    slider.SetValueWithoutNotify(2.f);
    // The silent 2 is above the new maximum, so it is clamped to 1, and that change is reported.
    slider.SetRange(0.f, 1.f);  // narrowing the range moves the value
    EXPECT_THAT(reports, ElementsAre(FloatEq(7.f), FloatEq(10.f), FloatEq(8.f), FloatEq(1.f)));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider.SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(slider.HandleRect()->AnchorMin().x, 0.25f);
    Rect handle = slider.HandleRect()->ScreenRect();
    // The handle's centre travels 300 pixels, so a quarter is 75, while the fill is a quarter of
    // the full 336.
    EXPECT_NEAR(handle.Center().x, 118.f + 75.f, 1e-3f);
    Rect fill = slider.FillRect()->ScreenRect();
    EXPECT_NEAR(fill.x, 100.f, 1e-3f);
    EXPECT_NEAR(fill.width, 336.f * 0.25f, 1e-3f);
}

TEST_F(SliderTest, ClickingTheTrackSetsTheValueAndDraggingMovesIt) {
    // The handle at 5 covers x = 250 to 286, so this press lands on bare track and the value jumps
    // there.
    Down(1, {118.f + 240.f, 120.f});  // 80 % along the track
    EXPECT_FLOAT_EQ(slider.Value(), 8.f);
    // Only x counts once the drag has begun: 60 / 300 of the range is 2.
    MoveTo(1, {118.f + 60.f, 300.f});  // dragged left, far above the slider
    EXPECT_FLOAT_EQ(slider.Value(), 2.f);
    MoveTo(1, {-500.f, 300.f});
    EXPECT_FLOAT_EQ(slider.Value(), 0.f);
    Up(1, {-500.f, 300.f});
    EXPECT_THAT(reports, ElementsAre(FloatEq(8.f), FloatEq(2.f), FloatEq(0.f)));

    // Taking the handle off-centre does not make it jump.
    slider.SetValueWithoutNotify(5.f);  // handle centre at 268
    reports.clear();
    // The press is 10 pixels right of the handle's centre, and that distance is kept. At x = 308
    // the centre is at 298, which is 180 / 300 of the range: 6.
    Down(1, {278.f, 120.f});
    EXPECT_FLOAT_EQ(slider.Value(), 5.f);
    MoveTo(1, {308.f, 120.f});
    EXPECT_FLOAT_EQ(slider.Value(), 6.f);
    Up(1, {308.f, 120.f});
    EXPECT_THAT(reports, ElementsAre(FloatEq(6.f)));

    slider.SetInteractable(false);
    // On a working slider this press on the track would have set about 0.4.
    Down(1, {130.f, 120.f});
    Up(1, {130.f, 120.f});
    EXPECT_FLOAT_EQ(slider.Value(), 6.f);
}

}  // namespace
}  // namespace uitest
