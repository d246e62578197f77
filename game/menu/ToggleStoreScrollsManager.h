#pragma once
// The pages of the store window, one per tab: only the page of the tab that is on is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace skyrail {

class ToggleStoreScrollsManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Toggle>> listToggle;       // the tabs
    std::vector<engine::Ref<engine::GameObject>> listScrolls;  // their pages, in the same order

    // Shows page `indexOn` and hides the others.
    void UpdateLayout(int indexOn);
};

}  // namespace skyrail
