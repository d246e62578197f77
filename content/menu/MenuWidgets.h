#pragma once
// The components that keep a label or an object in step with the menu's state. The menu's look and its
// builders are the game's UI kit (content/ui).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace content::menu_ui {

// Keeps a label on the selected level and its best score.
class SelectionLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    // Every frame: the label follows the stored selection.
    void Update() override;

private:
    int shownLevel_ = -1;
    int shownScore_ = -1;
};

// Hides other objects while its own object is shown (the preview robot while the play window shows its boss).
class HideWhileShown : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace content::menu_ui
