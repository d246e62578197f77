#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace app {

using skyrail::InputManager;
using skyrail::Player;

Bot::Bot(int level, BotSkill skill, uint64_t seed)
    : level_(level >= 0 ? level : skyrail::SettingsManager::SelectedLevel()),
      skill_(bot::SkillOf(skill)),
      start_(std::chrono::steady_clock::now()),
      memory_(skill_) {
    report_.level = level_;
    report_.seed = seed;
    report_.skill = skill;
    report_.bestBefore = skyrail::SettingsManager::GetChallengeScore(std::to_string(level_));
    report_.minHealth = -1.f;  // until the robot is seen
}

void Bot::Drive(engine::World& world) {
    hands_.Release();
    if (Player::alive && Player::instance && InputManager::instance && InputManager::LevelRunning()) {
        bot::Snapshot look = bot::Look(world);
        memory_.Recall(look, gameSeconds_);
        AimStick(look);
        const bot::MoveContext context{walkToward_, walls_, KeepsShields(look)};
        if (const int dir = bot::PlanMove(look, skill_, gameSeconds_, context, moves_); dir != 0) hands_.Walk(dir);
        UsePowerUps(look);
    }
    hands_.Feed(world);
}

void Bot::AimStick(const bot::Snapshot& look) {
    if (!bot::Hands::CanAim()) return;
    const bot::Targets targets = bot::FindTargets(look, skill_, gameSeconds_);
    walkToward_ = targets.walkToward;
    walls_ = bot::FindWheelWalls(look, gameSeconds_);
    const bot::TargetChoice choice =
        bot::ChooseTarget(targets.reachable, target_.Get(), gameSeconds_, targetLostAt_, skill_);
    if (choice.lost) {
        target_.Reset();
        targetLostAt_ = gameSeconds_;
    }
    if (choice.index < 0) return;
    const bot::Candidate& chosen = targets.reachable[static_cast<size_t>(choice.index)];
    target_ = chosen.object;
    // The hand is off by a little, by an amount that drifts every so often.
    float angle = memory_.WithAimError(chosen.aim.angle, chosen.object, gameSeconds_);
    // While the steerable laser burns the gun does not fire: the beam is laid on the target instead.
    if (std::optional<float> laser = bot::LaserAim(look, chosen.at)) angle = *laser;
    angle = std::clamp(angle, -90.f, 90.f);
    if (std::fabs(angle) < 0.5f) angle = angle < 0.f ? -0.5f : 0.5f;
    hands_.Aim(angle);
}

bool Bot::KeepsShields(const bot::Snapshot& look) const {
    return skill_.urgentFirst && !bossAhead_.empty() && look.gameManager && !look.bossSpawned;
}

void Bot::UsePowerUps(const bot::Snapshot& look) {
    if (!look.store) return;
    const bool any = std::any_of(look.store->canUse.begin(), look.store->canUse.end(), [](bool b) { return b; });
    if (!any || powerUpPressed_ >= 0) {
        powerUpAt_ = -1e9;
        return;
    }
    const int choice = bot::PowerUpToSpend(look, skill_, KeepsShields(look));
    if (choice < 0) {
        powerUpAt_ = -1e9;
        return;
    }
    // A moment to see it, as for any target.
    if (powerUpAt_ < 0.0) powerUpAt_ = gameSeconds_;
    if (gameSeconds_ - powerUpAt_ < static_cast<double>(skill_.reaction)) return;
    hands_.PressPowerUp(choice);
    powerUpPressed_ = choice;
    powerUpAt_ = -1e9;
}

std::optional<Bot::Report> Bot::Check(engine::World& world) {
    ++frames_;
    gameSeconds_ += static_cast<double>(world.DeltaTime());
    const bot::Snapshot look = bot::Look(world);
    Report& r = report_;
    if (powerUpPressed_ >= 0) {
        // After the frame of the press: the store took it if its cooldown has begun.
        if (look.store && look.store->cooldownTime > 0.f) r.powerUpsUsed[static_cast<size_t>(powerUpPressed_)] += 1;
        powerUpPressed_ = -1;
    }
    r.frames = frames_;
    r.gameSeconds = gameSeconds_;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::optional<bot::Snapshot::Robot>& robot = look.robot;
    r.score = robot ? robot->score : 0;
    if (const skyrail::SurvivorManager* survivor = skyrail::SurvivorManager::instance.Get()) {
        r.city = survivor->Waves().City();
        r.secondsSurvived = static_cast<double>(survivor->secondsSurvived);
        r.bossesBeaten = survivor->bossesBeaten;
    }
    const bool endOpen = look.endOpen;

    // While the level runs: what went, and how. At the end everything left explodes without counting.
    // The frame on which the end window opens after the last kill still counts that kill; after a death
    // the asteroids left explode silently, and those are not counted.
    if (robot && look.alive && !endOpen) playing_ = true;
    const bool lastFrame = endOpen && !endSeen_;
    endSeen_ = endSeen_ || endOpen;
    if (robot && playing_ && (!endOpen || (lastFrame && robot->health > 0.f))) {
        const float health = robot->health;
        float lost = lastHealth_ >= 0.f ? std::max(0.f, lastHealth_ - health) : 0.f;
        lastHealth_ = health;
        r.minHealth = r.minHealth < 0.f ? health : std::min(r.minHealth, health);
        memory_.Observe(look, gameSeconds_);
        // An asteroid that went as the robot lost about its damage reached the city; any other was shot.
        for (const bot::Memory::Seen& s : memory_.Asteroids()) {
            if (!s.gone) continue;
            if (lost >= s.damage - 0.01f) {
                lost -= s.damage;
            } else {
                ++r.asteroids;
            }
        }
        // A wheel that went with at most one shot's damage left was shot down; others met a wheel rolling
        // the other way, an asteroid, or the end of the rail.
        for (const bot::Memory::Seen& s : memory_.Wheels())
            r.wheels += s.gone && s.damage <= skyrail::SimpleShot::kDamage ? 1 : 0;
        // A pickup stays where it came to rest until the robot touches it.
        for (const bot::Memory::Seen& s : memory_.Pickups()) {
            if (s.gone) (s.damage > 0.f ? r.shieldBonuses : r.scoreBonuses) += 1;
        }
    }
    memory_.Forget();
    if (look.bossName) bossAhead_ = *look.bossName;
    bossSeen_ = bossSeen_ || look.sentinel.has_value() || look.prism.has_value();
    const bool survivorRun = r.secondsSurvived >= 0.0;
    r.boss = survivorRun && !bossSeen_ ? std::string() : bossAhead_;
    if (survivorRun) r.bossDefeated = r.bossesBeaten > 0;
    // The boss's life while it stands; once it has fallen, none is left.
    if (look.sentinel) {
        r.bossLifeLeft = look.sentinel->dead
                             ? 0.f
                             : std::max(look.sentinel->health, 0.f) / std::max(look.sentinel->maxHealth, 1.f);
    } else if (look.prism) {
        r.bossLifeLeft = look.prism->dead ? 0.f : std::max(look.prism->life, 0.f) / std::max(look.prism->maxLife, 1.f);
    } else if (r.bossLifeLeft > 0.f) {
        r.bossLifeLeft = 0.f;  // gone from the scene: destroyed
    }

    // The run is over once the end window has opened, settled and finished counting.
    if (endOpen) {
        const bool complete = robot && robot->health > 0.f;
        if (robot && r.minHealth >= 0.f) r.minHealth = std::min(r.minHealth, robot->health);
        if (look.endScore && look.endSettled) {
            if (!complete) {
                r.outcome = Outcome::Failed;
                return r;
            }
            if (*look.endScore >= static_cast<float>(r.score)) {
                r.outcome = Outcome::Complete;
                r.bossDefeated = !r.boss.empty() && look.gameManager && look.bossSpawned;
                return r;
            }
        }
    }
    if (gameSeconds_ >= (r.secondsSurvived >= 0.0 ? kSurvivorTimeLimitSeconds : kTimeLimitSeconds)) {
        r.outcome = Outcome::Timeout;
        return r;
    }
    return std::nullopt;
}

}  // namespace app
