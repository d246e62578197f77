/*
 * Checks how the bot finds its way through the menus, first by its decisions alone and then in a
 * running menu. The MenuPilotChoice tests call static functions with plain values and need no
 * world. The MenuPilotInMenu tests let a pilot drive the menu scene frame by frame until a
 * challenge starts loading or the pilot gives up. Settings and LoadingManager::gameType are static
 * and outlive a single case, so the tests that loop over cases reset them before opening the menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../game_menu/MenuWorld.h"
#include "app/bot/MenuPilot.h"
#include "game/core/LoadingManager.h"

namespace {

using app::Bot;
using app::MenuPilot;
using EndChoice = MenuPilot::EndChoice;
using MenuPress = MenuPilot::MenuPress;
using skyrail::LoadingManager;
using skyrail::SettingsManager;

TEST(MenuPilotChoice, GoesOnWithTheHighestUnlockedLevelOfTheGame) {
    struct Case {
        int unlocked;
        int level;
        int city;
    } cases[] = {{0, 0, 0}, {12, 12, 0}, {29, 29, 0}, {30, 30, 1}, {79, 79, 1}, {140, 79, 1}, {-3, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MenuPilot::TargetLevel(c.unlocked), c.level) << "unlocked " << c.unlocked;
        // The city is asked for the clamped level, not the raw count: 140 becomes level 79 in city
        // 1, and -3 becomes level 0 in city 0. The cities change between 29 and 30.
        EXPECT_EQ(MenuPilot::CityOf(MenuPilot::TargetLevel(c.unlocked)), c.city) << "unlocked " << c.unlocked;
    }
}

TEST(MenuPilotChoice, EndWindowButton) {
    struct Case {
        Bot::Outcome outcome;
        int level;
        bool nextShown;
        EndChoice choice;
    } cases[] = {
        {Bot::Outcome::Complete, 4, true, EndChoice::NEXT},
        {Bot::Outcome::Failed, 4, false, EndChoice::RETRY},
        // The last level of the first city has no NEXT: the second city is chosen in the menu.
        {Bot::Outcome::Complete, 29, false, EndChoice::MENU},
        {Bot::Outcome::Failed, 29, false, EndChoice::RETRY},
        {Bot::Outcome::Complete, 30, true, EndChoice::NEXT},
        // NEXT on the last level would play it again: the campaign is over.
        {Bot::Outcome::Complete, 79, true, EndChoice::STOP},
        {Bot::Outcome::Failed, 79, false, EndChoice::RETRY},
        {Bot::Outcome::Timeout, 4, false, EndChoice::STOP},
    };
    // The outcome alone decides after a failure (RETRY) or a timeout (STOP). After a win the level
    // and the button count: level 4 with NEXT goes on, level 29 without it goes to the menu, and
    // level 79 stops although NEXT is shown.
    for (const Case& c : cases) {
        EXPECT_EQ(MenuPilot::ChooseAtEnd(c.outcome, c.level, c.nextShown), c.choice)
            << "level " << c.level << (c.nextShown ? " with NEXT" : " without NEXT");
    }
}

TEST(MenuPilotChoice, MenuButton) {
    constexpr int kHome = skyrail::MenuManager::kHome;
    constexpr int kPlay = static_cast<int>(skyrail::MenuManager::Window::PLAY);
    // The home window with nothing over it; fields not set here keep the defaults of MenuView, and
    // the rows switch on what they need.
    auto home = [] {
        MenuPilot::MenuView v;
        v.openWindow = kHome;
        return v;
    };
    // The play window, built, showing `city` (open or not) with `selected` chosen, `unlocked` stored.
    auto play = [](int city, bool open, int selected, int unlocked) {
        // The pilot works out its target from `unlocked`, so a row with `selected` different from
        // that target is one where a press is still needed before PLAY.
        MenuPilot::MenuView v;
        v.openWindow = kPlay;
        v.playReady = true;
        v.cityShown = city;
        v.cityOpen = open;
        v.selectedLevel = selected;
        v.unlockedLevels = unlocked;
        return v;
    };
    // Takes the view by value, changes that copy and returns it, so that a table row can vary
    // home() or play() in a single expression.
    auto with = [](MenuPilot::MenuView v, std::function<void(MenuPilot::MenuView&)> change) {
        change(v);
        return v;
    };
    // The rows also fix which condition wins when several hold. A menu that is leaving gets no
    // press even with the news open, and the quit question is answered before the scores are
    // closed. In the play window the city comes before the level: with 30 unlocked and city 0
    // shown, target 30 lies in city 1, so NEXT_CITY is pressed although level 29 is selected. With
    // the right city open, 11 selected against target 12 gives LEVEL, and equal levels give PLAY.
    struct Case {
        const char* what;
        MenuPilot::MenuView view;
        MenuPress press;
    } cases[] = {
        {"home", home(), MenuPress::HOME_PLAY},
        {"the news over home", with(home(), [](auto& v) { v.info = true; }), MenuPress::INFO_OK},
        {"the rate question over home", with(home(), [](auto& v) { v.rate = true; }), MenuPress::RATE_LATER},
        {"the scores", with(home(), [](auto& v) { v.leaderboard = true; }), MenuPress::CLOSE_LEADERBOARD},
        {"the quit question over the scores",
         with(home(), [](auto& v) { v.leaderboard = v.quitQuestion = true; }), MenuPress::STAY},
        {"the options", with(home(), [](auto& v) { v.openWindow = 1; }), MenuPress::OPTIONS_BACK},
        {"the colours", with(home(), [](auto& v) { v.openWindow = 2; }), MenuPress::STORE_BACK},
        {"no window yet", with(home(), [](auto& v) { v.openWindow = -1; }), MenuPress::NONE},
        {"the menu fading out", with(home(), [](auto& v) { v.leaving = v.info = true; }), MenuPress::NONE},
        {"the play window building", with(play(0, true, 0, 0), [](auto& v) { v.playReady = false; }),
         MenuPress::NONE},
        {"the level to play chosen", play(0, true, 12, 12), MenuPress::PLAY},
        {"a lower level chosen", play(0, true, 11, 12), MenuPress::LEVEL},
        {"level 29 cleared, the first city shown", play(0, true, 29, 30), MenuPress::NEXT_CITY},
        {"the second city shown, still locked", play(1, false, 29, 29), MenuPress::PREVIOUS_CITY},
        {"the second city shown, open", play(1, true, 35, 35), MenuPress::PLAY},
        {"every level unlocked", play(1, true, 79, 200), MenuPress::PLAY},
        {"the right city, but its padlock shown", play(1, false, 30, 30), MenuPress::NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuPilot::ChooseInMenu(c.view), c.press) << c.what;
}

// The pilot in the menu scene as the game builds it, pressing the real buttons through the UI's event
// routing, until the menu has asked for a level.
class MenuPilotInMenu : public game_menu_test::MenuWorld {
protected:
    // Steps the pilot until the loading scene of a challenge is reached; the frames it took, or -1.
    int PilotUntilLevelStarts(MenuPilot& pilot, int limit = 600) {
        // Both running out of frames and a stuck pilot end in -1; a caller that must know which
        // asks pilot.Stuck() afterwards.
        for (int frame = 1; frame <= limit; ++frame) {
            // The order matters: Drive makes its press before the frame runs, Step lets the game
            // handle it, and Check then looks at the outcome.
            pilot.Drive(world);
            Step();
            pilot.Check(world);
            // The scene name alone is not enough, since the game type says what is being loaded.
            // The type is static, so a CHALLENGE left by an earlier case would satisfy this half
            // too early.
            if (world.ActiveSceneName() == LoadingManager::kLoadingScene &&
                LoadingManager::gameType == LoadingManager::GameType::CHALLENGE)
                return frame;
            // Asked after the success check, so a level that starts in the very frame the pilot
            // gives up still counts as started.
            if (pilot.Stuck()) return -1;
        }
        return -1;
    }
};

TEST_F(MenuPilotInMenu, ClosesWhatLiesOverHomeAndStartsTheHighestUnlockedLevel) {
    using game_menu_test::kOptions;
    using game_menu_test::kStore;
    // `open` puts one window or question in the pilot's way once the menu is up; the first row
    // needs none, as the first start brings its own.
    struct Case {
        const char* what;
        bool firstStart;
        std::function<void(skyrail::MenuManager&)> open;
    } cases[] = {
        {"the news of the first start", true, [](skyrail::MenuManager&) {}},
        {"the quit question", false, [](skyrail::MenuManager& m) { m.AskQuit(); }},
        {"the scores", false, [](skyrail::MenuManager& m) { m.LeaderboardUI(); }},
        {"the options", false, [](skyrail::MenuManager& m) { m.ChangeLayout(kOptions); }},
        {"the colours", false, [](skyrail::MenuManager& m) { m.ChangeLayout(kStore); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the settings below, which it would otherwise wipe, and clears what
        // the previous case stored when it chose a level.
        SettingsManager::DeleteAll();
        // The previous case ended with CHALLENGE here, which PilotUntilLevelStarts takes as half
        // of its proof that a level was started.
        LoadingManager::gameType = LoadingManager::GameType::MENU;
        SettingsManager::SetUnlockedLevels(6);
        // A level other than the target 6, so that the check after the run shows the pilot really
        // changed the selection.
        SettingsManager::SetSelectedLevel(2);
        OpenMenu(!c.firstStart);
        c.open(Menu());
        // Gives the opened window ten frames before the pilot takes its first look.
        Step(10);
        MenuPilot pilot(app::BotSkill::EXPERT, 1, 1);
        ASSERT_GT(PilotUntilLevelStarts(pilot), 0) << pilot.Problem();
        EXPECT_EQ(SettingsManager::SelectedLevel(), 6);
        // Reaching the loading scene is not yet a run played; the count stays at 0.
        EXPECT_EQ(pilot.RunsPlayed(), 0);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MenuPilotInMenu, ShowsTheCityOfTheLevelToPlay) {
    struct Case {
        int unlocked;
        int storedCity;
        int level;
    } cases[] = {{30, 0, 30}, {29, 1, 29}, {44, 1, 44}};
    // The first case has to go on from city 0 to city 1, the second has to come back from city 1
    // because level 29 lies in city 0, and the third is in the right city already.
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", city " + std::to_string(c.storedCity));
        SettingsManager::DeleteAll();
        LoadingManager::gameType = LoadingManager::GameType::MENU;
        SettingsManager::SetUnlockedLevels(c.unlocked);
        SettingsManager::SetSelectedCity(c.storedCity);
        // A level inside the stored city, but not the target of any case, so the pilot has to
        // choose a level in each one.
        SettingsManager::SetSelectedLevel(c.storedCity == 0 ? 3 : 33);
        OpenMenu();
        MenuPilot pilot(app::BotSkill::EXPERT, 1, 1);
        ASSERT_GT(PilotUntilLevelStarts(pilot), 0) << pilot.Problem();
        EXPECT_EQ(SettingsManager::SelectedLevel(), c.level);
        EXPECT_EQ(SettingsManager::SelectedCity(), MenuPilot::CityOf(c.level));
    }
}

// A menu it cannot get through is reported, with the button it went for, rather than waited on for ever.
TEST_F(MenuPilotInMenu, GivesUpOnAMenuItCannotGetThrough) {
    OpenMenu();
    // The button stays in the scene but no longer reacts, so the pilot keeps a target that its
    // presses cannot get past.
    Find("Home/PlayButton")->GetComponent<engine::Button>()->SetInteractable(false);
    MenuPilot pilot(app::BotSkill::EXPERT, 1, 1);
    // The pilot's idle limit in frames at 30 a second, plus 30 more, so that the pilot gives up
    // before the loop runs out.
    const int limit = static_cast<int>(MenuPilot::kIdleLimitSeconds * 30.0) + 30;
    EXPECT_EQ(PilotUntilLevelStarts(pilot, limit), -1);
    // The -1 above would also come from the loop running out; this proves that the pilot itself
    // gave up.
    ASSERT_TRUE(pilot.Stuck());
    EXPECT_NE(pilot.Problem().find("\"Menu\""), std::string::npos) << pilot.Problem();
    EXPECT_NE(pilot.Problem().find("Home/PlayButton"), std::string::npos) << pilot.Problem();
    // Being stuck must not pass for a finished campaign.
    EXPECT_FALSE(pilot.Done());
}

}  // namespace
