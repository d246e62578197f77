#pragma once
// A dark copy of a label drawn just behind it and a little lower right, so that pale text stays readable over
// the bright windows of the city. It follows the label's text, size and style, and its opacity.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace content {

class TextShadow : public engine::Component {
public:
    engine::Ref<engine::Text> source;  // the label it shadows
    float darkness = 0.85f;            // the shadow's opacity at the label's full opacity

    // Gives `label` a shadow: a sibling drawn before it, offset by `offset` canvas units.
    static TextShadow& Add(engine::Text& label, float offset = 2.f);

    // Every frame, after the label was changed: takes its text, size, style and opacity.
    void LateUpdate() override;
};

}  // namespace content
