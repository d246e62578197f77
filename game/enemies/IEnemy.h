#pragma once
// What the player can damage: asteroids, missiles, spike wheels, the bosses and the Prism's rings.
// A damage dealer looks for it on the object it touched and, when that object has none, on the root of its
// hierarchy (FindEnemy).

namespace engine {
class GameObject;
}

namespace skyrail {

class IEnemy {
public:
    virtual ~IEnemy() = default;
    virtual void ReceiveDamage(float damage) = 0;
    // Does nothing in every enemy; kept for the callers that announce a touch.
    virtual void Collision() = 0;
    // The counted explosion.
    virtual void Destroy() = 0;
};

// The enemy on `touched`, else on the root of its hierarchy, else null.
IEnemy* FindEnemy(engine::GameObject& touched);

}  // namespace skyrail
