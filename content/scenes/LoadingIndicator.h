#pragma once
// The loading scene's sign of life: a ring that sweeps round and lets go again, and dots after "Loading". It
// runs on real time, so it moves whatever time scale the previous scene left.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content {

class LoadingIndicator : public engine::Component {
public:
    engine::Ref<engine::Image> ring;  // a radially filled image
    engine::Ref<engine::Text> label;  // shows "Loading" and its dots
    float cycleSeconds = 1.2f;        // one sweep round, and as long to let go

    // Every frame: moves the sweep and the dots on.
    void Update() override;

private:
    float time_ = 0.f;
};

}  // namespace content
