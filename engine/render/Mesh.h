#pragma once
// Triangles in an object's local space: positions with optional normals, uvs and colours, and indices.
// Triangles wind clockwise seen from their front (the world is left-handed), so a face normal is
// cross(b − a, c − a). The renderer uploads a mesh again whenever its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The vertex arrays. Normals, uvs and colours are either empty or as long as the positions.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    // Three per triangle.
    std::vector<uint32_t> indices;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Smooth normals: each vertex gets the area-weighted average of the faces that use it.
    void RecalculateNormals();
    // Gives every triangle its own three vertices with the face normal: a faceted look.
    void MakeFlat();
    // Bounds of the positions in local space.
    void RecalculateBounds();
    const Bounds& LocalBounds() const { return bounds_; }
    // Fills missing normals (smooth), uvs (zero) and colours (white) so every array is complete.
    void CompleteAttributes();
    // Recomputes the bounds and asks the renderer to upload the mesh again. Call after editing the arrays.
    void MarkChanged();

    uint64_t Version() const { return version_; }
    uint64_t Id() const { return id_; }

private:
    std::string name_;
    Bounds bounds_;
    uint64_t version_ = 1;
    uint64_t id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
