#pragma once
// The menu's survivor parts: the SURVIVOR button under PLAY on the selection screen (a run in the city shown;
// PLAY and it hide together while the city is locked), and the survivor boards on the leaderboard screen,
// behind its SURVIVOR tab: the ten best runs of a city with name, time survived, score and date.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace skyrail {
class MenuManager;
}

namespace content {

class SurvivorBoardPage : public engine::Component {
public:
    struct Row {
        engine::Ref<engine::Text> place, name, time, score, date;
    };
    engine::Ref<engine::Text> title;
    std::vector<Row> rows;  // kPlaces of them
    int city = 0;           // the board shown

    // Fills the rows from the store: the city's board, "—" in the places nobody has reached.
    void Refresh();
    // Shows the other city's board.
    void OtherCity();
    // Each time it is shown: the city on the selection screen, filled from the store.
    void OnEnable() override;
};

// Adds them to the menu canvas built under `root` (after its selection and leaderboard screens).
void AddSurvivorMenu(engine::GameObject& root, skyrail::MenuManager& menu);

}  // namespace content
