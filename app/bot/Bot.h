#pragma once
// A player made of code. It works the same on-screen controls a person does: one finger on the aim stick,
// dragged towards the enemy it has chosen, with the lead that the shots' climb and turn round the ring need;
// and another on the arrow buttons (or the movement stick, or the arrow keys, whichever controller is
// chosen) to walk towards what it cannot reach yet, to step out of the way of the shooters' shots and to keep
// near the middle of its arc. Once the end window has opened and finished counting it reports the run.
//
// It plays at one of three skills. An expert sees a new enemy almost at once, aims true with the full lead,
// always takes the one that would reach the city first and steps out of every shot's way. An average player
// takes a moment to react, aims a few degrees off, keeps to the enemy nearest its aim and dodges late. A
// novice reacts slowly, aims where the enemy is rather than where it will be, misses by a wide margin, keeps
// to whatever it first picked and hardly moves. Its own choices (delays, aim errors) are drawn from the
// game's one seeded random source, so the seed decides the run.
//
// Its rooms (app/bot/): what it sees of a frame (Snapshot) and remembers of it (Memory); what it decides,
// each from a look at the frame (Aim: what to shoot; Moves: where to walk; BossTactics: the boss fights;
// PowerUps: what to spend); its hands (Hands: the fingers and keys); and its account of the run (Report).
// The Bot below ties them together frame by frame.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/bot/Aim.h"
#include "app/bot/BossTactics.h"
#include "app/bot/Hands.h"
#include "app/bot/Memory.h"
#include "app/bot/Moves.h"
#include "app/bot/PowerUps.h"
#include "app/bot/Report.h"
#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace app {

class Bot {
public:
    using Outcome = bot::Outcome;
    using Report = bot::Report;
    using Skill = bot::Skill;
    using Aim = bot::Aim;
    using Station = bot::Station;
    using MissileZone = bot::MissileZone;
    using PrismForecast = bot::PrismForecast;
    using Situation = bot::Situation;

    static const Skill& SkillOf(BotSkill skill) { return bot::SkillOf(skill); }

    // `level` is the level reported; below 0, the stored selected level. `seed` is only reported: the
    // game's random source has been seeded with it already.
    Bot(int level, BotSkill skill, uint64_t seed);

    // Before each frame: writes this frame's touches (and keys) into the world's input.
    void Drive(engine::World& world);
    // After each frame: the report once the run is over or out of time, else nothing.
    std::optional<Report> Check(engine::World& world);

    static std::string ToJson(const Report& report) { return bot::ToJson(report); }
    // Game time after which a run that has not ended is given up.
    static constexpr double kTimeLimitSeconds = 20.0 * 60.0;
    // The same for a survivor run, which ends only with the robot's death.
    static constexpr double kSurvivorTimeLimitSeconds = 40.0 * 60.0;

    // The planners, by the names the bot's tests know them by (app/bot/ tells what each does).
    static std::optional<Aim> AimAt(engine::Vec3 centre, engine::Vec3 from, engine::Vec3 target, float ringSpeed,
                                    float sinkSpeed) {
        return bot::AimAt(centre, from, target, ringSpeed, sinkSpeed);
    }
    static Station SafeSpot(float me, const std::vector<MissileZone>& zones, float swingSide) {
        return bot::SafeSpot(me, zones, swingSide);
    }
    static Station BeamStation(float me, float beam, int beamDir, bool on, float offLeft, bool expert,
                               float halfWidth = 0.f, float lo = -26.5f, float hi = 26.5f, float onLeft = 3.f) {
        return bot::BeamStation(me, beam, beamDir, on, offLeft, expert, halfWidth, lo, hi, onLeft);
    }
    static Station PlanPrism(float me, const PrismForecast& f) { return bot::PlanPrism(me, f); }
    static bool HoldFireNearHalf(float life, float maxLife, bool on, float offLeft) {
        return bot::HoldFireNearHalf(life, maxLife, on, offLeft);
    }
    static int ChoosePowerUp(const Situation& now, const std::array<bool, 5>& ready, bool thorough) {
        return bot::ChoosePowerUp(now, ready, thorough);
    }
    static float BrakingDistance(float speed) { return bot::BrakingDistance(speed); }
    static std::string PowerUpKey(int index) { return bot::PowerUpKey(index); }

private:
    void AimStick(const bot::Snapshot& look);
    // Presses a power-up's key when one pays.
    void UsePowerUps(const bot::Snapshot& look);
    // Whether shield pickups are left lying for the boss: an expert's way on a boss level before the boss.
    bool KeepsShields(const bot::Snapshot& look) const;

    int level_;
    const Skill& skill_;
    Report report_;
    // The run's boss, named before it comes (the bot keeps shields for it); a survivor run reports it only once
    // it has come, since its boss may never come.
    std::string bossAhead_;
    bool bossSeen_ = false;
    double gameSeconds_ = 0.0;
    long long frames_ = 0;
    std::chrono::steady_clock::time_point start_;
    bot::Memory memory_;
    bot::Hands hands_;
    bot::MoveState moves_;
    engine::Ref<engine::GameObject> target_;  // what it aims at now
    double targetLostAt_ = -1e9;              // when it last lost a target
    float walkToward_ = 0.f;                  // ring angle it walks towards; 0 for none
    bot::WheelWalls walls_;
    float lastHealth_ = -1.f;
    int powerUpPressed_ = -1;   // the power-up pressed last frame, until the store is seen to take it
    double powerUpAt_ = -1e9;   // when the bot first saw a use for a power-up, to react to
    bool playing_ = false;
    bool endSeen_ = false;
};

}  // namespace app
