#pragma once
// Keeps the meshes under a mirrored object lit the right way round. The robot's body is mirrored (a local
// scale with one negative axis) while it aims to the right; the renderer tells a triangle's front from its
// back by its winding alone, and a mirror reverses the winding, so a mirrored mesh would be drawn inside out
// (culled from the front, its near side lit as if facing away). While the object is mirrored, each renderer
// below it draws a copy of its mesh wound the other way, which the mirror turns back.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace content {

class MirrorWinding : public engine::Component {
public:
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MeshPtr mesh;      // as built
        engine::MeshPtr reversed;  // the same triangles wound the other way
    };
    engine::Ref<engine::GameObject> mirrored;  // the object whose scale may mirror
    std::vector<Part> parts;

    // Takes in every mesh renderer below `object` (itself included), with their reversed copies.
    void Collect(engine::GameObject& object);
    // Whether `mirrored` is mirrored now: an odd number of negative axes in its local scale.
    bool Mirrored() const;

    // A mesh's triangles wound the other way, all else kept.
    static engine::MeshPtr Reversed(const engine::Mesh& mesh);

    // After every Update (the robot mirrors its body while it aims): swaps the meshes when the mirror
    // changed.
    void LateUpdate() override;

private:
    bool applied_ = false;
};

}  // namespace content
