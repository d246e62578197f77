#pragma once
// Something whose colour an animation can drive: a UI graphic or a mesh renderer's material.
#include "engine/math/Color.h"

namespace engine {

class Tintable {
public:
    enum class Kind { Ui, Material };
    virtual ~Tintable() = default;
    virtual Kind TintKind() const = 0;
    virtual Color Tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

}  // namespace engine
