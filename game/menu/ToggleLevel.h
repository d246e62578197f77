#pragma once
// One level toggle of the play window. Turned on, it shows its mark, cannot be pressed again, and makes its
// level the selected one, as long as that level is unlocked.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Toggle;
class Transform;
}  // namespace engine

namespace skyrail {

class ToggleLevel : public engine::Component {
public:
    engine::Ref<engine::Image> selectedImg;  // shown while the toggle is on (may be empty)
    int index = 1;                           // the level this toggle plays

    // Stores this level as the selected one when it is unlocked; false (and nothing stored) otherwise.
    bool Select() const;

    // When it is created: finds the toggle on its object.
    void Awake() override;
    // Each time it is shown: listens to the toggle and shows its state.
    void OnEnable() override;
    // Each time it is hidden: stops listening.
    void OnDisable() override;

private:
    void OnValueChanged(bool on);

    engine::Ref<engine::Toggle> toggle;
    engine::Transform* selectedTransform = nullptr;
    engine::Subscription changed_;
};

}  // namespace skyrail
