#include "game/player/Joystick.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/GameManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec2;
namespace math = engine::math;

void Joystick::Start() {
    myObj = &gameObject();
    engine::Transform* base = transform().GetChild(0);
    background = base ? base->gameObject().GetComponent<engine::Image>() : nullptr;
    engine::Transform* knob = base ? base->GetChild(0) : nullptr;
    handler = knob ? knob->gameObject().GetComponent<engine::Image>() : nullptr;
    if (background) {
        colorBackground = background->GetColor();
        restPosition_ = background->rectTransform().AnchoredPosition();
    }
    if (handler) colorHandler = handler->GetColor();
}

void Joystick::Update() {
    GameManager* manager = GameManager::instance.Get();
    bool gameRunning = manager && manager->gameRunning;
    // Hides only when the robot is dead and no run is going. Either one alone keeps the stick
    // visible, although presses are refused unless both hold.
    if (!Player::alive && !gameRunning) {
        // The level is over: the joystick hides until something shows it again.
        if (myObj) myObj->SetActive(false);
        return;
    }
    if (myObj) myObj->SetActive(true);

    float dt = world().DeltaTime();
    colorBackground.a = math::SmoothTowards(colorBackground.a, alphaBackground, kFadeRate, dt);
    colorHandler.a = math::SmoothTowards(colorHandler.a, alphaHandler, kFadeRate, dt);
    if (background && handler) {
        // The knob's target follows the pull, not the press, so a finger resting at the centre
        // shows the base alone. It is set after the fade step and takes effect on the next frame.
        alphaHandler = input.SqrLength() < 1e-10f ? 0.f : 1.f;
        background->SetColor(colorBackground);
        handler->SetColor(colorHandler);
    }
}

Vec2 Joystick::PerUnit() const {
    // Screen pixels per unit of the base's anchored position: its parent's scale.
    const engine::RectTransform& base = background->rectTransform();
    engine::RectFrame frame = base.Frame();
    engine::Vec3 scale = base.transform().LocalScale();
    return {scale.x != 0.f ? frame.scale.x / scale.x : 0.f, scale.y != 0.f ? frame.scale.y / scale.y : 0.f};
}

bool Joystick::Catches(Vec2 screenPoint) const {
    if (!background) return true;
    const engine::RectTransform& base = background->rectTransform();
    engine::Rect now = base.ScreenRect();
    Vec2 perUnit = PerUnit();
    // Where the base's centre is on the screen when it rests, wherever the last press took it.
    Vec2 moved = base.AnchoredPosition() - restPosition_;
    Vec2 rest = now.Center() - Vec2{moved.x * perUnit.x, moved.y * perUnit.y};
    float radius = 0.5f * std::max(now.width, now.height) * kCatchRadius;
    return Vec2::Distance(screenPoint, rest) <= radius;
}

void Joystick::MoveBaseTo(Vec2 screenPoint) {
    if (!background) return;
    engine::RectTransform& base = background->rectTransform();
    engine::RectFrame frame = base.Frame();
    Vec2 perUnit = PerUnit();
    if (perUnit.x == 0.f || perUnit.y == 0.f) return;
    Vec2 offset = screenPoint - frame.origin;
    base.SetAnchoredPosition(base.AnchoredPosition() + Vec2{offset.x / perUnit.x, offset.y / perUnit.y});
}

void Joystick::OnPointerDown(const engine::PointerEvent& e) {
    if (!InputManager::LevelRunning() || heldBy_ >= 0 || !Catches(e.position)) return;
    heldBy_ = e.pointerId;
    MoveBaseTo(e.position);
    alphaBackground = 1.f;
    OnDrag(e);
}

void Joystick::OnDrag(const engine::PointerEvent& e) {
    if (e.pointerId != heldBy_) return;  // a press the stick did not take
    if (!InputManager::LevelRunning()) {
        OnPointerUp(e);
        return;
    }
    if (!background) return;
    engine::RectTransform& base = background->rectTransform();
    Vec2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(base, e.position, e.pressCamera,
                                                                          local))
        return;
    engine::Rect rect = base.LocalRect();
    if (rect.width == 0.f || rect.height == 0.f) return;  // a base of no size has no centre to pull from
    input = {local.x / rect.width * kReach, local.y / rect.height * kReach};
    if (input.Length() > 1.f) input = input.Normalized();
    if (handler)
        handler->rectTransform().SetAnchoredPosition(
            {input.x * rect.width / kReach, input.y * rect.height / kReach});
}

void Joystick::OnPointerUp(const engine::PointerEvent& e) {
    if (e.pointerId != heldBy_) return;
    heldBy_ = -1;
    alphaBackground = 0.f;
    input = Vec2{};
    if (handler) handler->rectTransform().SetAnchoredPosition(Vec2{});
}

}  // namespace skyrail
