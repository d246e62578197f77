/*
 * Follows one run from Begin to Finish: Begin stores the starting values, Track adds up the
 * robot's sideways movement frame by frame, and Finish logs the sum with the shots, score and
 * health. Until Begin has set tracking_, the other steps do nothing and the shot count reads 0.
 */
#include "game/hud/RunLog.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/core/SettingsManager.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace skyrail {

void RunLog::Begin() {
    level_ = SettingsManager::SelectedLevel();
    // The launch counter is shared and not reset here, so the run's shots are a difference: 12 at
    // the entry and 40 now make 28.
    shotsAtStart_ = SimpleShot::launched;
    if (const Player* player = Player::instance.Get()) lastRobotX_ = player->transform().Position().x;
    tracking_ = true;
    engine::Log::Info("Level " + std::to_string(level_) + " is running.");
}

void RunLog::Track() {
    const Player* player = Player::instance.Get();
    if (!tracking_ || !player) return;
    // The camera looks along +z from in front of the arc: world x grows to the right on the screen.
    const float x = player->transform().Position().x;
    // Signed steps cancel out: 3 units right and then 2 left leave 1.0, the net shift and not the
    // path length.
    travel_ += x - lastRobotX_;
    lastRobotX_ = x;
}

void RunLog::Finish(bool atEnd) {
    if (!tracking_) return;
    if (atEnd) {
        Track();
        engine::Log::Info(Summary());
    } else if (!hud_.EndLayoutOpen()) {
        // With the end layout open, the summary was already written by the call with atEnd true,
        // so a second one is skipped.
        engine::Log::Info(Summary());
    }
}

int RunLog::ShotsFired() const {
    return tracking_ ? SimpleShot::launched - shotsAtStart_ : 0;
}

std::string RunLog::Summary() const {
    const Player* player = Player::instance.Get();
    char travel[32];
    std::snprintf(travel, sizeof travel, "%.1f", static_cast<double>(travel_));
    std::string text = "Level " + std::to_string(level_) + ": the robot rode " + travel +
                       " units (+ is right), " + std::to_string(ShotsFired()) + " shots fired";
    if (player) {
        text += ", score " + std::to_string(player->currentScore) + ", health " +
                std::to_string(static_cast<int>(player->currentHealth)) + " of " +
                std::to_string(static_cast<int>(player->maxHealth));
    }
    return text + ".";
}

}  // namespace skyrail
