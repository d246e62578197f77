/*
 * Registers a builder that sets up a camera with a plain background, a canvas with the title, two
 * rings and a label, and the LoadingManager. The dim ring stays whole as a track, while the bright
 * one on the same spot is swept by the LoadingIndicator, which also rewrites the label as time
 * passes.
 */
#include "content/scenes/LoadingScene.h"

#include "content/scenes/LoadingIndicator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/LoadingManager.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::Ui;

void RegisterLoadingScene(engine::World& world) {
    world.RegisterScene(kLoadingSceneName, [](engine::World& w) {
        auto& camera = w.CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera.SetClear(engine::Camera::ClearMode::SolidColor);
        camera.SetBackgroundColor(Color::Hex(0x050816));

        engine::Canvas& canvas = Ui::CreateCanvas(w, "LoadingCanvas", 10);
        engine::Text& title = Ui::CreateText(canvas, "Title", "SKYRAIL", 110.f);
        title.SetStyle(engine::FontStyle::Bold).SetColor(Color::Hex(0xe9fbff));
        title.rectTransform().Place(Anchor::Center, {0.f, 90.f}, {900.f, 140.f});

        engine::Image& track =
            Ui::CreateImage(canvas, "Track", engine::Icons::Get("ring"), Color::Hex(0x1d2a4a));
        track.rectTransform().Place(Anchor::Center, {0.f, -70.f}, {84.f, 84.f});
        engine::Image& ring =
            Ui::CreateImage(canvas, "Indicator", engine::Icons::Get("ring"), Color::Hex(0x36d6ff));
        // Starts with nothing filled; the indicator sets the amount and the direction on each
        // update.
        ring.SetFilled(engine::Image::FillMethod::Radial360, 0.f);
        ring.rectTransform().Place(Anchor::Center, {0.f, -70.f}, {84.f, 84.f});
        // Aligned left so that the word keeps its place while dots come and go; centred text would
        // shift with every dot.
        engine::Text& label = Ui::CreateText(canvas, "Label", "Loading", 30.f, Anchor::Left);
        label.SetColor(Color::Hex(0x9fb2d8));
        label.rectTransform().Place(Anchor::Center, {40.f, -150.f}, {200.f, 44.f});

        // The indicator sits on the canvas's object and skips a ring or label it has not been
        // given, so both have to be assigned here for anything to move.
        auto& indicator = canvas.gameObject().AddComponent<LoadingIndicator>();
        indicator.ring = &ring;
        indicator.label = &label;

        w.CreateObject("LoadingManager").AddComponent<skyrail::LoadingManager>();
    });
}

}  // namespace content
