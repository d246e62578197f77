#include "app/Bot.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/Layout.h"
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidShot.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/hud/EndWindow.h"
#include "game/hud/HudManager.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace app {

using engine::Vec2;
using engine::Vec3;
using skyrail::InputManager;
using skyrail::Player;

namespace {

constexpr float kRadToDeg = 57.29578f;
// The shots' flight: a share of this speed goes into turning (degrees per second), the rest into climbing.
constexpr float kShotSpeed = 100.f;
// A little short of the shot's life and ceiling, so that a shot aimed at the limit still gets there.
constexpr float kShotReachSeconds = 0.45f;
constexpr float kShotCeilingMargin = 0.8f;
// How far the aim finger is dragged from where it went down, in pixels: past the stick's reach.
constexpr float kDragPixels = 200.f;
// A shooter's shot that lands this close (units) to the robot is stepped away from.
constexpr float kDodgeDistance = 4.2f;
// The robot goes back towards the middle of its arc once it is this far (units) from it.
constexpr float kHomeDistance = 9.f;
constexpr float kArcEdge = 22.f;

float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}

float RingAngle(Vec3 centre, Vec3 p) {
    return std::atan2(p.z - centre.z, p.x - centre.x) * kRadToDeg;
}

// Where a thumb rests on a control: a point of its rectangle given as fractions of its width and height.
Vec2 PointOf(engine::GameObject& object, float across, float up) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->ScreenRect();
        return {r.x + r.width * across, r.y + r.height * up};
    }
    return {};
}

Vec3 MapCentre() {
    skyrail::GameManager* manager = skyrail::GameManager::instance.Get();
    if (manager && manager->mapCenter) return manager->mapCenter->transform().Position();
    return content::layout::kMapCenter;
}

}  // namespace

Bot::Bot(int level)
    : level_(level >= 0 ? level : skyrail::SettingsManager::SelectedLevel()),
      start_(std::chrono::steady_clock::now()) {}

std::optional<Bot::Aim> Bot::AimAt(Vec3 centre, Vec3 from, Vec3 target, float ringSpeed, float sinkSpeed) {
    const float turn0 = Wrap180(RingAngle(centre, target) - RingAngle(centre, from));
    const float rise0 = target.y - from.y;
    // The shot needs (|turn| + rise) / 100 seconds; where the target is by then decides the turn and rise.
    float seconds = 0.f;
    float turn = turn0;
    float rise = rise0;
    for (int i = 0; i < 8; ++i) {
        turn = turn0 + ringSpeed * seconds;
        rise = rise0 - sinkSpeed * seconds;
        if (rise < -1.f) return std::nullopt;  // below the gun: a shot only climbs or keeps its height
        if (rise < 0.f) rise = 0.f;
        const float next = (std::fabs(turn) + rise) / kShotSpeed;
        const bool settled = std::fabs(next - seconds) < 1e-4f;
        seconds = next;
        if (settled) break;
    }
    if (seconds > kShotReachSeconds) return std::nullopt;
    if (target.y - sinkSpeed * seconds > skyrail::SimpleShot::kCeiling - kShotCeilingMargin)
        return std::nullopt;
    const float total = std::fabs(turn) + rise;
    const float share = total > 1e-4f ? std::fabs(turn) / total : 0.f;
    float angle = 90.f * share * (turn < 0.f ? -1.f : 1.f);
    // Straight up is the rest pose, which does not fire.
    if (std::fabs(angle) < 0.5f) angle = turn < 0.f ? -0.5f : 0.5f;
    return Aim{angle, seconds};
}

void Bot::Drive(engine::World& world) {
    aim_.down = false;
    move_.down = false;
    moveDir_ = 0;
    if (Player::alive && Player::instance && InputManager::instance && InputManager::LevelRunning()) {
        AimStick(world);
        Move(world);
    }
    Feed(world);
}

void Bot::AimStick(engine::World& world) {
    Player& robot = *Player::instance;
    skyrail::Joystick* stick = InputManager::instance->joystickSentry.Get();
    if (!stick) return;
    const Vec3 centre = MapCentre();
    const Vec3 gun =
        robot.shootSpawnPoint ? robot.shootSpawnPoint->transform().Position() : robot.transform().Position();

    // The most urgent enemy is the one that would reach the city first, of those a shot can reach now.
    std::optional<Aim> best;
    float soonest = 1e30f;
    for (skyrail::SimpleAsteroid* asteroid : world.FindComponents<skyrail::SimpleAsteroid>()) {
        if (!asteroid->canMove || !asteroid->canDestroy) continue;  // still entering, or gone
        engine::GameObject& root = asteroid->myTransform ? *asteroid->myTransform : asteroid->gameObject();
        const Vec3 at = root.transform().Position();
        auto aim = AimAt(centre, gun, at, asteroid->speedX, asteroid->speedY);
        if (!aim) continue;
        const float landing = (at.y - content::layout::kGroundTop) / std::max(asteroid->speedY, 0.1f);
        if (landing < soonest) {
            soonest = landing;
            best = aim;
        }
    }
    for (const char* tag : {"Enemy_02", "Boss"}) {
        for (engine::GameObject* enemy : world.FindAllWithTag(tag)) {
            auto aim = AimAt(centre, gun, enemy->transform().Position(), 0.f, 0.f);
            if (aim && (!best || aim->seconds < best->seconds)) best = aim;
        }
    }
    if (!best) return;

    const float radians = best->angle / kRadToDeg;
    const Vec2 direction{std::sin(radians), std::cos(radians)};
    if (!aim_.wasDown) aimPress_ = PointOf(stick->gameObject(), 0.72f, 0.3f);  // the lower right
    aim_.down = true;
    aim_.position = aim_.wasDown ? aimPress_ + direction * kDragPixels : aimPress_;
}

int Bot::DodgeDirection(engine::World& world) const {
    const Vec3 me = Player::instance->transform().Position();
    int dir = 0;
    float closest = kDodgeDistance;
    for (skyrail::AsteroidShot* shot : world.FindComponents<skyrail::AsteroidShot>()) {
        if (!shot->myTransform) continue;  // not aimed yet
        const Vec3 to = shot->targetPos;
        const float miss = std::hypot(me.x - to.x, me.z - to.z);
        if (miss >= closest) continue;
        closest = miss;
        // Away from where it lands; from right under it, towards the middle of the arc.
        const float side = me.x - to.x;
        dir = std::fabs(side) > 0.3f ? (side > 0.f ? 1 : -1) : (me.x > 0.f ? -1 : 1);
        if (std::fabs(me.x) > kArcEdge && (dir > 0) == (me.x > 0.f)) dir = -dir;  // no room that way
    }
    return dir;
}

void Bot::Move(engine::World& world) {
    const Vec3 me = Player::instance->transform().Position();
    moveDir_ = DodgeDirection(world);
    if (moveDir_ == 0 && std::fabs(me.x) > kHomeDistance) moveDir_ = me.x > 0.f ? -1 : 1;
    if (moveDir_ == 0) return;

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
                move_.down = true;
                move_.position = rect->ScreenRect().Center();
                pressedDir_ = moveDir_;
            }
            return;
    }
}

void Bot::Feed(engine::World& world) {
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
}

std::optional<Bot::Report> Bot::Check(engine::World& world) {
    ++frames_;
    gameSeconds_ += static_cast<double>(world.DeltaTime());
    Report r;
    r.level = level_;
    r.frames = frames_;
    r.gameSeconds = gameSeconds_;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    Player* robot = Player::instance.Get();
    r.score = robot ? robot->currentScore : 0;

    // The run is over once the end window has opened, settled and finished counting.
    skyrail::HudManager* hud = skyrail::HudManager::instance.Get();
    if (hud && hud->EndLayoutOpen()) {
        const skyrail::EndWindow* window = world.FindComponent<skyrail::EndWindow>();
        const bool settled = !hud->anim || hud->anim->CurrentStateTag() == "End";
        const bool complete = robot && robot->currentHealth > 0.f;
        if (window && settled) {
            if (!complete) {
                r.outcome = Outcome::Failed;
                return r;
            }
            if (window->currentScore >= static_cast<float>(r.score)) {
                r.outcome = Outcome::Complete;
                return r;
            }
        }
    }
    if (gameSeconds_ >= kTimeLimitSeconds) {
        r.outcome = Outcome::Timeout;
        return r;
    }
    return std::nullopt;
}

std::string Bot::ToJson(const Report& r) {
    const char* outcome =
        r.outcome == Outcome::Complete ? "complete" : (r.outcome == Outcome::Failed ? "failed" : "timeout");
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"outcome\":\"%s\",\"score\":%d,\"frames\":%lld,\"game_seconds\":%.2f,"
                  "\"wall_seconds\":%.2f}",
                  r.level, outcome, r.score, r.frames, r.gameSeconds, r.wallSeconds);
    return line;
}

}  // namespace app
