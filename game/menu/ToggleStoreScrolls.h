#pragma once
// One tab of the store window. On, it takes its "on" look, cannot be pressed again and shows its page; the
// store always opens on its first tab.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace skyrail {

class ToggleStoreScrollsManager;

class ToggleStoreScrolls : public engine::Component {
public:
    std::array<engine::Sprite, 2> sprite;  // 0: the tab's look while on, 1: while off
    float tabWidth = 80.f;                 // the tab's width, whatever its state

    // The page this tab shows: its place among its siblings.
    int Index() const { return index; }

    // On the first frame: finds its page switcher, image and toggle, listens to the toggle and takes its
    // index.
    void Start() override;
    // Each time it is shown after that: on exactly when it is the first tab.
    void OnEnable() override;

private:
    void OnValueChanged(bool on);

    engine::Ref<ToggleStoreScrollsManager> toggleStoreScrollsManager;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> image;
    int index = 0;
    engine::Subscription changed_;
};

}  // namespace skyrail
