#pragma once
// The energy power-up ("PowerUp_Energy"): two carriers start together at one point of the rail line and run
// apart, one line point per 1/30 s (every frame at 30 frames a second), to the two ends of the line, always facing the map centre; the carriers'
// damage volumes sweep the ring on the way. Once both ends are reached the emitters stop and the effect is
// removed a second later. Nothing moves while the game is paused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
class LineStrip;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class PowerUpFollowPath : public engine::Component {
public:
    // Seconds from the end of the run to the removal.
    static constexpr float kEndSeconds = 1.f;

    engine::Ref<engine::LineStrip> lineRenderer;                           // the line whose points are followed
    engine::Ref<engine::GameObject> mapCenter;                             // what the carriers face
    std::vector<engine::Ref<engine::GameObject>> listParticleTransform;   // the two carriers
    std::vector<engine::Ref<engine::ParticleEmitter>> listParticleSystem;  // their emitters
    int initialPos = 50;     // the start point
    int i = 0;               // point index of carrier 0 (runs up)
    int j = 0;               // point index of carrier 1 (runs down)
    bool canDestroy = false;  // the end has begun

    // On the first frame: both carriers head for the start point.
    void Start() override;
    // Every frame unless paused: the carriers close on their points, face the centre and move on one point
    // per 1/30 s;
    // at both ends, the end.
    void Update() override;

private:
    engine::Routine End();
    void Carry(size_t carrier, int point, float dt);
    engine::ReferenceSteps steps_;
};

}  // namespace skyrail
