#pragma once
// What the bosses' missiles share: what they do to what they touch.
namespace engine {
class Collider;
}

namespace skyrail {

// A missile whose volume is `self` touched `other`. The robot (touched on any of its parts) takes
// `damageShare` of its maxHealth, unless the missile also touches a shield around it: the shield stands
// between the two, and the missile that reached the robot through it met the shield first, though both
// contacts came in the same step. The robot and the ground set the missile off. Returns whether it explodes:
// not on anything else, and not on the robot while no robot is in play.
bool MissileStrikes(engine::Collider& other, float damageShare, const engine::Collider* self);

}  // namespace skyrail
