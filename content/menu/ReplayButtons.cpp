/*
 * Adds buttons that ask ReplayLinks for a run to watch, and the switch for the attract mode. The
 * click handlers only file a request or flip the stored setting; they change nothing on screen.
 * What is visible is brought into line by two small components that poll the stored state every
 * frame, so it also follows changes made elsewhere.
 */
#include "content/menu/ReplayButtons.h"

#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/core/SettingsManager.h"
#include "game/menu/AttractMode.h"
#include "game/menu/ReplayLinks.h"

namespace content {

using engine::Anchor;
using skyrail::ReplayLinks;

void WatchBestRun::Update() {
    if (!button) return;
    // Asked anew every frame, since another level may be selected while the window is open.
    const bool shown = ReplayLinks::HasBestRun(skyrail::SettingsManager::SelectedLevel());
    if (button->ActiveSelf() != shown) button->SetActive(shown);
}

void AttractSwitch::Update() {
    if (mark) mark->SetActive(skyrail::AttractMode::Enabled());
}

void AddWatchBestRunButton(engine::GameObject& window, engine::Button& playButton) {
    engine::Button& b = ui::TextButton(playButton.gameObject(), "WatchBestRunButton", "Watch best run",
                                       ui::kControl, {260.f, 50.f}, Anchor::Bottom, {0.f, -138.f}, 22.f);
    b.onClick.AddListener([] {
        // A request is made only when no replay is being watched. The level is read at the click,
        // not when the button is built, so it is the one selected at that moment.
        if (!ReplayLinks::watching)
            ReplayLinks::Ask({ReplayLinks::Kind::BEST_RUN, skyrail::SettingsManager::SelectedLevel()});
    });
    // Hidden until the first update finds a kept run. The component goes on the window because on
    // the hidden button it would not run and could never show it.
    b.gameObject().SetActive(false);
    window.AddComponent<WatchBestRun>().button = &b.gameObject();
}

void AddWatchReplayButton(engine::GameObject& endWindow) {
    engine::Button& b = ui::TextButton(endWindow, "WatchReplayButton", "Watch replay", ui::kControl,
                                       {240.f, 50.f}, Anchor::Bottom, {0.f, -70.f}, 22.f);
    b.onClick.AddListener([] {
        if (!ReplayLinks::watching) ReplayLinks::Ask({ReplayLinks::Kind::LAST_RUN, -1});
    });
}

void AddAttractSwitch(engine::GameObject& optionsWindow, float x, float y) {
    engine::Button& b = ui::TextButton(optionsWindow, "AttractButton", "Attract mode", ui::kControl,
                                       {156.f, 44.f}, Anchor::TopLeft, {x, y}, 20.f);
    engine::Image& mark = engine::Ui::CreatePanel(b.gameObject(), "Marker", ui::kAccent);
    mark.rectTransform().Band(Anchor::Bottom, 5.f, 0.f);
    mark.SetRaycastTarget(false);
    // Flips the setting only; AttractSwitch moves the mark on its next update.
    b.onClick.AddListener([] { skyrail::AttractMode::SetEnabled(!skyrail::AttractMode::Enabled()); });
    b.gameObject().AddComponent<AttractSwitch>().mark = &mark.gameObject();
}

void AddAttractMode(engine::GameObject& menuRoot) {
    menuRoot.AddComponent<skyrail::AttractMode>();
}

}  // namespace content
