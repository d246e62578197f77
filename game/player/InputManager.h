#pragma once
// The input side of a city scene: turns touches, tilt, keys, the mouse and game controllers into the two
// vectors the robot reads every frame, a movement vector (only x counts: -1 left ... +1 right) and an aim
// vector (x right, y up). Outside a running level (the robot not alive, or the game manager's run over) and
// while time stands still (the pause window) both vectors are held at zero.
//
// Movement: the chosen scheme's own source (the movement stick, the tilt, the arrow buttons), with the keys
// (the bound left and right keys, A/D unless rebound, and the arrow keys unless an arrow is bound to another
// action; see KeyBindings) and a game controller's left stick or d-pad added to it under every scheme, the sum
// clamped to [-1, 1]. Under "Keys + mouse" (KEYBOARD) the keys and the controller are the scheme's source. The
// keys ease in and out at the input's horizontal gravity and sensitivity, as the engine's axis does.
//
// Aim: the on-screen aim stick while it is dragged; else the mouse while its left button, pressed over no
// control (a stick's area counts as a control only near the stick's ring), is held: the aim points from the gun's place on the screen to the pointer; else a game
// controller's right stick. Any aim fires, straight up included.
//
// The on-screen controls that show: the aim stick under every scheme but "Keys + mouse", which hides the
// on-screen controls for a clean view; the movement stick under JOYSTICK, the arrow buttons under ARROW.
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

    // The robot fires at any aim but one whose angle is exactly 0; an aim straight up is turned this little
    // to the right (far less than a degree) so that it fires too.
    static constexpr float kStraightUpNudge = 1e-4f;

    engine::Vec2 inputMovement;   // movement read by the robot; only x is used
    engine::Vec2 inputSentryGun;  // aim read by the robot and the laser power-up
    engine::Ref<Joystick> joystickMovement;
    engine::Ref<Joystick> joystickSentry;
    engine::Ref<MovementArrow> arrowMovement;
    engine::Ref<Accelerometer> accelerometerMovement;
    ControllerType controllerType = ControllerType::ARROW;             // the scheme in use
    ControllerType previousControllerType = ControllerType::JOYSTICK;  // the scheme the controls show
    bool mouseAiming = false;  // the held left button aims at the pointer

    // Sets the controls up for controllerType now. The HUD calls it after writing the stored scheme.
    void Init();

    // Whether the level runs: the robot is alive and the game manager's run is going.
    static bool LevelRunning();

    // The scheme's movement with the keys' and controller's added, clamped to [-1, 1].
    static float CombinedMovement(float scheme, float keysAndController);
    // The unit direction from the gun's place on the screen to the pointer; (0, 0) on the gun itself.
    static engine::Vec2 AimAtPointer(engine::Vec2 pointer, engine::Vec2 gun);
    // An aim the robot fires at: straight up nudged to the right, anything else as it is.
    static engine::Vec2 Fireable(engine::Vec2 aim);
    // The keys' eased share of the movement after one step of dt seconds towards target (−1, 0 or +1):
    // towards the target at `sensitivity` per second (snapping through zero when it turns round), back to 0
    // at `gravity` per second.
    static float EaseKeys(float current, float target, float dt, float sensitivity, float gravity);
    // The keys' and the controller's movement this frame, clamped to [-1, 1].
    float KeysAndController();

    // Where the robot's gun is on the screen, in pixels (bottom-left origin); the bottom middle of the
    // screen when there is no robot or camera.
    engine::Vec2 GunOnScreen() const;

    // When it is created: it becomes the scene's input manager.
    void Awake() override;
    // Every frame: takes the vectors from their sources and follows a change of scheme.
    void Update() override;
    // When it is destroyed: the scene has no input manager any more.
    void OnDestroy() override;

private:
    void SetupControls();
    void FollowMouse(bool running);
    engine::Vec2 Aim() const;
    float SchemeMovement() const;

    float keysAxis_ = 0.f;  // the keys' eased share of the movement
};

}  // namespace skyrail
