// Flattening the overlay: what a later opaque rectangle covers is left out or cut, the dimming over a
// full-screen blurred backdrop folds into it, and nothing that feeds a blur is touched.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kW = 200.f, kH = 100.f;

struct Drawn {
    Rect rect;
    Color color;
};

// The quads a list draws, in order, as rectangles.
std::vector<Drawn> Quads(const DrawList2D& list) {
    std::vector<Drawn> out;
    for (const DrawBatch2D& b : list.Batches()) {
        for (uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; k += 6) {
            const Vertex2D& a = list.Vertices()[list.Indices()[k]];
            const Vertex2D& c = list.Vertices()[list.Indices()[k + 2]];
            out.push_back({{a.position.x, a.position.y, c.position.x - a.position.x, c.position.y - a.position.y},
                           a.color});
        }
    }
    return out;
}

float Area(const std::vector<Drawn>& quads) {
    float sum = 0.f;
    for (const Drawn& d : quads)
        sum += d.rect.width * d.rect.height;
    return sum;
}

const Color kOpaque(0.1f, 0.2f, 0.3f, 1.f);
const Color kHalf(0.f, 0.f, 0.f, 0.5f);

TEST(DrawList2DFlattenTest, WhatAnOpaqueRectangleCoversIsLeftOutOrCut) {
    auto pattern = std::make_shared<Texture>(4, 4, "pattern");  // neither opaque nor one colour
    pattern->Fill(Color(1.f, 1.f, 1.f, 0.5f));
    pattern->SetPixel(0, 0, Color::Red());
    struct Case {
        const char* name;
        Rect under;
        const Texture* underTexture;
        Color cover;
        float drawnArea;  // of everything after flattening
    };
    const Rect panel{50.f, 20.f, 100.f, 60.f};
    const Case cases[] = {
        {"textured, wholly covered: left out", {60.f, 30.f, 20.f, 20.f}, pattern.get(), kOpaque, 6000.f},
        {"textured, partly covered: kept", {40.f, 30.f, 20.f, 20.f}, pattern.get(), kOpaque, 6000.f + 400.f},
        {"plain, partly covered: cut to its rim", {40.f, 10.f, 120.f, 80.f}, nullptr, kOpaque, 120.f * 80.f},
        {"a translucent cover hides nothing", {60.f, 30.f, 20.f, 20.f}, nullptr, kHalf, 6000.f + 400.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList2D list;
        list.AddRect(c.under, {0.f, 0.f, 1.f, 1.f}, Color(0.5f, 0.5f, 0.5f, 0.4f), c.underTexture);
        list.AddRect(panel, {0.f, 0.f, 1.f, 1.f}, c.cover, nullptr);
        list.Flatten(kW, kH);
        const std::vector<Drawn> quads = Quads(list);
        EXPECT_FLOAT_EQ(Area(quads), c.drawnArea);
        // Nothing left of what is under overlaps an opaque cover, and the cover is drawn last, whole.
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads.back().rect, panel);
        for (size_t i = 0; c.cover.a >= 1.f && i + 1 < quads.size(); ++i) {
            const Rect& r = quads[i].rect;
            const bool overlaps = r.x < panel.x + panel.width && panel.x < r.x + r.width &&
                                  r.y < panel.y + panel.height && panel.y < r.y + r.height;
            EXPECT_TRUE(!overlaps || c.underTexture) << "piece " << i;
        }
    }
}

// A textured cover hides what is under it only where its texels are all opaque, whichever way the texture
// keeps them (four bytes a pixel, or coverage alone).
TEST(DrawList2DFlattenTest, ATexturedCoverHidesWhatIsUnderOnlyWhereItIsOpaque) {
    auto rgba = std::make_shared<Texture>(4, 4, "rgba");
    auto coverage = std::make_shared<Texture>(4, 4, "coverage", Texture::Format::Coverage);
    auto faint = std::make_shared<Texture>(4, 4, "faint coverage", Texture::Format::Coverage);
    auto holed = std::make_shared<Texture>(4, 4, "holed coverage", Texture::Format::Coverage);
    rgba->Fill(Color::White());
    coverage->Fill(Color::White());
    faint->Fill(Color(1.f, 1.f, 1.f, 0.5f));
    holed->Fill(Color::White());
    holed->SetPixel(3, 3, Color::Clear());
    const Rect panel{50.f, 20.f, 100.f, 60.f}, under{60.f, 30.f, 20.f, 20.f};
    const struct {
        const char* name;
        const Texture* cover;
        bool hides;
    } cases[] = {
        {"opaque rgba", rgba.get(), true},
        {"opaque coverage", coverage.get(), true},
        {"translucent coverage", faint.get(), false},
        {"coverage with a hole", holed.get(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList2D list;
        list.AddRect(under, {0.f, 0.f, 1.f, 1.f}, Color(0.5f, 0.5f, 0.5f, 0.4f), nullptr);
        list.AddRect(panel, {0.f, 0.f, 1.f, 1.f}, kOpaque, c.cover);
        list.Flatten(kW, kH);
        EXPECT_FLOAT_EQ(Area(Quads(list)), c.hides ? 6000.f : 6000.f + 400.f);
    }
}

TEST(DrawList2DFlattenTest, DimmingOverAFullScreenBackdropFoldsIntoItAndWhatFeedsTheBlurStays) {
    auto blur = Material::Create("UI/GaussianBlur");
    DrawList2D list;
    list.AddRect({0.f, 0.f, kW, kH}, {0.f, 0.f, 1.f, 1.f}, kOpaque, nullptr);       // under the blur: kept
    list.AddRect({0.f, 0.f, kW, kH}, {0.f, 0.f, 1.f, 1.f}, Color::White(), nullptr, blur.get());
    list.AddRect({0.f, 0.f, kW, kH}, {0.f, 0.f, 1.f, 1.f}, Color(0.f, 0.f, 0.f, 0.5f), nullptr);  // folded
    list.AddRect({0.f, 0.f, kW, kH}, {0.f, 0.f, 1.f, 1.f}, Color(1.f, 1.f, 1.f, 0.5f), nullptr);  // folded
    list.AddRect({10.f, 10.f, 20.f, 20.f}, {0.f, 0.f, 1.f, 1.f}, kHalf, nullptr);  // a panel: drawn
    list.AddRect({0.f, 0.f, kW, kH}, {0.f, 0.f, 1.f, 1.f}, Color(0.f, 0.f, 0.f, 0.5f), nullptr);  // not right over it
    ASSERT_EQ(list.CoveringBackdrop(kW, kH), 1);
    list.Flatten(kW, kH);
    EXPECT_EQ(list.CoveringBackdrop(kW, kH), 1);
    const DrawBatch2D& backdrop = list.Batches()[1];
    // Black at a half, then white at a half over it: white at a half, black at a quarter of the whole.
    EXPECT_FLOAT_EQ(backdrop.over.a, 0.75f);
    EXPECT_NEAR(backdrop.over.r, 0.5f / 0.75f, 1e-6f);
    const std::vector<Drawn> quads = Quads(list);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, kOpaque);  // what the blur shows stays
    EXPECT_EQ(quads[2].rect, (Rect{10.f, 10.f, 20.f, 20.f}));
    EXPECT_FLOAT_EQ(quads[3].color.a, 0.5f);
}

TEST(DrawList2DFlattenTest, ABackdropThatDoesNotCoverTheScreenOrIsTranslucentFoldsNothing) {
    auto blur = Material::Create("UI/GaussianBlur");
    for (const Color shape : {Color(1.f, 1.f, 1.f, 0.9f), Color::White()}) {
        DrawList2D list;
        const float width = shape.a < 1.f ? kW : kW * 0.5f;
        list.AddRect({0.f, 0.f, width, kH}, {0.f, 0.f, 1.f, 1.f}, shape, nullptr, blur.get());
        list.AddRect({0.f, 0.f, kW, kH}, {0.f, 0.f, 1.f, 1.f}, Color(0.f, 0.f, 0.f, 0.5f), nullptr);
        EXPECT_EQ(list.CoveringBackdrop(kW, kH), -1);
        list.Flatten(kW, kH);
        EXPECT_EQ(Quads(list).size(), 2u);
        EXPECT_FLOAT_EQ(list.Batches()[0].over.a, 0.f);
    }
}

}  // namespace
}  // namespace engine
