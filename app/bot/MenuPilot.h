#pragma once
// The built-in player between levels: it goes through the menu and the end window the way a person does, by
// touching their buttons, and hands each level to a fresh Bot.
//
// In the menu it closes whatever window lies over home (the news, the rate question, the scores, the quit
// question, the options or the colours), presses PLAY on home, shows the city of the highest unlocked level
// in the play window, picks that level and presses PLAY. On the end window it presses NEXT after a cleared
// level, RETRY after a failed one, and MENU after the last level of the first city, which has no NEXT, so
// that the second city is chosen in the menu. It stops once it has played the runs it was asked for, or
// when the last level has been cleared.
//
// A button is pressed by a finger that goes down on the middle of it and comes up there on the next frame,
// through the UI's own event routing: if something else lies over the button (a window still popping in, a
// fade), the finger waits until the button is the one under it.
#include <cstdint>
#include <optional>
#include <string>

#include "app/bot/Bot.h"
#include "app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace app {

class MenuPilot {
public:
    // What the pilot presses on the end window, or STOP when the campaign is over there.
    enum class EndChoice { NEXT, RETRY, MENU, STOP };
    // What it presses in the menu; NONE while it waits for the menu to settle or to leave.
    enum class MenuPress {
        NONE,
        INFO_OK,            // the news window's OK, page by page
        RATE_LATER,         // the rate question's LATER
        CLOSE_LEADERBOARD,  // the scores screen's CLOSE
        STAY,               // the quit question's STAY
        OPTIONS_BACK,       // back home from the options
        STORE_BACK,         // back home from the colours
        HOME_PLAY,          // PLAY on home, which opens the play window
        PREVIOUS_CITY,
        NEXT_CITY,
        LEVEL,  // the level toggle of the level to play
        PLAY,   // PLAY in the play window, which starts the level
    };
    // What the menu shows, as the pilot reads it.
    struct MenuView {
        bool leaving = false;      // PLAY was pressed: the menu fades out
        bool quitQuestion = false;
        bool leaderboard = false;
        bool info = false;
        bool rate = false;
        int openWindow = -1;       // MenuManager::OpenWindow(): 4 home, 1 options, 2 store, 3 play
        bool playReady = false;    // the play window has built its state
        int cityShown = 0;
        bool cityOpen = false;     // the city shown can be played (its PLAY is shown)
        int selectedLevel = 0;
        int unlockedLevels = 0;
    };

    // `runs`: how many level runs to play; below 1, until the last level is cleared.
    MenuPilot(BotSkill skill, uint64_t seed, int runs);

    // Before each frame: the bot's touches while a level runs, else the pilot's own finger.
    void Drive(engine::World& world);
    // After each frame: the report of a run that has just ended, else nothing.
    std::optional<Bot::Report> Check(engine::World& world);
    // True once the campaign is over: all its runs played, or the last level cleared.
    bool Done() const { return done_; }
    // True when the pilot has found no way on in the menu or the end window for too long; Problem() says
    // where it stuck.
    bool Stuck() const { return !problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    int RunsPlayed() const { return runsPlayed_; }

    // The level a player goes on with: the highest unlocked one, within the game's levels.
    static int TargetLevel(int unlockedLevels);
    // The city (0 or 1) whose list holds a level.
    static int CityOf(int level);
    static EndChoice ChooseAtEnd(Bot::Outcome outcome, int level, bool nextShown);
    static MenuPress ChooseInMenu(const MenuView& view);

    // Seconds without a level running after which the pilot gives up.
    static constexpr double kIdleLimitSeconds = 120.0;

private:
    void DriveMenu(engine::World& world);
    void DriveEnd(engine::World& world);
    // Touches `button` (down this frame, up the next) if it is the control under its middle; true once the
    // finger has gone down on it.
    bool Touch(engine::World& world, engine::GameObject* button);
    void Feed(engine::World& world);

    BotSkill skill_;
    uint64_t seed_;
    int runs_;
    std::optional<Bot> bot_;
    bool endPending_ = false;  // a run has ended and the end window waits for a button
    EndChoice endChoice_ = EndChoice::STOP;
    std::string lastScene_;
    bool firstFrame_ = true;
    int runsPlayed_ = 0;
    bool done_ = false;
    std::string problem_;
    std::string tried_;  // the button it last went for, for the problem
    double idleSeconds_ = 0.0;
    double waitSeconds_ = 0.0;  // before the next press, so that the screen can answer the last one
    // The pilot's finger: down on a button for one frame, then up.
    bool fingerDown_ = false;
    bool fingerUp_ = false;
    engine::Vec2 fingerAt_;
};

}  // namespace app
