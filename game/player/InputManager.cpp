/*
 * Merges touch controls, tilt, keys, mouse and gamepad into two outputs each frame: inputMovement
 * for the robot and inputSentryGun for its gun. Update first tracks the mouse press and eases the
 * keys, even while the level stands still, then either zeroes both outputs or fills them from the
 * current scheme. Init must run once controllerType is set, so that the matching on-screen
 * controls show from the start; later changes of scheme are noticed by Update.
 */
#include "game/player/InputManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/KeyBindings.h"
#include "game/hud/RunState.h"
#include "game/player/Accelerometer.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec2;

bool InputManager::LevelRunning() {
    GameManager* manager = GameManager::instance.Get();
    return Player::alive && manager && manager->gameRunning;
}

// The sources add up and are then limited: 0.7 from the scheme and 0.6 from the keys give 1, while
// opposite inputs cancel.
float InputManager::CombinedMovement(float scheme, float keysAndController) {
    return engine::math::Clamp(scheme + keysAndController, -1.f, 1.f);
}

Vec2 InputManager::AimAtPointer(Vec2 pointer, Vec2 gun) {
    Vec2 d = pointer - gun;
    float length = d.Length();
    // With the pointer practically on the gun there is no direction, so the aim is zero instead of
    // a division by almost nothing; the negated test also catches NaN.
    if (!(length > 1e-3f)) return {};
    return d / length;
}

float InputManager::EaseKeys(float current, float target, float dt, float sensitivity, float gravity) {
    // No key held: the value falls towards 0 by gravity * dt and stops there without overshooting.
    // With gravity 3 and dt 0.1, 0.5 becomes 0.2, then 0.
    if (target == 0.f) {
        const float step = gravity * dt;
        return std::fabs(current) <= step ? 0.f : current - std::copysign(step, current);
    }
    // A reversal starts again from 0, so the robot turns without first easing out of the old
    // direction. With sensitivity 3 and dt 0.1, 0.6 heading for -1 becomes -0.3 in one step.
    if (current * target < 0.f) current = 0.f;
    const float step = sensitivity * dt;
    return std::fabs(target - current) <= step ? target : current + std::copysign(step, target - current);
}

float InputManager::KeysAndController() {
    const engine::Input& device = world().input();
    keysAxis_ = EaseKeys(keysAxis_, KeyBindings::MovementTarget(device), world().time().unscaledDeltaTime,
                         device.horizontalSensitivity, device.horizontalGravity);
    float pad = device.GetGamepadStick(engine::GamepadStick::Left).x;
    if (device.GetGamepadButton(engine::GamepadButton::DPadRight)) pad += 1.f;
    if (device.GetGamepadButton(engine::GamepadButton::DPadLeft)) pad -= 1.f;
    // The pad is limited before the keys are added, so stick and D-pad together weigh no more than
    // one full input: 0.8 + 1 counts as 1, and a fully held opposite key brings it to exactly 0.
    return engine::math::Clamp(keysAxis_ + engine::math::Clamp(pad, -1.f, 1.f), -1.f, 1.f);
}

Vec2 InputManager::Fireable(Vec2 aim) {
    // Only an exactly vertical upward aim is changed; a zero aim stays zero and so still means no
    // aim.
    if (aim.x == 0.f && aim.y > 0.f) aim.x = kStraightUpNudge;
    return aim;
}

void InputManager::Awake() {
    instance = this;
}

void InputManager::OnDestroy() {
    // A manager that has since taken over the instance must not be cleared by the old one going
    // away.
    if (instance == this) instance.Reset();
}

void InputManager::Init() {
    // Recorded here so that the first Update does not see a change and set up the controls again.
    previousControllerType = controllerType;
    SetupControls();
}

void InputManager::SetupControls() {
    bool joystick = controllerType == ControllerType::JOYSTICK;
    bool keyboard = controllerType == ControllerType::KEYBOARD;
    bool arrows = controllerType == ControllerType::ARROW ||
                  (!joystick && !keyboard && controllerType != ControllerType::ACCELEROMETER);
    if (joystickSentry) joystickSentry->gameObject().SetActive(!keyboard);
    if (joystickMovement) joystickMovement->gameObject().SetActive(joystick);
    if (arrowMovement) arrowMovement->gameObject().SetActive(arrows);
}

Vec2 InputManager::GunOnScreen() const {
    const auto& screen = world().screen();
    // The middle of the screen at y 0 stands in for the gun when it cannot be projected: (960, 0)
    // on a screen 1920 wide.
    Vec2 fallback{static_cast<float>(screen.width) * 0.5f, 0.f};
    Player* player = Player::instance.Get();
    engine::Camera* camera = engine::Camera::Main(world());
    if (!player || !camera) return fallback;
    engine::GameObject* gun = player->shootSpawnPoint ? player->shootSpawnPoint.Get() : &player->gameObject();
    engine::Vec3 p = camera->WorldToScreenPoint(gun->transform().Position());
    // A gun level with or behind the camera has no meaningful screen position.
    if (!(p.z > 0.f)) return fallback;
    return {p.x, p.y};
}

void InputManager::FollowMouse(bool running) {
    const engine::Input& device = world().input();
    if (!device.GetPointerButton(0)) {
        mouseAiming = false;
        return;
    }
    // Only the frame of the press decides. While the button stays down the verdict holds, so a
    // drag begun on a control never turns into aiming, and one begun in the play area goes on
    // aiming across controls.
    if (!device.GetPointerButtonDown(0)) return;
    // A press aims only in the play area: one that lands on a control (a button, a window, a stick near its
    // ring) belongs to the control. The rest of a stick's area is play area.
    const engine::EventSystem* events = world().Find<engine::EventSystem>();
    engine::GameObject* over = events ? events->HoveredObject(engine::EventSystem::kMousePointerId) : nullptr;
    if (over) {
        const Joystick* stick = over->GetComponent<Joystick>();
        if (stick && !stick->Catches(device.PointerPosition())) over = nullptr;
    }
    mouseAiming = running && over == nullptr;
}

Vec2 InputManager::Aim() const {
    // The first source in use wins: the on-screen stick, then the mouse, then the gamepad's right
    // stick. The active check keeps a hidden stick's last input from aiming.
    if (joystickSentry && joystickSentry->gameObject().ActiveInHierarchy() &&
        joystickSentry->input.SqrLength() > 0.f)
        return joystickSentry->input;
    const engine::Input& device = world().input();
    if (mouseAiming) return AimAtPointer(device.PointerPosition(), GunOnScreen());
    return device.GetGamepadStick(engine::GamepadStick::Right);
}

float InputManager::SchemeMovement() const {
    switch (controllerType) {
        case ControllerType::JOYSTICK: return joystickMovement ? joystickMovement->input.x : 0.f;
        case ControllerType::ACCELEROMETER: return accelerometerMovement ? accelerometerMovement->input.x : 0.f;
        case ControllerType::ARROW: return arrowMovement ? arrowMovement->input.x : 0.f;
        default: return 0.f;
    }
}

void InputManager::Update() {
    const bool running = LevelRunning() && CurrentRunState(world()) != RunState::PAUSED;
    // Called before the early return below, so that a button released during a pause ends the
    // aiming.
    FollowMouse(running);
    // The keys ease on real time, paused or not, as the engine's own axis does.
    const float keys = KeysAndController();
    if (!running) {
        // Zeroed so that readers do not go on with the last frame's movement and aim.
        inputMovement = inputSentryGun = Vec2{};
        return;
    }
    const bool known = controllerType == ControllerType::JOYSTICK ||
                       controllerType == ControllerType::ACCELEROMETER ||
                       controllerType == ControllerType::ARROW || controllerType == ControllerType::KEYBOARD;
    if (!known) {
        engine::Log::Error("Controller type not set");
    } else {
        // The keys and a controller move the robot under every scheme; under KEYBOARD they are the scheme.
        inputMovement = controllerType == ControllerType::KEYBOARD ? Vec2{keys, 0.f}
                                                                   : Vec2{CombinedMovement(SchemeMovement(), keys), 0.f};
        inputSentryGun = Fireable(Aim());
    }
    // Reached only while the level runs, so a scheme chosen in a pause swaps the on-screen
    // controls on the first running frame.
    if (controllerType != previousControllerType) {
        previousControllerType = controllerType;
        SetupControls();
    }
}

}  // namespace skyrail
