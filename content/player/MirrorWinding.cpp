/*
 * Builds reverse-wound copies of meshes up front, then switches renderers between the two sets.
 * Collect fills the parts list that LateUpdate walks, and it records whatever mesh a renderer
 * holds at that moment, so it must run while the original meshes are in place.
 */
#include "content/player/MirrorWinding.h"

#include <map>
#include <utility>

#include "engine/render/MeshRenderer.h"

namespace content {

engine::MeshPtr MirrorWinding::Reversed(const engine::Mesh& mesh) {
    auto copy = std::make_shared<engine::Mesh>(mesh.Name() + " (reversed)");
    copy->positions = mesh.positions;
    copy->normals = mesh.normals;
    copy->uvs = mesh.uvs;
    copy->colors = mesh.colors;
    copy->indices = mesh.indices;
    // Swapping two corners turns triangle (0, 1, 2) into (0, 2, 1).
    for (size_t i = 0; i + 2 < copy->indices.size(); i += 3)
        std::swap(copy->indices[i + 1], copy->indices[i + 2]);
    copy->MarkChanged();
    return copy;
}

void MirrorWinding::Collect(engine::GameObject& object) {
    mirrored = &object;
    std::map<const engine::Mesh*, engine::MeshPtr> made;  // parts that share a mesh share its copy
    for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::MeshPtr& mesh = renderer->GetMesh();
        if (!mesh) continue;
        engine::MeshPtr& reversed = made[mesh.get()];
        if (!reversed) reversed = Reversed(*mesh);
        parts.push_back({renderer, mesh, reversed});
    }
}

bool MirrorWinding::Mirrored() const {
    if (!mirrored) return false;
    const engine::Vec3 s = mirrored->transform().LocalScale();
    // A scale of (1, -1, 1) gives -1, so mirrored; two negative axes cancel out, and a zero axis
    // counts as unmirrored.
    return s.x * s.y * s.z < 0.f;
}

void MirrorWinding::LateUpdate() {
    const bool mirror = Mirrored();
    // Meshes are set only when the state flips.
    if (mirror == applied_) return;
    applied_ = mirror;
    for (Part& part : parts) {
        if (part.renderer) part.renderer->SetMesh(mirror ? part.reversed : part.mesh);
    }
}

}  // namespace content
