#pragma once
// A light: directional (shining along its object's forward axis, like the moon) or a point light with a
// range.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point };

    Type LightType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    Color LightColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    // How far a point light reaches; it fades smoothly to nothing there.
    float Range() const { return range_; }
    void SetRange(float r) { range_ = r; }

    // Once, when the light is created: takes its place in the render registry's order.
    void Awake() override;
    // When the light becomes active and enabled: it lights the scene from now on.
    void OnEnable() override;
    // When it stops being active and enabled.
    void OnDisable() override;

    uint64_t RegistryOrder() const { return order_; }

private:
    Type type_ = Type::Directional;
    Color color_ = Color::White();
    float intensity_ = 1.f;
    float range_ = 10.f;
    uint64_t order_ = 0;
};

}  // namespace engine
