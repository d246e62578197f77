#pragma once
// The bonus pickups that marked asteroids drop, and the labels that mark those asteroids:
//   "Bonuses/Score"   a spinning golden star: +1000 to the score;
//   "Bonuses/Shield"  a spinning blue badge: the shield round the robot.
// Each pickup is a root carrying BonusTrigger and its trigger volume (tagged "Bonus", which no shot takes for
// an enemy), the spinning model with a halo, glints round it and the embers it leaves when collected. The
// labels ("+1000", "SHIELD") float above an asteroid that carries a mark and move onto its pickup; they hide
// while the game is paused or in slow motion.
#include "engine/math/Vec3.h"
#include "game/core/Tags.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kScoreBonusPath = "Bonuses/Score";
inline constexpr const char* kShieldBonusPath = "Bonuses/Shield";
inline constexpr const char* kBonusTag = skyrail::Tags::kBonus;

enum class BonusLabel { SCORE, SHIELD };

// A hidden label under `parent` at `local`, facing the camera in the middle of the arc, `height` units tall.
engine::GameObject& AddBonusLabel(engine::GameObject& parent, BonusLabel label, engine::Vec3 local,
                                  float height);

void RegisterBonusTemplates(engine::World& world);

}  // namespace content
