#pragma once
// Rail particles, a scenery effect: a short train of emitters, four line points apart, waits two seconds,
// then runs along the rail line by decreasing point index, one point per 1/30 s of real time (every frame at
// 30 frames a second), facing the map centre: from its start point down to point 1, one whole lap from point
// 99, and then switches itself off. The line is expected to have 100 points. Progress counts real time, not
// game time, so it steps on while the game is paused (the carriers do not move then).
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

class TextureParticleFollowPath : public engine::Component {
public:
    static constexpr int kLinePoints = 100;
    // Line points between two carriers of the train.
    static constexpr int kSpacing = 4;
    // Units per second a carrier moves at most.
    static constexpr float kCarrySpeed = 1000.f;
    static constexpr float kStartDelay = 2.f;

    engine::Ref<engine::LineStrip> lineRenderer;                           // 100 points expected
    engine::Ref<engine::GameObject> mapCenter;                             // what the carriers face
    std::vector<engine::Ref<engine::GameObject>> listParticleTransform;   // the carriers, any number
    std::vector<engine::Ref<engine::ParticleEmitter>> listParticleSystem;  // their emitters, same order
    int initialPos = 20;       // the start point of the lead carrier
    int i = 0;                 // the lead point index
    bool initialized = false;  // the start delay is over
    int loopIndex = 0;         // laps begun

    // The line point of carrier `k` for lead index `lead`: lead + 4k, wrapped past 99 back to 1.
    static int PointOf(int lead, int k);

    // On the first frame: places the train at its start point and waits two seconds.
    void Start() override;
    // Every frame once the wait is over: moves the train on by one point per 1/30 s; after the second lap,
    // switches off.
    void Update() override;

private:
    engine::Routine Begin();
    void MoveCarriers(bool play);
    // One step of the lead index; false once the effect has switched itself off.
    bool StepLead();
    engine::ReferenceSteps steps_;
};

}  // namespace skyrail
