/*
 * Polls the save store for a problem and puts it on a canvas of its own. Update moves through
 * three stages: waiting while shown is false, counting down while canvas is set, and idle after
 * Hide, because shown stays true.
 */
#include "game/platform/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

namespace {

// Above every canvas of the game's own.
constexpr int kSortOrder = 1000;

}  // namespace

// The problem goes in without a final full stop, which is added here.
std::string SaveNotice::Message(std::string_view problem) {
    return "Progress is not being saved: " + std::string(problem) + ".";
}

void SaveNotice::Update() {
    if (!shown) {
        if (std::string problem = SettingsManager::SaveProblem(); !problem.empty()) Show(problem);
        return;
    }
    if (!canvas) return;
    remaining -= world().time().unscaledDeltaTime;
    if (remaining <= 0.f || SettingsManager::SaveProblem().empty()) Hide();
}

void SaveNotice::Show(const std::string& problem) {
    shown = true;
    remaining = kShowSeconds;
    engine::Canvas& c = engine::Ui::CreateCanvas(world(), "Save Notice Canvas", kSortOrder);
    // The canvas is an object of its own, so keeping this component's object across scenes would
    // not keep the canvas.
    world().DontDestroyOnLoad(&c.gameObject());
    engine::Image& panel = engine::Ui::CreatePanel(c, "Panel");
    panel.rectTransform().Place(engine::Anchor::Top, {0.f, -16.f}, {900.f, 84.f});
    engine::Text& line =
        engine::Ui::CreateText(panel, "Text", Message(problem), 24.f, engine::Anchor::Center);
    line.SetWrap(true);
    line.rectTransform().Stretch(20.f, 8.f, 20.f, 8.f);
    canvas = engine::Ref<engine::Canvas>(&c);
    text = engine::Ref<engine::Text>(&line);
}

void SaveNotice::Hide() {
    if (engine::Canvas* c = canvas.Get()) world().Destroy(&c->gameObject());
    // An empty canvas is what stops the countdown in Update.
    canvas = {};
    text = {};
}

}  // namespace skyrail
