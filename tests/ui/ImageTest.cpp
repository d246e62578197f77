/*
 * Checks the geometry that an image emits for its fill, sliced and aspect modes, and how images
 * merge into batches. The shape tests set up one image, call the fixture's Populate to get a draw
 * list of that image alone, and measure the list by area, bounds or vertex count. The batching and
 * tint tests use Draw instead, which goes through the whole canvas, so sibling order, activity and
 * materials count there.
 */
#include <cmath>
#include <limits>

#include "engine/ui/Icons.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestWorld.h"

namespace uitest {
namespace {

// One image in a 200×100 rect at (100, 100), drawn on its own.
class ImageTest : public UiTestWorld {
public:
    // Members are initialised in the order of their declaration, so canvas has to stay declared
    // before image, which is built on it. The sprite's texture is deliberately not the icon atlas:
    // the batching test relies on the difference.
    ImageTest() : canvas(MakeCanvas()), image(MakeBox(canvas, "Bar", {100, 100, 200, 100})) {
        texture = std::make_shared<Texture>(64, 64, "bar");
        image.SetSprite(Sprite::FromTexture(texture));
    }
    // Resizes the image first and then reads its frame, so the geometry is made for the size given
    // here. The pivot is the lower-left corner, so another size keeps the corner at (100, 100).
    DrawList2D Populate(Vec2 size = {200, 100}) {
        image.rectTransform().SetSizeDelta(size);
        DrawList2D list;
        image.Populate(list, image.rectTransform().Frame());
        return list;
    }
    // The area the list's triangles cover.
    static float Area(const DrawList2D& list) {
        // Half the absolute cross product of two edges is a triangle's area, whatever its winding.
        // Overlapping triangles would count twice, so a fill that covers a part double shows up as
        // too large an area.
        float area = 0.f;
        const auto& v = list.Vertices();
        const auto& idx = list.Indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return area;
    }
    static Rect Bounds(const DrawList2D& list, bool uv = false) {
        // The start values lie far outside the canvas, so the first vertex replaces them. An empty
        // list keeps them and gives a negative size, which matches no expected rect.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex2D& v : list.Vertices()) {
            Vec2 p = uv ? v.uv : v.position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    Canvas& canvas;
    Image& image;
    TexturePtr texture;
};

TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so it has a case of its own: it must end as 0 and not
    // reach the geometry.
    const std::pair<float, float> cases[] = {{-1.f, 0.f}, {0.f, 0.f},  {0.3f, 0.3f},
                                             {1.f, 1.f},  {2.5f, 1.f}, {nan, 0.f}};
    for (auto [in, out] : cases)
        EXPECT_FLOAT_EQ(image.SetFillAmount(in).FillAmount(), out) << in;
}

TEST_F(ImageTest, LinearFillsCutTheRectAndItsUvsFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        Rect rect, uv;
    };
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    // A quarter of 200 wide is 50. From the left it starts at x = 100, from the right at 300 - 50
    // = 250, and the uvs are cut at the same end, so the picture is revealed and not squeezed.
    const Case cases[] = {
        {M::Horizontal, O::Left, {100, 100, 50, 100}, {0, 0, 0.25f, 1}},
        {M::Horizontal, O::Right, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {M::Vertical, O::Bottom, {100, 100, 200, 25}, {0, 0, 1, 0.25f}},
        {M::Vertical, O::Top, {100, 175, 200, 25}, {0, 0.75f, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        image.SetFilled(c.method, 0.25f).SetFillOrigin(c.origin);
        DrawList2D list = Populate();
        ASSERT_EQ(list.Vertices().size(), 4u);
        EXPECT_EQ(Bounds(list), c.rect);
        EXPECT_EQ(Bounds(list, true), c.uv);
    }
    // Nothing filled means no vertices at all, not a quad of zero width.
    image.SetFillAmount(0.f);
    EXPECT_TRUE(Populate().Vertices().empty());
}

TEST_F(ImageTest, RadialFillSweepsFromItsOriginInTheRightDirection) {
    image.SetFilled(Image::FillMethod::Radial360, 1.f);
    // A square, so that whole octants are whole eighths of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 0.875f, 1.f}) {
        image.SetFillAmount(amount);
        EXPECT_NEAR(Area(Populate({100, 100})), 10000.f * amount, 0.5f) << amount;
    }
    // A quarter from the top, clockwise, covers the upper-right quadrant; anticlockwise the upper-left.
    // The square is centred at (150, 150): its pivot is its lower-left corner at (100, 100).
    image.SetFillAmount(0.25f);
    // Bounds suffice here: the filled quarter reaches from the centre (150, 150) to the corner
    // (200, 200).
    Rect cw = Bounds(Populate({100, 100}));
    EXPECT_EQ(cw, (Rect{150, 150, 50, 50}));
    image.SetFillClockwise(false);
    EXPECT_EQ(Bounds(Populate({100, 100})), (Rect{100, 150, 50, 50}));
    // Clockwise from the left runs up towards the top, so it fills the same quadrant as the
    // anticlockwise quarter from the top.
    image.SetFillClockwise(true).SetFillOrigin(Image::FillOrigin::Left);
    EXPECT_EQ(Bounds(Populate({100, 100})), (Rect{100, 150, 50, 50}));
    // Its edge is where the angle says: 30 degrees past the top.
    image.SetFillOrigin(Image::FillOrigin::Top).SetFillAmount(30.f / 360.f);
    DrawList2D list = Populate({100, 100});
    float maxX = Bounds(list).x + Bounds(list).width;
    // Below 45 degrees the edge ray leaves through the top side, 50 above the centre, so it ends
    // 50 * tan(30°) = 28.87 to the right of the middle.
    EXPECT_NEAR(maxX, 150.f + 50.f * std::tan(30.f * 3.14159265f / 180.f), 1e-3f);
    EXPECT_TRUE(Populate({100, 100}).Vertices().size() > 0);
    image.SetFillAmount(0.f);
    EXPECT_TRUE(Populate({100, 100}).Vertices().empty());
}

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
    Sprite s = Sprite::FromTexture(texture);
    // The border is in texture pixels: 16 at the sides and 8 at the bottom and top. On the
    // 64-pixel texture that is a uv of 16 / 64 = 0.25 and 8 / 64 = 0.125.
    s.border = {16, 8, 16, 8};
    image.SetSprite(s).SetType(Image::Type::Sliced);
    DrawList2D list = Populate();
    // Three columns by three rows, four vertices a piece. Vertex 2 of a piece is its upper-right
    // corner, which for the first one is the inner corner of the border.
    ASSERT_EQ(list.Vertices().size(), 9u * 4u);
    // The lower-left corner piece keeps its size and its uv corner.
    EXPECT_EQ(list.Vertices()[2].position, Vec2(116, 108));
    EXPECT_EQ(list.Vertices()[2].uv, Vec2(0.25f, 0.125f));
    EXPECT_EQ(Bounds(list), (Rect{100, 100, 200, 100}));

    image.SetFillCenter(false);
    EXPECT_EQ(Populate().Vertices().size(), 8u * 4u);
    // Narrower than its borders, they shrink in proportion and leave no middle column.
    image.SetFillCenter(true);
    // Side borders of 16 + 16 do not fit in 16, so both are halved to 8. Two columns by three rows
    // remain, and the height of 100 leaves the lower border at 8.
    list = Populate({16, 100});
    EXPECT_EQ(list.Vertices().size(), 6u * 4u);
    EXPECT_EQ(list.Vertices()[2].position, Vec2(108, 108));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    image.SetPreserveAspect(true);
    // The square texture fits at 100x100 and is centred in the 200-wide rect: 100 + (200 - 100) /
    // 2 = 150.
    EXPECT_EQ(Bounds(Populate()), (Rect{150, 100, 100, 100}));
}

TEST_F(ImageTest, ImagesOfOneTextureFormOneBatch) {
    for (int i = 0; i < 50; ++i) {
        Image& img = MakeBox(canvas, "Icon", {static_cast<float>(i * 20), 300, 16, 16});
        // Neighbours use different icons, so a single batch proves that the shared texture decides
        // and not the sprite.
        img.SetSprite(i % 2 ? Icons::Get("star") : Icons::Get("lock"));
    }
    // Plain colours draw from the same atlas, so they join the batch.
    MakeBox(canvas, "Plain", {0, 400, 100, 10}).SetColor(Color::Red());
    image.gameObject().SetActive(false);
    DrawList2D list = Draw();
    ASSERT_EQ(list.Batches().size(), 1u);
    // Fifty icons and the plain box make 51 quads of six indices each; the fixture's own image is
    // inactive.
    EXPECT_EQ(list.Batches()[0].indexCount, 51u * 6u);
    EXPECT_EQ(list.Batches()[0].texture, Icons::Atlas().get());

    // Another texture in the middle splits the run; a custom material too.
    image.gameObject().SetActive(true);
    // The image was made first, so it sat at the start, where it would split off only one batch.
    // In the middle it leaves icons before and after it: three batches.
    image.transform().SetSiblingIndex(10);
    EXPECT_EQ(Draw().Batches().size(), 3u);
    // With an atlas sprite the texture no longer differs, so the material alone accounts for the
    // split.
    image.SetSprite(Icons::Get("gear")).SetCustomMaterial(Material::Create("UI"));
    EXPECT_EQ(Draw().Batches().size(), 3u);
    image.SetCustomMaterial(nullptr);
    EXPECT_EQ(Draw().Batches().size(), 1u);
}

TEST_F(ImageTest, TintAndAlphaReachTheVerticesAndHiddenImagesDrawNothing) {
    // Animations drive the colour through Tintable.
    Tintable& tint = image;
    EXPECT_EQ(tint.TintKind(), Tintable::Kind::Ui);
    tint.SetTint(Color{1.f, 1.f, 1.f, 0.f});
    EXPECT_TRUE(Draw().Vertices().empty());
    tint.SetTint(Color{0.2f, 1.f, 1.f, 0.5f});
    image.SetTransitionTint(Color{1.f, 0.5f, 1.f, 1.f});  // a selectable's state on top
    DrawList2D list = Draw();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The two tints multiply per channel: green is 1 * 0.5 = 0.5, while the alpha of 0.5 comes
    // from the first tint alone.
    EXPECT_EQ(list.Vertices()[0].color, (Color{0.2f, 0.5f, 1.f, 0.5f}));
    image.gameObject().SetActive(false);
    EXPECT_TRUE(Draw().Vertices().empty());
}

}  // namespace
}  // namespace uitest
