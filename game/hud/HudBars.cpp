/*
 * Eases the HUD's bars, hurt flash and boss bar towards their targets, writing to images that the
 * HudManager holds. Start has to run before the first Update, because it captures the icon colour
 * that the flash blends from. Hurts and boss bar switches just set values, which the next Update
 * turns into fills and colours.
 */
#include "game/hud/HudBars.h"

#include <algorithm>

#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"

namespace skyrail {

void HudBars::Start() {
    if (hud_.imgHealthBar) hud_.imgHealthBar->SetFillAmount(1.f);
    if (hud_.imgSecondHealthBar) hud_.imgSecondHealthBar->SetFillAmount(1.f);
    if (hud_.imgHealthBarEnemy) hud_.imgHealthBarEnemy->SetFillAmount(0.f);
    // The colour is read before UpdateHealthFlash writes to the icon; the other way round, the
    // icon's own colour would be lost.
    if (hud_.imgHealthIcon) iconColor_ = hud_.imgHealthIcon->GetColor();
    flash_ = 0.f;
    UpdateHealthFlash(0.f);
}

void HudBars::Update(float realDt) {
    UpdateHealthBars(realDt);
    UpdateHealthFlash(realDt);
    UpdateEnemyBar(realDt);
}

void HudBars::UpdateHealthBars(float dt) {
    Player* player = Player::instance.Get();
    engine::Image* bar = hud_.imgHealthBar.Get();
    if (!player || !bar) return;
    const float speed = hud_.SpeedHealthBar();
    const float maxHealth = player->maxHealth;
    // Health 30 of 120 gives a target fill of 0.25; a maximum of 0 gives an empty bar instead of a
    // division by zero.
    const float target = maxHealth > 0.f ? player->currentHealth / maxHealth : 0.f;
    bar->SetFillAmount(engine::math::MoveTowards(bar->FillAmount(), target, speed * dt));
    if (engine::Image* trailing = hud_.imgSecondHealthBar.Get()) {
        // The trailing bar chases the fill the front bar has just reached, not the health itself,
        // so it follows the front bar's movement.
        trailing->SetFillAmount(engine::math::MoveTowards(trailing->FillAmount(), bar->FillAmount(),
                                                          speed * HudManager::kTrailingBarFactor * dt));
    }
}

void HudBars::UpdateHealthFlash(float dt) {
    flash_ = std::max(0.f, flash_ - dt / HudManager::kHealthFlashSeconds);
    // Bright at once, then easing out.
    const float lit = flash_ * flash_;
    if (hud_.imgHealthFlash)
        hud_.imgHealthFlash->SetColor(engine::Color::White().WithAlpha(HudManager::kHealthFlashAlpha * lit));
    if (hud_.imgHealthIcon) {
        const engine::Color hot = engine::Color::White();
        // Blending starts from the captured colour, not the icon's present one, so the brightening
        // does not build up over frames. Halfway through the flash lit is 0.25, and at 0 the icon
        // has its own colour back.
        const engine::Color c = iconColor_;
        hud_.imgHealthIcon->SetColor(engine::Color(c.r + (hot.r - c.r) * lit, c.g + (hot.g - c.g) * lit,
                                                   c.b + (hot.b - c.b) * lit, c.a));
    }
}

void HudBars::UpdateEnemyBar(float dt) {
    float alpha;
    if (hud_.showEnemyHealthBar) {
        // A boss that has not told its full life yet leaves the bar where it is.
        if (hud_.imgHealthBarEnemy && hud_.maxLifeEnemy > 0.f) {
            hud_.imgHealthBarEnemy->SetFillAmount(engine::math::MoveTowards(
                hud_.imgHealthBarEnemy->FillAmount(), hud_.currentLifeEnemy / hud_.maxLifeEnemy,
                HudManager::kEnemyBarSpeed * dt));
        }
        // The shown bar fades in and out with the HUD's own animation of the health bar.
        alpha = hud_.imgHealthBar ? hud_.imgHealthBar->Alpha() : 1.f;
    } else {
        // Takes away a share of what is left, so the fade slows towards the end: with a share of
        // 0.1, alpha goes 1, 0.9, 0.81. The clamp keeps a long frame from taking it below 0.
        hud_.alphaHealthBarEnemy +=
            (0.f - hud_.alphaHealthBarEnemy) * engine::math::Clamp01(HudManager::kEnemyBarFade * dt);
        alpha = hud_.alphaHealthBarEnemy;
    }
    const engine::Color white = engine::Color::White().WithAlpha(alpha);
    if (hud_.imgHealthBarEnemy) hud_.imgHealthBarEnemy->SetColor(white);
    if (hud_.imgSecondHealthBarEnemy) hud_.imgSecondHealthBarEnemy->SetColor(white);
    if (hud_.textEnemyName) hud_.textEnemyName->SetColor(hud_.textEnemyName->GetColor().WithAlpha(alpha));
}

// The stored alpha is read while the bar is hidden, so setting it to 1 makes a fade-out start from
// full. Another call with false during the fade starts it over.
void HudBars::ShowEnemyBar(bool show) {
    hud_.showEnemyHealthBar = show;
    hud_.alphaHealthBarEnemy = 1.f;
}

void HudBars::SetEnemyName(std::string name) {
    enemyName_ = std::move(name);
    if (hud_.textEnemyName) hud_.textEnemyName->SetString(enemyName_);
}

}  // namespace skyrail
