#pragma once
// The input side of a city scene: turns touches, tilt and keys into the two vectors the robot reads every
// frame, a movement vector (only x counts: -1 left ... +1 right) and an aim vector (the aim joystick's
// direction, x right, y up). The controller scheme picks where movement comes from and which on-screen
// controls show; aiming always comes from the on-screen aim joystick. Outside a running level (the robot not
// alive, or the game manager's run over) both vectors are held at zero.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace skyrail {

class Accelerometer;
class Joystick;
class MovementArrow;

class InputManager : public engine::Component {
public:
    // The same numbers as the stored Controller setting.
    enum class ControllerType : int { JOYSTICK = 0, ACCELEROMETER = 1, ARROW = 2, KEYBOARD = 3 };

    // The scene's input manager: set on creation, empty once it is destroyed.
    static inline engine::Ref<InputManager> instance;

    engine::Vec2 inputMovement;   // movement read by the robot; only x is used
    engine::Vec2 inputSentryGun;  // aim read by the robot and the laser power-up
    engine::Ref<Joystick> joystickMovement;
    engine::Ref<Joystick> joystickSentry;
    engine::Ref<MovementArrow> arrowMovement;
    engine::Ref<Accelerometer> accelerometerMovement;
    ControllerType controllerType = ControllerType::ARROW;             // the scheme in use
    ControllerType previousControllerType = ControllerType::JOYSTICK;  // the scheme the controls show

    // Sets the controls up for controllerType now. The HUD calls it after writing the stored scheme.
    void Init();

    // Whether the level runs: the robot is alive and the game manager's run is going.
    static bool LevelRunning();

    // When it is created: it becomes the scene's input manager.
    void Awake() override;
    // Every frame: takes the vectors from the scheme's sources and follows a change of scheme.
    void Update() override;
    // When it is destroyed: the scene has no input manager any more.
    void OnDestroy() override;

private:
    void SetupControls();
    engine::Vec2 Aim() const;
};

}  // namespace skyrail
