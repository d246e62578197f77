/*
 * Creates each long-lived service object when the world has no component of its type, then marks
 * it to survive scene loads. The search goes by type; the object's name doesn't count.
 */
#include "game/platform/LUtils.h"

#include "engine/core/World.h"
#include "game/platform/AdManager.h"
#include "game/platform/SaveNotice.h"

namespace skyrail {

namespace {

template <class T>
void CreateOnce(engine::World& world, const char* name) {
    if (world.FindComponent<T>()) return;
    engine::GameObject& object = world.CreateObject(name);
    object.AddComponent<T>();
    world.DontDestroyOnLoad(&object);
}

}  // namespace

void LUtils::Awake() {
    CreateOnce<AdManager>(world(), "Ad Manager");
    CreateOnce<SaveNotice>(world(), "Save Notice");
}

}  // namespace skyrail
