// The shield against a spike wheel that reaches the robot: the wheel has come through the shield, so the
// shield takes it and the robot lives, whichever of the two contacts the step tells first.
#include "engine/physics/SphereCollider.h"
#include "game/powerups/PowerUpShield.h"
#include "tests/game_powerups/PowerUpsWorld.h"

namespace game_powerups_test {
namespace {

class ShieldContact : public PowerUpsWorld {};

TEST_F(ShieldContact, AWheelThatReachesTheRobotInsideAStandingShieldMeetsTheShield) {
    struct Case {
        const char* what;
        bool shield;
        bool shrunk;            // the shield has run its time and shrunk away
        bool robotVolumeFirst;  // the robot's volume joined the world before the shield's
        bool robotLives;
    };
    const Case cases[] = {
        {"shield up, the robot's contact told first", true, false, true, true},
        {"shield up, the shield's contact told first", true, false, false, true},
        {"shield shrunk away", true, true, true, false},
        {"no shield", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::alive = true;
        player->currentHealth = player->maxHealth;
        GameObject& robot = player->gameObject();
        if (c.robotVolumeFirst) robot.AddComponent<engine::SphereCollider>(1.f);

        engine::Ref<GameObject> shieldObject;  // a shield that ends removes itself
        if (c.shield) {
            shieldObject = &world.CreateObject("Shield");
            shieldObject->AddComponent<engine::SphereCollider>(0.8f);
            auto& shield = shieldObject->AddComponent<skyrail::PowerUpShield>();
            shield.myTransform = shieldObject;
            shield.Init();
            StepSeconds(1.f);  // grown round the robot
            if (c.shrunk) {
                shield.lifeTime = 0.f;
                StepSeconds(1.f);
            }
        }
        if (!c.robotVolumeFirst) robot.AddComponent<engine::SphereCollider>(1.f);
        Step();

        // A wheel whose volume switches on beside the robot: both contacts begin in one step.
        TargetEnemy& wheel =
            MakeTarget(robot.transform().Position() + Vec3{2.f, 0.f, 0.f}, "Enemy_02", "Enemy", 3.1f);
        auto* wheelVolume = wheel.gameObject().GetComponent<engine::SphereCollider>();
        wheelVolume->SetEnabled(false);
        Step();
        wheelVolume->SetEnabled(true);
        Step();

        EXPECT_EQ(Player::alive, c.robotLives);
        EXPECT_EQ(player->currentHealth > 0.f, c.robotLives);
        EXPECT_EQ(wheel.damageTaken >= skyrail::PowerUpShield::kContactDamage, c.robotLives)
            << "the shield, when it stands, destroys the wheel";

        world.Destroy(&wheel.gameObject());
        if (shieldObject) world.Destroy(shieldObject.Get());
        if (auto* volume = robot.GetComponent<engine::SphereCollider>()) world.Destroy(volume);
        Step();
    }
}

}  // namespace
}  // namespace game_powerups_test
