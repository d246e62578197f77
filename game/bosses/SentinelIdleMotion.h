#pragma once
// The Sentinel's idle animation, shared by the fighting boss (SentinelBossManager) and the menu's preview
// (SentinelBossVisualization): the body bobs, the back ring rolls to one of four tilts every one to two
// seconds, the centre part turns between four poses and the four front ring parts spread apart and close.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class SentinelIdleMotion {
public:
    static constexpr float kBackRingTurnSpeed = 100.f;  // degrees per second
    static constexpr float kCenterTurnSpeed = 400.f;    // degrees per second

    // The parts: four front ring parts (0 and 1 move along their local x, 2 and 3 along their local y), the
    // back ring, the centre part and the body (the first child of the object; set on the first frame).
    std::vector<engine::Ref<engine::GameObject>> listFrontRingTransform;
    engine::Ref<engine::GameObject> backRingTransform;
    engine::Ref<engine::GameObject> centerTransform;
    engine::Ref<engine::GameObject> parentTransform;

    float targetPosY = 0.f;
    engine::Curve animationCurve{{0.f, 0.f}, {10.f, 1.f}};
    float animationTimePos = 0.f;
    float animationSpeed = 5.f;
    int animationDir = 1;
    std::vector<float> rotTarget{10.f, 20.f, -10.f, -20.f};
    float timeRateToRot = 2.f;
    float timeToRot = 0.f;
    int indexRot = 0;
    // Raw poses, used as stored; the part normalises what it is given.
    std::vector<engine::Quat> centerRotTarget{
        {-0.9f, 0.2f, 0.1f, 0.4f}, {-0.9f, 0.f, 0.f, 0.4f}, {-0.9f, -0.1f, 0.f, 0.4f}, {-0.9f, 0.1f, 0.f, 0.5f}};
    float centerTimeRateToRot = 1.5f;
    float centerTimeToRot = 1.5f;
    int centerIndexRot = 0;
    engine::Curve f_animationCurve{{0.f, 0.f}, {5.f, 0.2f}};
    float f_animationTimePos = 0.f;
    float f_animationSpeed = 5.f;
    int f_animationDir = 1;
    float f_targetPos = 0.f;

protected:
    // `timeToRot` and `centerTimeToRot` grow by whole 1/30 s steps.
    engine::ReferenceSteps rotSteps_;
    engine::ReferenceSteps centerRotSteps_;
    // One step of the idle animation over `dt` seconds.
    void IdleAnimation(float dt);
};

}  // namespace skyrail
