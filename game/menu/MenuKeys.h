#pragma once
// The menu on a desktop keyboard. Escape closes what lies on top (the quit question, the leaderboard, an info
// page, the rate window), else goes back to home, and on home asks whether to quit. Enter answers the quit
// question, closes an info page, or starts the selected level from home or the play window. In the play
// window Up and Down move the selection through the unlocked levels and A and D step the city. On home, O
// opens the options, C the store, L the leaderboard and H How to play; in the options H opens How to play
// and K the keys page. A game controller does the same: B (or Back) is
// Escape, A (or Start) is Enter, the d-pad moves the selection and steps the city, X opens the options and Y
// the store. While a page lies over the windows (How to play, the keys: SubPage) the keys are the page's.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace skyrail {

class MenuManager;
class PlayManager;
class ShowInfoWindow;
class SubPage;

class MenuKeys : public engine::Component {
public:
    engine::Ref<MenuManager> menu;
    engine::Ref<PlayManager> playManager;
    engine::Ref<ShowInfoWindow> infoWindow;
    engine::Ref<SubPage> howToPlay;  // H on home or in the options opens it
    engine::Ref<SubPage> keysPage;   // K in the options opens it

    // Every frame: the keys pressed in this frame.
    void Update() override;

private:
    bool InfoOpen() const;
    void Escape();
    void Enter();
};

}  // namespace skyrail
