#pragma once
// The menu's preview of the Sentinel: the same body, back ring, centre part and front ring parts as the
// fighting boss, running its idle animation from the very first frame and nothing else (no entry, no
// stations, no hit volume, no health, no sound, no boss bar).
#include "engine/core/Component.h"
#include "game/bosses/SentinelIdleMotion.h"

namespace skyrail {

class SentinelBossVisualization : public engine::Component, public SentinelIdleMotion {
public:
    // On the first frame: the body is the first child.
    void Start() override;
    // Every frame: one idle step.
    void Update() override;
};

}  // namespace skyrail
