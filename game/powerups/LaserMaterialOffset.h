#pragma once
// Scrolls the texture of a laser's material along the beam, so the beam seems to flow.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace skyrail {

class LaserMaterialOffset : public engine::Component {
public:
    float speed = 0.f;        // texture units per second
    engine::MaterialPtr mat;  // the renderer's material, taken on the first frame
    float offset = 0.f;       // current texture offset

    // On the first frame: takes the material of its own line strip or mesh renderer.
    void Start() override;
    // Every frame: moves the offset of "_MainTex" on, wrapping from −100 to +100.
    void Update() override;
};

}  // namespace skyrail
