/*
 * Moves an object towards an offset from the current player, looked up afresh each frame.
 */
#include "content/powerups/FollowRobot.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/player/Player.h"

namespace content {

bool FollowRobot::Target(engine::Vec3& out) const {
    skyrail::Player* player = skyrail::Player::instance.Get();
    if (!player) return false;
    out = player->transform().Position() + offset;
    return true;
}

void FollowRobot::Start() {
    engine::Vec3 at;
    if (Target(at)) transform().SetPosition(at);
}

void FollowRobot::Update() {
    const float dt = world().DeltaTime();
    engine::Vec3 at;
    // At follow 6 and a 1/60 s frame this covers a tenth of the remaining gap; the cap at 1
    // prevents overshoot on frames longer than 1/6 s.
    if (Target(at)) transform().SetPosition(engine::Vec3::Lerp(transform().Position(), at, std::min(1.f, follow * dt)));
    if (spin != 0.f) transform().Rotate(engine::Vec3::Up(), spin * dt, engine::Space::World);
}

}  // namespace content
