#pragma once
// The barrels of an asteroid that fires at the robot: they glow dull red while it travels and heat up to a
// white-hot glow as its next shot comes due, so a player can tell a shooter from the other rocks by more
// than its colour, and see when it is about to fire.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace skyrail {

class SimpleAsteroid;

class ShooterCharge : public engine::Component {
public:
    engine::Ref<SimpleAsteroid> asteroid;  // whose shot clock drives the glow
    engine::MaterialPtr barrels;           // the barrels' material (one per asteroid)
    engine::Color rest{0.35f, 0.04f, 0.04f, 1.f};
    engine::Color hot{1.6f, 0.55f, 0.35f, 1.f};

    // How hot the barrels are (0 to 1) with `shootTime` of `shootRate` seconds gone: they warm up late and
    // quickly, at their hottest as the shot leaves.
    static float Heat(float shootTime, float shootRate);

    // Every frame: heats the barrels with the shot clock.
    void Update() override;
};

}  // namespace skyrail
