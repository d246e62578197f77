#include "app/bot/PowerUps.h"

#include <initializer_list>

#include "app/bot/BossTactics.h"
#include "app/bot/Tuning.h"

namespace app::bot {

using engine::Vec3;

Situation SituationOf(const Snapshot& look) {
    Situation now;
    now.bossOpen = BossOpen(look);
    if (look.prism) now.prism = !look.prism->dead;
    const Vec3 me = look.robot->position;
    for (const Snapshot::Asteroid& asteroid : look.asteroids) now.asteroids += asteroid.canMove && asteroid.canDestroy ? 1 : 0;
    for (const Snapshot::Wheel& wheel : look.wheels) now.wheels += wheel.initialized ? 1 : 0;
    for (const Snapshot::Following& m : look.following)
        now.missilesNear += !m.exploded && (m.own - me).Length() < kPulsarReach ? 1 : 0;
    for (const Snapshot::Falling& m : look.falling) now.missilesNear += m.dir == -1 && (m.at - me).Length() < kPulsarReach ? 1 : 0;
    return now;
}

int PowerUpToSpend(const Snapshot& look, const Skill& skill, bool keepsShields) {
    if (!look.store) return -1;
    const std::array<bool, 5>& ready = look.store->canUse;
    // On a boss level an expert keeps them for the boss, for one spent on a wave holds the shared cooldown
    // into the fight; unless the waves have worn the robot down to half its health.
    const Snapshot::Robot& robot = *look.robot;
    const bool thorough = skill.spendsPowerUps && (!keepsShields || robot.health < robot.maxHealth * kSpendBelowHealth);
    return ChoosePowerUp(SituationOf(look), ready, thorough);
}

int ChoosePowerUp(const Situation& now, const std::array<bool, 5>& ready, bool thorough) {
    const auto first = [&](std::initializer_list<int> order) {
        for (int i : order) {
            if (ready[static_cast<size_t>(i)]) return i;
        }
        return -1;
    };
    if (now.bossOpen) {
        // The most damage to the boss: the laser burns it for 20 seconds, the sphere fires at it for 40, the
        // fan for 4. Without those, the pulsar's waves clear the missiles closing in on the robot.
        // The Prism's rings stand in the steerable laser's way and take its burn for the boss: there the
        // energy's walls and the sphere do the most.
        if (now.prism) return first({kEnergy, kSphere, kLaserFan, kPulsar});
        if (int p = first({kLaser, kSphere, kLaserFan}); p >= 0) return p;
        if (now.missilesNear >= kPulsarMissiles) return first({kPulsar, kEnergy});
        return first({kEnergy, kPulsar});
    }
    if (!thorough) return -1;
    // The laser is kept for a boss; the energy's walls sweep the whole rail once.
    if (now.wheels >= kWheelChain) return first({kEnergy, kLaserFan, kPulsar});
    if (now.asteroids >= kDenseWave) return first({kEnergy, kLaserFan, kSphere, kPulsar});
    return -1;
}

}  // namespace app::bot
