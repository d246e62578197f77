#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a material draw
// together in one instanced call. Its tint is the material's "_Color" (the material may be shared: tinting
// changes every renderer that uses it; call OwnMaterial() first to tint this one alone).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component, public Tintable {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }
    // Replaces a shared material by a copy that only this renderer uses, and returns it.
    Material& OwnMaterial();

    // The mesh's bounds moved into world space (a box around the turned box); empty without a mesh.
    Bounds WorldBounds() const;

    // Tintable: the material's "_Color".
    Kind TintKind() const override { return Kind::Material; }
    Color Tint() const override;
    void SetTint(Color color) override;

    // Once, when the renderer is created: takes its place in the render registry's order.
    void Awake() override;
    // When the renderer becomes active and enabled: it draws from now on.
    void OnEnable() override;
    // When it stops being active and enabled.
    void OnDisable() override;

    uint64_t RegistryOrder() const { return order_; }

private:
    MeshPtr mesh_;
    MaterialPtr material_;
    bool ownsMaterial_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
