#include "content/Materials.h"

namespace content {

engine::Color Scaled(engine::Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

engine::MaterialPtr Additive(engine::Color color) {
    engine::MaterialPtr m = engine::Material::Create("Additive");
    m->SetMainColor(color);
    return m;
}

}  // namespace content
