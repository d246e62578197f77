// Bonus pickups and the shield: the rise and the fall, collecting once, +1000, the shield brought up or made
// to last again, the label that moves from the asteroid onto its pickup, the label hidden out of normal
// speed; and the shield itself: it grows, follows the robot, destroys what touches it with a pulse, lasts 20
// seconds from the last shield bonus, shrinks away and lets the next bonus bring up a new one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EnemiesWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/BonusTrigger.h"
#include "game/enemies/RotateBonusStar.h"
#include "game/enemies/TexBonus.h"
#include "game/effects/ScorePopups.h"
#include "game/powerups/PowerUpShield.h"
#include "game/powerups/ShieldMaterialOffset.h"

using engine::Vec3;
using skyrail::BonusTrigger;
using skyrail::Player;
using skyrail::PowerUpShield;
using skyrail::SimpleAsteroid;
using skyrail::SpikeWheel;
using Type = skyrail::BonusTrigger::BonusTriggerType;

namespace game_enemies_test {
namespace {

// A running level with a robot that has a trigger volume, the two pickups and the shield. One asteroid
// elsewhere keeps the level from ending.
class Bonuses : public EnemiesWorld {
protected:
    void SetUp() override {
        // Both pickups are built alike and differ in their type alone, so one function registers
        // them under two paths.
        for (const auto& [path, type] :
             {std::pair{"ScoreBonus", Type::SCORE}, std::pair{"ShieldBonus", Type::SHIELD}})
            RegisterPickup(path, type);
        // The shield goes under the path that BonusTrigger itself names, so a collected shield
        // bonus brings up this object. Its fields are filled in before Init is called.
        world.RegisterTemplate(BonusTrigger::kShieldPath, [](engine::GameObject& root) {
            root.SetTag("PowerUp");
            root.AddComponent<engine::SphereCollider>(0.8f);
            auto& shield = root.AddComponent<PowerUpShield>();
            shield.myTransform = &root;
            auto& sparks = Emitter(root.AddChild("Sparks"));
            sparks.SetLooping(true);
            sparks.Play(true);
            shield.ps = &sparks;
            shield.Init();
        });
        RegisterAsteroid("Marked", [this](SimpleAsteroid& a) {
            engine::GameObject& root = a.gameObject();
            a.textBonusTransform = &Label(root, "LabelScore");
            a.textShieldTransform = &Label(root, "LabelShield");
            // The score pickup comes first and the shield pickup second. The drop test expects a
            // bonus mark to yield the first and a shield mark the second.
            a.bonusObj = {world.LoadTemplate("ScoreBonus"), world.LoadTemplate("ShieldBonus")};
        });
        StartLevel({});
        player->gameObject().AddComponent<engine::SphereCollider>(2.f);
        // The count is set by hand and no asteroid is created for it. It keeps the level running
        // while a test steps through many seconds.
        manager->asteroidsOnScene = 1;
        // A static flag, shared by all tests in the process, so each test sets it afresh instead
        // of relying on what the one before left.
        Player::alive = true;
        Step();
    }

    void RegisterPickup(const std::string& path, Type type) {
        // The type is captured by value because the builder runs later, when this function's
        // parameters no longer exist.
        world.RegisterTemplate(path, [type](engine::GameObject& root) {
            root.SetTag("Bonus");
            root.AddComponent<engine::SphereCollider>(1.f);
            auto& pickup = root.AddComponent<BonusTrigger>();
            pickup.bonusTriggerType = type;
            pickup.myTransform = &root;
            auto& embers = Emitter(root.AddChild("Embers"));
            embers.SetDuration(0.5f);
            pickup.embersParticle = &embers;
        });
    }

    // A label starts inactive, 3 units above its parent. The drop test relies on both: the
    // asteroid switches on the label that fits its mark, and the distance of 3 must survive the
    // move to the pickup.
    static engine::GameObject& Label(engine::GameObject& parent, const char* name) {
        engine::GameObject& label = parent.AddChild(name);
        label.transform().SetLocalPosition({0.f, 3.f, 0.f});
        label.SetActive(false);
        return label;
    }

    // A pickup dropped as an asteroid drops it, at `at`, with a label of its own.
    BonusTrigger& Drop(const std::string& path, Vec3 at) {
        engine::GameObject& object =
            world.Instantiate(world.LoadTemplate(path), at, engine::Quat::Identity());
        auto& pickup = *object.GetComponent<BonusTrigger>();
        // The label is a separate object placed in world space, not a child of the pickup. It has
        // to be assigned before Init, as a dropping asteroid would hand over its own.
        engine::GameObject& label = world.CreateObject("label");
        label.transform().SetPosition(at + Vec3(0.f, 3.f, 0.f));
        pickup.bonusTexTransform = &label;
        pickup.Init();
        return pickup;
    }

    // A pickup dropped on the robot: it is collected at the first physics step.
    void Collect(const std::string& path) {
        // The pickup's sphere of radius 1 and the robot's of radius 2 share a centre, so the
        // physics step reports the contact. Other tests call OnTriggerEnter by hand instead.
        Drop(path, player->transform().Position());
        Step();
    }

    // Steps until `done` holds or `limit` frames have passed; the number of frames stepped, or -1.
    template <class Done>
    int StepUntil(Done done, int limit) {
        // The condition is tested after each step, so the result is at least 1 even if it held
        // from the start. Callers must allow for the -1, which is why one of them asserts a result
        // above 0.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (done()) return frame;
        }
        return -1;
    }

    Vec3 RobotAt() const { return player->transform().Position(); }
    // Looked up afresh on each call. The tests use the result without checking it, so call it only
    // while a shield is up.
    PowerUpShield* Shield() const { return world.FindComponent<PowerUpShield>(); }
    int Shields() const { return static_cast<int>(world.FindComponents<PowerUpShield>().size()); }
};

// --- Pickups ---------------------------------------------------------------------------------------------

TEST_F(Bonuses, APickupEasesUpPastTwoUnitsThenFallsFasterAndFasterToRestAtMinus14Point8) {
    BonusTrigger& pickup = Drop("ScoreBonus", {0.f, 10.f, 60.f});
    const engine::Transform& t = pickup.transform();
    std::vector<float> heights;
    float highest = 10.f;
    int firstFall = -1;
    for (int frame = 1; frame <= 150; ++frame) {
        Step();
        const float y = t.Position().y;
        // At this point `highest` still holds the height of the frame before, since it is updated
        // further down. It is therefore the top of the rise, which must lie between 12 and 13 for
        // a start at 10.
        if (firstFall < 0 && pickup.canFall) {
            firstFall = frame;
            EXPECT_GT(highest, 12.f) << "it passed the 2-unit mark before falling";
            EXPECT_LT(highest, 13.f) << "easing towards 13, never reaching it";
            EXPECT_FLOAT_EQ(pickup.fallSpeed, 0.5f) << "0.5 per frame, not per second";
        }
        if (firstFall < 0) {
            EXPECT_GE(y, highest) << "it only rises until it falls";
            // Speed grows by 0.5 a frame and the first falling frame already has 0.5, so 19 frames
            // later it is 20 × 0.5 = 10.
            highest = y;
        } else if (frame == firstFall + 19) {
            EXPECT_FLOAT_EQ(pickup.fallSpeed, 10.f) << "the twentieth falling frame";
        }
        EXPECT_FLOAT_EQ(t.Position().x, 0.f);
        EXPECT_FLOAT_EQ(t.Position().z, 60.f);
        heights.push_back(y);
    }
    EXPECT_GT(firstFall, 5) << "about a quarter of a second up";
    EXPECT_LT(firstFall, 15);
    EXPECT_EQ(heights.back(), -14.8f) << "exactly at rest";
    // Ten frames from the end, at frame 141, the height is already the resting one. Exact equality
    // shows that the fall is clamped there and does not hover around it.
    EXPECT_EQ(heights[heights.size() - 10], -14.8f) << "and it stays there";
}

TEST_F(Bonuses, AtThirtyAndSixtyFramesASecondTheFallReachesFullSpeedInTwoThirdsOfASecond) {
    // 0.5 per 1/30 s: full speed after 20 falling frames at 30 frames a second, 40 at 60; and the height
    // it has fallen by then is the same within a frame's step.
    struct Case {
        int fps;
        int fallingFrames;
    };
    float fallenAt30 = 0.f;
    for (const Case c : {Case{30, 20}, Case{60, 40}}) {
        BonusTrigger& pickup = Drop("ScoreBonus", {0.f, 10.f, 60.f});
        int falling = 0;
        float top = 0.f;
        // The loop ends when the speed reaches 10, and the limit of 240 frames keeps a pickup that
        // never falls from hanging the test.
        for (int frame = 0; frame < 240 && pickup.fallSpeed < 10.f; ++frame) {
            world.StepFrames(1, 1.f / static_cast<float>(c.fps));
            // While the pickup rises this keeps its latest height, so after the loop it holds the
            // height just before the fall began.
            if (!pickup.canFall) top = pickup.transform().Position().y;
            // The frame in which the speed reaches 10 is counted too. At 60 frames a second each
            // adds 0.25, so 40 of them are needed.
            if (pickup.canFall) ++falling;
        }
        EXPECT_EQ(falling, c.fallingFrames) << c.fps << " fps";
        const float fallen = top - pickup.transform().Position().y;
        // The case at 30 frames a second has to come first in the list, because its distance is
        // what the other is compared with.
        if (c.fps == 30) fallenAt30 = fallen;
        else EXPECT_NEAR(fallen, fallenAt30, 0.2f) << "about 3.3 units in either case";
        world.Destroy(&pickup.gameObject());
        world.StepFrames(1, 1.f / 30.f);
    }
}

TEST_F(Bonuses, NothingMovesWhileTheGameIsPaused) {
    BonusTrigger& pickup = Drop("ScoreBonus", {0.f, 10.f, 60.f});
    // Half a second is 15 frames, and the fall begins before the fifteenth, so the pickup is
    // moving with a speed above zero when the pause comes.
    StepSeconds(0.5f);  // falling
    const Vec3 at = pickup.transform().Position();
    const float speed = pickup.fallSpeed;
    world.time().timeScale = 0.f;
    // Frames still run with a time scale of 0, but they last no game time. Position and speed must
    // stay exactly equal, so a fixed change per frame would show.
    Step(30);
    EXPECT_EQ(pickup.transform().Position(), at);
    EXPECT_EQ(pickup.fallSpeed, speed);
}

TEST_F(Bonuses, AScoreBonusAddsExactly1000OnceShowsItWhereCaughtAndLeavesItsEmbersPlaying) {
    // Starting from 250 tells adding 1000 apart from setting the score to 1000.
    player->currentScore = 250;
    std::vector<std::pair<Vec3, int>> shown;
    engine::Subscription scored =
        skyrail::ScorePopups::OnScored.Subscribe([&](Vec3 where, int score) { shown.emplace_back(where, score); });
    BonusTrigger& pickup = Drop("ScoreBonus", {0.f, 10.f, 60.f});
    // These references are taken while the pickup is whole. They turn false once their object is
    // gone, so they can be tested after the step that removes it.
    engine::Ref<BonusTrigger> alive = &pickup;
    engine::Ref<engine::GameObject> label = pickup.bonusTexTransform.Get();
    engine::Ref<engine::ParticleEmitter> embers = pickup.embersParticle.Get();
    engine::SphereCollider& robot = *player->gameObject().GetComponent<engine::SphereCollider>();
    // The handler is called twice with no step between, so the pickup still exists the second
    // time. `triggerChecked` is set by the first call, and the second must add nothing.
    pickup.OnTriggerEnter(robot);
    EXPECT_EQ(player->currentScore, 1250);
    EXPECT_TRUE(pickup.triggerChecked);
    pickup.OnTriggerEnter(robot);  // a second contact before the pickup is gone
    EXPECT_EQ(player->currentScore, 1250);
    ASSERT_EQ(shown.size(), 1u) << "one \"+1000\" per pickup";
    EXPECT_EQ(shown[0].second, 1000);
    EXPECT_NEAR(shown[0].first.x, 0.f, 1e-4f);
    EXPECT_NEAR(shown[0].first.y, 10.f, 1e-4f);
    EXPECT_NEAR(shown[0].first.z, 60.f, 1e-4f);
    Step();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(label) << "the label goes with the pickup";
    ASSERT_TRUE(embers) << "the embers stay behind";
    // The embers were a child of the pickup. They have to be detached before it is destroyed, or
    // they would go with it.
    EXPECT_EQ(embers->transform().Parent(), nullptr);
    EXPECT_TRUE(embers->IsPlaying());
    EXPECT_EQ(Shields(), 0);
}

TEST_F(Bonuses, OnlyTheRobotCollectsAPickup) {
    BonusTrigger& pickup = Drop("ScoreBonus", {0.f, -14.8f, 60.f});
    // Each object gets a real collider and differs from the robot's in its tag and owner, yet none
    // of the contacts may mark the pickup as taken or change the score.
    for (const char* tag : {"Enemy", "Enemy_02", "Bonus", "Untagged"}) {
        engine::GameObject& other = world.CreateObject(tag);
        other.SetTag(tag);
        pickup.OnTriggerEnter(other.AddComponent<engine::SphereCollider>(1.f));
    }
    EXPECT_FALSE(pickup.triggerChecked);
    EXPECT_EQ(player->currentScore, 0);
}

TEST_F(Bonuses, AShieldBonusBringsUpOneShieldAndAnotherMakesItLastItsFullTimeAgain) {
    int shown = 0;
    engine::Subscription scored = skyrail::ScorePopups::OnScored.Subscribe([&](Vec3, int) { ++shown; });
    Collect("ShieldBonus");
    EXPECT_EQ(shown, 0) << "a shield shows no score";
    ASSERT_EQ(Shields(), 1);
    EXPECT_FALSE(manager->canGetShield);
    EXPECT_EQ(player->currentScore, 0) << "a shield is no score";
    StepSeconds(12.f);
    EXPECT_NEAR(Shield()->time, 12.f, 0.1f);
    Collect("ShieldBonus");
    EXPECT_EQ(Shields(), 1) << "no second shield";
    // Collect steps one frame after the pickup appears, so a restarted clock can show one frame of
    // about 0.033 seconds, but not two.
    EXPECT_LT(Shield()->time, 0.05f) << "the running shield starts over";
    // It lasts 20 seconds from the second bonus: well past the first one's end.
    StepSeconds(19.f);
    // By now 31 seconds have passed since the first bonus and 19 since the second, so the shield
    // stands only because its clock was restarted.
    ASSERT_EQ(Shields(), 1);
    EXPECT_FALSE(Shield()->canDestroy);
    // This reaches 20.5 seconds after the second bonus: the full 20, and then half a second in
    // which the shield shrinks and goes.
    StepSeconds(1.5f);
    EXPECT_EQ(Shields(), 0);
    EXPECT_TRUE(manager->canGetShield);
    Collect("ShieldBonus");
    EXPECT_EQ(Shields(), 1) << "the next bonus brings up a new one";
}

TEST_F(Bonuses, AShieldBonusWhileTheShieldShrinksAwayStillLetsItEnd) {
    Collect("ShieldBonus");
    // After 20 seconds the shield's time is up but the object still exists, and `canDestroy` marks
    // that it is shrinking.
    StepSeconds(20.f);
    ASSERT_EQ(Shields(), 1);
    ASSERT_TRUE(Shield()->canDestroy) << "shrinking";
    // Unlike a bonus caught during the 20 seconds, this one neither revives the shield nor brings
    // up a second. Once the old one is gone `canGetShield` must be true again, or no later bonus
    // could bring one up.
    Collect("ShieldBonus");
    EXPECT_EQ(Shields(), 1);
    StepSeconds(1.f);
    EXPECT_EQ(Shields(), 0);
    EXPECT_TRUE(manager->canGetShield);
}

// --- The drop of a marked asteroid -----------------------------------------------------------------------

TEST_F(Bonuses, AShotDownAsteroidDropsItsBonusAtItsBodyAndItsLabelMovesOntoIt) {
    struct Case {
        bool bonus;
        bool shield;
        const char* label;  // shown on the asteroid, then on the pickup; null for none
        Type type;
    };
    // The four combinations of marks. With both set the score bonus wins, for the label and for
    // the pickup, and with neither set nothing is dropped.
    for (const Case c :
         {Case{true, false, "LabelScore", Type::SCORE}, Case{false, true, "LabelShield", Type::SHIELD},
          Case{true, true, "LabelScore", Type::SCORE}, Case{false, false, nullptr, Type::SCORE}}) {
        const std::string shown = c.label ? c.label : "";
        SCOPED_TRACE(c.label ? c.label : "no mark");
        SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 1.f, "Marked");
        rock.bonus = c.bonus;
        rock.shield = c.shield;
        WaitForEntry(rock);
        engine::GameObject* score = rock.textBonusTransform.Get();
        engine::GameObject* shield = rock.textShieldTransform.Get();
        EXPECT_EQ(score->ActiveSelf(), shown == "LabelScore");
        EXPECT_EQ(shield->ActiveSelf(), shown == "LabelShield");
        // Read before the damage, because the pickup must appear where the body was at that
        // moment.
        const Vec3 body = rock.objTransform->transform().Position();
        // Far more damage than the asteroid can take, so a single call destroys it. The drop is
        // looked for right away, without a step.
        rock.ReceiveDamage(1.e6f);
        std::vector<BonusTrigger*> drops = world.FindComponents<BonusTrigger>();
        if (!c.label) {
            EXPECT_TRUE(drops.empty());
            Step();
            continue;
        }
        ASSERT_EQ(drops.size(), 1u);
        BonusTrigger& pickup = *drops.front();
        EXPECT_EQ(rock.bonusTrigger.Get(), &pickup);
        EXPECT_EQ(pickup.bonusTriggerType, c.type);
        EXPECT_EQ(pickup.transform().Position(), body);
        engine::GameObject* label = c.type == Type::SCORE ? score : shield;
        EXPECT_EQ(pickup.bonusTexTransform.Get(), label);
        const Vec3 labelAt = label->transform().Position();
        // The label must become a child of the pickup before the asteroid is removed, or it would
        // be destroyed along with its old parent.
        EXPECT_EQ(label->transform().Parent(), &pickup.transform());
        EXPECT_NEAR((label->transform().Position() - labelAt).Length(), 0.f, 1e-4f) << "it keeps its place";
        Step();  // the asteroid is gone; the label lives on with the pickup
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsAlive());
        Step(5);
        EXPECT_NEAR(label->transform().Position().y - pickup.transform().Position().y, 3.f, 1e-3f)
            << "it travels with the pickup";
        // The next case expects to find exactly one pickup in the world, so this one is cleared
        // away first.
        world.Destroy(&pickup.gameObject());
        Step();
    }
}

// --- Small effect components -----------------------------------------------------------------------------

TEST_F(Bonuses, ALabelIsDrawnOnlyAtNormalSpeed) {
    engine::GameObject& label = world.CreateObject("label");
    auto& renderer = label.AddComponent<engine::MeshRenderer>();
    label.AddComponent<skyrail::TexBonus>().meshRenderer = &renderer;
    struct Case {
        float timeScale;
        bool drawn;
    };
    // Even half speed hides the label. The last case goes back to 1 to show that the component
    // keeps running while its renderer is off and can switch it on again.
    for (const Case c :
         {Case{1.f, true}, Case{0.05f, false}, Case{0.f, false}, Case{0.5f, false}, Case{1.f, true}}) {
        world.time().timeScale = c.timeScale;
        Step();
        EXPECT_EQ(renderer.Enabled(), c.drawn) << c.timeScale;
    }
}

TEST_F(Bonuses, ABonusStarSpinsAboutItsUpAxisAt100DegreesASecond) {
    engine::GameObject& star = world.CreateObject("star");
    // The star is tilted so that its own up axis differs from the world's. A turn about the world
    // axis would move `up` and fail the check below.
    star.transform().SetRotation(engine::Quat::Euler(30.f, 0.f, 0.f));
    star.AddComponent<skyrail::RotateBonusStar>().myTransform = &star;
    const Vec3 up = star.transform().Up();
    Step(9);  // 0.3 s
    EXPECT_NEAR((star.transform().Up() - up).Length(), 0.f, 1e-4f) << "about its own up axis";
    // Undoing the starting tilt leaves only the turn made since, which is 0.3 s × 100 = 30
    // degrees.
    const engine::Quat turned =
        engine::Quat::Inverse(engine::Quat::Euler(30.f, 0.f, 0.f)) * star.transform().Rotation();
    EXPECT_NEAR(engine::Quat::Angle(engine::Quat::Identity(), turned), 30.f, 0.05f);
}

TEST_F(Bonuses, TheShieldsTextureScrollsAtItsSpeed) {
    engine::GameObject& skin = world.CreateObject("skin");
    auto& renderer = skin.AddComponent<engine::MeshRenderer>();
    renderer.SetMaterial(engine::Material::Create("Additive"));
    auto& scroll = skin.AddComponent<skyrail::ShieldMaterialOffset>();
    scroll.speed = 0.3f;
    StepSeconds(2.f);
    const engine::Vec2 offset = renderer.GetMaterial()->GetTextureOffset("_MainTex");
    // 0.3 a second over 2 seconds gives 0.6 on both axes. The tolerance of 0.02 is what two frames
    // of scrolling add.
    EXPECT_NEAR(offset.x, 0.6f, 0.02f);
    EXPECT_NEAR(offset.y, 0.6f, 0.02f);
}

// --- The shield ------------------------------------------------------------------------------------------

TEST_F(Bonuses, TheShieldGrowsToFourFollowsTheRobotAndAfterTwentySecondsShrinksAway) {
    Collect("ShieldBonus");
    PowerUpShield& shield = *Shield();
    StepSeconds(1.f);
    EXPECT_NEAR(shield.currentSize, 4.f, 1e-3f);
    EXPECT_NEAR(shield.transform().LocalScale().x, shield.currentSize, 1e-6f);
    player->transform().SetPosition({5.f, 0.f, -59.f});
    Step();
    // The shield sits 1.5 above the robot's position and is there within one frame of the robot's
    // move.
    EXPECT_EQ(shield.transform().Position(), Vec3(5.f, 1.5f, -59.f));
    // `shield` is a plain reference and must not be used once the object has gone. The wait for
    // its end looks at this reference instead.
    engine::Ref<PowerUpShield> alive = &shield;
    // With the second and the single frame before it, this brings the shield to just under 20
    // seconds, so it must still be whole. The end then has to come within the next 10 frames.
    StepSeconds(18.8f);
    EXPECT_FALSE(shield.canDestroy);
    EXPECT_TRUE(shield.ps->IsEmitting());
    ASSERT_GT(StepUntil([&] { return shield.canDestroy; }, 10), 0);
    EXPECT_FALSE(shield.ps->IsEmitting()) << "its particles stop";
    EXPECT_FALSE(manager->canGetShield) << "not before it has gone";
    // The particles stop when the shrinking starts, but the manager allows a new shield only after
    // the object has gone, between 4 and 19 frames later.
    const int frames = StepUntil([&] { return !alive; }, 60);
    EXPECT_GT(frames, 3) << "it shrinks before it goes";
    EXPECT_LT(frames, 20);
    EXPECT_TRUE(manager->canGetShield);
}

TEST_F(Bonuses, TheShieldsClockStandsStillWhileTheGameIsPaused) {
    Collect("ShieldBonus");
    StepSeconds(5.f);
    const float age = Shield()->time;
    world.time().timeScale = 0.f;
    // 900 frames would be 30 seconds at normal speed, longer than the shield lasts, so a clock
    // that ignored the pause would have ended it.
    Step(900);
    EXPECT_EQ(Shield()->time, age);
}

TEST_F(Bonuses, WhatTouchesTheShieldIsDestroyedAndTheShieldPulsesButABossIsLeftAlone) {
    Collect("ShieldBonus");
    StepSeconds(1.f);
    PowerUpShield& shield = *Shield();
    // An asteroid and a wheel that can be damaged, and a boss.
    SimpleAsteroid& rock = CreateAsteroid(250.f, 1, 1.f);
    WaitForEntry(rock);
    engine::GameObject& wheelObject = world.Instantiate(world.LoadTemplate("Wheel"));
    SpikeWheel& wheel = *wheelObject.GetComponent<SpikeWheel>();
    wheel.angle = 200.f;
    // The wheel is put into the level by hand, so it is counted by hand too. Its explosion must
    // take the count back to 0, as checked at the end.
    manager->otherEnemysOnScene += 1;
    wheel.Init(0.f, nullptr);
    // The wheel needs some time after Init before it is `initialized`, and the assertion makes
    // sure of that before the shield touches it.
    StepSeconds(0.6f);
    ASSERT_TRUE(wheel.initialized);
    engine::GameObject& boss = world.CreateObject("boss");
    boss.SetTag("Boss");

    struct Case {
        engine::GameObject* object;
        bool pulses;
    };
    for (const Case c : {Case{&rock.gameObject(), true}, Case{&wheelObject, true}, Case{&boss, false}}) {
        SCOPED_TRACE(c.object->Tag());
        // A pulse leaves the shield larger than its resting size. The second lets it settle back
        // to 4, so each case starts from the same size.
        StepSeconds(1.f);  // back to its size
        ASSERT_NEAR(shield.currentSize, 4.f, 1e-2f);
        const float before = shield.currentSize;
        engine::Ref<engine::GameObject> touched = c.object;
        engine::Collider* volume = c.object->GetComponent<engine::Collider>();
        // The boss is created without a collider, so it is given one here. The handler is called
        // directly and needs a volume to receive.
        if (!volume) volume = &c.object->AddComponent<engine::SphereCollider>(1.f);
        shield.OnTriggerEnter(*volume);
        if (c.pulses) {
            EXPECT_FLOAT_EQ(shield.currentSize, 6.f);
            EXPECT_FLOAT_EQ(shield.transform().LocalScale().x, 6.f) << "at once";
        } else {
            EXPECT_EQ(shield.currentSize, before);
        }
        Step();
        // The destroyed object is gone only after the step, and the reference then turns false.
        // For the boss it must still hold.
        EXPECT_EQ(!touched, c.pulses);
    }
    EXPECT_EQ(manager->otherEnemysOnScene, 0) << "the wheel's explosion was counted";
    // The asteroid accounts for the whole 100, so destroying the wheel with the shield adds no
    // score.
    EXPECT_EQ(player->currentScore, 100) << "a shot-down asteroid scores";
}

TEST_F(Bonuses, AShieldEndingWhileItShrinksPulsesToTwo) {
    Collect("ShieldBonus");
    StepSeconds(20.f);
    PowerUpShield& shield = *Shield();
    ASSERT_TRUE(shield.canDestroy);
    engine::GameObject& other = world.CreateObject("rock");
    other.SetTag("Enemy");
    shield.OnTriggerEnter(other.AddComponent<engine::SphereCollider>(1.f));
    // The same touch that takes a whole shield to 6 takes a shrinking one only to 2.
    EXPECT_FLOAT_EQ(shield.currentSize, 2.f);
}

}  // namespace
}  // namespace game_enemies_test
