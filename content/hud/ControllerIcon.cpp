/*
 * Puts a controller's icon on a button and, for the keyboard, draws an arrow over it.
 */
#include "content/hud/ControllerIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/player/ControllerChoices.h"

namespace content {

// The caller gets the icon itself, also for the keyboard, where the arrow hangs below it as a
// child.
engine::Image& AddControllerIcon(engine::GameObject& button, const skyrail::ControllerChoice& choice,
                                 engine::Color face, float inset) {
    using engine::Icons;
    engine::Image& icon =
        engine::Ui::CreateImage(button, "Icon", Icons::Get(std::string(choice.icon)), engine::Color::Black());
    icon.rectTransform().Stretch(inset, inset, inset, inset);
    icon.SetPreserveAspect(true);
    // Presses pass through to the button underneath.
    icon.SetRaycastTarget(false);
    // An inset of 10 becomes margins of 8 and 18.
    if (choice.controller == skyrail::Controller::KEYBOARD) {
        // A key cap, wider than high, with a pointer's arrow on it.
        icon.rectTransform().Stretch(inset - 2.f, inset + 8.f, inset - 2.f, inset + 8.f);
        engine::Image& arrow = engine::Ui::CreateImage(icon.gameObject(), "Arrows", Icons::Get("arrow_right"), face);
        arrow.rectTransform().Stretch(12.f, 4.f, 12.f, 4.f);
        arrow.SetPreserveAspect(true);
        arrow.SetRaycastTarget(false);
    }
    return icon;
}

}  // namespace content
