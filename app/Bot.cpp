#include "app/Bot.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/EndWindow.h"
#include "game/hud/HudManager.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"
#include "game/player/Player.h"

namespace app {

using engine::Vec2;
using engine::Vec3;
using skyrail::InputManager;
using skyrail::Player;

namespace {

const char* const kEnemyTags[] = {"Enemy", "Enemy_02", "Boss"};

Vec2 CentreOf(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return rect->ScreenRect().Center();
    return {};
}

}  // namespace

Bot::Bot(int level) : level_(level), start_(std::chrono::steady_clock::now()) {}

void Bot::Drive(engine::World& world) {
    aim_.down = false;
    move_.down = false;
    moveDir_ = 0;
    if (Player::alive && Player::instance && InputManager::instance) {
        Aim(world);
        Move(world);
    }
    Feed(world);
}

void Bot::Aim(engine::World& world) {
    InputManager& input = *InputManager::instance;
    Player& robot = *Player::instance;
    skyrail::Joystick* stick = input.joystickSentry.Get();
    engine::Camera* camera = engine::Camera::Main(world);
    if (!stick || !camera) return;
    Vec3 gun = robot.shootSpawnPoint ? robot.shootSpawnPoint->transform().Position() : robot.transform().Position();
    Vec3 gunOnScreen = camera->WorldToScreenPoint(gun);

    // The most urgent enemy is the one closest to the city, and of those the nearest to the gun.
    engine::GameObject* target = nullptr;
    float best = 1e30f;
    for (const char* tag : kEnemyTags) {
        for (engine::GameObject* enemy : world.FindAllWithTag(tag)) {
            Vec3 p = enemy->transform().Position();
            if (camera->WorldToScreenPoint(p).z <= 0.f) continue;  // behind the camera
            float urgency = (p.y - gun.y) * 2.f + Vec3::Distance(p, gun);
            if (urgency < best) {
                best = urgency;
                target = enemy;
            }
        }
    }
    if (!target) return;
    Vec3 onScreen = camera->WorldToScreenPoint(target->transform().Position());
    Vec2 d{onScreen.x - gunOnScreen.x, onScreen.y - gunOnScreen.y};
    if (d.SqrLength() < 1.f) return;
    d = d.Normalized();
    if (!aim_.wasDown) aimPress_ = CentreOf(stick->gameObject());
    aim_.down = true;
    // Far enough past the base's reach for a full-length aim.
    aim_.position = aim_.wasDown ? aimPress_ + d * 160.f : aimPress_;
}

void Bot::Move(engine::World& world) {
    Player& robot = *Player::instance;
    Vec3 me = robot.transform().Position();
    // Step away from the nearest thing low and close enough to land on the robot; else drift back to the middle.
    float nearest = 7.f;
    for (const char* tag : kEnemyTags) {
        for (engine::GameObject* enemy : world.FindAllWithTag(tag)) {
            Vec3 p = enemy->transform().Position();
            float dx = p.x - me.x;
            if (p.y - me.y < 10.f && std::fabs(dx) < nearest) {
                nearest = std::fabs(dx);
                moveDir_ = dx > 0.f ? -1 : 1;
            }
        }
    }
    if (moveDir_ == 0 && std::fabs(me.x) > 12.f) moveDir_ = me.x > 0.f ? -1 : 1;
    if (moveDir_ == 0) return;

    InputManager& input = *InputManager::instance;
    switch (input.controllerType) {
        case InputManager::ControllerType::KEYBOARD:
            return;  // keys are set in Feed
        case InputManager::ControllerType::JOYSTICK:
            if (skyrail::Joystick* stick = input.joystickMovement.Get()) {
                Vec2 centre = CentreOf(stick->gameObject());
                move_.down = true;
                move_.position = move_.wasDown ? centre + Vec2{static_cast<float>(moveDir_) * 160.f, 0.f} : centre;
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
    bool keyboard = InputManager::instance &&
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

    skyrail::HudManager* hud = skyrail::HudManager::instance.Get();
    if (hud && hud->currentWindow == skyrail::HudManager::kEndLayout) {
        skyrail::EndWindow* window = world.FindComponent<skyrail::EndWindow>();
        bool complete = robot && robot->currentHealth > 0.f;
        if (window && complete && window->currentScore >= static_cast<float>(r.score)) {
            r.outcome = Outcome::Complete;
            return r;
        }
        if (window && !complete) {
            r.outcome = Outcome::Failed;
            return r;
        }
    }
    if (gameSeconds_ >= kTimeLimitSeconds) {
        r.outcome = Outcome::Timeout;
        return r;
    }
    return std::nullopt;
}

std::string Bot::ToJson(const Report& r) {
    const char* outcome = r.outcome == Outcome::Complete ? "complete" : (r.outcome == Outcome::Failed ? "failed" : "timeout");
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"outcome\":\"%s\",\"score\":%d,\"frames\":%lld,\"game_seconds\":%.2f,"
                  "\"wall_seconds\":%.2f}",
                  r.level, outcome, r.score, r.frames, r.gameSeconds, r.wallSeconds);
    return line;
}

}  // namespace app
