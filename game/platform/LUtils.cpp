#include "game/platform/LUtils.h"

#include "engine/core/World.h"
#include "game/platform/AdManager.h"

namespace skyrail {

void LUtils::Awake() {
    if (world().FindComponent<AdManager>()) return;
    engine::GameObject& object = world().CreateObject("Ad Manager");
    object.AddComponent<AdManager>();
    world().DontDestroyOnLoad(&object);
}

}  // namespace skyrail
