#pragma once
// Lets an animation colour the line strip on the same object: the state machine of the rail line writes its
// colour through the material-colour track, and this hands it to the strip's start and end colours.
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Color.h"

namespace content {

class LineStripTint : public engine::Component, public engine::Tintable {
public:
    // Tintable: the strip's start colour (both ends when set). White when the object has no strip.
    Kind TintKind() const override { return Kind::Material; }
    engine::Color Tint() const override;
    void SetTint(engine::Color color) override;
};

}  // namespace content
