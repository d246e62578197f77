// The bot's planners, given one look at a frame: what it shoots at, which way it steps out of a shot's way
// or away from a wheel rolling in. The look is built by hand round the robot in the middle of its arc.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/Aim.h"
#include "app/bot/Moves.h"
#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"
#include "content/Layout.h"
#include "engine/core/World.h"

namespace {

namespace L = content::layout;
using app::BotSkill;
using app::bot::Snapshot;
using engine::Vec3;

constexpr float kRad = 57.29578f;
constexpr double kNow = 100.0;  // long after everything in the look was first seen

// A place on the rail's circle, `turn` ring degrees right of the middle of the arc, at height `y`.
Vec3 OnRing(float turn, float y) {
    const float a = (-90.f + turn) / kRad;
    return {L::kMapCenter.x + std::cos(a) * L::kMapRadius, y, L::kMapCenter.z + std::sin(a) * L::kMapRadius};
}

class BotPlanner : public testing::Test {
protected:
    BotPlanner() {
        look.centre = L::kMapCenter;
        look.alive = look.levelRunning = true;
        Snapshot::Robot robot;
        robot.position = OnRing(0.f, L::kRideHeight);
        robot.gun = OnRing(0.f, L::kRideHeight + 3.7f);
        robot.health = robot.maxHealth = 150.f;
        look.robot = robot;
    }
    // An asteroid `turn` degrees round and `rise` above the gun, sinking slowly.
    Snapshot::Asteroid& Asteroid(float turn, float rise, double noticeAt = 0.0) {
        Snapshot::Asteroid a;
        a.object = &world.CreateObject("Asteroid");
        a.at = OnRing(turn, look.robot->gun.y + rise);
        a.speedY = 2.f;
        a.damage = 50.f;
        a.canMove = a.canDestroy = true;
        a.noticeAt = noticeAt;
        look.asteroids.push_back(a);
        return look.asteroids.back();
    }
    // A wheel on the rail `turn` degrees round, rolling `towardsLower` (towards lower ring angles) or not.
    void Wheel(float turn, bool towardsLower) {
        Snapshot::Wheel w;
        w.object = &world.CreateObject("Wheel");
        w.at = OnRing(turn, L::kRideHeight);
        w.initialized = w.canMove = w.canDestroy = true;
        w.movementSpeed = 2.f;
        w.dir = towardsLower ? 1 : -1;
        w.life = 5000.f;
        look.wheels.push_back(w);
    }

    engine::World world;
    Snapshot look;
};

TEST_F(BotPlanner, EachSkillPicksItsTarget) {
    // Two asteroids in reach: one low to the side that lands soon, one high straight above that lands late.
    engine::GameObject* low = Asteroid(12.f, 2.f).object;
    engine::GameObject* high = Asteroid(0.5f, 14.f).object;
    struct Case {
        const char* what;
        BotSkill skill;
        engine::GameObject* current;
        double lostAt;
        engine::GameObject* expected;
    };
    const Case cases[] = {
        {"an expert leaves its target for the one that lands first", BotSkill::EXPERT, high, -1e9, low},
        {"an average player keeps to the one it has", BotSkill::AVERAGE, low, -1e9, low},
        {"an average player without one takes the one nearest its aim", BotSkill::AVERAGE, nullptr, -1e9, high},
        {"a novice looks round for a moment after losing one", BotSkill::NOVICE, nullptr, kNow - 0.5, nullptr},
    };
    for (const Case& c : cases) {
        const app::bot::Skill& skill = app::bot::SkillOf(c.skill);
        const app::bot::Targets targets = app::bot::FindTargets(look, skill, kNow);
        ASSERT_EQ(targets.reachable.size(), 2u) << c.what;
        const app::bot::TargetChoice choice = app::bot::ChooseTarget(targets.reachable, c.current, kNow, c.lostAt, skill);
        engine::GameObject* chosen =
            choice.index >= 0 ? targets.reachable[static_cast<size_t>(choice.index)].object : nullptr;
        EXPECT_EQ(chosen, c.expected) << c.what;
    }
}

TEST_F(BotPlanner, WhatItHasNotNoticedOrCannotReachIsNoTarget) {
    Asteroid(5.f, 8.f, kNow + 0.2);          // just appeared: not acted on yet
    const Vec3 far = Asteroid(70.f, 5.f).at;  // beyond a shot's half second round the ring
    const app::bot::Targets targets = app::bot::FindTargets(look, app::bot::SkillOf(BotSkill::EXPERT), kNow);
    EXPECT_TRUE(targets.reachable.empty());
    // The one out of reach is walked towards: to the right, where the ring angle grows.
    EXPECT_NEAR(targets.walkToward, std::atan2(far.z - L::kMapCenter.z, far.x - L::kMapCenter.x) * kRad, 1e-3f);
    app::bot::MoveState state;
    const app::bot::MoveContext context{targets.walkToward, {}, false};
    EXPECT_EQ(app::bot::PlanMove(look, app::bot::SkillOf(BotSkill::EXPERT), kNow, context, state), 1);
}

TEST_F(BotPlanner, ItStepsOutOfAShotsWay) {
    // A shooter's shot from high on the left, flying straight at where the robot stands.
    Snapshot::Shot shot;
    shot.object = &world.CreateObject("Shot");
    shot.aimed = true;
    shot.at = look.robot->position + Vec3{-3.f, 6.f, 0.f};
    shot.targetPos = look.robot->position;
    look.shots.push_back(shot);
    const app::bot::Skill& expert = app::bot::SkillOf(BotSkill::EXPERT);
    const int dir = app::bot::DodgeDirection(look, expert, kNow);
    ASSERT_NE(dir, 0);
    EXPECT_GT(app::bot::Clearance(look, expert, kNow, dir), app::bot::Clearance(look, expert, kNow, 0));
    EXPECT_EQ(app::bot::DodgeDirection(look, app::bot::SkillOf(BotSkill::NOVICE), kNow), 0) << "a novice never dodges";
    // Just fired: an average player has not seen it yet.
    look.shots.back().since = kNow - 0.1;
    EXPECT_EQ(app::bot::DodgeDirection(look, app::bot::SkillOf(BotSkill::AVERAGE), kNow), 0);
}

TEST_F(BotPlanner, ItStepsAwayFromAWheelRollingInUnlessAnotherWaitsBehind) {
    const app::bot::Skill& expert = app::bot::SkillOf(BotSkill::EXPERT);
    Wheel(10.f, true);  // on the right, rolling towards the robot
    app::bot::WheelWalls walls = app::bot::FindWheelWalls(look, kNow);
    EXPECT_NEAR(walls.threat, 10.f, 0.01f);
    app::bot::MoveState state;
    EXPECT_EQ(app::bot::PlanMove(look, expert, kNow, {0.f, walls, false}, state), -1) << "away, to the left";

    Wheel(-8.f, false);  // and one close on the left: nowhere to go
    walls = app::bot::FindWheelWalls(look, kNow);
    EXPECT_EQ(app::bot::PlanMove(look, expert, kNow, {0.f, walls, false}, state), 0);
}

}  // namespace
