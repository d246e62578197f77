#pragma once
// The leaderboard screen of the local games service: the player's name, the sum of the best scores, and the
// stored best score of every level, one row a level. It reads the store each time it is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

namespace skyrail {

class LeaderboardWindow : public engine::Component {
public:
    struct Row {
        engine::Ref<engine::Text> level;  // "City 2 · Level 36" (levels count on across the cities)
        engine::Ref<engine::Text> score;  // the best score, "—" when the level has none
    };

    engine::Ref<engine::Text> textUsername;
    engine::Ref<engine::Text> textTotal;
    std::vector<Row> rows;  // by level, from level 0
    engine::Color playedColor = engine::Color::White();
    engine::Color lockedColor{1.f, 1.f, 1.f, 0.35f};

    // Fills the screen from the games service.
    void Refresh();

    // Each time it is shown: fills itself.
    void OnEnable() override;
};

}  // namespace skyrail
