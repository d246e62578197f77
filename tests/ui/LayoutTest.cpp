/*
 * Checks how anchors, pivot, position, size and scale turn into rectangles, and how screen points
 * are converted back. The tests place objects under a canvas on the test world's 1280x720 screen
 * and compare the results with rects worked out by hand. Positions count from the lower-left
 * corner with y upwards. Screen rects are in pixels; canvas rects are the same divided by the
 * canvas scale factor, which the scaler test varies.
 */
#include <cmath>
#include <limits>

#include "engine/ui/RectTransformUtility.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

// Compares with a tolerance because anchors and scales go through float arithmetic. A failure is
// reported at the lines in here, so the label is what tells which case it came from.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Adds nothing to the base; gtest builds a new fixture for each test, so a changed screen size or
// canvas scale does not leak into the next one.
class LayoutTest : public UiTestWorld {};

TEST_F(LayoutTest, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The size is the span between the anchors plus the size delta, and the position moves the
    // pivot from its place in that span. In the first case the anchor point is (640, 360), and
    // half of 100x50 is taken off: (590, 335). With anchors on all edges, a delta of (-40, -20)
    // gives 1240x700, centred at (20, 10).
    const Case cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {590, 335, 100, 50}},
        {"pivot moves the rect, not the point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {640, 360, 100, 50}},
        {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {64, 64}, {20, 30, 64, 64}},
        {"stretch both ways, size delta shrinks",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {20, 10, 1240, 700}},
        {"horizontal band along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 60}, {0, 652, 1280, 60}},
        {"anchors spanning a quarter",
         {0.25f, 0.5f},
         {0.75f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {320, 360, 640, 360}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        // The cases pile up as siblings in one canvas; each is laid out against the canvas alone,
        // so the earlier ones do not disturb it.
        GameObject& g = canvas.gameObject().AddChild(c.what);
        RectTransform& rt = RectTransform::Of(g);
        rt.SetAnchors(c.anchorMin, c.anchorMax)
            .SetPivot(c.pivot)
            .SetAnchoredPosition(c.position)
            .SetSizeDelta(c.size);
        ExpectRect(rt.ScreenRect(), c.expected, c.what);
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = RectTransform::Of(canvas.gameObject().AddChild("Panel"));
    panel.Place(Anchor::BottomLeft, {100, 100}, {400, 200});
    RectTransform& child = RectTransform::Of(panel.gameObject().AddChild("Child"));
    // The insets are left, bottom, right and top. In the 400x200 panel they leave 400 - 10 - 30 =
    // 360 by 200 - 20 - 40 = 140.
    child.Stretch(10, 20, 30, 40);
    ExpectRect(child.ScreenRect(), {110, 120, 360, 140}, "stretched inside the panel");
    RectTransform& corner = RectTransform::Of(panel.gameObject().AddChild("Corner"));
    corner.Place(Anchor::TopRight, {0, 0}, {50, 50});
    ExpectRect(corner.ScreenRect(), {450, 250, 50, 50}, "in the panel's corner");

    // A plain object between them passes its parent's rectangle on.
    GameObject& plain = panel.gameObject().AddChild("Plain");
    RectTransform& deep = RectTransform::Of(plain.AddChild("Deep"));
    deep.Stretch();
    ExpectRect(deep.ScreenRect(), {100, 100, 400, 200}, "through an object without a rect");

    // Scaling the panel about its pivot (lower-left) scales the children with it.
    panel.transform().SetLocalScale({2.f, 2.f, 1.f});
    ExpectRect(panel.ScreenRect(), {100, 100, 800, 400}, "scaled panel");
    // The insets grow with the panel: the child starts at 100 + 2 * 10 = 120 and 100 + 2 * 20 =
    // 140, at twice its size.
    ExpectRect(child.ScreenRect(), {120, 140, 720, 280}, "child of a scaled panel");
    ExpectRect(child.CanvasRect(), {120, 140, 720, 280}, "canvas units at scale factor 1");
}

TEST_F(LayoutTest, OffsetsMoveTheCornersAgainstTheAnchors) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = RectTransform::Of(canvas.gameObject().AddChild("R"));
    // With the pivot off centre, a change of size also shifts the position. Setting one offset
    // must make up for that, or the opposite corner would move.
    rt.SetAnchors({0.f, 0.f}, {1.f, 1.f}).SetPivot({0.3f, 0.8f});
    rt.SetOffsetMin({15.f, 25.f}).SetOffsetMax({-35.f, -45.f});
    EXPECT_NEAR(rt.OffsetMin().x, 15.f, 1e-3f);
    EXPECT_NEAR(rt.OffsetMin().y, 25.f, 1e-3f);
    EXPECT_NEAR(rt.OffsetMax().x, -35.f, 1e-3f);
    EXPECT_NEAR(rt.OffsetMax().y, -45.f, 1e-3f);
    // The corners end up at (15, 25) and (1280 - 35, 720 - 45), a rect of 1230x650.
    ExpectRect(rt.ScreenRect(), {15, 25, 1230, 650}, "offsets");
}

TEST_F(LayoutTest, ScalerMatchesWidthHeightOrBetween) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and match 1 the height ratio; between them the blend is
    // geometric. At 2560x720 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2
    // and not 1.5. Where both ratios agree, as at 640x360, the match makes no difference.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.f},   {2560, 1440, 0.5f, 2.f}, {640, 360, 0.3f, 0.5f},
        {2560, 720, 0.f, 2.f},    {2560, 720, 1.f, 1.f},   {2560, 720, 0.5f, std::sqrt(2.f)},
        {1920, 1080, 0.5f, 1.5f}, {1024, 768, 0.f, 0.8f},  {1024, 768, 1.f, 768.f / 720.f},
    };
    Canvas& canvas = MakeCanvas();
    RectTransform& corner = RectTransform::Of(canvas.gameObject().AddChild("Pause"));
    corner.Place(Anchor::TopRight, {-20, -20}, {80, 80});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        world.screen().width = c.width;
        world.screen().height = c.height;
        canvas.SetReferenceResolution({1280.f, 720.f}, c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.Size().x * c.scale, static_cast<float>(c.width), 1e-2f);
        // The button keeps to the corner at its scaled size.
        float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // The far corner of the button is inset by 20 and its size is 80, so its near corner lies
        // 100 canvas units from the screen's corner. At 2560x1440 the scale is 2, which puts it at
        // (2360, 1240) with a size of 160.
        ExpectRect(corner.ScreenRect(), {w - 100 * c.scale, h - 100 * c.scale, 80 * c.scale, 80 * c.scale},
                   "corner");
        ExpectRect(corner.CanvasRect(), {w / c.scale - 100, h / c.scale - 100, 80, 80}, "canvas units");
    }
}

TEST_F(LayoutTest, ScreenPointToLocalPointIsRelativeToThePivotInCanvasUnits) {
    Canvas& canvas = MakeCanvas();
    canvas.SetConstantScale(2.f);
    RectTransform& stick = RectTransform::Of(canvas.gameObject().AddChild("Stick"));
    // SetPivot has to follow Place, which brings a corner pivot with it. Moving the pivot to the
    // centre keeps the position and shifts the rect, which now covers 0 to 400 by -100 to 300 on
    // screen.
    stick.Place(Anchor::BottomLeft, {100, 50}, {200, 200}).SetPivot({0.5f, 0.5f});
    // The pivot sits at canvas (100, 50), screen (200, 100).
    Vec2 local{-1.f, -1.f};
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(stick, {260.f, 80.f}, nullptr, local));
    // From the pivot the point is (60, -20) pixels away, and the scale of 2 halves that to (30,
    // -10).
    EXPECT_NEAR(local.x, 30.f, 1e-4f);
    EXPECT_NEAR(local.y, -10.f, 1e-4f);
    // The rect's right edge is at x = 400, so these two points lie ten pixels to either side of
    // it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(stick, {390.f, 290.f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(stick, {410.f, 290.f}));
}

TEST_F(LayoutTest, ScreenPointToLocalPointFailsWhenItCannotConvert) {
    Canvas& canvas = MakeCanvas();
    RectTransform& flat = RectTransform::Of(canvas.gameObject().AddChild("Flat"));
    flat.SetSizeDelta({100, 100});
    // A height scaled to zero cannot be undone: many local points would fall on the same screen
    // point.
    flat.transform().SetLocalScale({1.f, 0.f, 1.f});  // scaled to a line
    RectTransform& loose = RectTransform::Of(world.CreateObject("NoCanvas"));
    RectTransform& fine = RectTransform::Of(canvas.gameObject().AddChild("Fine"));

    const Vec2 untouched{7.f, 7.f};
    // One variable serves the three failing calls, so a write by one of them would show in the
    // comparison after them.
    Vec2 out = untouched;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(flat, {640, 360}, nullptr, out));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(loose, {640, 360}, nullptr, out));
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(fine, {nan, 10.f}, nullptr, out));
    EXPECT_EQ(out, untouched);
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(fine, {640, 360}, nullptr, out));
    // An object with default anchors, pivot and position has its pivot at the canvas centre, which
    // is screen (640, 360).
    EXPECT_EQ(out, Vec2(0.f, 0.f));
}

}  // namespace
}  // namespace uitest
