#pragma once
// Scrolls the texture of its object's material diagonally: the shield's shimmer.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace skyrail {

class ShieldMaterialOffset : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;  // the material of its own renderer, taken on the first frame
    float offset = 0.f;
    float speed = 0.f;  // texture repeats per second

    // On the first frame: takes the material of the renderer on its object.
    void Start() override;
    // Every frame: moves the "_MainTex" offset on by speed × frame time along both axes.
    void Update() override;
};

}  // namespace skyrail
