#include "game/player/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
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

void InputManager::Awake() {
    instance = this;
}

void InputManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

void InputManager::Init() {
    previousControllerType = controllerType;
    SetupControls();
}

void InputManager::SetupControls() {
    bool joystick = controllerType == ControllerType::JOYSTICK;
    bool arrows =
        controllerType == ControllerType::ARROW ||
        (controllerType != ControllerType::JOYSTICK && controllerType != ControllerType::ACCELEROMETER &&
         controllerType != ControllerType::KEYBOARD);
    if (joystickSentry) joystickSentry->gameObject().SetActive(true);
    if (joystickMovement) joystickMovement->gameObject().SetActive(joystick);
    if (arrowMovement) arrowMovement->gameObject().SetActive(arrows);
}

Vec2 InputManager::Aim() const {
    return joystickSentry ? joystickSentry->input : Vec2{};
}

void InputManager::Update() {
    if (!LevelRunning()) {
        inputMovement = inputSentryGun = Vec2{};
        return;
    }
    switch (controllerType) {
        case ControllerType::JOYSTICK:
            inputMovement = joystickMovement ? joystickMovement->input : Vec2{};
            inputSentryGun = Aim();
            break;
        case ControllerType::ACCELEROMETER:
            inputSentryGun = Aim();
            inputMovement = accelerometerMovement ? accelerometerMovement->input : Vec2{};
            break;
        case ControllerType::ARROW:
            inputSentryGun = Aim();
            inputMovement = arrowMovement ? arrowMovement->input : Vec2{};
            break;
        case ControllerType::KEYBOARD:
            inputSentryGun = Aim();
            inputMovement = {world().input().GetAxis("Horizontal"), 0.f};
            break;
        default:
            engine::Log::Error("Controller type not set");
            break;
    }
    if (controllerType != previousControllerType) {
        previousControllerType = controllerType;
        SetupControls();
    }
}

}  // namespace skyrail
