#pragma once
// The Sentinel boss and its menu preview:
//   "Bosses/Sentinel"         the fighting boss (SentinelBossManager): a gunmetal war machine with a
//                             furnace eye, four claws around it that breathe in and out, and a great
//                             tilting back ring, all edged in orange fire so that it reads against the
//                             night city's blues and the dusk city's violets alike. It stands at the centre
//                             station; its body is hidden until the entry reveals it;
//   "Bosses/SentinelPreview"  the same machine for the menu, idling (SentinelBossVisualization);
//   "Explosions/Boss"         the burst of a boss's death.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kSentinelPath = "Bosses/Sentinel";
inline constexpr const char* kSentinelPreviewPath = "Bosses/SentinelPreview";
inline constexpr const char* kBossExplosionPath = "Explosions/Boss";
// The spike wheel template the bosses send.
inline constexpr const char* kBossWheelPath = "SpikeWheel";

void RegisterSentinelTemplates(engine::World& world);

}  // namespace content
