#pragma once
// Keeps the on-screen controls from hiding the play: while a rock, a wheel, a missile, an enemy's shot or a
// pickup passes under a control (a stick's mark or its ring, an arrow button), that control fades to a low
// opacity, and comes back once the sky under it is clear.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

class ControlsFade : public engine::Component {
public:
    // The opacity a control fades to, as a share of its own, and how fast (share per second).
    static constexpr float kFadedShare = 0.22f;
    static constexpr float kFadeRate = 10.f;
    // How far round its centre a thing counts as under a control, in pixels at a 720-pixel-high screen.
    static constexpr float kThreatRadius = 36.f;
    // The tags of what a control must not hide.
    static const std::vector<std::string>& ThreatTags();

    // Each control is one object whose drawn parts fade together.
    void AddControl(engine::GameObject& control);

    // After the controls have set their own colours this frame.
    void LateUpdate() override;

    // The share of its opacity that `control` shows now (1 when it is not one of these controls).
    float ShareOf(const engine::GameObject& control) const;

private:
    struct Part {
        engine::Ref<engine::Graphic> graphic;
        float own = 0.f;       // its opacity as its owner set it
        float written = -1.f;  // what was written over it last frame
    };
    struct Control {
        engine::Ref<engine::GameObject> object;
        std::vector<Part> parts;
        float share = 1.f;
    };
    std::vector<Control> controls_;
};

}  // namespace content
