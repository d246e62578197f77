/*
 * Builds meshes in code: basic solids, flat shapes, noisy rocks and merged combinations. The shape
 * builders append vertices through Vertex, join them through Triangle, and mostly end in Finish,
 * which completes the arrays and updates bounds and version. Curved shapes are grids of rows whose
 * last column repeats the first, so the texture can close without running backwards. Every
 * triangle is ordered so that cross(b − a, c − a) points out of the visible side. Rock starts from
 * Icosphere and displaces it with seeded noise, so the same arguments give the same rock.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Appends to all four arrays together, so they stay equally long, and returns the new vertex's
// index for use in Triangle.
uint32_t Vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(Color::White());
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// The last step for shapes built here. Without MarkChanged the bounds would still be those of an
// empty mesh.
MeshPtr Finish(MeshPtr m) {
    m->CompleteAttributes();
    m->MarkChanged();
    return m;
}

// --- Noise for rocks --------------------------------------------------------------------------------------

uint32_t Hash(int x, int y, int z, uint32_t seed) {
    // Unsigned arithmetic wraps round by definition, so large products and negative coordinates
    // are well defined and a seed gives the same value everywhere.
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    // Rotates by 13 bits (13 + 19 = 32) between coordinates, so that swapping x, y and z changes
    // the result.
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    // The shifts carry high bits down into the low ones, which are the bits Lattice keeps.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The random value at one whole-number grid point, from 0 to 1 with both ends possible. It keeps
// 24 bits because a float holds every integer of that size exactly.
float Lattice(int x, int y, int z, uint32_t seed) {
    return static_cast<float>(Hash(x, y, z, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise in [0, 1].
float ValueNoise(Vec3 p, uint32_t seed) {
    // Floor rather than a plain cast keeps negative coordinates right: −0.25 falls in cell −1 at
    // 0.75 of the way, where a cast would give cell 0 and a fraction of −0.25.
    float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    float tx = p.x - fx, ty = p.y - fy, tz = p.z - fz;
    // Flattens the slope to zero at both ends of a cell, so neighbouring cells meet without a
    // crease; 0.25 becomes 0.156.
    auto s = [](float t) { return t * t * (3.f - 2.f * t); };
    tx = s(tx);
    ty = s(ty);
    tz = s(tz);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    // Blends the cell's eight corners along x, then y, then z. The two digits in each name are the
    // y and z steps, so c10 is the edge at y + 1, z.
    float c00 = lerp(Lattice(x, y, z, seed), Lattice(x + 1, y, z, seed), tx);
    float c10 = lerp(Lattice(x, y + 1, z, seed), Lattice(x + 1, y + 1, z, seed), tx);
    float c01 = lerp(Lattice(x, y, z + 1, seed), Lattice(x + 1, y, z + 1, seed), tx);
    float c11 = lerp(Lattice(x, y + 1, z + 1, seed), Lattice(x + 1, y + 1, z + 1, seed), tx);
    return lerp(lerp(c00, c10, ty), lerp(c01, c11, ty), tz);
}

float RockNoise(Vec3 dir, uint32_t seed) {
    // Two octaves: broad lumps and smaller dents.
    float n = ValueNoise(dir * 1.7f, seed) * 0.7f + ValueNoise(dir * 4.1f, seed ^ 0x5bd1e995u) * 0.3f;
    // The weights 0.7 and 0.3 add up to 1, so n lies in 0 to 1 and the result in −1 to 1.
    return n * 2.f - 1.f;
}

}  // namespace

// Each face has four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal and the edges would look rounded.
MeshPtr MeshFactory::Box(Vec3 size, bool uvsInUnits) {
    auto m = std::make_shared<Mesh>("Box");
    Vec3 h = size * 0.5f;
    struct Face {
        Vec3 n, v;
    };
    // Each face: its normal and its up direction; its right is n × up, as seen by a viewer facing it.
    const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                           {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}};
    for (const Face& f : faces) {
        Vec3 u = Vec3::Cross(f.n, f.v);
        Vec3 c = Vec3::Scale(f.n, h);
        Vec3 du = Vec3::Scale(u, h), dv = Vec3::Scale(f.v, h);
        // The directions u and v each lie along one axis, so the dot product picks out that side's
        // length. For size (2, 3, 4) the +x face gets uvs up to 4 by 3. The absolute value is
        // needed because u points along a negative axis on some faces.
        float uw = uvsInUnits ? std::fabs(Vec3::Dot(u, size)) : 1.f;
        float vh = uvsInUnits ? std::fabs(Vec3::Dot(f.v, size)) : 1.f;
        uint32_t b = Vertex(*m, c - du - dv, f.n, {0, 0});
        Vertex(*m, c + du - dv, f.n, {uw, 0});
        Vertex(*m, c + du + dv, f.n, {uw, vh});
        Vertex(*m, c - du + dv, f.n, {0, vh});
        // The corners run b, right, diagonal, up. Since u × v is −n, the triangles go up before
        // they go right, which turns them towards n.
        Triangle(*m, b, b + 3, b + 2);
        Triangle(*m, b, b + 2, b + 1);
    }
    return Finish(m);
}

MeshPtr MeshFactory::UvSphere(float radius, int segments, int rings) {
    // Three segments and two rings are the fewest that enclose a volume, so smaller arguments are
    // raised to them.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>("UvSphere");
    for (int i = 0; i <= rings; ++i) {
        float theta = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
        // Runs to segments inclusive: the last column lies on the first but has u = 1 instead of
        // 0. With 8 segments and 4 rings that makes 9 × 5 = 45 vertices.
        for (int j = 0; j <= segments; ++j) {
            float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            Vertex(*m, n * radius, n,
                   {static_cast<float>(j) / static_cast<float>(segments),
                    1.f - static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    // A row is segments + 1 long because of the repeated column, so with 8 segments the second row
    // starts at 9.
    auto at = [segments](int i, int j) { return static_cast<uint32_t>(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            // The rows run from the top pole down. At each pole a whole row sits on one point, so
            // 8 segments and 4 rings give 48 triangles rather than 64.
            if (i != 0) Triangle(*m, a, b, c);          // the top ring's first triangle is degenerate
            if (i != rings - 1) Triangle(*m, b, d, c);  // and so is the bottom ring's second
        }
    }
    return Finish(m);
}

MeshPtr MeshFactory::Icosphere(float radius, int subdivisions) {
    // Each round multiplies the triangles by four, starting from 20: six rounds already make
    // 81,920, so the clamp keeps the size bounded.
    subdivisions = std::clamp(subdivisions, 0, 6);
    // The golden ratio: the twelve corners (±1, ±t, 0) and their rotations form a regular
    // icosahedron, which the loop below scales to radius 1.
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vec3> p = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& v : p)
        v = v.Normalized();
    std::vector<uint32_t> tris = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                  4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                  6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    // Wind every face clockwise seen from outside: its normal cross(b − a, c − a) points away from the
    // centre.
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vec3 a = p[tris[i]], b = p[tris[i + 1]], c = p[tris[i + 2]];
        // The centre is the origin, so a + b + c points outwards from the face, and a negative dot
        // product means the normal points inwards. Swapping two corners turns it round.
        if (Vec3::Dot(Vec3::Cross(b - a, c - a), a + b + c) < 0.f) std::swap(tris[i + 1], tris[i + 2]);
    }
    for (int s = 0; s < subdivisions; ++s) {
        // Remembers the midpoint of each edge split in this round. Two triangles share an edge,
        // and without the map each would add its own copy of the vertex.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Sorting the pair makes edge (a, b) and edge (b, a) the same key, since neighbouring
            // triangles walk their common edge in opposite directions. The pair refers to the
            // parameters a and b, which outlive its use here.
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Halfway along the edge lies inside the sphere, so the point is pushed back out to
            // radius 1.
            p.push_back(((p[a] + p[b]) * 0.5f).Normalized());
            auto idx = static_cast<uint32_t>(p.size() - 1);
            mid.emplace(key, idx);
            return idx;
        };
        std::vector<uint32_t> next;
        next.reserve(tris.size() * 4);
        for (size_t i = 0; i < tris.size(); i += 3) {
            uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, each in the parent's winding order, so
            // the faces need no second check.
            uint32_t sub[12] = {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca};
            next.insert(next.end(), sub, sub + 12);
        }
        tris = std::move(next);
    }
    auto m = std::make_shared<Mesh>("Icosphere");
    for (const Vec3& n : p) {
        float u = 0.5f + std::atan2(n.z, n.x) / kTau;
        // Rounding can leave y just beyond 1, where asin would return NaN, hence the clamp.
        float v = 0.5f + std::asin(std::clamp(n.y, -1.f, 1.f)) / math::kPi;
        Vertex(*m, n * radius, n, {u, v});
    }
    // The vertices were added in the order of p, so the triangle indices fit the mesh unchanged.
    m->indices = std::move(tris);
    return Finish(m);
}

// Displaces a unit sphere and then facets it. MakeFlat comes last because the face normals and
// bounds must come from the final positions, and it also marks the mesh changed, so Finish is not
// needed.
MeshPtr MeshFactory::Rock(float radius, uint32_t seed, int subdivisions, float roughness) {
    MeshPtr m = Icosphere(1.f, subdivisions);
    m->SetName("Rock");
    // A slightly squashed, uneven overall shape, then lumps along each vertex's direction.
    Vec3 stretch{0.85f + 0.3f * Lattice(1, 2, 3, seed), 0.8f + 0.3f * Lattice(4, 5, 6, seed),
                 0.85f + 0.3f * Lattice(7, 8, 9, seed)};
    // Moves the sphere to another region of the noise for each seed, by up to 17 units along each
    // axis.
    Vec3 offset{Lattice(11, 3, 5, seed) * 17.f, Lattice(2, 13, 7, seed) * 17.f,
                Lattice(5, 1, 19, seed) * 17.f};
    for (Vec3& v : m->positions) {
        // v still has length 1 here. The factor stays within 1 ± roughness: a roughness of 0.2
        // gives 0.8 to 1.2. Above 1 it could turn negative and push vertices through the centre.
        float lump = 1.f + roughness * RockNoise(v + offset, seed);
        v = Vec3::Scale(v, stretch) * (radius * lump);
    }
    m->MakeFlat();
    return m;
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments, bool capped) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>("Cylinder");
    float h = height * 0.5f;
    for (int j = 0; j <= segments; ++j) {
        float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
        Vec3 n{std::cos(phi), 0.f, std::sin(phi)};
        float u = static_cast<float>(j) / static_cast<float>(segments);
        // Each step adds a bottom vertex and then a top one, so bottoms have even indices and tops
        // odd. The triangles below rely on this: j = 2 uses 4 and 6 at the bottom, 5 and 7 at the
        // top.
        Vertex(*m, {n.x * radius, -h, n.z * radius}, n, {u, 0.f});
        Vertex(*m, {n.x * radius, h, n.z * radius}, n, {u, 1.f});
    }
    for (int j = 0; j < segments; ++j) {
        auto a = static_cast<uint32_t>(j * 2), c = a + 1, b = a + 2, d = a + 3;  // a, b bottom; c, d top
        Triangle(*m, a, c, b);
        Triangle(*m, c, d, b);
    }
    if (capped) {
        // The caps repeat the rim vertices because their normals point along the axis, while those
        // of the wall point sideways.
        for (int side = 0; side < 2; ++side) {
            float y = side == 0 ? h : -h;
            Vec3 n{0.f, side == 0 ? 1.f : -1.f, 0.f};
            uint32_t centre = Vertex(*m, {0.f, y, 0.f}, n, {0.5f, 0.5f});
            for (int j = 0; j <= segments; ++j) {
                float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
                Vertex(*m, {std::cos(phi) * radius, y, std::sin(phi) * radius}, n,
                       {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
            }
            for (int j = 0; j < segments; ++j) {
                // The rim follows directly after its centre vertex, so point j is at centre + 1 +
                // j.
                uint32_t p0 = centre + 1 + static_cast<uint32_t>(j), p1 = p0 + 1;
                // The two caps face opposite ways, so the same rim order has to be walked in
                // reverse on the top one.
                if (side == 0) {
                    Triangle(*m, centre, p1, p0);
                } else {
                    Triangle(*m, centre, p0, p1);
                }
            }
        }
    }
    return Finish(m);
}

MeshPtr MeshFactory::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>("Cone");
    float h = height * 0.5f;
    // The side's normal leans outwards by height / slant and upwards by radius / slant, which
    // gives it length 1. A radius of 3 and a height of 4 give a slant of 5, so 0.8 outwards and
    // 0.6 up.
    float slant = std::sqrt(radius * radius + height * height);
    for (int j = 0; j <= segments; ++j) {
        float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
        // The tip gets one vertex per segment, normal half-way round, so the shading stays smooth.
        float phiMid = kTau * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
        Vec3 n{std::cos(phi) * height / slant, radius / slant, std::sin(phi) * height / slant};
        Vec3 nt{std::cos(phiMid) * height / slant, radius / slant, std::sin(phiMid) * height / slant};
        float u = static_cast<float>(j) / static_cast<float>(segments);
        Vertex(*m, {std::cos(phi) * radius, -h, std::sin(phi) * radius}, n, {u, 0.f});
        Vertex(*m, {0.f, h, 0.f}, nt, {u, 1.f});
    }
    for (int j = 0; j < segments; ++j) {
        // Base and tip vertices alternate as they do in the cylinder, but one triangle per segment
        // is enough because all the tips lie on one point.
        auto a = static_cast<uint32_t>(j * 2), tip = a + 1, b = a + 2;
        Triangle(*m, a, tip, b);
    }
    // The base has its own centre and rim with normals pointing down, so the edge stays sharp.
    uint32_t centre = Vertex(*m, {0.f, -h, 0.f}, {0, -1, 0}, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        float phi = kTau * static_cast<float>(j) / static_cast<float>(segments);
        Vertex(*m, {std::cos(phi) * radius, -h, std::sin(phi) * radius}, {0, -1, 0},
               {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t p0 = centre + 1 + static_cast<uint32_t>(j);
        Triangle(*m, centre, p0, p0 + 1);
    }
    return Finish(m);
}

MeshPtr MeshFactory::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    auto m = std::make_shared<Mesh>("Torus");
    // Both loops include their end value, because the surface closes on itself in both directions
    // and each needs a seam of its own.
    for (int i = 0; i <= minorSegments; ++i) {
        float psi = kTau * static_cast<float>(i) / static_cast<float>(minorSegments);
        for (int j = 0; j <= majorSegments; ++j) {
            float phi = kTau * static_cast<float>(j) / static_cast<float>(majorSegments);
            Vec3 radial{std::cos(phi), 0.f, std::sin(phi)};
            // psi turns the normal around the tube, starting outwards and rising towards up. The
            // vertex lies minorRadius along it from the tube's centre circle.
            Vec3 n = radial * std::cos(psi) + Vec3::Up() * std::sin(psi);
            Vertex(*m, radial * majorRadius + n * minorRadius, n,
                   {static_cast<float>(j) / static_cast<float>(majorSegments),
                    static_cast<float>(i) / static_cast<float>(minorSegments)});
        }
    }
    auto at = [majorSegments](int i, int j) { return static_cast<uint32_t>(i * (majorSegments + 1) + j); };
    for (int i = 0; i < minorSegments; ++i) {
        for (int j = 0; j < majorSegments; ++j) {
            uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            // On the outer side the rows climb, whereas those of UvSphere descend, so the corners
            // are taken in the opposite order to keep the faces outwards.
            Triangle(*m, a, c, b);
            Triangle(*m, c, d, b);
        }
    }
    return Finish(m);
}

MeshPtr MeshFactory::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>("Quad");
    float w = width * 0.5f, h = height * 0.5f;
    // The quad faces −z, so a viewer on that side looking along +z sees it, with u growing to the
    // right.
    Vec3 n{0, 0, -1};
    Vertex(*m, {-w, -h, 0}, n, {0, 0});
    Vertex(*m, {w, -h, 0}, n, {1, 0});
    Vertex(*m, {w, h, 0}, n, {1, 1});
    Vertex(*m, {-w, h, 0}, n, {0, 1});
    Triangle(*m, 0, 3, 2);
    Triangle(*m, 0, 2, 1);
    return Finish(m);
}

MeshPtr MeshFactory::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    auto m = std::make_shared<Mesh>("Plane");
    for (int j = 0; j <= subdivisions; ++j) {
        for (int i = 0; i <= subdivisions; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            Vertex(*m, {(u - 0.5f) * width, 0.f, (v - 0.5f) * depth}, Vec3::Up(), {u, v});
        }
    }
    // Rows run along z and columns along x. With 2 subdivisions a row holds 3 vertices, so column
    // 1 of row 2 is vertex 7.
    auto at = [subdivisions](int i, int j) { return static_cast<uint32_t>(j * (subdivisions + 1) + i); };
    for (int j = 0; j < subdivisions; ++j) {
        for (int i = 0; i < subdivisions; ++i) {
            uint32_t a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            Triangle(*m, a, c, b);
            Triangle(*m, c, d, b);
        }
    }
    return Finish(m);
}

// Bakes every part's transform and colour into one new mesh; the sources are not changed. Null
// parts are skipped in both passes, and an empty list gives an empty mesh.
MeshPtr MeshFactory::Merge(const std::vector<Part>& parts) {
    auto m = std::make_shared<Mesh>("Merged");
    size_t vertexTotal = 0, indexTotal = 0;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        vertexTotal += part.mesh->positions.size();
        indexTotal += part.mesh->indices.size();
    }
    m->positions.reserve(vertexTotal);
    m->normals.reserve(vertexTotal);
    m->uvs.reserve(vertexTotal);
    m->colors.reserve(vertexTotal);
    m->indices.reserve(indexTotal);
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& src = *part.mesh;
        const Mat4& t = part.transform;
        // Normals turn with the inverse transpose, so stretched parts keep them square to their faces.
        Mat4 normalMatrix = t.Inverse().Transposed();
        // The determinant of the upper 3 × 3 block. It is negative when the transform mirrors, as
        // a scale of (−1, 1, 1) does, and it is the same for rows and columns.
        float det = t.m[0][0] * (t.m[1][1] * t.m[2][2] - t.m[2][1] * t.m[1][2]) -
                    t.m[1][0] * (t.m[0][1] * t.m[2][2] - t.m[2][1] * t.m[0][2]) +
                    t.m[2][0] * (t.m[0][1] * t.m[1][2] - t.m[1][1] * t.m[0][2]);
        // Must be read before this part's vertices are added. After a first part of 24 vertices,
        // index 0 of the second becomes 24.
        auto base = static_cast<uint32_t>(m->positions.size());
        // An array of any other length counts as missing, and its values are replaced by up, zero
        // or white below.
        const bool hasNormals = src.normals.size() == src.positions.size();
        const bool hasUvs = src.uvs.size() == src.positions.size();
        const bool hasColors = src.colors.size() == src.positions.size();
        for (size_t i = 0; i < src.positions.size(); ++i) {
            m->positions.push_back(t.MultiplyPoint3x4(src.positions[i]));
            Vec3 n = hasNormals ? normalMatrix.MultiplyVector(src.normals[i]).Normalized() : Vec3::Up();
            m->normals.push_back(n.SqrLength() > 0.f ? n : Vec3::Up());
            m->uvs.push_back(hasUvs ? src.uvs[i] : Vec2{});
            m->colors.push_back((hasColors ? src.colors[i] : Color::White()) * part.color);
        }
        for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            uint32_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
            if (det < 0.f) std::swap(b, c);  // a mirrored part would turn its faces inside out
            m->indices.push_back(base + a);
            m->indices.push_back(base + b);
            m->indices.push_back(base + c);
        }
    }
    // The loop filled every array for each vertex, so only the bounds and version are left to
    // update.
    m->MarkChanged();
    return m;
}

// Adds no rules of its own: null parts, mirroring and missing attributes are all handled in Merge.
MeshPtr MergeMeshes(const std::vector<MeshFactory::Part>& parts) {
    return MeshFactory::Merge(parts);
}

}  // namespace engine
