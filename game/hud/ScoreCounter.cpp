/*
 * Moves the HUD's shown score towards the player's score at a fixed rate and drives the label's
 * colour and size from whether the two are equal. Start must run first, since it supplies the
 * resting colour and size that Update returns to.
 */
#include "game/hud/ScoreCounter.h"

#include <string>

#include "engine/math/MathUtil.h"
#include "engine/ui/Text.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"

namespace skyrail {

namespace {

// Compares with a tolerance, as the summed squared channel differences must stay below 1e-10.
bool IsOpaqueWhite(engine::Color c) {
    auto d = [](float v) { return (v - 1.f) * (v - 1.f); };
    return d(c.r) + d(c.g) + d(c.b) + d(c.a) < 1e-10f;
}

}  // namespace

void ScoreCounter::Start() {
    hud_.textColorScore = HudManager::kScoreColor;
    hud_.textScoreSize = HudManager::kScoreSize;
}

void ScoreCounter::Update(float dt) {
    engine::Text* label = hud_.textScore.Get();
    if (Player* player = Player::instance.Get(); player && label) {
        const auto score = static_cast<float>(player->currentScore);
        hud_.currentScore =
            engine::math::MoveTowards(hud_.currentScore, score, HudManager::kScoreCountSpeed * dt);
        if (hud_.currentScore == score) {
            label->SetColor(hud_.textColorScore);
        } else if (!IsOpaqueWhite(label->GetColor())) {
            // The counter starts running: the label flashes white at twice its size while it counts.
            label->SetFontSize(label->FontSize() * 2.f);
            // The label's colour is saved before white replaces it. The white test above lets this
            // run once per count; repeating it would store white as the resting colour and double
            // the size every frame.
            hud_.textColorScore = label->GetColor();
            label->SetColor(engine::Color::White());
        }
    }
    if (!label) return;
    label->SetString(std::to_string(static_cast<int>(hud_.currentScore)));
    // Runs while counting too, so the doubled size starts shrinking at once, and it goes on
    // without a player.
    label->SetFontSize(
        engine::math::MoveTowards(label->FontSize(), hud_.textScoreSize, HudManager::kScoreShrinkSpeed * dt));
}

}  // namespace skyrail
