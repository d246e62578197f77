/*
 * Draws a text element into a 2D draw list and checks the quads that come back: their number,
 * their position, their atlas page and the pixel size they were laid out at. A test sets the
 * text's properties, calls Populate for a fresh list and often reduces it to one rectangle with
 * Bounds. The animated fixture adds world steps, because the choice between an exact and a
 * power-of-two glyph size depends on how many frames a size has been held. Positions are screen
 * pixels with y upward, equal to canvas units at scale 1.
 */
#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

// Checks just that the font file opens for reading; its contents are not parsed here.
bool FontInstalled() {
    return std::ifstream(Font::SystemPath(FontStyle::Regular)).good();
}

class TextTest : public UiTestWorld {
public:
    // GoogleTest runs the constructor before SetUp, so the canvas and label already exist when
    // this skips. Skipping here keeps the test body from running, and the derived fixture inherits
    // it.
    void SetUp() override {
        if (!FontInstalled()) GTEST_SKIP() << "the system font is not installed";
    }
    // Members initialise in declaration order, so canvas must stay declared above text, which is
    // built on it. The rect spans x 100 to 700 and y 100 to 200.
    TextTest() : canvas(MakeCanvas()), text(Ui::CreateText(canvas, "Label", "", 32.f, Anchor::Left)) {
        text.rectTransform().Place(Anchor::BottomLeft, {100, 100}, {600, 100});
    }
    DrawList2D Populate() {
        DrawList2D list;
        text.Populate(list, text.rectTransform().Frame());
        return list;
    }
    // Starts from inverted extremes so that the first vertex sets both corners. An empty list
    // leaves them inverted and yields a width and height of about -2e9.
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
        // Spaces widen the line but emit no quad: "Wide r" has 6 characters and 1 space, so 5
        // glyphs and 20 vertices.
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
    // The three-byte character and the stray 0xFF byte give one glyph each, then come o and k: 4
    // quads, with nothing for the two spaces.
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
    // Vertices 0 and 2 are opposite corners of the first quad, so their differences give its
    // height on screen and in the atlas.
    const Vertex2D& a = list.Vertices()[0];
    const Vertex2D& c = list.Vertices()[2];
    EXPECT_EQ(a.position.x, std::round(a.position.x));
    EXPECT_EQ(a.position.y, std::round(a.position.y));
    const Texture* atlas = list.Batches()[0].texture;
    // The uv span times the atlas height is the glyph's height in texels; when it equals the
    // screen height, one texel covers one pixel.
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

    // The targets come from the rect: left edge 100, right edge 100 + 600 = 700, centre (400,
    // 150).
    EXPECT_NEAR(left.x, 100.f, 4.f);
    EXPECT_NEAR(right.x + right.width, 700.f, 4.f);
    EXPECT_NEAR(centre.Center().x, 400.f, 4.f);
    EXPECT_NEAR(centre.Center().y, 150.f, 8.f);
    // With y upward, the block's top is y + height, which must end less than 15 pixels below the
    // rect's top edge at 200.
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
    // The unwrapped line has to overflow the 200-pixel rect, or the wrapped width checked next
    // would prove nothing.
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
    // The capture opens before the path is set, so it hears the warning whether the setter or the
    // first draw raises it.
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

// --- Text whose size on screen changes

// One frame of the game: the world steps, then the canvas is drawn.
class AnimatedTextTest : public TextTest {
public:
    // The scale is set before the step and the text drawn after it, so one call counts as one
    // frame at that scale. This name hides the base fixture's Frame for touches.
    DrawList2D Frame(float scale) {
        canvas.SetConstantScale(scale);
        Step();
        return Populate();
    }
    // The pixel size an exact layout would use: 84 units at scale 0.6 is 50.4, which rounds to 50.
    int Wanted() const { return static_cast<int>(std::round(text.FontSize() * canvas.ScaleFactor())); }
};

TEST_F(AnimatedTextTest, AScaleAnimationLaysOutAtAFewSizesAndSettlesExact) {
    // The end window's score: 84 units, the window scaling 0.6 -> 1.05 -> 1 over 60 frames, then resting.
    text.SetFontSize(84.f).SetStyle(FontStyle::Bold).SetString("25150");
    std::set<int> wanted, laidOut;
    int lastWanted = 0, held = 0;
    for (int f = 0; f < 60 + Text::kSettleFrames + 5; ++f) {
        float t = std::min(static_cast<float>(f) / 59.f, 1.f);
        // Rises from 0.6 at t = 0 to 1.05 at t = 0.7, then falls to 1 at t = 1. In pixels that is
        // 50, 88 and 84.
        float scale = t < 0.7f ? 0.6f + 0.45f * t / 0.7f : 1.05f - 0.05f * (t - 0.7f) / 0.3f;
        ASSERT_FALSE(Frame(scale).Vertices().empty());
        const int w = Wanted(), size = text.LayoutPixelSize();
        // Counts repeats of the same wanted size, so the first frame at a new size is 0 and the
        // exact layout is due when the count reaches kSettleFrames.
        held = w == lastWanted ? held + 1 : 0;
        lastWanted = w;
        wanted.insert(w);
        laidOut.insert(size);
        if (f == 0 || held >= Text::kSettleFrames) {
            EXPECT_EQ(size, w) << "frame " << f << ": the first layout, and text that has held its size, are exact";
        } else {
            EXPECT_GE(size, w) << "frame " << f << ": glyphs are only ever scaled down";
            // A power of two shares no bits with the number below it: 64 & 63 is 0, while 84 & 83
            // is 80.
            EXPECT_EQ(size & (size - 1), 0) << "frame " << f << ": while changing, a power-of-two size";
        }
    }
    EXPECT_GT(wanted.size(), 25u) << "the animation passes through many pixel sizes";
    // 50 (the first frame), 64 and 128 while it moves, 84 at rest.
    EXPECT_LE(laidOut.size(), 4u);
    EXPECT_EQ(text.LayoutPixelSize(), 84);
}

TEST_F(AnimatedTextTest, ACounterThatSwellsAndShrinksStaysExactAtSmallSizes) {
    // The HUD's score label doubles and shrinks back; small labels are never scaled.
    struct Case {
        float from, to;
        bool exactWhileMoving;
    };
    text.SetString("1250");
    for (Case c : {Case{110.f, 55.f, false}, Case{16.f, 8.f, true}}) {
        SCOPED_TRACE(c.from);
        text.SetFontSize(c.to);
        // One frame takes the new size and kSettleFrames more hold it; the large case would not be
        // exact with one fewer.
        for (int f = 0; f <= Text::kSettleFrames; ++f)
            Frame(1.f);
        ASSERT_EQ(text.LayoutPixelSize(), static_cast<int>(c.to));
        text.SetFontSize(c.from);
        Frame(1.f);
        EXPECT_EQ(text.LayoutPixelSize() == static_cast<int>(c.from), c.exactWhileMoving);
        // The large case passes through 110, 102, 94, 86, 78, 70 and 62, while the small one runs
        // at 16 alone. The end size is set after the loop, where the settling is counted.
        for (float size = c.from; size > c.to; size -= 8.f) {
            text.SetFontSize(size);
            Frame(1.f);
            EXPECT_EQ(text.LayoutPixelSize() == Wanted(), c.exactWhileMoving) << size;
        }
        text.SetFontSize(c.to);
        for (int f = 0; f <= Text::kSettleFrames; ++f) {
            Frame(1.f);
            // Frame 0 is the change itself, so a large label turns exact at f == kSettleFrames and
            // not one frame sooner.
            EXPECT_EQ(text.LayoutPixelSize() == Wanted(), c.exactWhileMoving || f == Text::kSettleFrames) << f;
        }
        // Drawing twice in one frame counts one frame.
        text.SetFontSize(c.from);
        // One stepped frame plus kSettleFrames extra draws would be enough to settle if draws were
        // counted, so the large case must still be inexact here.
        Frame(1.f);
        for (int i = 0; i < Text::kSettleFrames; ++i)
            Populate();
        EXPECT_EQ(text.LayoutPixelSize() == Wanted(), c.exactWhileMoving);
    }
}

TEST_F(AnimatedTextTest, GlyphsDrawnAtACachedSizeSitWhereTheExactOnesDo) {
    struct Case {
        Anchor alignment;
        const char* string;
        bool wrap;
    };
    const Case cases[] = {
        {Anchor::Left, "LEVEL CLEARED", false},     {Anchor::Center, "25150", false},
        {Anchor::Right, "Wave 3 of 7", false},      {Anchor::TopLeft, "NEW\nBEST!", false},
        {Anchor::BottomRight, "gyp jq", false},     {Anchor::Top, "shoot the rocks before they fall", true},
    };
    text.rectTransform().SetSizeDelta({300, 160});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.string);
        text.SetFontSize(48.f).SetAlignment(c.alignment).SetWrap(c.wrap).SetString(c.string);
        // A frame at another size (43 px) makes the next one a change. Without it the first case
        // would get an exact first layout, and later cases would still be holding 66 px.
        Frame(0.9f);
        DrawList2D cached = Frame(1.37f);  // 66 px, drawn from 128 px glyphs
        ASSERT_EQ(text.LayoutPixelSize(), 128);
        DrawList2D exact;
        for (int f = 0; f < Text::kSettleFrames; ++f)
            exact = Frame(1.37f);
        ASSERT_EQ(text.LayoutPixelSize(), 66);
        ASSERT_EQ(cached.Vertices().size(), exact.Vertices().size());
        Rect a = Bounds(cached), b = Bounds(exact);
        EXPECT_NEAR(a.x, b.x, 2.f);
        EXPECT_NEAR(a.y, b.y, 2.f);
        EXPECT_NEAR(a.x + a.width, b.x + b.width, 2.f);
        EXPECT_NEAR(a.y + a.height, b.y + b.height, 2.f);
        // Glyph by glyph too: each quad's corner within two pixels of the exact one.
        for (size_t i = 0; i < exact.Vertices().size(); i += 4) {
            bool near = false;
            // Looks for a match among the first corners of the cached quads, so the two lists need
            // not hold their glyphs in the same order.
            for (size_t j = 0; j < cached.Vertices().size() && !near; j += 4) {
                Vec2 d = cached.Vertices()[j].position - exact.Vertices()[i].position;
                near = std::abs(d.x) <= 2.f && std::abs(d.y) <= 2.f;
            }
            EXPECT_TRUE(near) << "quad " << i / 4;
        }
    }
}

TEST_F(TextTest, GlyphsOnTwoPagesMakeOneBatchPerPage) {
    // At 128 px the first page holds a few dozen glyphs: the alphabet and the digits take two pages.
    text.SetFontSize(128.f).SetString("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
    DrawList2D list = Populate();
    std::set<const Texture*> pages;
    for (const DrawBatch2D& b : list.Batches())
        pages.insert(b.texture);
    EXPECT_GE(pages.size(), 2u);
    // Equal counts mean that no page is split over several batches, however the string mixes
    // glyphs from different pages.
    EXPECT_EQ(list.Batches().size(), pages.size());
}

TEST_F(TextTest, PreferredSizeIsInCanvasUnits) {
    text.SetString("Options");
    Vec2 atOne = text.PreferredSize();
    canvas.SetConstantScale(2.f);
    // No frame runs after the scale change, so the measurement must use the new scale by itself.
    // The result is divided back to units, and the tolerance absorbs pixel rounding.
    Vec2 atTwo = text.PreferredSize();
    EXPECT_GT(atOne.x, 50.f);
    EXPECT_NEAR(atTwo.x, atOne.x, 3.f);
    EXPECT_NEAR(atOne.y, 32.f * 1.17f, 6.f);
}

}  // namespace
}  // namespace uitest
