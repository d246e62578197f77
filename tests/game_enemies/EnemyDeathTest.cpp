// The one death that asteroids, spike wheels and the Sentinel's missiles share: an explosion of a fight
// tells the run what the enemy's kind asks (its own counter down and the next spawn step for the counted
// kinds, nothing for the missiles and for a wheel nobody counted), and no enemy explodes twice, whatever
// else reaches it afterwards, the end of the level included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EnemiesWorld.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/FollowMissile.h"
#include "game/enemies/SimpleMissile.h"

using skyrail::GameManager;

namespace game_enemies_test {
namespace {

class EnemyDeath : public EnemiesWorld {
protected:
    void SetUp() override {
        StartLevel({});
        for (int i = 0; i < 3; ++i) {
            manager->CountEnemy(GameManager::Counter::ASTEROIDS);
            manager->CountEnemy(GameManager::Counter::OTHER_ENEMIES);
        }
    }

    template <class T>
    T& Missile() {
        engine::GameObject& object = world.CreateObject("missile");
        T& missile = object.AddComponent<T>();
        missile.explosionObj = world.LoadTemplate("Explosion");
        return missile;
    }
};

TEST_F(EnemyDeath, EachKindTellsTheRunWhatItsKindAsksAndExplodesOnce) {
    struct Case {
        std::string kind;
        std::function<skyrail::Enemy&()> make;
        int asteroidsLeft;
        int wheelsLeft;
        bool spawnStep;
    };
    const Case cases[] = {
        {"asteroid", [this]() -> skyrail::Enemy& { return CreateAsteroid(250.f, 1, 3.f); }, 2, 3, true},
        {"wave wheel",
         [this]() -> skyrail::Enemy& {
             return *world.Instantiate(world.LoadTemplate("Wheel")).GetComponent<skyrail::SpikeWheel>();
         },
         3, 2, true},
        {"uncounted wheel",
         [this]() -> skyrail::Enemy& {
             auto& wheel =
                 *world.Instantiate(world.LoadTemplate("Wheel")).GetComponent<skyrail::SpikeWheel>();
             wheel.counted = false;
             return wheel;
         },
         3, 3, true},
        {"simple missile", [this]() -> skyrail::Enemy& { return Missile<skyrail::SimpleMissile>(); }, 3, 3,
         false},
        {"following missile", [this]() -> skyrail::Enemy& { return Missile<skyrail::FollowMissile>(); }, 3, 3,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        skyrail::Enemy& enemy = c.make();
        Step();  // its first frame: it listens for the end of the level
        manager->asteroidsOnScene = 3;
        manager->otherEnemysOnScene = 3;
        const int explosions = Count("Explosion");
        SpawnEvents steps;

        enemy.Destroy();
        enemy.Destroy();
        EXPECT_FALSE(enemy.canDestroy);
        EXPECT_EQ(manager->asteroidsOnScene, c.asteroidsLeft);
        EXPECT_EQ(manager->otherEnemysOnScene, c.wheelsLeft);
        EXPECT_EQ(steps.values.size(), c.spawnStep ? 1u : 0u);
        skyrail::HudManager::OnGameFinished.Raise();
        EXPECT_EQ(Count("Explosion"), explosions + 1) << "one explosion, and no silent one after it";
        Step();
        EXPECT_TRUE(world.FindComponents<skyrail::Enemy>().empty()) << "the enemy is gone";
        for (engine::GameObject* e : world.FindAllWithTag("Explosion"))
            world.Destroy(e);
        Step();
    }
}

}  // namespace
}  // namespace game_enemies_test
