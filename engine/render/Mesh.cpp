/*
 * Keeps a mesh's derived data in step with its public arrays: normals, bounds and the version
 * number. Callers edit the arrays freely, fill gaps with CompleteAttributes, and finish with
 * MarkChanged, which refreshes the bounds and raises the version. Triangles with an index out of
 * range are passed over when normals are built.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextMeshId{1};
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId++) {}

// Sums the face normals at each vertex, then normalises. The version is not raised, so MarkChanged
// must follow for the new normals to be uploaded.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    // Stepping while i + 2 is in range ignores one or two leftover indices at the end.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: its length is twice the triangle's area, which weights the average.
        Vec3 n = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        Vec3 u = n.Normalized();
        // A vertex that no face uses, or whose faces cancel out, has no direction and gets up
        // instead.
        n = u.SqrLength() > 0.f ? u : Vec3::Up();
    }
}

// A cube of 8 shared vertices and 36 indices becomes 36 vertices, three for each of its 12
// triangles. Calls MarkChanged itself.
void Mesh::MakeFlat() {
    std::vector<Vec3> p;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<Color> col;
    // An array whose length does not match the positions cannot be indexed by vertex, so it is
    // dropped and ends up empty.
    const bool hasUv = uvs.size() == positions.size();
    const bool hasColor = colors.size() == positions.size();
    p.reserve(indices.size());
    n.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t t[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (t[0] >= positions.size() || t[1] >= positions.size() || t[2] >= positions.size()) continue;
        Vec3 face =
            Vec3::Cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]).Normalized();
        if (face.SqrLength() == 0.f) face = Vec3::Up();
        for (uint32_t v : t) {
            p.push_back(positions[v]);
            n.push_back(face);
            if (hasUv) uv.push_back(uvs[v]);
            if (hasColor) col.push_back(colors[v]);
        }
    }
    positions = std::move(p);
    normals = std::move(n);
    uvs = std::move(uv);
    colors = std::move(col);
    // No vertex is shared any more, so the indices simply count 0, 1, 2 and so on.
    indices.resize(positions.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint32_t>(i);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Vec3 mn = positions[0], mx = positions[0];
    for (const Vec3& p : positions) {
        mn = Vec3::Min(mn, p);
        mx = Vec3::Max(mx, p);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

void Mesh::CompleteAttributes() {
    // Normals of the wrong length are rebuilt from the faces, while uvs and colours keep their
    // existing entries and are only padded or cut.
    if (normals.size() != positions.size()) RecalculateNormals();
    if (uvs.size() != positions.size()) uvs.resize(positions.size(), Vec2{});
    if (colors.size() != positions.size()) colors.resize(positions.size(), Color::White());
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version_;
}

}  // namespace engine
