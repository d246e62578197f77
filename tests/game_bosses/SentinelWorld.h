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

    skyrail::SentinelBossManager& MakeSentinel() {
        engine::GameObject& root = world.CreateObject("Sentinel");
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
        return boss;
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
