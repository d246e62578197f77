/*
 * Puts a full-screen image on a canvas of its own and connects it to a FadeTransition on that
 * canvas's object.
 */
#include "content/scenes/ScreenFade.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/core/FadeTransition.h"

namespace content {

skyrail::FadeTransition& AddScreenFade(engine::World& world) {
    engine::Canvas& canvas = engine::Ui::CreateCanvas(world, "FadeCanvas", kFadeCanvasOrder);
    // Begins fully transparent, so the veil hides nothing until its colour is changed.
    engine::Image& blank = engine::Ui::CreateImage(canvas, "Blank", {}, engine::Color::Clear());
    blank.rectTransform().Stretch();
    // The image covers the screen above the other canvases, so as a raycast target it would take
    // the clicks meant for the buttons below.
    blank.SetRaycastTarget(false);
    auto& fade = canvas.gameObject().AddComponent<skyrail::FadeTransition>();
    fade.blankImage = &blank;
    return fade;
}

}  // namespace content
