/*
 * Turns the bot's decisions into simulated touches and key states. Release clears what was held,
 * then Aim, Walk and PressPowerUp record what to hold for this frame, and Feed compares each
 * finger's down with its wasDown to pick the touch phase before writing everything to the world's
 * input. Feed is also where wasDown and last move on, so the order is Release, the holds, then
 * Feed, once per frame.
 */
#include "app/bot/Hands.h"

#include <cmath>
#include <vector>

#include "app/bot/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"

namespace app::bot {

using engine::Vec2;
using skyrail::InputManager;

namespace {

// How far the aim finger is dragged from where it went down, in pixels: past the stick's reach.
constexpr float kDragPixels = 200.f;

// Where a thumb rests on a control: a point of its rectangle given as fractions of its width and height.
Vec2 PointOf(engine::GameObject& object, float across, float up) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->ScreenRect();
        return {r.x + r.width * across, r.y + r.height * up};
    }
    return {};
}

}  // namespace

bool Hands::CanAim() {
    return InputManager::instance && InputManager::instance->joystickSentry;
}

void Hands::Release() {
    aim_.down = false;
    move_.down = false;
    moveDir_ = 0;
    powerUpKey_ = -1;
}

void Hands::Aim(float degrees) {
    if (!CanAim()) return;
    skyrail::Joystick* stick = InputManager::instance->joystickSentry.Get();
    const float radians = degrees / kRadToDeg;
    // Sine goes to x and cosine to y because the angle is measured from straight up: 0 gives (0,
    // 1), 90 gives (1, 0).
    const Vec2 direction{std::sin(radians), std::cos(radians)};
    // The press point is taken only on the frame the finger goes down, so later drags are measured
    // from that fixed point even if the stick's rectangle moves.
    if (!aim_.wasDown) aimPress_ = PointOf(stick->gameObject(), 0.72f, 0.3f);  // the lower right
    aim_.down = true;
    // The first frame puts the finger down without a drag; from the second on, 90 degrees places
    // it 200 pixels right of the press point.
    aim_.position = aim_.wasDown ? aimPress_ + direction * kDragPixels : aimPress_;
}

void Hands::Walk(int dir) {
    moveDir_ = dir;
    InputManager& input = *InputManager::instance;
    switch (input.controllerType) {
        case InputManager::ControllerType::KEYBOARD:
        case InputManager::ControllerType::ACCELEROMETER:
            return;  // keys are set in Feed; a tilt cannot be faked with a finger
        case InputManager::ControllerType::JOYSTICK:
            if (skyrail::Joystick* stick = input.joystickMovement.Get()) {
                const Vec2 centre = PointOf(stick->gameObject(), 0.4f, 0.3f);
                move_.down = true;
                move_.position =
                    move_.wasDown ? centre + Vec2{static_cast<float>(moveDir_) * kDragPixels, 0.f} : centre;
            }
            return;
        default:
            if (skyrail::MovementArrow* arrows = input.arrowMovement.Get()) {
                auto& rect = arrows->rects[moveDir_ > 0 ? 0 : 1];
                if (!rect) return;
                // Changing direction lifts the finger for a frame first.
                if (move_.wasDown && pressedDir_ != moveDir_) return;
                // The early return above leaves down as Release set it, so Feed ends the old touch
                // and the other arrow gets a fresh Began on the next frame.
                move_.down = true;
                move_.position = rect->ScreenRect().Center();
                pressedDir_ = moveDir_;
            }
            return;
    }
}

void Hands::Feed(engine::World& world) {
    engine::Input& input = world.input();
    std::vector<engine::Touch> touches;
    for (Finger* f : {&aim_, &move_}) {
        if (!f->down && !f->wasDown) continue;
        engine::Touch t;
        t.fingerId = f->id;
        if (f->down) {
            t.position = f->position;
            t.deltaPosition = f->wasDown ? f->position - f->last : Vec2{};
            t.phase = !f->wasDown ? engine::TouchPhase::Began
                                  : (t.deltaPosition.SqrLength() > 0.f ? engine::TouchPhase::Moved
                                                                       : engine::TouchPhase::Stationary);
            f->last = f->position;
        } else {
            // A lifted finger ends where it was last fed, since no new position was given for it
            // this frame.
            t.position = f->last;
            t.phase = engine::TouchPhase::Ended;
        }
        touches.push_back(t);
        f->wasDown = f->down;
    }
    input.SetTouches(std::move(touches));
    const bool keyboard = InputManager::instance &&
                          InputManager::instance->controllerType == InputManager::ControllerType::KEYBOARD;
    input.SetKey(engine::Key::Right, keyboard && moveDir_ > 0);
    input.SetKey(engine::Key::Left, keyboard && moveDir_ < 0);
    static constexpr engine::Key kPowerUpKeys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                                   engine::Key::Num4, engine::Key::Num5};
    // Each key is written every frame, so one that is no longer chosen is let go; -1 matches no
    // index and releases all five.
    for (int i = 0; i < 5; ++i)
        input.SetKey(kPowerUpKeys[i], powerUpKey_ == i);
}

}  // namespace app::bot
