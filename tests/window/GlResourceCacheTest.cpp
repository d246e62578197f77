// How the GL cache lays a mesh's vertices out: colours go as bytes only where the shader reads back exactly
// the colour the mesh holds. Needs no GL context.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/backends/gl/GlResourceCache.h"
#include "engine/render/Mesh.h"

namespace {

using namespace engine;

// The mesh has no normals, and the colour list is taken as given even when its length is not
// three, so the test can reach the packer's fallbacks for both.
Mesh Triangle(const std::vector<Color>& colors) {
    Mesh m("triangle");
    m.positions = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}};
    m.indices = {0, 1, 2};
    m.colors = colors;
    return m;
}

TEST(GlResourceCacheTest, ColoursGoAsBytesOnlyWhereBytesHoldThemExactly) {
    // Built with the same division by 255 that decodes the bytes below, so byte 128 reads back as
    // exactly this float and the strict comparison can hold.
    const Color grey(128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f);
    struct Case {
        const char* name;
        std::vector<Color> colors;
        bool bytes;
    };
    // A single vertex is enough to move the whole mesh to float colours: 0.55 * 255 = 140.25 falls
    // between two bytes, while 1.15 and -0.1 lie outside the 0 to 1 that a byte can express.
    const Case cases[] = {
        {"no colours: white", {}, true},
        {"white, black and a byte's grey", {Color::White(), Color::Black(), grey}, true},
        {"one shade between bytes", {Color::White(), Color(0.55f, 0.55f, 0.6f, 1.f), grey}, false},
        {"brighter than white (a glow)", {Color(1.15f, 1.f, 1.f, 1.f), grey, grey}, false},
        {"below black", {Color(-0.1f, 0.f, 0.f, 1.f), grey, grey}, false},
        {"colours that are not one per vertex: white", {Color(0.3f, 0.3f, 0.3f, 1.f)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh = Triangle(c.colors);
        const GlResourceCache::VertexLayout layout = GlResourceCache::LayoutFor(mesh);
        EXPECT_EQ(layout.byteColors, c.bytes);
        const std::vector<uint8_t> packed = GlResourceCache::PackVertices(mesh, layout);
        // Fatal on purpose: the loop below steps through the buffer by stride, and a shorter one
        // would be read past its end.
        ASSERT_EQ(packed.size(), 3u * static_cast<size_t>(layout.stride));
        for (size_t v = 0; v < 3; ++v) {
            const uint8_t* at = packed.data() + v * static_cast<size_t>(layout.stride);
            float position[3];
            std::memcpy(position, at, sizeof position);
            EXPECT_EQ(position[0], mesh.positions[v].x);
            EXPECT_EQ(position[1], mesh.positions[v].y);
            float normal[3];
            // The normal follows the three position floats, hence offset 12.
            std::memcpy(normal, at + 12, sizeof normal);
            EXPECT_EQ(normal[1], 1.f) << "a missing normal reads as up";
            // One colour for three vertices fails the size check, so white is expected at each
            // vertex, not the 0.3 grey.
            const Color want = c.colors.size() == 3 ? c.colors[v] : Color::White();
            float got[4];
            if (layout.byteColors) {
                for (int k = 0; k < 4; ++k)
                    got[k] = static_cast<float>(at[layout.colorOffset + k]) / 255.f;
            } else {
                std::memcpy(got, at + layout.colorOffset, sizeof got);
            }
            EXPECT_EQ(got[0], want.r) << "vertex " << v;
            EXPECT_EQ(got[1], want.g) << "vertex " << v;
            EXPECT_EQ(got[2], want.b) << "vertex " << v;
            EXPECT_EQ(got[3], want.a) << "vertex " << v;
        }
    }
}

}  // namespace
