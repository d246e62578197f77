#pragma once
// Keeps an object standing upright under a parent that tips: it takes only the parent's heading. The energy
// carriers face the map centre, which stands high above the rail; their walls of light stay vertical.
#include "engine/core/Component.h"

namespace content {

class KeepUpright : public engine::Component {
public:
    // On the first frame and after everything has moved: upright, with the parent's heading.
    void Start() override;
    void LateUpdate() override;
};

}  // namespace content
