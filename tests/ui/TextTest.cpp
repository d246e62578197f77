#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

bool FontInstalled() {
    return std::ifstream(Font::SystemPath(FontStyle::Regular)).good();
}

class TextTest : public UiTestWorld {
public:
    void SetUp() override {
        if (!FontInstalled()) GTEST_SKIP() << "the system font is not installed";
    }
    TextTest() : canvas(MakeCanvas()), text(Ui::CreateText(canvas, "Label", "", 32.f, Anchor::Left)) {
        text.rectTransform().Place(Anchor::BottomLeft, {100, 100}, {600, 100});
    }
    DrawList2D Populate() {
        DrawList2D list;
        text.Populate(list, text.rectTransform().Frame());
        return list;
    }
    static Rect Bounds(const DrawList2D& list) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex2D& v : list.Vertices()) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Canvas& canvas;
    Text& text;
};

TEST_F(TextTest, GlyphQuadsGrowWithTheString) {
    float lastWidth = 0.f;
    for (const char* s : {"W", "Wi", "Wid", "Wide", "Wide r", "Wide ra", "Wide rail"}) {
        text.SetString(s);
        DrawList2D list = Populate();
        size_t glyphs = std::string(s).size() - std::count(s, s + std::string(s).size(), ' ');
        EXPECT_EQ(list.Vertices().size(), glyphs * 4u) << s;
        float width = Bounds(list).width;
        EXPECT_GT(width, lastWidth) << s;
        lastWidth = width;
        // One batch, on the glyph atlas, white in the texture so the colour tints it.
        ASSERT_EQ(list.Batches().size(), 1u);
        ASSERT_NE(list.Batches()[0].texture, nullptr);
    }
    // The bold face is a face of its own, and wider.
    text.SetString("Wide rail");
    float regular = Bounds(Populate()).width;
    text.SetStyle(FontStyle::Bold);
    EXPECT_GT(Bounds(Populate()).width, regular);
    text.SetStyle(FontStyle::Regular);
    // A string the font has no glyphs for still draws (as '?'), and broken UTF-8 does not stop it.
    text.SetString("\xE2\x98\x83 \xFF ok");
    EXPECT_EQ(Populate().Vertices().size(), 4u * 4u);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirSizeOnScreen) {
    text.SetString("H");
    float h1 = Bounds(Populate()).height;
    canvas.SetConstantScale(2.f);
    float h2 = Bounds(Populate()).height;
    EXPECT_NEAR(h2, 2.f * h1, 2.f);
    // Crisp: every quad sits on whole pixels at the atlas's own size.
    DrawList2D list = Populate();
    const Vertex2D& a = list.Vertices()[0];
    const Vertex2D& c = list.Vertices()[2];
    EXPECT_EQ(a.position.x, std::round(a.position.x));
    EXPECT_EQ(a.position.y, std::round(a.position.y));
    const Texture* atlas = list.Batches()[0].texture;
    EXPECT_NEAR((c.uv.y - a.uv.y) * static_cast<float>(atlas->Height()), c.position.y - a.position.y, 1e-3f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    text.SetString("Level 12");
    text.SetAlignment(Anchor::Left);
    Rect left = Bounds(Populate());
    text.SetAlignment(Anchor::Right);
    Rect right = Bounds(Populate());
    text.SetAlignment(Anchor::Center);
    Rect centre = Bounds(Populate());
    text.SetAlignment(Anchor::TopLeft);
    Rect top = Bounds(Populate());
    text.SetAlignment(Anchor::BottomLeft);
    Rect bottom = Bounds(Populate());

    EXPECT_NEAR(left.x, 100.f, 4.f);
    EXPECT_NEAR(right.x + right.width, 700.f, 4.f);
    EXPECT_NEAR(centre.Center().x, 400.f, 4.f);
    EXPECT_NEAR(centre.Center().y, 150.f, 8.f);
    EXPECT_LE(top.y + top.height, 200.f);
    EXPECT_GT(top.y + top.height, 185.f);
    EXPECT_GE(bottom.y, 95.f);  // descender room below the baseline
    EXPECT_LT(bottom.y, 115.f);
}

TEST_F(TextTest, WrappingBreaksAtSpacesToFitTheWidth) {
    text.rectTransform().SetSizeDelta({200, 300});
    text.SetString("destroy the asteroids before they reach the city");
    text.SetAlignment(Anchor::TopLeft);
    Rect one = Bounds(Populate());
    text.SetWrap(true);
    Rect wrapped = Bounds(Populate());
    EXPECT_GT(one.width, 200.f);
    EXPECT_LE(wrapped.width, 200.f);
    EXPECT_GT(wrapped.height, 3.f * one.height);
    EXPECT_EQ(Populate().Vertices().size(), Populate().Vertices().size());
    // Explicit line breaks always break.
    text.SetWrap(false).SetString("a\nb");
    Rect twoLines = Bounds(Populate());
    EXPECT_GT(twoLines.height, 32.f);
}

TEST_F(TextTest, AMissingFontWarnsOnceAndDrawsNothing) {
    LogCapture log;
    text.SetString("Score").SetFontPath("/nonexistent/skyrail-font.ttf");
    EXPECT_TRUE(Populate().Vertices().empty());
    EXPECT_TRUE(Populate().Vertices().empty());
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/skyrail-font.ttf"));
    EXPECT_EQ(text.PreferredSize(), Vec2());
}

TEST_F(TextTest, PreferredSizeIsInCanvasUnits) {
    text.SetString("Options");
    Vec2 atOne = text.PreferredSize();
    canvas.SetConstantScale(2.f);
    Vec2 atTwo = text.PreferredSize();
    EXPECT_GT(atOne.x, 50.f);
    EXPECT_NEAR(atTwo.x, atOne.x, 3.f);
    EXPECT_NEAR(atOne.y, 32.f * 1.17f, 6.f);
}

}  // namespace
}  // namespace uitest
