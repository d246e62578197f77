#pragma once
// The robot as the things that hurt or heal it see it.

namespace skyrail {

class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual void ReceiveDamage(float damage) = 0;
    virtual void ReceiveLife(float life) = 0;
    virtual void Die() = 0;
    virtual void Revive() = 0;
};

}  // namespace skyrail
