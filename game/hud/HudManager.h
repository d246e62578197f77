#pragma once
// The heads-up display of a city scene. So far it keeps only the layout switch that the game manager calls
// when a level is complete; the bars, counters, windows and flows of the HUD grow here.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace skyrail {

class HudManager : public engine::Component {
public:
    // The scene's HUD: set on creation, empty once it is destroyed.
    static inline engine::Ref<HudManager> instance;

    // The open layout: 0 plain HUD, 1 pause, 2 quit question, 3 the end of the level.
    int currentWindow = 0;

    // Switches the HUD layout; 3 opens the end of the level.
    void ChangeLayout(int windowIndex);

    // When the HUD is created: it becomes the scene's HUD.
    void Awake() override;
    // When it is destroyed: the scene has no HUD any more.
    void OnDestroy() override;
};

}  // namespace skyrail
