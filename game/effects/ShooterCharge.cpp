/*
 * Copies a shooter's shot clock into its barrels' emission colour each frame.
 */
#include "game/effects/ShooterCharge.h"

#include <algorithm>

#include "game/enemies/SimpleAsteroid.h"

namespace skyrail {

float ShooterCharge::Heat(float shootTime, float shootRate) {
    // The negated test also turns a NaN rate away.
    if (!(shootRate > 0.f)) return 0.f;
    const float t = std::clamp(shootTime / shootRate, 0.f, 1.f);
    // Cubing delays the glow: half the wait gives 0.125.
    return t * t * t;
}

void ShooterCharge::Update() {
    const SimpleAsteroid* rock = asteroid.Get();
    if (!rock || !barrels) return;
    const float heat = rock->canMove ? Heat(rock->shootTime, rock->shootRate) : 0.f;
    barrels->SetColor("_EmissionColor", engine::Color::Lerp(rest, hot, heat));
}

}  // namespace skyrail
