#pragma once
// The HUD's bars: the robot's health bar with the slower trailing bar behind it, the flash over the bar and
// its icon at every hurt, and the boss bar with the boss's name. They run on real time, so the bar of a
// robot that died finishes draining during the slow motion. The images are the HUD's (HudManager fields).
#include <string>

#include "engine/math/Color.h"

namespace skyrail {

class HudManager;

class HudBars {
public:
    explicit HudBars(HudManager& hud) : hud_(hud) {}

    // The first frame: full health bars, an empty boss bar, no flash.
    void Start();
    // Every frame, `realDt` real seconds on: the health bars, the flash and the boss bar.
    void Update(float realDt);
    // A hurt lights the flash up at once.
    void Hurt() { flash_ = 1.f; }
    float Flash() const { return flash_; }
    void ShowEnemyBar(bool show);
    void SetEnemyName(std::string name);
    const std::string& EnemyName() const { return enemyName_; }

private:
    void UpdateHealthBars(float dt);
    void UpdateHealthFlash(float dt);
    void UpdateEnemyBar(float dt);

    HudManager& hud_;
    float flash_ = 0.f;
    engine::Color iconColor_ = engine::Color::White();  // the health icon's own colour, between flashes
    std::string enemyName_;
};

}  // namespace skyrail
