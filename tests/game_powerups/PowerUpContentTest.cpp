// The power-up templates in a running city level, and the HUD's power-up panel: each power-up starts, does
// its work on the enemies in its reach and cleans up after itself.
#include <string>

#include "content/city/CityLook.h"
#include "content/city/RailLine.h"
#include "content/city/RailParticles.h"
#include "content/hud/PowerUpButtons.h"
#include "content/powerups/PowerUps.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineStrip.h"
#include "engine/ui/Text.h"
#include "game/core/MathUtils.h"
#include "game/powerups/PowerUpFollowPath.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/TextureParticleFollowPath.h"
#include "tests/content/LevelWorld.h"
#include "tests/game_powerups/PowerUpsWorld.h"

namespace game_powerups_test {
namespace {

using skyrail::PowerUpManager;
using skyrail::SettingsManager;

class PowerUpLevel : public content_test::LevelWorld {
protected:
    engine::GameObject* PowerUpObject(int index) { return world.Find(Player::kPowerUpPaths[index]); }
    // Frames until the power-up's object is gone, or -1.
    int FramesToEnd(int index, int limit) {
        return StepUntil([this, index] { return PowerUpObject(index) == nullptr; }, limit);
    }
    // An enemy that counts its damage, on the layer the lasers look at, `up` units above the robot's gun.
    TargetEnemy& TargetAboveGun(float up) {
        engine::GameObject& object = world.CreateObject("Target");
        object.SetTag("Enemy");
        object.SetLayer(engine::Layers::NameToLayer("Enemy"));
        object.transform().SetPosition(Robot().shootSpawnPoint->transform().Position() + Vec3{0.f, up, 0.f});
        object.AddComponent<engine::SphereCollider>(1.5f);
        return object.AddComponent<TargetEnemy>();
    }
};

TEST_F(PowerUpLevel, EachPowerUpRunsItsCourseAndCleansUp) {
    struct Case {
        int index;
        float seconds;  // how long it lasts, about
    };
    const Case cases[] = {{0, 2.7f}, {1, 40.5f}, {2, 5.f}, {3, 20.f}, {4, 4.f}};
    StartLevel();
    HoldAim(20.f);
    for (const Case& c : cases) {
        Robot().PowerUp(c.index);
        Step();
        ASSERT_NE(PowerUpObject(c.index), nullptr) << c.index;
        const int frames = FramesToEnd(c.index, static_cast<int>((c.seconds + 1.f) * 30.f));
        EXPECT_NEAR(static_cast<float>(frames) / 30.f, c.seconds, 0.4f) << c.index;
        Step();
        EXPECT_TRUE(Robot().canShoot) << c.index;
        EXPECT_FALSE(Robot().playerEffect->ActiveSelf()) << c.index;
        EXPECT_FALSE(Hud().timeViewer->gameObject().ActiveSelf()) << c.index;
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(PowerUpLevel, EverythingBarTheSteerableLaserClearsAnAsteroidOverTheRobot) {
    // Index 3 is left out: its beam looks only at the "Enemy" physics layer (see the laser's own test).
    for (int index : {0, 1, 2, 4}) {
        StartLevel();
        HoldAim(0.f);
        Robot().canShoot = false;  // the power-up alone
        skyrail::SimpleAsteroid& rock = CreateAsteroid("Asteroids/Standard", 270.f, 0, 0.f);
        engine::Ref<engine::GameObject> ref = &rock.gameObject();
        ASSERT_GT(StepUntil([&rock] { return rock.canMove; }, 5 * 30), 0);  // past its entry
        Robot().PowerUp(index);
        // Held over the robot, where every one of them reaches.
        const Vec3 over = Robot().transform().Position() + Vec3{0.f, 9.f, 0.f};
        const int frames = StepUntil(
            [&ref, over] {
                if (ref) ref->transform().SetPosition(over);
                return skyrail::GameManager::instance->asteroidsOnScene == 0;
            },
            4 * 30);
        EXPECT_GT(frames, 0) << "power-up " << index << " left the asteroid alone";
    }
}

TEST_F(PowerUpLevel, TheSpheresFiringVolumeStaysClearOfTheRobot) {
    // Whatever else stays in the volume spends its firing chances: the robot must not be in it.
    StartLevel();
    Robot().PowerUp(1);
    Step(60);
    for (auto [a, b] : world.Get<engine::PhysicsWorld>().OverlappingPairs()) {
        const bool robot = a->gameObject().CompareTag("Player") || b->gameObject().CompareTag("Player");
        const bool sphere = a->gameObject().Name() == "PowerUp_Sphere_01" || b->gameObject().Name() == "PowerUp_Sphere_01";
        EXPECT_FALSE(robot && sphere);
    }
}

TEST_F(PowerUpLevel, TheSteerableLaserBurnsWhatIsOnItsBeam) {
    StartLevel();
    HoldAim(0.f);
    TargetEnemy& target = TargetAboveGun(12.f);
    Robot().PowerUp(3);
    Step(30);  // it burns from its first frame on
    EXPECT_EQ(target.damageTaken, 30.f * (content::kLaserDamage / 4));
}

TEST_F(PowerUpLevel, TheLaserFanBurnsWhatStaysInItsBeamsAndHurtsWhatEnters) {
    StartLevel();
    HoldAim(0.f);
    TargetEnemy& target = TargetAboveGun(20.f);
    Robot().PowerUp(4);
    Step(30);
    EXPECT_GE(target.damageTaken, content::kLaserFanEntryDamage + 20.f * content::kLaserFanBurnDamage);
    EXPECT_TRUE(Hud().timeViewer->gameObject().ActiveSelf());
}

TEST_F(PowerUpLevel, TheEnergyWallsSweepTheWholeRingFromTheRailToWhereAsteroidsComeIn) {
    StartLevel();
    const Vec3 center = world.FindWithTag("MapCenter")->transform().Position();
    std::vector<TargetEnemy*> targets;
    // Both ways round from the robot, low over the rail and high up where the asteroids enter.
    for (float angle : {200.f, 250.f, 300.f, 350.f}) {
        for (float height : {-12.f, 14.f}) {
            engine::GameObject& object = world.CreateObject("Target");
            object.SetTag("Enemy");
            Vec3 at = skyrail::MathUtils::FixPosOnPathByAngle(center, 60.f, angle);
            at.y = height;
            object.transform().SetPosition(at);
            object.AddComponent<engine::SphereCollider>(1.5f);
            targets.push_back(&object.AddComponent<TargetEnemy>());
        }
    }
    Robot().PowerUp(0);
    ASSERT_GT(FramesToEnd(0, 5 * 30), 0);
    for (TargetEnemy* t : targets) {
        EXPECT_EQ(t->hits, 1) << t->transform().Position().x << " " << t->transform().Position().y;
        EXPECT_EQ(t->damageTaken, content::kEnergyDamage);
    }
}

TEST_F(PowerUpLevel, TheEnergyCarriersRunTheCitysRailLine) {
    StartLevel("City_01");
    Robot().PowerUp(0);
    Step();
    auto* path = PowerUpObject(0)->GetComponent<skyrail::PowerUpFollowPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->lineRenderer.Get(), Named(content::kRailLineName).GetComponent<engine::LineStrip>());
    EXPECT_EQ(path->mapCenter.Get(), world.FindWithTag("MapCenter"));
}

using PowerUpTemplates = content_test::ContentWorld;

TEST_F(PowerUpTemplates, EnergyWithoutARailLineSaysSoAndGoes) {
    world.Instantiate(world.LoadTemplate("PowerUp_Energy"));
    Step(30);
    EXPECT_EQ(world.Find("PowerUp_Energy"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("rail line"), std::string::npos);
}

TEST_F(PowerUpLevel, RailParticlesRunRoundTheRailAndSwitchOff) {
    StartLevel();
    // A fresh train on the city's rail, in place of the one the scene laid at its start.
    world.Destroy(&Named(content::kRailParticlesName));
    Step();
    engine::LineStrip& rail = *Named(content::kRailLineName).GetComponent<engine::LineStrip>();
    content::AddRailParticles(world, rail, content::FirstCity());
    engine::GameObject& train = Named(content::kRailParticlesName);
    const int frames = StepUntil([&train] { return !train.ActiveSelf(); }, 10 * 30);
    // Two seconds' wait, then one point a frame: 19 down from the start and 99 for the whole lap.
    EXPECT_NEAR(frames, 60 + 19 + 1 + 98 + 1, 3);
}

// --- The panel ---------------------------------------------------------------------------------------------

class PowerUpPanel : public PowerUpLevel {
protected:
    void Open(std::array<int, 5> stock) {
        for (int i = 0; i < 5; ++i)
            SettingsManager::SetPowerUpCount(PowerUpManager::PowerUpId(i), stock[static_cast<size_t>(i)]);
        StartLevel();
        manager = world.FindComponent<PowerUpManager>();  // the HUD's own panel
        ASSERT_NE(manager, nullptr);
        Step();
    }
    engine::GameObject& Button(int i) { return *manager->powerUpsObj[static_cast<size_t>(i)]; }
    int Stock(int i) { return SettingsManager::GetPowerUpCount(PowerUpManager::PowerUpId(i)); }
    PowerUpManager* manager = nullptr;
};

TEST_F(PowerUpPanel, ShowsTheStockedButtonsInAColumnAtTheRightClearOfTheRobot) {
    Open({9, 0, 12, 1, 3});
    EXPECT_FALSE(Button(1).ActiveSelf());
    EXPECT_EQ(manager->textPowerUpsCount[2]->String(), "12");
    const engine::Rect screen{0.f, 0.f, static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
    float lastTop = 1e9f;
    for (int i = 0; i < 5; ++i) {
        engine::Rect r = Button(i).GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GT(r.Min().x, screen.width * 0.85f) << i;  // at the right edge
        EXPECT_LT(r.Max().y, screen.height * 0.88f) << i;  // below the top bar
        EXPECT_LT(r.Max().y, lastTop) << i;                // one under the other
        lastTop = r.Min().y;
    }
}

TEST_F(PowerUpPanel, ATapOrAKeyUsesAPowerUpAndTheCooldownHoldsTheRest) {
    Open({2, 2, 2, 2, 2});
    Tap(CentreOf(Button(2)));
    EXPECT_EQ(Stock(2), 1);
    ASSERT_NE(PowerUpObject(2), nullptr);
    EXPECT_EQ(manager->textPowerUpsCount[2]->String(), "01");
    // The aim stick under the panel did not take the tap.
    EXPECT_FLOAT_EQ(Controls().joystickSentry->input.x, 0.f);
    PressKey(engine::Key::Num1);
    EXPECT_EQ(Stock(0), 2);  // cooling down
    StepUntil([this] { return manager->cooldownTime <= 0.f; }, 22 * 30);
    PressKey(engine::Key::Num1);
    EXPECT_EQ(Stock(0), 1);
}

}  // namespace
}  // namespace game_powerups_test
