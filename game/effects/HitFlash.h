#pragma once
// A hot flash over an object's lit parts when it is hit: every lit mesh under the object glows `color` at
// once and cools back to its own glow over `length` seconds of game time. A new hit restarts the flash.
// The robot adds one to itself at its first hit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class MeshRenderer;
}

namespace skyrail {

class HitFlash : public engine::Component {
public:
    static constexpr float kLength = 0.25f;
    engine::Color color{1.f, 0.32f, 0.22f, 1.f};  // the glow added at the height of the flash
    float strength = 1.4f;                        // how far over the parts' own glow it goes
    float length = kLength;

    // Starts (or restarts) the flash.
    void Flash();
    // How strong the flash is now: 1 as it starts, 0 when it is over.
    float Level() const;

    // Every frame while the flash runs: cools it.
    void Update() override;
    // When it is destroyed: the parts get their own glow back.
    void OnDestroy() override;

private:
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color rest;  // the part's own glow
    };
    void FindParts();
    void Apply(float level);

    std::vector<Part> parts_;
    bool found_ = false;
    float time_ = -1.f;  // seconds since the flash started; negative when none runs
};

}  // namespace skyrail
