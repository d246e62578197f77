/*
 * Lists a light in the world's RenderRegistry while it is enabled, under an order number taken
 * once in Awake.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::Awake() {
    order_ = world().Get<RenderRegistry>().NextOrder();
}

void Light::OnEnable() {
    world().Get<RenderRegistry>().lights.Add(this);
}

void Light::OnDisable() {
    if (auto* r = world().Find<RenderRegistry>()) r->lights.Remove(this);
}

}  // namespace engine
