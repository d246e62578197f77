// The scroll maths of the level list, on a small list of its own, and the records of a level toggle.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/enemies/ArgumentMissing.h"
#include "game/menu/ToggleClass.h"
#include "game/menu/UIExtensions.h"

namespace {

using skyrail::UIExtensions;

// A view 300 high onto a list of 20 rows of 100.
class ScrollMaths : public ::testing::Test {
protected:
    // With a scale of 1 a canvas unit is one pixel, so the expected offsets can be read as list
    // units. The 20 rows of 100 fill the content height of 2000 exactly.
    ScrollMaths() {
        engine::Canvas& canvas = engine::Ui::CreateCanvas(world, "Canvas");
        canvas.SetConstantScale(1.f);
        scroll = &engine::Ui::CreateScrollView(canvas, "List", 2000.f);
        scroll->GetComponent<engine::RectTransform>()->Place(engine::Anchor::Center, {0.f, 0.f},
                                                             {200.f, 300.f});
        for (int i = 0; i < 20; ++i) {
            engine::RectTransform& row =
                engine::Ui::CreateRect(scroll->Content()->gameObject(), "Row_" + std::to_string(i));
            // Each row hangs by its own top edge from the top of the content, so row i starts 100
            // * i below it: row 3 spans 300 to 400. The width follows the content.
            row.SetAnchors({0.f, 1.f}, {1.f, 1.f}).SetPivot({0.5f, 1.f}).SetSizeDelta({0.f, 100.f});
            row.SetAnchoredPosition({0.f, -100.f * static_cast<float>(i)});
            rows.push_back(&row);
        }
    }

    // The sign is kept, positive when the row lies above the view's middle, so the tests can tell
    // which end of the list stopped the scroll.
    float RowMiddleFromViewMiddle(int i) {
        engine::Rect view = scroll->Viewport()->ScreenRect();
        engine::Rect row = rows[static_cast<size_t>(i)]->ScreenRect();
        return (row.y + row.height * 0.5f) - (view.y + view.height * 0.5f);
    }

    engine::World world;
    // This pointer and the rows refer to objects living in the world above and are valid only as
    // long as it is.
    engine::ScrollRect* scroll = nullptr;
    std::vector<engine::RectTransform*> rows;
};

TEST_F(ScrollMaths, ScrollingToARowBringsItsMiddleToTheViewsMiddleWithinTheListsEnds) {
    struct Case {
        int row;
        float expectedOffset;  // what remains once the list's end stops it
    };
    // Row 0 has its middle 50 below the list's top and the view's middle is 150 below it, so 100
    // remain; row 19 mirrors this at the bottom. The cases share one list, so each scroll starts
    // where the last one ended.
    for (Case c : {Case{10, 0.f}, Case{3, 0.f}, Case{0, 100.f}, Case{19, -100.f}, Case{12, 0.f}}) {
        SCOPED_TRACE(c.row);
        UIExtensions::ScrollToCenter(*scroll, rows[static_cast<size_t>(c.row)]);
        EXPECT_NEAR(RowMiddleFromViewMiddle(c.row), c.expectedOffset, 0.5f);
    }
}

TEST_F(ScrollMaths, DistancesAreMeasuredAgainstWhatTheListCanScrollAndABadAxisIsRefused) {
    // The list can scroll 2000 - 300 = 1700, and 850 is half of that. Axis 1 is the vertical one.
    EXPECT_FLOAT_EQ(UIExtensions::NormalizeScrollDistance(*scroll, 1, 850.f), 0.5f);
    EXPECT_THROW(UIExtensions::NormalizeScrollDistance(*scroll, 3, 1.f), std::out_of_range);
    // The list has not been scrolled in this test, so the first row still touches the view's top.
    engine::Bounds box = UIExtensions::TransformBoundsTo(rows[0], scroll->Viewport());
    EXPECT_FLOAT_EQ(box.Size().y, 100.f);
    EXPECT_FLOAT_EQ(box.Max().y, 150.f);  // the first row's top at the view's top, 150 above its middle
    // A missing rectangle gives an empty box at the origin instead of an error.
    engine::Bounds none = UIExtensions::TransformBoundsTo(nullptr, scroll->Viewport());
    EXPECT_EQ(none.Size(), engine::Vec3{});
    EXPECT_EQ(none.center, engine::Vec3{});
}

TEST_F(ScrollMaths, ALevelToggleRecordNamesThePartItLacks) {
    engine::GameObject& row = world.CreateObject("Row");
    auto* toggle = &row.AddComponent<engine::Toggle>();
    auto* img = &row.AddComponent<engine::Image>();
    auto* text = &row.AddChild("Label").AddComponent<engine::Text>();
    auto* lock = &row.AddChild("Lock").AddComponent<engine::Image>();
    struct Case {
        engine::Toggle* toggle;
        engine::Image* img;
        engine::Text* text;
        engine::Image* lock;
        const char* missing;
    };
    // Each case leaves out one part, and the exception must name that parameter.
    for (Case c : {Case{nullptr, img, text, lock, "toggle"}, Case{toggle, nullptr, text, lock, "img"},
                   Case{toggle, img, nullptr, lock, "text"}, Case{toggle, img, text, nullptr, "imgLock"}}) {
        try {
            skyrail::ToggleClass record(c.toggle, c.img, c.text, c.lock);
            // Reached only if the constructor accepted the null; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "no error for a missing " << c.missing;
        } catch (const skyrail::ArgumentMissing& e) {
            EXPECT_EQ(e.Parameter(), c.missing);
        }
    }
    // The same four parts together are accepted, so the errors above come from the missing part
    // alone.
    EXPECT_NO_THROW(skyrail::ToggleClass(toggle, img, text, lock));
}

}  // namespace
