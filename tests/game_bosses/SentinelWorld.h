#pragma once
// A level with a Sentinel of the test's own: the boss object stands at its centre station with a hidden body
// as its first child (the four front ring parts, the back ring and the centre under it), a hit volume, an
// animator without states and the two aim points. Its missiles are the tagged stand-ins of BossesWorld.
#include <string>

#include "BossesWorld.h"
#include "engine/anim/Animator.h"
#include "game/bosses/SentinelBossManager.h"

namespace game_bosses_test {

class SentinelWorld : public BossesWorld {
protected:
    static constexpr float kEntry = 13.5f;

    SentinelWorld() {
        world.RegisterTemplate("TestSentinel", [this](engine::GameObject& root) { BuildSentinel(root); },
                               {0.f, 2.54f, 39.7f});
    }

    skyrail::SentinelBossManager& MakeSentinel() {
        engine::GameObject& root = world.CreateObject("Sentinel");
        BuildSentinel(root);
        return *root.GetComponent<skyrail::SentinelBossManager>();
    }

    // The boss of the level's template at `path`, created as the game manager creates it once the last wave
    // is cleared (after which only the boss's death ends the level).
    engine::GameObject& BossFromTheGameManager(const char* path) {
        manager->GetEnemySpawner()->bossObj = world.LoadTemplate(path);
        manager->asteroidsOnScene = 0;
        manager->otherEnemysOnScene = 0;
        manager->CheckSpawns(false);
        return *manager->Boss();
    }

    void BuildSentinel(engine::GameObject& root) {
        root.SetTag("Boss");
        root.transform().SetPosition({0.f, 2.54f, 39.7f});
        engine::GameObject& body = root.AddChild("Body");
        body.SetActive(false);
        auto& volume = root.AddComponent<engine::SphereCollider>(5.f);
        volume.SetEnabled(false);
        auto& boss = root.AddComponent<skyrail::SentinelBossManager>();
        for (int i = 0; i < 4; ++i)
            boss.listFrontRingTransform.emplace_back(&body.AddChild("FrontRing_" + std::to_string(i)));
        boss.backRingTransform = &body.AddChild("BackRing");
        boss.centerTransform = &body.AddChild("Center");
        boss.animator = &root.AddComponent<engine::Animator>();
        boss.myCollider = &volume;
        boss.followMissileTarget = {&root.AddChild("AimHigh"), &root.AddChild("AimSide")};
        boss.missileObj = {world.LoadTemplate("Launch"), world.LoadTemplate("VolleyRight"),
                           world.LoadTemplate("VolleyLeft"), world.LoadTemplate("Follow")};
        boss.explosionObj = world.LoadTemplate("Explosion");
        boss.spikeWheelObj = world.LoadTemplate("Wheel");
    }

    // A Sentinel whose entry is over: the next frame is its first frame of fighting.
    skyrail::SentinelBossManager& FightingSentinel() {
        skyrail::SentinelBossManager& boss = MakeSentinel();
        Step();
        while (!boss.doIdleAnim)
            Step();
        return boss;
    }
};

}  // namespace game_bosses_test
