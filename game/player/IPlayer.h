#pragma once
// The robot as the things that hurt or heal it see it.
#include "engine/math/Vec3.h"

namespace skyrail {

class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual void ReceiveDamage(float damage) = 0;
    // The same damage from something at `from` (world position), so the robot can show where the hit came
    // from. A robot that does not care takes it as ReceiveDamage.
    virtual void ReceiveDamageFrom(float damage, engine::Vec3 from) {
        (void)from;
        ReceiveDamage(damage);
    }
    virtual void ReceiveLife(float life) = 0;
    virtual void Die() = 0;
    virtual void Revive() = 0;
};

}  // namespace skyrail
