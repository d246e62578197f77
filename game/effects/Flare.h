#pragma once
// A glow that fades out while something stands right behind it (within 5 units along −z) and back in to its
// full alpha when nothing does.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace skyrail {

class Flare : public engine::Component {
public:
    static constexpr float kReach = 5.f;

    engine::MaterialPtr mat;  // the glow's material, coloured by "_Color"
    engine::Color color{1.f, 1.f, 1.f, 0.f};
    float alphaMax = 0.2f;
    float alphaTarget = 0.2f;
    float speed = 1.f;  // alpha change per second

    // Every frame: looks behind, then moves its alpha towards what it found.
    void Update() override;
};

}  // namespace skyrail
