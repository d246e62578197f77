#pragma once
// The HUD's score counter: it counts up to the robot's score on game time (it holds while the game is
// paused), flashing white at twice its size while it counts, and eases back to its resting size and colour.
// The label and the counted value are the HUD's (HudManager::textScore, currentScore, textColorScore,
// textScoreSize).

namespace skyrail {

class HudManager;

class ScoreCounter {
public:
    explicit ScoreCounter(HudManager& hud) : hud_(hud) {}

    // The first frame: the resting colour and size.
    void Start();
    // Every frame, `dt` game seconds on.
    void Update(float dt);

private:
    HudManager& hud_;
};

}  // namespace skyrail
