// The bot's aim against the real flight of the robot's shots: fired from the robot in a city by way of the
// aim stick, a shot aimed where the bot says meets a target standing or moving the way asteroids move; and
// the bot says so when no shot can get there.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "../content/LevelWorld.h"
#include "app/Bot.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/MathUtils.h"
#include "game/enemies/IEnemy.h"
#include "game/player/MovementArrow.h"
#include "game/player/SimpleShot.h"

namespace L = content::layout;
using engine::Vec3;

namespace {

// Something to shoot at that travels round the rail and sinks, as an asteroid does, and counts its hits.
class MovingTarget : public engine::Component, public skyrail::IEnemy {
public:
    float ringAngle = 0.f;
    float ringSpeed = 0.f;  // degrees per second
    float sinkSpeed = 0.f;  // units per second
    float height = 0.f;
    int hits = 0;

    void Place() {
        Vec3 p = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, ringAngle);
        p.y = height;
        transform().SetPosition(p);
    }
    void Update() override {
        const float dt = world().DeltaTime();
        ringAngle += ringSpeed * dt;
        height -= sinkSpeed * dt;
        Place();
    }
    void ReceiveDamage(float) override { ++hits; }
    void Collision() override {}
    void Destroy() override {}
};

class BotAim : public content_test::LevelWorld {
protected:
    // A target `turn` ring degrees from the gun and `rise` above it, moving as given.
    MovingTarget& Target(float turn, float rise, float ringSpeed, float sinkSpeed) {
        const Vec3 gun = Robot().shootSpawnPoint->transform().Position();
        const float gunAngle = std::atan2(gun.z - L::kMapCenter.z, gun.x - L::kMapCenter.x) * 57.29578f;
        engine::GameObject& object = world.CreateObject("Target");
        object.SetTag("Enemy");
        object.AddComponent<engine::SphereCollider>(1.5f);
        auto& target = object.AddComponent<MovingTarget>();
        target.ringAngle = gunAngle + turn;
        target.height = gun.y + rise;
        target.ringSpeed = ringSpeed;
        target.sinkSpeed = sinkSpeed;
        target.Place();
        return target;
    }
    std::optional<app::Bot::Aim> AimAt(const MovingTarget& target) {
        return app::Bot::AimAt(L::kMapCenter, Robot().shootSpawnPoint->transform().Position(),
                               target.transform().Position(), target.ringSpeed, target.sinkSpeed);
    }
    // Holds the aim stick that way until the robot has fired once, then lets go.
    void FireOnce(float degrees) {
        const size_t before = world.FindComponents<skyrail::SimpleShot>().size();
        HoldAim(degrees);
        ASSERT_GT(StepUntil([&] { return world.FindComponents<skyrail::SimpleShot>().size() > before; }, 10),
                  0);
        Controls().joystickSentry->input = {};
    }
};

TEST_F(BotAim, AShotAimedWhereTheBotSaysMeetsItsTarget) {
    StartLevel();
    struct Case {
        float turn, rise, ringSpeed, sinkSpeed;
    };
    for (Case c : {Case{0.f, 20.f, 0.f, 0.f}, Case{15.f, 10.f, 0.f, 0.f}, Case{-20.f, 5.f, 0.f, 0.f},
                   Case{30.f, 0.5f, 0.f, 0.f}, Case{-8.f, 25.f, 0.f, 0.f}, Case{10.f, 15.f, -6.f, 4.f},
                   Case{-15.f, 12.f, 7.f, 3.f}, Case{25.f, 8.f, 9.f, 6.f}}) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << ", rise " << c.rise << ", moving "
                                        << c.ringSpeed << " deg/s and sinking " << c.sinkSpeed);
        MovingTarget& target = Target(c.turn, c.rise, c.ringSpeed, c.sinkSpeed);
        Step();
        auto aim = AimAt(target);
        ASSERT_TRUE(aim.has_value());
        if (c.turn != 0.f) {
            EXPECT_EQ(aim->angle > 0.f, c.turn > 0.f) << "right is the way the ring angle grows";
        }
        FireOnce(aim->angle);
        const int frames = StepUntil([&] { return target.hits > 0; }, 20);
        EXPECT_GT(frames, 0) << "aimed at " << aim->angle << " degrees, due in " << aim->seconds << " s";
        world.Destroy(&target.gameObject());
        Step(16);  // the other shots are gone
    }
}

TEST_F(BotAim, NoAimForWhatNoShotCanReach) {
    StartLevel();
    // Below the gun (shots only climb), too far round the ring for a shot's half second, above the ceiling.
    for (auto [turn, rise] : {std::pair{5.f, -3.f}, std::pair{60.f, 20.f}, std::pair{0.f, 31.f}}) {
        MovingTarget& target = Target(turn, rise, 0.f, 0.f);
        EXPECT_FALSE(AimAt(target).has_value()) << turn << ", " << rise;
        world.Destroy(&target.gameObject());
    }
}

}  // namespace

namespace {

// The report line is one JSON object with every field a balance run reads.
TEST(BotReport, TheJsonLineCarriesTheWholeRun) {
    app::Bot::Report r;
    r.level = 39;
    r.outcome = app::Bot::Outcome::Complete;
    r.score = 12345;
    r.frames = 900;
    r.gameSeconds = 30.0;
    r.wallSeconds = 0.5;
    r.seed = 18446744073709551615ull;
    r.skill = app::BotSkill::AVERAGE;
    r.asteroids = 40;
    r.wheels = 3;
    r.scoreBonuses = 2;
    r.shieldBonuses = 1;
    r.minHealth = 65.f;
    r.bestBefore = 9000;
    r.boss = "Prism";
    r.bossDefeated = true;
    r.bossLifeLeft = 0.f;
    r.powerUpsUsed = {1, 0, 2, 3, 12};
    EXPECT_EQ(app::Bot::ToJson(r),
              "{\"level\":39,\"outcome\":\"complete\",\"score\":12345,\"frames\":900,\"game_seconds\":30.00,"
              "\"wall_seconds\":0.50,\"seed\":18446744073709551615,\"skill\":\"average\",\"asteroids\":40,"
              "\"wheels\":3,\"bonuses\":{\"score\":2,\"shield\":1},\"min_health\":65.0,\"best_before\":9000,"
              "\"boss\":\"Prism\",\"boss_defeated\":true,\"boss_life_left\":0.000,\"powerups_used\":{\"energy\":1,\"sphere\":0,"
              "\"pulsar\":2,\"laser\":3,\"laser_fan\":12}}");
    r.boss.clear();
    r.bossDefeated = false;
    r.bossLifeLeft = -1.f;
    r.outcome = app::Bot::Outcome::Failed;
    const std::string line = app::Bot::ToJson(r);
    EXPECT_NE(line.find("\"outcome\":\"failed\""), std::string::npos);
    EXPECT_NE(line.find("\"boss\":null,\"boss_defeated\":false,\"boss_life_left\":null,"), std::string::npos)
        << line;
}

// A power-up is spent where it pays: the laser, then the sphere, on a boss (on the Prism, whose rings stand in
// the laser's way, the energy and the sphere, never the laser); the energy's sweep on a dense
// wave or a wheel chain, never the laser, which is kept for a boss; only what is ready (in stock, no
// cooldown) is pressed, and a player who keeps them for bosses spends none on the waves.
TEST(BotPowerUps, SpendsWhatIsReadyWhereItPays) {
    using Situation = app::Bot::Situation;
    constexpr std::array<bool, 5> kAll{true, true, true, true, true};
    constexpr std::array<bool, 5> kNone{};
    struct Case {
        const char* what;
        Situation now;
        std::array<bool, 5> ready;
        bool thorough;
        int expected;
    };
    const Case cases[] = {
        {"a boss: the laser", {true, 0, 0, 0}, kAll, true, 3},
        {"a boss, no laser left: the sphere", {true, 0, 0, 0}, {true, true, true, false, true}, true, 1},
        {"a boss, only the fan and the energy: the fan", {true, 0, 0, 0}, {true, false, false, false, true}, true,
         4},
        {"a boss with missiles close, no laser, sphere or fan: the pulsar", {true, 0, 0, 4},
         {true, false, true, false, false}, true, 2},
        {"a boss with nothing close: the energy before the pulsar", {true, 0, 0, 0},
         {true, false, true, false, false}, true, 0},
        {"a boss, whoever plays", {true, 0, 0, 0}, kAll, false, 3},
        {"the Prism, whose rings take the laser's burn: the energy", {true, 0, 0, 0, true}, kAll, true, 0},
        {"the Prism, no energy: the sphere", {true, 0, 0, 0, true}, {false, true, true, true, true}, true, 1},
        {"the Prism, only the laser: kept", {true, 0, 0, 0, true}, {false, false, false, true, false}, true, -1},
        {"cooling down or out of stock: nothing", {true, 9, 5, 5}, kNone, true, -1},
        {"a dense wave: the energy", {false, 9, 0, 0}, kAll, true, 0},
        {"a dense wave, no energy: the fan", {false, 9, 0, 0}, {false, true, true, true, true}, true, 4},
        {"a wheel chain, only the laser: kept for the boss", {false, 0, 4, 0}, {false, false, false, true, false},
         true, -1},
        {"a quiet moment: nothing", {false, 2, 1, 0}, kAll, true, -1},
        {"a dense wave for one who keeps them for bosses: nothing", {false, 9, 4, 0}, kAll, false, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(app::Bot::ChoosePowerUp(c.now, c.ready, c.thorough), c.expected) << c.what;
}

TEST(BotPowerUps, ReportsThemUnderTheNamesTheGameShows) {
    const char* const keys[] = {"energy", "sphere", "pulsar", "laser", "laser_fan"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(app::Bot::PowerUpKey(i), keys[i]);
}

// Each skill is worse than the one above it in every way that a player's skill shows.
TEST(BotSkills, EachSkillPlaysWorseThanTheOneAbove) {
    const app::Bot::Skill& novice = app::Bot::SkillOf(app::BotSkill::NOVICE);
    const app::Bot::Skill& average = app::Bot::SkillOf(app::BotSkill::AVERAGE);
    const app::Bot::Skill& expert = app::Bot::SkillOf(app::BotSkill::EXPERT);
    for (auto [better, worse] : {std::pair{&expert, &average}, std::pair{&average, &novice}}) {
        EXPECT_LT(better->reaction, worse->reaction);
        EXPECT_LT(better->switchDelay, worse->switchDelay);
        EXPECT_LT(better->aimError, worse->aimError);
        EXPECT_GT(better->lead, worse->lead);
    }
    EXPECT_TRUE(expert.urgentFirst);
    EXPECT_LT(novice.dodgeReaction, 0.f) << "a first-day player does not see the shots coming";
}

}  // namespace

// Against the Sentinel the robot stands where no missile lands or waits, near the middle, and does not walk
// under a missile that lands before it is through.
TEST(BotBossStation, KeepsClearOfWhereMissilesComeDown) {
    using Zone = app::Bot::MissileZone;
    struct Case {
        const char* what;
        float me;
        std::vector<Zone> zones;
        float swingSide;
        float lowest, highest;  // where it may go
        bool urgent;
    };
    // The right volley lands near x 6.3, 15.5 and 24.4, the left one mirrored.
    const std::vector<Zone> right{{6.3f, 1.f, 4.4f}, {15.5f, 1.f, 4.4f}, {24.4f, 1.f, 4.4f}};
    std::vector<Zone> both = right;
    for (const Zone& z : right) both.push_back({-z.x, z.seconds, z.radius});
    const Case cases[] = {
        {"nothing coming: it stays", 1.f, {}, 0.f, 0.75f, 1.25f, false},
        {"under the right volley: back to the middle", 7.f, right, 0.f, -0.1f, 1.9f, true},
        {"both volleys: the gap in the middle", 4.f, both, 0.f, -1.9f, 1.9f, true},
        {"a missile waiting in the middle: beside it", 0.f, {{0.f, 0.f, 3.6f}}, 0.f, -3.9f, 3.9f, true},
        {"and on the side it does not swing in from", 0.f, {{0.f, 0.f, 3.6f}}, -1.f, 3.6f, 4.f, true},
        {"no walk under one about to land", -9.f, {{-4.f, 0.1f, 2.f}, {-9.f, 0.1f, 4.4f}}, 0.f, -19.f, -13.4f,
         true},
    };
    for (const Case& c : cases) {
        const app::Bot::Station st = app::Bot::SafeSpot(c.me, c.zones, c.swingSide);
        EXPECT_GE(st.x, c.lowest) << c.what;
        EXPECT_LE(st.x, c.highest) << c.what;
        EXPECT_EQ(st.urgent, c.urgent) << c.what;
        for (const Zone& z : c.zones) EXPECT_GE(std::fabs(st.x - z.x), z.radius) << c.what;
    }
}

// Against the Prism the robot keeps behind the beam, where it does not come, and crosses it only while it
// is off for long enough; ahead of a burning beam it keeps its distance.
TEST(BotBossStation, CrossesTheBeamOnlyWhileItIsOff) {
    struct Case {
        const char* what;
        float me, beam;
        int dir;
        bool on;
        float offLeft;
        bool behindAfter;  // where the station lies: behind the beam, else ahead of it
        float minDistance;
    };
    const Case cases[] = {
        {"behind and far: stays", -10.f, 5.f, 1, true, 0.f, true, 15.f},
        {"behind but close: steps back", 3.f, 5.f, 1, true, 0.f, true, 5.f},
        {"ahead, the beam off for long: crosses", 10.f, 5.f, 1, false, 2.5f, true, 5.f},
        {"ahead, the beam about to come on: stays ahead", 10.f, 5.f, 1, false, 0.2f, false, 5.f},
        {"ahead of the burning beam, close: keeps away", 8.f, 5.f, 1, true, 0.f, false, 5.f},
        {"the other way round", -8.f, -5.f, -1, true, 0.f, false, 5.f},
    };
    for (const Case& c : cases) {
        const app::Bot::Station st = app::Bot::BeamStation(c.me, c.beam, c.dir, c.on, c.offLeft, true);
        const float side = (st.x - c.beam) * static_cast<float>(c.dir);
        EXPECT_EQ(side < 0.f, c.behindAfter) << c.what;
        EXPECT_GE(std::fabs(st.x - c.beam), c.minDistance) << c.what;
    }
    // A beam that slants through the robot's height burns a stretch of the rail: the berth grows by its half.
    const app::Bot::Station wide = app::Bot::BeamStation(10.f, 3.f, 1, true, 0.f, true, 4.f);
    EXPECT_GE(wide.x - 3.f, 9.f) << "kept ahead of the whole stretch";
    EXPECT_TRUE(wide.urgent);
    EXPECT_FALSE(app::Bot::BeamStation(10.f, 3.f, 1, true, 0.f, true, 0.f).urgent) << "a thin beam is far enough";
    // At the end of the arc there is no room behind a beam beyond it: it stays ahead, as far as it can.
    const app::Bot::Station cornered = app::Bot::BeamStation(-20.f, -30.f, -1, false, 3.f, true);
    EXPECT_GT(cornered.x, -30.f);
}

// Near half the Prism's life, when its beam restarts its rhythm, the robot holds fire on it unless the beam is
// off for long enough, so that the restart keeps the beam off rather than on.
TEST(BotBossStation, HoldsFireOnThePrismNearHalfWhileTheBeamBurns) {
    struct Case {
        const char* what;
        float life;
        bool on;
        float offLeft;
        bool holds;
    };
    const Case cases[] = {
        {"far above half: fires", 80000.f, true, 0.f, false},
        {"just above half, the beam burning: holds", 51000.f, true, 0.f, true},
        {"just above half, the beam about to come on: holds", 51000.f, false, 0.3f, true},
        {"just above half, the beam off for long: fires", 51000.f, false, 2.5f, false},
        {"past half: the restart is over, fires", 49000.f, true, 0.f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::Bot::HoldFireNearHalf(c.life, 100000.f, c.on, c.offLeft), c.holds) << c.what;
}

// Against the Prism the expert looks ahead: followed step by step, re-planned as it goes, its plan keeps the
// robot out of the burning beam and away from the wheels rolling in from both ends of the rail, and when
// the wheels close in it slips under one of them while it is in the air.
TEST(BotBossStation, ThePlanAgainstThePrismKeepsClearOfTheBeamAndTheWheels) {
    using Forecast = app::Bot::PrismForecast;
    constexpr float kDt = 0.1f;
    constexpr float kRad = 57.29578f;
    constexpr float kWheelSpeed = 2.f / kRad * 60.f;  // 2 degrees per second on the rail's radius
    struct Wheel {
        float x, dir;  // dir: the way it rolls along x
        float curve;   // on its jump's curve, 0 to 10; past 10 it waits on the ground
        float ground;
    };
    struct Case {
        const char* what;
        float me, beamX;
        int beamDir;
        bool on;
        float stateLeft;
        bool wheels, jumping;
        float seconds;
        float burnHalf = 5.f;  // 0: a beam that burns nothing
    };
    const Case cases[] = {
        {"a burning beam coming at it", 0.f, -12.f, 1, true, 3.f, false, false, 12.f},
        {"the beam off and about to come on just beside it", 4.f, 0.f, 1, false, 0.4f, false, false, 12.f},
        {"near the end of the arc, ahead of the beam", 22.f, 8.f, 1, false, 1.f, false, false, 12.f},
        {"rolling wheels from both ends and the beam", 0.f, -30.f, 1, false, 2.f, true, false, 8.f},
        {"jumping wheels closing in from both ends, the beam far off", 0.f, -38.f, -1, false, 3.f, true, true, 20.f, 0.f},
    };
    for (const Case& c : cases) {
        float me = c.me;
        float angle = 270.f + std::asin(c.beamX / 60.f) * kRad;
        int dir = c.beamDir;
        bool on = c.on;
        float left = c.stateLeft;
        std::vector<Wheel> wheels;
        if (c.wheels) wheels = {{-30.f, 1.f, 0.f, 0.f}, {30.f, -1.f, 0.f, 0.f}};
        bool burnt = false, touched = false;
        for (float t = 0.f; t < c.seconds; t += kDt) {
            const float beamX = std::cos(angle / kRad) * 60.f;
            Forecast f;
            f.beamAngle = angle;
            f.beamDir = dir;
            f.burnOffset = 0.f;
            f.burnHalf = c.burnHalf;
            f.on = on;
            f.stateLeft = left;
            for (const Wheel& w : wheels) {
                Forecast::Wheel fw;
                fw.x = w.x;
                fw.speed = w.dir * kWheelSpeed;
                fw.jumpCurve = c.jumping ? w.curve : -1.f;
                fw.groundWait = 1.f - w.ground;
                f.wheels.push_back(fw);
            }
            const app::Bot::Station st = app::Bot::PlanPrism(me, f);
            const float step = 24.f * kDt;
            me = std::fabs(st.x - me) <= step ? st.x : me + (st.x > me ? step : -step);
            // The world moves on: the beam's target turns, back beyond x 40; the rhythm; the wheels.
            angle += static_cast<float>(dir) * 10.f * kDt;
            const float x = std::cos(angle / kRad) * 60.f;
            if (x > 40.f) dir = -1;
            if (x < -40.f) dir = 1;
            left -= kDt;
            if (left <= 0.f) {
                on = !on;
                left += 3.f;
            }
            for (Wheel& w : wheels) {
                w.x += w.dir * kWheelSpeed * kDt;
                if (w.curve < 10.f) {
                    w.curve += 5.f * kDt;
                } else if ((w.ground += kDt) >= 1.f) {
                    w.curve = 0.f;
                    w.ground = 0.f;
                }
                // Low enough to touch the robot: below 4 units above the rail, on the game's jump curve.
                const bool low = !c.jumping || w.curve < 1.75f || w.curve > 8.25f;
                if (low && std::fabs(w.x - me) < 5.4f) touched = true;
            }
            if (on && std::fabs(me - beamX) < c.burnHalf - 2.f) burnt = true;
            EXPECT_LE(std::fabs(me), 27.5f) << c.what;
        }
        EXPECT_FALSE(burnt) << c.what;
        EXPECT_FALSE(touched) << c.what;
    }
}

// The robot on the arrows runs on a little after the finger changes: the bot's braking distance holds for
// the real controls (at full speed and while still gathering speed), and letting go coasts further still,
// which is why an expert brakes.
TEST_F(BotAim, TheRobotBrakedByTheOtherArrowStopsWithinTheBotsBrakingDistance) {
    struct Case {
        const char* what;
        float heldSeconds;
        float then;  // the arrow held next: -1 the other one, 0 none
    };
    const Case cases[] = {
        {"braked at full speed", 0.8f, -1.f},
        {"braked while gathering speed", 0.2f, -1.f},
        {"let go at full speed", 0.8f, 0.f},
    };
    StartLevel();
    skyrail::MovementArrow& arrows = *Controls().arrowMovement;
    engine::Transform& robot = Robot().transform();
    const Vec3 home = robot.Position();
    const engine::Quat facing = robot.Rotation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        robot.SetPosition(home);
        robot.SetRotation(facing);
        arrows.input.x = 0.f;
        arrows.inputTarget.x = 1.f;
        Step(static_cast<int>(std::lround(c.heldSeconds / kFrame)));
        const float before = robot.Position().x;
        Step();
        const float from = robot.Position().x;
        const float speed = (from - before) / kFrame;
        ASSERT_GT(std::fabs(speed), 3.f);

        arrows.inputTarget.x = c.then;
        float last = from;
        for (int i = 0; i < 120; ++i) {
            Step();
            const float x = robot.Position().x;
            if ((x - last) * speed <= 1e-4f) break;
            last = x;
        }
        const float ran = std::fabs(last - from);
        if (c.then < 0.f) {
            EXPECT_LE(ran, app::Bot::BrakingDistance(speed));
            EXPECT_GE(ran, 0.3f * app::Bot::BrakingDistance(speed)) << "the bot is not far too cautious";
        } else {
            EXPECT_GT(ran, app::Bot::BrakingDistance(speed));
        }
        arrows.inputTarget.x = 0.f;
    }
}
