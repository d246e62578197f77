// Procedural meshes: consistent arrays, closed surfaces wound outwards, honest bounds; merging.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

// One shape and what the tests may expect of it. The two flags switch on the stricter checks, so a
// flag set wrongly either fails a good shape or leaves a bad one unchecked.
struct MeshCase {
    std::string name;
    // A function and not a finished mesh, so each test builds its own and cannot disturb
    // another's.
    std::function<MeshPtr()> make;
    // A zero x turns the size check off, as for Icosphere0 and Rock, whose extents are not round
    // numbers.
    Vec3 size;    // expected bounds size
    bool closed;  // every edge shared by exactly two faces, in opposite directions
    // Also false for flat shapes: their centre lies in the surface itself, so the dot product with
    // the face normal would be 0 and not above it.
    bool convex;  // every face faces away from the centre
};

// googletest prints the parameter through this operator, so a failure names the shape and not its
// raw bytes.
std::ostream& operator<<(std::ostream& os, const MeshCase& c) {
    return os << c.name;
}

class ProceduralMesh : public ::testing::TestWithParam<MeshCase> {};

// t is the position of a triangle's first index, not the triangle's number, so callers step it by
// 3. The result is not normalised: its length is twice the triangle's area, which lets callers
// spot collapsed triangles by a length near zero.
Vec3 FaceNormal(const Mesh& m, size_t t) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    return Vec3::Cross(b - a, c - a);
}

TEST_P(ProceduralMesh, ArraysAreCompleteAndIndicesInRange) {
    MeshPtr m = GetParam().make();
    ASSERT_GT(m->VertexCount(), 0);
    ASSERT_GT(m->TriangleCount(), 0);
    EXPECT_EQ(m->indices.size() % 3, 0u);
    EXPECT_EQ(m->normals.size(), m->positions.size());
    EXPECT_EQ(m->uvs.size(), m->positions.size());
    EXPECT_EQ(m->colors.size(), m->positions.size());
    // The other tests use these indices on the positions without a range check, so a mesh that
    // fails here makes their results meaningless.
    for (uint32_t i : m->indices)
        ASSERT_LT(i, m->positions.size());
    for (const Vec3& n : m->normals)
        ASSERT_NEAR(n.Length(), 1.f, 1e-4f);
}

TEST_P(ProceduralMesh, BoundsHoldEveryVertexAndHaveTheExpectedSize) {
    MeshPtr m = GetParam().make();
    const Bounds& b = m->LocalBounds();
    for (const Vec3& p : m->positions) {
        // The box is grown by 1e-4 in full size, so by 5e-5 on each side. That keeps a vertex
        // lying exactly on the boundary from failing through rounding.
        ASSERT_TRUE(Bounds(b.center, b.Size() + Vec3(1e-4f, 1e-4f, 1e-4f)).Contains(p));
    }
    Vec3 want = GetParam().size;
    if (want.x > 0.f) {
        EXPECT_NEAR(b.Size().x, want.x, 1e-3f);
        EXPECT_NEAR(b.Size().y, want.y, 1e-3f);
        EXPECT_NEAR(b.Size().z, want.z, 1e-3f);
    }
}

TEST_P(ProceduralMesh, WindingAgreesWithTheNormals) {
    // A face normal cross(b − a, c − a) points the same way as its vertices' normals: the renderer culls
    // clockwise-from-the-front faces by this rule, so a wrong winding shows the inside of a shape.
    MeshPtr m = GetParam().make();
    // Counts the triangles really compared. If all of them were skipped as collapsed, the loop
    // would pass without testing a thing, and the check after it catches that.
    int checked = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vec3 face = FaceNormal(*m, t);
        // A triangle with almost no area has no usable direction, so the sign of its dot product
        // would be noise.
        if (face.Length() < 1e-7f) continue;
        // The sum is not divided by three because the test needs just the sign of the dot product,
        // which scaling by a positive number leaves alone.
        Vec3 vn = m->normals[m->indices[t]] + m->normals[m->indices[t + 1]] + m->normals[m->indices[t + 2]];
        ASSERT_GT(Vec3::Dot(face, vn), 0.f) << "triangle " << t / 3;
        if (GetParam().convex) {
            Vec3 centroid = (m->positions[m->indices[t]] + m->positions[m->indices[t + 1]] +
                             m->positions[m->indices[t + 2]]) /
                            3.f;
            // This check does not use the stored normals. If winding and normals were both turned
            // inwards they would still agree with each other, and the first assertion would pass;
            // comparing with the direction from the centre to the face exposes it.
            ASSERT_GT(Vec3::Dot(face, centroid - m->LocalBounds().center), 0.f) << "triangle " << t / 3;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A fixture type of its own lets the hole test be instantiated with a shorter list of shapes.
// Tests written for ProceduralMesh are not run again for it.
class ClosedProceduralMesh : public ProceduralMesh {};

TEST_P(ClosedProceduralMesh, HasNoHoles) {
    MeshPtr m = GetParam().make();
    // Weld vertices by position, then count directed edges: a closed, consistently wound surface uses every
    // edge once in each direction.
    auto key = [](Vec3 p) {
        // Rounds to a grid of 1e-4, so x values 1.00001 and 1.00002 both become 10000. Vertices at
        // one place may be stored several times with different normals or uvs, and comparing
        // indices would report every such seam as a hole.
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(Vec3{}));
    // The pair is ordered: from A to B and from B to A are separate entries. A triangle ABC adds
    // AB, BC and CA.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        // The limit is far smaller than in the winding test, since leaving out a small but real
        // triangle would open a hole that the mesh does not have.
        if (FaceNormal(*m, t).Length() < 1e-9f) continue;
        for (int e = 0; e < 3; ++e) {
            Key a = key(m->positions[m->indices[t + static_cast<size_t>(e)]]);
            Key b = key(m->positions[m->indices[t + static_cast<size_t>((e + 1) % 3)]]);
            // An edge whose two ends weld to one point has no length and would be its own reverse,
            // so it is not counted.
            if (a != b) ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // Two neighbours wound alike cross their shared edge in opposite directions, giving AB
        // once and BA once. If one of them is flipped, AB is counted twice and BA is missing.
        ASSERT_EQ(count, 1) << "an edge is used twice in one direction";
        auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end()) << "an open edge";
        ASSERT_EQ(reverse->second, 1);
    }
}

std::vector<MeshCase> Shapes(bool closedOnly) {
    std::vector<MeshCase> all = {
        MeshCase{"Box",
                 [] {
                     return MeshFactory::Box({2, 3, 4});
                 },
                 {2, 3, 4},
                 true,
                 true},
        MeshCase{"BoxUnits",
                 [] {
                     return MeshFactory::Box({1, 5, 1}, true);
                 },
                 {1, 5, 1},
                 true,
                 true},
        MeshCase{"UvSphere", [] { return MeshFactory::UvSphere(1.f, 16, 12); }, {2, 2, 2}, true, true},
        MeshCase{"Icosphere0", [] { return MeshFactory::Icosphere(1.f, 0); }, {}, true, true},
        MeshCase{"Icosphere3", [] { return MeshFactory::Icosphere(2.f, 3); }, {4, 4, 4}, true, true},
        MeshCase{"Rock", [] { return MeshFactory::Rock(1.f, 7); }, {}, true, false},
        MeshCase{"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 3.f, 20); }, {1, 3, 1}, true, true},
        MeshCase{"OpenCylinder",
                 [] { return MeshFactory::Cylinder(0.5f, 3.f, 20, false); },
                 {1, 3, 1},
                 false,
                 true},
        MeshCase{"Cone", [] { return MeshFactory::Cone(1.f, 2.f, 16); }, {2, 2, 2}, true, true},
        MeshCase{"Torus", [] { return MeshFactory::Torus(2.f, 0.5f, 32, 8); }, {5, 1, 5}, true, false},
        MeshCase{"Quad", [] { return MeshFactory::Quad(2.f, 1.f); }, {2, 1, 0}, false, false},
        MeshCase{"Plane", [] { return MeshFactory::Plane(4.f, 6.f, 3); }, {4, 0, 6}, false, false},
    };
    // Of the twelve shapes this drops OpenCylinder, Quad and Plane, leaving nine for the hole
    // test.
    if (closedOnly) std::erase_if(all, [](const MeshCase& c) { return !c.closed; });
    return all;
}

// The last argument turns the shape's name into the test's name. googletest wants such names
// unique and made of letters, digits and underscores, so a new case must follow that too.
INSTANTIATE_TEST_SUITE_P(Shapes, ProceduralMesh, ::testing::ValuesIn(Shapes(false)),
                         [](const auto& param) { return param.param.name; });
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedProceduralMesh, ::testing::ValuesIn(Shapes(true)),
                         [](const auto& param) { return param.param.name; });

TEST(ProceduralMeshFacing, QuadFacesACameraLookingAlongZ) {
    MeshPtr q = MeshFactory::Quad();
    // A camera looking along +z sees faces whose normal points back at it, towards −z.
    EXPECT_LT(FaceNormal(*q, 0).z, 0.f);
    EXPECT_GT(MeshFactory::Plane()->normals[0].y, 0.f);
}

TEST(ProceduralMeshRock, SameSeedSameRockOtherSeedOtherRock) {
    MeshPtr a = MeshFactory::Rock(1.f, 42), b = MeshFactory::Rock(1.f, 42), c = MeshFactory::Rock(1.f, 43);
    ASSERT_EQ(a->positions.size(), b->positions.size());
    for (size_t i = 0; i < a->positions.size(); ++i)
        ASSERT_EQ(a->positions[i], b->positions[i]);
    bool differs = false;
    // Collects over the whole mesh, because a single vertex that moved is enough to make it
    // another rock.
    for (size_t i = 0; i < a->positions.size(); ++i)
        differs = differs || !(a->positions[i] == c->positions[i]);
    EXPECT_TRUE(differs);
    // Lumpy, but still about the size asked for.
    for (const Vec3& p : a->positions) {
        EXPECT_GT(p.Length(), 0.4f);
        EXPECT_LT(p.Length(), 1.6f);
    }
}

TEST(ProceduralMeshFlat, MakeFlatGivesEveryFaceItsOwnNormal) {
    MeshPtr m = MeshFactory::UvSphere(1.f, 8, 6);
    // Taken before MakeFlat, which changes this mesh in place.
    int triangles = m->TriangleCount();
    m->MakeFlat();
    EXPECT_EQ(m->TriangleCount(), triangles);
    // Three vertices for each triangle means that no vertex is shared, which is what lets each
    // face have a normal of its own.
    EXPECT_EQ(m->VertexCount(), triangles * 3);
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vec3 face = FaceNormal(*m, t).Normalized();
        // Both vectors have length 1, so a dot product of 1 means the same direction.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(Vec3::Dot(m->normals[m->indices[t + k]], face), 1.f, 1e-4f);
    }
}

TEST(MergeMeshesTest, KeepsEveryVertexAndPlacesEachPart) {
    MeshPtr box = MeshFactory::Box();
    MeshPtr cone = MeshFactory::Cone(0.5f, 1.f, 8);
    // The null mesh at the end has to be skipped: the expected totals are those of the box and the
    // cone alone.
    std::vector<MeshFactory::Part> parts = {
        {box.get(), Mat4::Translate({10, 0, 0}), Color::Red()},
        {cone.get(), Mat4::TRS({0, 5, 0}, Quat::Euler(0, 90, 0), {2, 2, 2}), Color::White()},
        {nullptr, Mat4::Identity(), Color::White()},
    };
    MeshPtr merged = MergeMeshes(parts);
    EXPECT_EQ(merged->VertexCount(), box->VertexCount() + cone->VertexCount());
    EXPECT_EQ(merged->TriangleCount(), box->TriangleCount() + cone->TriangleCount());
    // The box's vertices moved by +10 in x and took its colour; the cone's were scaled, turned and lifted.
    for (int i = 0; i < box->VertexCount(); ++i) {
        auto k = static_cast<size_t>(i);
        // Parts are appended in list order, so the box's vertices keep their indices and the
        // cone's begin at box->VertexCount().
        EXPECT_EQ(merged->positions[k], box->positions[k] + Vec3(10, 0, 0));
        EXPECT_EQ(merged->colors[k], Color::Red());
    }
    Vec3 tip = merged->positions[static_cast<size_t>(box->VertexCount()) + 1];  // the cone's first tip vertex
    // The cone is 1 high and centred, so its tip starts at y = 0.5; scaling by 2 makes that 1 and
    // the lift adds 5, giving 6. The turn about y does not change the height.
    EXPECT_NEAR(tip.y, 5.f + 1.f, 1e-4f);
    const Bounds& b = merged->LocalBounds();
    // The right edge is the box's, 10 + 0.5. The top is the cone's tip, and the bottom is the
    // box's −0.5, since the cone's base ends at 5 − 1 = 4.
    EXPECT_NEAR(b.Max().x, 10.5f, 1e-4f);
    EXPECT_NEAR(b.Max().y, 6.f, 1e-4f);
    EXPECT_NEAR(b.Min().y, -0.5f, 1e-4f);
    // The cone's scale of 2 must not carry over into the length of its normals.
    for (const Vec3& n : merged->normals)
        EXPECT_NEAR(n.Length(), 1.f, 1e-4f);
}

TEST(MergeMeshesTest, MirroredAndStretchedPartsKeepOutwardFaces) {
    MeshPtr sphere = MeshFactory::UvSphere(1.f, 12, 8);
    // One negative factor mirrors the sphere, which reverses the winding of its triangles unless
    // the merge turns them back. The uneven factors also tilt surfaces, so normals cannot simply
    // be scaled like positions.
    MeshPtr merged = MergeMeshes({{sphere.get(), Mat4::Scale({-1.f, 3.f, 0.5f}), Color::White()}});
    for (size_t t = 0; t < merged->indices.size(); t += 3) {
        Vec3 face = FaceNormal(*merged, t);
        if (face.Length() < 1e-7f) continue;
        Vec3 centroid = (merged->positions[merged->indices[t]] + merged->positions[merged->indices[t + 1]] +
                         merged->positions[merged->indices[t + 2]]) /
                        3.f;
        // The stretched sphere still surrounds the origin, so the centroid itself serves as the
        // outward direction.
        ASSERT_GT(Vec3::Dot(face, centroid), 0.f);
        Vec3 vn = merged->normals[merged->indices[t]];
        ASSERT_GT(Vec3::Dot(face, vn), 0.f);
    }
}

}  // namespace
}  // namespace engine
