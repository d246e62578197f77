/*
 * Plays runs of levels by alternating between a Bot and a finger of its own. Drive runs before
 * each frame: it starts a Bot when a level begins, and otherwise picks one button for the menu or
 * the end window and touches it. Check runs after the frame: it takes the Bot's report, decides
 * the next step and counts the idle time and the pause between presses. The choices are made by
 * static functions on plain values, while Touch, through fingerDown_ and fingerUp_, hands each
 * press to Feed.
 */
#include "app/bot/MenuPilot.h"

#include <algorithm>
#include <vector>

#include "content/hud/HudCanvas.h"
#include "content/menu/MenuAnimations.h"
#include "content/menu/MenuCanvas.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Campaign.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"
#include "game/menu/ShowInfoWindow.h"

namespace app {

using skyrail::LoadingManager;
using skyrail::MenuManager;
using skyrail::PlayManager;
using skyrail::SettingsManager;

namespace {

// The finger that presses the menu's buttons: apart from the bot's two.
constexpr int kPilotFinger = 21;
// After a press, a moment for the screen to answer (a window pops in within a quarter of a second).
constexpr double kPressPause = 0.5;
// A press on the end window that has not led anywhere after this long is made again.
constexpr double kEndPressRetry = 3.0;

// Gives null both when the root object is not in the world and when the path leads nowhere under
// it; Touch turns null into no press.
engine::GameObject* FindUnder(engine::World& world, const char* root, const std::string& path) {
    engine::GameObject* canvas = world.Find(root);
    if (!canvas) return nullptr;
    engine::Transform* t = canvas->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

std::string MenuPath(const char* window, const char* control) {
    return std::string(window) + "/" + control;
}

}  // namespace

MenuPilot::MenuPilot(BotSkill skill, uint64_t seed, int runs) : skill_(skill), seed_(seed), runs_(runs) {}

int MenuPilot::TargetLevel(int unlockedLevels) {
    return std::clamp(unlockedLevels, 0, SettingsManager::kLastLevel);
}

int MenuPilot::CityOf(int level) {
    return skyrail::Campaign::CityOfLevel(level);
}

// A failure is retried whatever the level, and a timeout ends the play; only a cleared level looks
// at its number and at whether NEXT is shown.
MenuPilot::EndChoice MenuPilot::ChooseAtEnd(Bot::Outcome outcome, int level, bool nextShown) {
    switch (outcome) {
        case Bot::Outcome::Failed:
            return EndChoice::RETRY;
        case Bot::Outcome::Timeout:
            return EndChoice::STOP;
        case Bot::Outcome::Complete:
            break;
    }
    // NEXT on the last level would only play it again.
    if (level >= SettingsManager::kLastLevel) return EndChoice::STOP;
    return nextShown ? EndChoice::NEXT : EndChoice::MENU;
}

// Picks one press for the state as it stands, and is asked again after each, so a route through
// the menu emerges step by step. With home open, city 0 shown and the target in city 1, the
// answers run HOME_PLAY, NEXT_CITY, LEVEL if another level is selected, then PLAY.
MenuPilot::MenuPress MenuPilot::ChooseInMenu(const MenuView& v) {
    if (v.leaving) return MenuPress::NONE;
    // What lies over home first, topmost first.
    if (v.quitQuestion) return MenuPress::STAY;
    if (v.leaderboard) return MenuPress::CLOSE_LEADERBOARD;
    if (v.info) return MenuPress::INFO_OK;
    if (v.rate) return MenuPress::RATE_LATER;
    switch (v.openWindow) {
        case MenuManager::kHome:
            return MenuPress::HOME_PLAY;
        case static_cast<int>(MenuManager::Window::OPTIONS):
            return MenuPress::OPTIONS_BACK;
        case static_cast<int>(MenuManager::Window::STORE):
            return MenuPress::STORE_BACK;
        case static_cast<int>(MenuManager::Window::PLAY):
            break;
        default:
            return MenuPress::NONE;
    }
    // The city and level values below are used only once the play window has built its state.
    if (!v.playReady) return MenuPress::NONE;
    const int target = TargetLevel(v.unlockedLevels);
    const int city = CityOf(target);
    if (v.cityShown < city) return MenuPress::NEXT_CITY;
    if (v.cityShown > city) return MenuPress::PREVIOUS_CITY;
    // The city of the highest unlocked level is always open; a closed one leaves nothing to press.
    if (!v.cityOpen) return MenuPress::NONE;
    if (v.selectedLevel != target) return MenuPress::LEVEL;
    return MenuPress::PLAY;
}

void MenuPilot::Drive(engine::World& world) {
    const std::string& scene = world.ActiveSceneName();
    if (scene != lastScene_) {
        // A level starts with the loading scene of a challenge; a run started straight into a level (or a
        // scene) other than the menu is played from its first frame.
        const bool challenge = scene == LoadingManager::kLoadingScene &&
                               LoadingManager::gameType == LoadingManager::GameType::CHALLENGE;
        if (!done_ && (challenge || (firstFrame_ && scene != LoadingManager::kMenuScene))) {
            bot_.emplace(-1, skill_, seed_);
            idleSeconds_ = 0.0;
        }
        // A change of scene leaves the end window behind, so its pending press is dropped.
        endPending_ = false;
        waitSeconds_ = 0.0;
        lastScene_ = scene;
    }
    firstFrame_ = false;
    if (bot_) {
        // The Bot has the input to itself here; going on to Feed would set the touches a second
        // time.
        bot_->Drive(world);
        return;
    }
    // A new press waits until the last finger has come up and the pause has run out.
    if (!done_ && !fingerDown_ && !fingerUp_ && waitSeconds_ <= 0.0) {
        if (endPending_) {
            DriveEnd(world);
        } else if (scene == LoadingManager::kMenuScene) {
            DriveMenu(world);
        }
    }
    Feed(world);
}

void MenuPilot::DriveMenu(engine::World& world) {
    MenuManager* menu = world.FindComponent<MenuManager>();
    engine::GameObject* playWindow = FindUnder(world, content::kMenuCanvasName, content::menu_path::kPlay);
    PlayManager* play = playWindow ? playWindow->GetComponent<PlayManager>() : nullptr;
    if (!menu || !play) return;
    MenuView v;
    v.leaving = menu->Leaving();
    v.quitQuestion = menu->QuitQuestionOpen();
    v.leaderboard = menu->LeaderboardOpen();
    v.info = menu->showInfoWindow && menu->showInfoWindow->gameObject().ActiveInHierarchy();
    v.rate = menu->RateWindowOpen();
    v.openWindow = menu->OpenWindow();
    v.playReady = playWindow->ActiveInHierarchy() && play->Ready();
    v.cityShown = play->CitySelected();
    v.cityOpen = play->CityOpen();
    v.selectedLevel = SettingsManager::SelectedLevel();
    v.unlockedLevels = SettingsManager::UnlockedLevels();

    namespace P = content::menu_path;
    const MenuPress press = ChooseInMenu(v);
    std::string path;
    switch (press) {
        case MenuPress::NONE:
            return;
        case MenuPress::INFO_OK:
            path = MenuPath(P::kInfo, "OkButton");
            break;
        case MenuPress::RATE_LATER:
            path = MenuPath(P::kRate, "LaterButton");
            break;
        case MenuPress::CLOSE_LEADERBOARD:
            path = "Leaderboard/Window/CloseButton";
            break;
        case MenuPress::STAY:
            path = "QuitQuestion/Window/StayButton";
            break;
        case MenuPress::OPTIONS_BACK:
            path = MenuPath(P::kOptions, "BackButton");
            break;
        case MenuPress::STORE_BACK:
            path = MenuPath(P::kStore, "BackButton");
            break;
        case MenuPress::HOME_PLAY:
            path = MenuPath(P::kHome, "PlayButton");
            break;
        case MenuPress::PREVIOUS_CITY:
            path = MenuPath(P::kPlay, "CityHeader/PreviousCity");
            break;
        case MenuPress::NEXT_CITY:
            path = MenuPath(P::kPlay, "CityHeader/NextCity");
            break;
        case MenuPress::LEVEL:
            break;
        case MenuPress::PLAY:
            path = MenuPath(P::kPlay, "PlayButton");
            break;
    }
    engine::GameObject* button = nullptr;
    if (press == MenuPress::LEVEL) {
        // The level's own toggle in the list of its city.
        const int target = TargetLevel(v.unlockedLevels);
        const auto city = static_cast<size_t>(CityOf(target));
        const int position = skyrail::Campaign::LevelInCity(target);
        // Noted before the lookup, so that the problem text can name the toggle even when it is
        // not found.
        tried_ = "the toggle of level " + std::to_string(target);
        // City and position index two nested lists, and each is checked against its list's size;
        // if one does not fit, button stays null and nothing is pressed.
        if (city < play->listToggle.size()) {
            const auto& toggles = play->listToggle[city].listToggleClass;
            if (position >= 0 && static_cast<size_t>(position) < toggles.size() &&
                toggles[static_cast<size_t>(position)].toggle)
                button = &toggles[static_cast<size_t>(position)].toggle->gameObject();
        }
    } else {
        tried_ = path;
        button = FindUnder(world, content::kMenuCanvasName, path);
    }
    // The pause starts only after a real press, so a button that is still covered is tried again
    // on the next frame.
    if (Touch(world, button)) waitSeconds_ = kPressPause;
}

void MenuPilot::DriveEnd(engine::World& world) {
    const char* name = nullptr;
    switch (endChoice_) {
        case EndChoice::NEXT:
            name = "EndWindow/NextButton";
            break;
        case EndChoice::RETRY:
            name = "EndWindow/RetryButton";
            break;
        case EndChoice::MENU:
            name = "EndWindow/MenuButton";
            break;
        case EndChoice::STOP:
            return;
    }
    tried_ = name;
    // Pressed once; again only if the first press led nowhere.
    if (Touch(world, FindUnder(world, content::kHudName, name))) waitSeconds_ = kEndPressRetry;
}

// Refuses a button that is hidden, not interactable or without a rectangle. It only records the
// press; Feed sends it in the same Drive call.
bool MenuPilot::Touch(engine::World& world, engine::GameObject* button) {
    if (!button || !button->ActiveInHierarchy()) return false;
    if (auto* control = button->GetComponent<engine::Selectable>(); control && !control->Interactable())
        return false;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Vec2 at = rect->ScreenRect().Center();
    // Only a button the finger would really land on: nothing over it, and on the screen.
    engine::Graphic* hit = world.Get<engine::UiSystem>().Raycast(at);
    if (!hit) return false;
    // The graphic hit may be a child of the button, such as its label, so the search climbs
    // through the parents until it meets the button.
    for (engine::Transform* t = &hit->gameObject().transform(); t; t = t->Parent()) {
        if (&t->gameObject() == button) {
            fingerDown_ = true;
            fingerAt_ = at;
            return true;
        }
    }
    return false;
}

void MenuPilot::Feed(engine::World& world) {
    std::vector<engine::Touch> touches;
    if (fingerDown_ || fingerUp_) {
        engine::Touch t;
        t.fingerId = kPilotFinger;
        t.position = fingerAt_;
        t.phase = fingerDown_ ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
        touches.push_back(t);
        // One press spans two calls: the first sends Began and moves the flag from fingerDown_ to
        // fingerUp_, the second sends Ended at the same point and clears both.
        fingerUp_ = fingerDown_;
        fingerDown_ = false;
    }
    world.input().SetTouches(std::move(touches));
}

std::optional<Bot::Report> MenuPilot::Check(engine::World& world) {
    // Unscaled time keeps the pause and the idle limit running when the game's time scale is
    // slowed or zero.
    const double dt = static_cast<double>(world.time().unscaledDeltaTime);
    if (bot_) {
        std::optional<Bot::Report> report = bot_->Check(world);
        if (!report) return std::nullopt;
        // With bot_ empty, the next Drive goes back to the pilot's own finger.
        bot_.reset();
        ++runsPlayed_;
        idleSeconds_ = 0.0;
        // NEXT's visibility is read on the frame the run ends, and the choice made from it is kept
        // for every retry of the press.
        engine::GameObject* next = FindUnder(world, content::kHudName, "EndWindow/NextButton");
        endChoice_ = ChooseAtEnd(report->outcome, report->level, next && next->ActiveInHierarchy());
        // With runs_ at 3 the third report sets done_ and no end button is pressed; at 0 or below
        // the count is ignored.
        if (endChoice_ == EndChoice::STOP || (runs_ > 0 && runsPlayed_ >= runs_)) {
            done_ = true;
        } else {
            endPending_ = true;
            waitSeconds_ = 0.0;
        }
        return report;
    }
    waitSeconds_ -= dt;
    if (!done_ && problem_.empty()) {
        // Idle time is reset only when a Bot starts or reports, not by presses, so a menu that
        // keeps taking presses without reaching a level also runs into the limit.
        idleSeconds_ += dt;
        if (idleSeconds_ >= kIdleLimitSeconds) {
            // Setting problem_ stops this branch from running again, so the first message stays.
            problem_ = "found no way on from the scene \"" + world.ActiveSceneName() + "\" within " +
                       std::to_string(static_cast<int>(kIdleLimitSeconds)) + " seconds" +
                       (tried_.empty() ? std::string(": nothing there to press")
                                       : ": it could not press " + tried_);
        }
    }
    return std::nullopt;
}

}  // namespace app
