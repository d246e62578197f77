#pragma once
// Lets an animation drive the scene's fog: the fog's state machine writes a colour through the
// material-colour track, and this makes it the fog colour, with the alpha as the fog's density: 0 is the
// clear fog (from clearStart to clearEnd), 1 the thick one (from thickStart to thickEnd), and values between
// blend them.
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Color.h"

namespace content {

class FogTint : public engine::Component, public engine::Tintable {
public:
    float clearStart = 80.f;
    float clearEnd = 400.f;
    float thickStart = 10.f;
    float thickEnd = 160.f;

    // Tintable: the colour last set, its alpha the density.
    Kind TintKind() const override { return Kind::Material; }
    engine::Color Tint() const override { return color_; }
    void SetTint(engine::Color color) override;

private:
    engine::Color color_{0.f, 0.f, 0.f, 0.f};
};

}  // namespace content
