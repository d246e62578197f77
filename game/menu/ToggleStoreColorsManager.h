#pragma once
// Every colour set of the store window, in display order, and the rows that hold them. The main menu walks
// the list to put the stored set on the preview robot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class ToggleStoreColors;

class ToggleStoreColorsManager : public engine::Component {
public:
    std::vector<engine::Ref<ToggleStoreColors>> listToggeStoreColors;  // every colour set, in display order
    std::vector<engine::Ref<engine::GameObject>> listHorizontal;       // the rows holding them

    // The scene's colour sets: set on creation, empty once it is destroyed.
    static ToggleStoreColorsManager* Instance() { return instance_.Get(); }
    static void SetInstance(ToggleStoreColorsManager* manager) { instance_ = manager; }

    // When it is created: it becomes the scene's colour sets.
    void Awake() override;
    // When it is destroyed: the scene has none any more.
    void OnDestroy() override;

private:
    static inline engine::Ref<ToggleStoreColorsManager> instance_;
};

}  // namespace skyrail
