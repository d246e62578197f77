#pragma once
// The camera rig after the level's intro. It sits on the camera object and stays switched off until the intro
// animation has ended; from its first frame on it keeps the camera at a fixed horizontal distance beside the
// pivot, at the intro's end height, turned to face the pivot, and adds a short random shake when asked.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Vec3.h"

namespace skyrail {

class CameraManager : public engine::Component {
public:
    // A shake: up to `power` units of position and 2 × `power` degrees of angle (each scaled by a frame of
    // 1/30 s and drawn anew every 1/30 s), for `duration` / `fadeOut` seconds.
    struct ShakeParameters {
        float power = 0.f;
        float duration = 0.f;
        float fadeOut = 0.f;
        ShakeParameters() = default;
        ShakeParameters(float power_, float duration_, float fadeOut_)
            : power(power_), duration(duration_), fadeOut(fadeOut_) {}
    };

    // The active rig: set when the rig starts.
    static CameraManager* Instance() { return instance_.Get(); }
    static void SetInstance(CameraManager* rig) { instance_ = rig; }

    engine::Ref<engine::GameObject> pivot;  // the object the camera stays beside and faces
    engine::Vec3 initialPosition;           // the camera's position at the end of the intro
    engine::Vec3 initialAngle;              // its Euler angles at the end of the intro
    // The horizontal distance from the pivot.
    float DistanceTarget() const { return distanceTarget; }
    // The shake in progress; none while its duration is 0 or below.
    const ShakeParameters& Shake() const { return shake; }

    // Starts a shake if none is running; a request while one runs is dropped (it does not queue, extend or
    // strengthen it). A request before the rig has started, or one whose fadeOut is not above 0 (it would
    // never end), is ignored.
    void ShakeOnce(ShakeParameters p);

    // On the first frame it is switched on: becomes the active rig, stops the camera's own animator and takes
    // the camera's pose as the rest pose.
    void Start() override;
    // Every frame, after the others have moved: follows the pivot, then shakes.
    void LateUpdate() override;

private:
    void Follow(float dt);
    void ApplyShake(float dt);

    static inline engine::Ref<CameraManager> instance_;
    ShakeParameters shake;
    const float distanceTarget = 32.5f;
    float currentDistance = 0.f;
    // The jitter of the running shake, drawn anew every 1/30 s of real time.
    bool shaking_ = false;
    engine::ReferenceSteps jitterSteps_;
    engine::Vec3 jitterMove_;
    engine::Vec3 jitterTurn_;
};

}  // namespace skyrail
