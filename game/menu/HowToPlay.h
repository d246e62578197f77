#pragma once
// The "How to play" page, from the menu's home and the pause window. Its texts are built when it opens, from
// the chosen control scheme and the keys bound now: how to move, aim and fire with that scheme (and with a
// game controller), what each power-up does (one line each, under the names the store, the HUD and the end
// window use), the shield and score pickups, the bosses' warnings, and the keys that work everywhere.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/Controller.h"
#include "game/menu/SubPage.h"

namespace engine {
class Text;
}

namespace skyrail {

class HowToPlay : public SubPage {
public:
    engine::Ref<engine::Text> textControls;   // the scheme's controls and the controller's
    engine::Ref<engine::Text> textPowerUps;   // one line a power-up
    engine::Ref<engine::Text> textPickups;    // shield and score
    engine::Ref<engine::Text> textWarnings;   // what the bosses' warnings mean
    engine::Ref<engine::Text> textKeys;       // the keys that work everywhere
    // Where the page tells its scheme from: the menu's choice when set (the menu stores it only on leaving
    // the options), else the stored scheme.
    std::function<Controller()> scheme;

    // The texts, each a few lines ("\n" between them).
    static std::string ControlsText(Controller scheme);
    static std::string PowerUpsText();
    static std::string PickupsText();
    static std::string WarningsText();
    static std::string KeysText();

    // Fills the texts.
    void Refresh();
    // When it is shown: the texts follow the scheme and keys of now.
    void OnEnable() override;
};

}  // namespace skyrail
