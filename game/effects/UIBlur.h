#pragma once
// Gives a UI image a blur of what lies behind it: shown, it makes a material of the "UI/GaussianBlur" shader,
// which the image draws with whatever its own material, and keeps its blur size up to date.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class Graphic;
}

namespace skyrail {

class UIBlur : public engine::Component {
public:
    static constexpr const char* kShader = "UI/GaussianBlur";

    float blurSize = 5.f;
    engine::MaterialPtr myMaterial;

    // The material to draw with: the blur, whatever the base.
    const engine::MaterialPtr& GetModifiedMaterial(const engine::MaterialPtr& baseMaterial) const;

    // Each time it is shown: makes the blur material and gives it to the image.
    void OnEnable() override;
    // Every frame: the blur size reaches the material.
    void Update() override;
};

}  // namespace skyrail
