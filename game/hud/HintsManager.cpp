/*
 * Steps a sequence of hints through three states: waiting (current_ is -1 and wait_ runs down),
 * showing (current_ holds the hint's index) and stopped (running_ is false). Update picks the
 * state and whether the panel may be seen, moves alpha_ towards that and has Apply write place and
 * opacity to the UI. Because alpha_ follows on its own, a hint that has ended or found no clear
 * place still fades out over the next frames. A pause holds the sequence, while the end layout
 * ends it.
 */
#include "game/hud/HintsManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"
#include "game/core/Tags.h"
#include "game/hud/HudManager.h"
#include "game/hud/LevelBanner.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace skyrail {

namespace {

// What a hint must keep clear of: the enemies that fall or roll at the robot and the bosses.
constexpr std::string_view kThreatTags[] = {Tags::kEnemy, Tags::kSpikeWheel, Tags::kBoss, Tags::kBossRing};
// Movement input below this counts as none (as the robot reads it).
constexpr float kMoveDeadZone = 0.1f;

Controller SchemeInUse() {
    if (const InputManager* input = InputManager::instance.Get())
        return static_cast<Controller>(input->controllerType);
    return SettingsManager::Controller();
}

// The distance from `p` to the rectangle of centre `c` and half size `half` (0 inside).
float DistanceToRect(engine::Vec2 p, engine::Vec2 c, engine::Vec2 half) {
    // An axis on which the point lies within the half size gives 0 and leaves the other to decide.
    // With a half size of 100 by 40, a point 130 right of and 40 above the centre is 30 away.
    const float dx = std::max(0.f, std::fabs(p.x - c.x) - half.x);
    const float dy = std::max(0.f, std::fabs(p.y - c.y) - half.y);
    return std::sqrt(dx * dx + dy * dy);
}

std::string Numbered(int hint) {
    return "Hint " + std::to_string(hint + 1) + " of " + std::to_string(HintsManager::kHintCount);
}

}  // namespace

// Before the level's start has been looked at, lowering the flag is enough, since Update then
// begins the hints itself on level 0. After that look Update does not begin them again, so Begin
// is called here, whatever level is running.
void HintsManager::Replay() {
    SettingsManager::SetHintsShown(0);
    if (HintsManager* hints = instance.Get(); hints && hints->checked_) hints->Begin();
}

std::string HintsManager::Text(Hint hint, Controller scheme) {
    switch (hint) {
        case Hint::MOVE:
            switch (scheme) {
                case Controller::KEYBOARD: return "Move: the Left and Right arrow keys, or A and D";
                case Controller::JOYSTICK: return "Move: drag the stick at the left";
                case Controller::ACCELEROMETER: return "Move: tilt the device left and right";
                // ARROW, like a value that matches no case, gets the button text below.
                case Controller::ARROW: break;
            }
            return "Move: hold the arrow buttons at the left";
        case Hint::AIM_AND_FIRE:
            if (scheme == Controller::KEYBOARD) return "Aim and fire: hold the left mouse button over the sky";
            return "Aim and fire: drag the aim stick at the right";
        case Hint::CITY: break;
    }
    return kCityText;
}

void HintsManager::Awake() {
    instance = this;
    Apply();
}

void HintsManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

// alpha_ and place_ are left as they are, so a hint on screen during a replay fades out where it
// stands while kStartDelay runs.
void HintsManager::Begin() {
    running_ = true;
    current_ = -1;
    next_ = 0;
    wait_ = kStartDelay;
    shown_.clear();
}

// Resets what Done and the clock measure, so progress made before the hint came does not count.
// With place_ at -1 the search starts from the preferred place again. The stored flag goes up when
// the last hint comes, not when it ends; leaving the level before that brings all three back at
// the next start of level 0.
void HintsManager::Show(int hint) {
    current_ = hint;
    age_ = 0.f;
    ridden_ = 0.f;
    shotsAtShow_ = SimpleShot::launched;
    place_ = -1;
    shown_.push_back(hint);
    const std::string text = Text(static_cast<Hint>(hint), SchemeInUse());
    if (label) {
        label->SetString(text);
        // The panel fits its line.
        if (panel) panel->SetSizeDelta({label->PreferredSize().x + 2.f * padding, panel->SizeDelta().y});
    }
    engine::Log::Info(Numbered(hint) + " shows: " + text);
    // The last one has come: they have been shown.
    if (hint == kHintCount - 1) SettingsManager::SetHintsShown(1);
}

void HintsManager::Finish() {
    running_ = false;
    current_ = -1;
}

bool HintsManager::Done() const {
    switch (static_cast<Hint>(current_)) {
        case Hint::MOVE: return ridden_ >= kRideSeconds;
        // The count at Show is subtracted: 12 launched then and 15 now make the 3 shots needed.
        case Hint::AIM_AND_FIRE: return SimpleShot::launched - shotsAtShow_ >= kShotsToFire;
        case Hint::CITY: return false;  // read, not done: it stays its time
    }
    return false;
}

// While this holds, Update runs neither wait_ nor age_, so after a pause a hint has the time it
// had left.
bool HintsManager::Hidden() const {
    if (!Player::alive) return true;
    const HudManager* hud = HudManager::instance.Get();
    return hud && (hud->EndLayoutOpen() || hud->Layout() != HudManager::Window::DEFAULT);
}

// Distances run to the panel's edge, so a wider text needs more free room. A point exactly at the
// clearance passes, and empty lists refuse no place.
bool HintsManager::Clear(engine::Vec2 centre, engine::Vec2 size, const std::vector<engine::Vec2>& robot,
                         const std::vector<engine::Vec2>& threats) const {
    const engine::Vec2 half{size.x * 0.5f, size.y * 0.5f};
    for (engine::Vec2 p : robot)
        if (DistanceToRect(p, centre, half) < kRobotClearance) return false;
    for (engine::Vec2 p : threats)
        if (DistanceToRect(p, centre, half) < kThreatClearance) return false;
    return true;
}

// Gives an index into places, or -1 when none is clear or the panel or canvas is missing. Without
// a camera both lists stay empty, so nothing is avoided.
int HintsManager::ClearPlace() const {
    if (!panel || places.empty()) return -1;
    const engine::Canvas* canvas = panel->FindCanvas();
    engine::Camera* camera = engine::Camera::Main(world());
    if (!canvas) return -1;
    const float scale = canvas->ScaleFactor();
    const engine::Vec2 screen = canvas->Size();
    // Where the robot and the threats stand on the screen, in canvas units.
    std::vector<engine::Vec2> robot;
    std::vector<engine::Vec2> threats;
    if (camera && scale > 0.f) {
        auto onScreen = [&](engine::Vec3 at, std::vector<engine::Vec2>& out) {
            // Dividing by the canvas scale makes the point comparable with the panel's size: at
            // scale 2, an x of 960 becomes 480. Points without a positive z are dropped.
            const engine::Vec3 p = camera->WorldToScreenPoint(at);
            if (p.z > 0.f) out.push_back({p.x / scale, p.y / scale});
        };
        if (const Player* player = Player::instance.Get()) onScreen(player->transform().Position(), robot);
        for (std::string_view tag : kThreatTags) {
            for (const engine::GameObject* threat : world().FindAllWithTag(tag)) {
                if (threat->ActiveInHierarchy()) onScreen(threat->transform().Position(), threats);
            }
        }
    }
    const engine::Vec2 size = panel->SizeDelta();
    auto centreOf = [&](int i) {
        const engine::Vec2 f = places[static_cast<size_t>(i)];
        return engine::Vec2{f.x * screen.x, f.y * screen.y};
    };
    // The place it stands keeps it while it stays clear, so a hint does not hop about.
    if (place_ >= 0 && place_ < static_cast<int>(places.size()) && Clear(centreOf(place_), size, robot, threats))
        return place_;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        if (Clear(centreOf(i), size, robot, threats)) return i;
    }
    return -1;
}

void HintsManager::Update() {
    const float dt = world().DeltaTime();
    const float realDt = world().time().unscaledDeltaTime;
    if (!checked_ && Player::alive) {
        // The level runs: the first start of level 0 shows the hints, unless they were shown before.
        checked_ = true;
        if (SettingsManager::SelectedLevel() == kHintLevel && SettingsManager::HintsShown() == 0) Begin();
    }
    const HudManager* hud = HudManager::instance.Get();
    if (running_ && hud && hud->EndLayoutOpen()) Finish();

    bool visible = false;
    if (running_ && !Hidden()) {
        // The delay runs down even while the banner is up, so a hint may follow the banner at
        // once. Show sets current_, so the block below places and times the new hint in the same
        // frame.
        if (current_ < 0) {
            const LevelBanner* banner = world().FindComponent<LevelBanner>();
            const bool bannerUp = banner && banner->gameObject().ActiveInHierarchy();
            if (wait_ > 0.f) wait_ -= dt;
            if (wait_ <= 0.f && !bannerUp) Show(next_);
        }
        if (current_ >= 0) {
            place_ = ClearPlace();
            visible = place_ >= 0;
            // Riding counts even while no place is clear, but age_ must still reach kLeastShown
            // before the hint goes.
            if (static_cast<Hint>(current_) == Hint::MOVE && InputManager::instance &&
                std::fabs(InputManager::instance->inputMovement.x) >= kMoveDeadZone)
                ridden_ += dt;
            // A hint's clock runs while it can be seen.
            if (visible) age_ += dt;
            // A move hint done after 0.5 seconds stays until it has been seen for 1.6; one not
            // done goes at 6.
            if ((Done() && age_ >= kLeastShown) || age_ >= kMostShown) {
                // Numbered and Done read current_, so the log line has to come before it is
                // cleared.
                engine::Log::Info(Numbered(current_) + (Done() ? " is done." : " has had its time."));
                current_ = -1;
                visible = false;
                wait_ = kGap;
                if (++next_ >= kHintCount) Finish();
            }
        }
    }
    const float target = visible ? 1.f : 0.f;
    // A real frame of 0.05 seconds moves alpha_ by 0.25, so a full fade takes four such frames,
    // even when game time stands still.
    alpha_ = engine::math::MoveTowards(alpha_, target, kFade > 0.f ? realDt / kFade : 1.f);
    Apply();
}

void HintsManager::Apply() {
    // With place_ at -1 the panel is not moved, so it fades out at its last position.
    if (panel && place_ >= 0 && place_ < static_cast<int>(places.size())) {
        if (const engine::Canvas* canvas = panel->FindCanvas()) {
            const engine::Vec2 screen = canvas->Size();
            const engine::Vec2 f = places[static_cast<size_t>(place_)];
            panel->SetAnchoredPosition({f.x * screen.x, f.y * screen.y});
        }
    }
    if (label) label->SetColor(label->GetColor().WithAlpha(alpha_));
    if (backing) backing->SetColor(backing->GetColor().WithAlpha(backingAlpha * alpha_));
    if (frame) frame->SetColor(frame->GetColor().WithAlpha(frameAlpha * alpha_));
    // The panel stays active until alpha_ reaches 0; switching it off sooner would cut the fade
    // short.
    if (panel) panel->gameObject().SetActive(alpha_ > 0.f);
}

}  // namespace skyrail
