// The main menu: the first start, the rate window, the run keys, the windows and their marks, the options and
// controller choices, the turning sky and the way into a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"
#include "game/hud/GamesService.h"
#include "game/menu/ShowInfoWindow.h"
#include "game/platform/AdManager.h"

namespace game_menu_test {
namespace {

using skyrail::Controller;

// Uses the menu's world as it is, without a rate address; the tests that need one use the fixture
// below.
class MainMenu : public MenuWorld {};

// A build that has an address to rate the game at (not a web address, so no browser starts in a test).
class MainMenuWithRateAddress : public MenuWorld {
protected:
    // Set in the constructor so that it is in place before a test body opens the menu.
    MainMenuWithRateAddress() { rateAddress = "rate-page"; }
};

TEST_F(MainMenu, TheVeryFirstStartFadesInAndShowsTheInfoWindowButNoRateWindow) {
    SettingsManager::SetUnlockedLevels(5);  // even with levels unlocked, the first start shows no rate window
    OpenMenu(false);
    EXPECT_EQ(SettingsManager::FirstTimeOnMenu(), 1);
    // Read before any further frame: the cover is still fully opaque and is already heading for
    // transparent.
    EXPECT_EQ(skyrail::FadeTransition::alphaTarget, 0.f);
    EXPECT_EQ(skyrail::FadeTransition::color.a, 1.f);
    Step();
    auto* info = Find("Info")->GetComponent<skyrail::ShowInfoWindow>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Find("Info")->ActiveSelf());
    EXPECT_FALSE(Menu().RateWindowOpen());
    // The welcome pages, not news; the gift's page last.
    ASSERT_EQ(info->Pages().size(), static_cast<size_t>(MenuManager::kInfoPageCount));
    EXPECT_NE(info->Pages()[0].find("Welcome"), std::string::npos);
    for (const std::string& page : info->Pages()) EXPECT_EQ(page.find("new map"), std::string::npos);
    EXPECT_EQ(info->Pages().back(),
              "* You have gained +2 Energy Power-ups\n* You have gained +2 Pulsar Power-ups");
    EXPECT_EQ(Find("Info/Text")->GetComponent<engine::Text>()->String(), info->Pages()[0]);
    // The rate window's one showing is not used up by the first start, so a later start can still
    // open it.
    EXPECT_EQ(SettingsManager::ShowRateWindow(), 1);
}

TEST_F(MainMenuWithRateAddress, TheRateWindowOpensOnceALaterStartFindsThreeLevelsUnlocked) {
    struct Opening {
        int unlocked;
        bool rateWindow;
        int counterAfter;
    };
    OpenMenu(false);  // the first start
    // The rows share one counter, so their order matters. With 2 levels the window stays shut and
    // the counter keeps its 1; with 3 it opens and the counter drops to 0; with 4 there are levels
    // enough, but no showing is left.
    for (Opening o : {Opening{2, false, 1}, Opening{3, true, 0}, Opening{4, false, 0}}) {
        SCOPED_TRACE(o.unlocked);
        SettingsManager::SetUnlockedLevels(o.unlocked);
        OpenMenu();
        Step();
        EXPECT_EQ(Menu().RateWindowOpen(), o.rateWindow);
        EXPECT_EQ(SettingsManager::ShowRateWindow(), o.counterAfter);
    }
}

TEST_F(MainMenuWithRateAddress, RatingStopsTheWindowForGoodWhileLaterLeavesTheCounterAlone) {
    SettingsManager::SetUnlockedLevels(3);
    struct Case {
        const char* button;
        int counterAfter;
    };
    for (Case c : {Case{"Rate/LaterButton", 1}, Case{"Rate/RateButton", 0}}) {
        SCOPED_TRACE(c.button);
        // Opening the window uses up the counter, so each case needs a new showing before the menu
        // opens again.
        SettingsManager::SetShowRateWindow(1);
        OpenMenu();
        Step();
        ASSERT_TRUE(Menu().RateWindowOpen());
        EXPECT_EQ(SettingsManager::ShowRateWindow(), 0);
        SettingsManager::SetShowRateWindow(1);  // as if it had one more showing left
        // Cleared in each round, so the check after the loop sees only what the last case, the
        // rate button, has logged.
        log.Clear();
        Click(c.button);
        Step(2);
        EXPECT_FALSE(Menu().RateWindowOpen());
        EXPECT_EQ(Menu().OpenWindow(), kHome);
        // Later leaves the 1 set above as it is, while rating writes 0, so the window does not
        // come back even with a showing left.
        EXPECT_EQ(SettingsManager::ShowRateWindow(), c.counterAfter);
    }
    // The address is no web address: the rate button says so instead of opening a browser.
    EXPECT_TRUE(log.Contains("no browser is opened"));
}

TEST_F(MainMenu, ABuildWithoutARateAddressNeverAsksForARating) {
    OpenMenu(false);  // the first start
    // Levels enough and a counter of 1: the missing address is then the only thing that keeps the
    // window shut.
    SettingsManager::SetUnlockedLevels(5);
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        world.LoadSceneNow("Menu");
        Step(2);
        EXPECT_FALSE(Menu().RateWindowOpen());
        EXPECT_FALSE(Find("Rate")->ActiveInHierarchy());
        EXPECT_EQ(SettingsManager::ShowRateWindow(), 1) << "the counter is kept for a build that has an address";
    }
}

TEST_F(MainMenu, OpeningTheMenuClearsTheKeysThatCarryARunIntoTheNext) {
    // Values other than zero, so that the zeros read below can only come from opening the menu.
    SettingsManager::SetJumpToBoss(1);
    SettingsManager::SetSaveScore(4200);
    OpenMenu();
    EXPECT_EQ(SettingsManager::JumpToBoss(), 0);
    EXPECT_EQ(SettingsManager::SaveScore(), 0);
}

TEST_F(MainMenu, EveryFourthOpeningWithTheAdHookAsksForASkippableVideoAndStartsCountingAgain) {
    std::vector<int> counts;
    for (int opening = 0; opening < 5; ++opening) {
        OpenMenu();
        Step();  // the ad hook's first frame: it exists from the second opening on
        // Read after the hook's frame, since that is when the count starts again: three openings
        // give 1, 2, 3, the fourth goes back to 0 and the fifth counts 1.
        counts.push_back(SettingsManager::IndexOnMenu());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_TRUE(skyrail::AdManager::instance);
}

TEST_F(MainMenu, WindowSwitchesSetTheMarksAndTriggersAndClickEveryTime) {
    OpenMenu();
    MenuManager& menu = Menu();
    engine::Animator& anim = *menu.anim;
    auto* click = menu.audioSource.Get();
    ASSERT_NE(click, nullptr);
    struct Switch {
        int to;
        int open;
        const char* trigger;  // null: none set
    };
    // The rows run in order on the same menu, each starting from the window the row before left
    // open. That is how the repeated rows test choosing a window already open. A number that names
    // no window leaves home open but still clicks.
    const Switch switches[] = {
        {kOptions, kOptions, "MenuOptionsIn"},
        {kOptions, kOptions, nullptr},  // a second time: only the click
        {kStore, kStore, "MenuStoreIn"},
        {kStore, kStore, "MenuStoreIn"},  // store always sets its own
        {kPlay, kPlay, "MenuPlayIn"},
        {kHome, kHome, "MenuHomeIn"},
        {kHome, kHome, nullptr},
        {7, kHome, nullptr},  // no such window
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(std::to_string(s.to) + " -> " + std::to_string(s.open));
        // No frame runs between the rows, so nothing else takes a trigger back. Without this, the
        // trigger of the last row would still be set and the rows that expect none would fail.
        for (const char* t : {"MenuOptionsIn", "MenuStoreIn", "MenuPlayIn", "MenuHomeIn"})
            anim.ResetTrigger(t);
        const int voices = click->OneShotCount();
        menu.ChangeLayout(s.to);
        EXPECT_EQ(click->OneShotCount(), voices + 1);
        EXPECT_EQ(menu.OpenWindow(), s.open);
        // Home and options are marked through selectedImg, store and play through topTitle. All
        // four are checked in each row, so a mark left over from the last window shows up.
        EXPECT_EQ(menu.selectedImg[0]->ActiveSelf(), s.open == kHome);
        EXPECT_EQ(menu.selectedImg[1]->ActiveSelf(), s.open == kOptions);
        EXPECT_EQ(menu.topTitle[0]->ActiveSelf(), s.open == kStore);
        EXPECT_EQ(menu.topTitle[1]->ActiveSelf(), s.open == kPlay);
        // Exactly the named trigger may be set. The null test comes first because a std::string
        // must not be built from a null pointer.
        for (const char* t : {"MenuOptionsIn", "MenuStoreIn", "MenuPlayIn", "MenuHomeIn"})
            EXPECT_EQ(anim.IsTriggerSet(t), s.trigger && std::string(s.trigger) == t) << t;
    }
}

TEST_F(MainMenu, BackLeadsHomeFromEveryWindowAndSavesTheOptionsOnlyFromTheirs) {
    SettingsManager::SetController(Controller::JOYSTICK);
    OpenMenu();
    MenuManager& menu = Menu();
    using Window = MenuManager::Window;
    struct Case {
        Window from;
        bool trigger;  // "MenuHomeIn": home was not open yet
        bool saved;
    };
    // Only the first row changes the stored controller. Home is listed too, to show that Back
    // there clicks but sets no trigger and saves nothing.
    for (const Case c : {Case{Window::OPTIONS, true, true}, Case{Window::STORE, true, false},
                         Case{Window::PLAY, true, false}, Case{Window::HOME, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // The options row saves KEYBOARD, so the stored value is put back each time; otherwise the
        // later rows would seem to have saved.
        SettingsManager::SetController(Controller::JOYSTICK);
        menu.ChangeLayout(c.from);
        ASSERT_TRUE(menu.IsOpen(c.from));
        // Changes the choice in the menu only. Whether it reaches the settings depends on which
        // window Back leaves.
        menu.SetController(static_cast<int>(Controller::KEYBOARD));
        // The last round's Back may have left this trigger set, so it is cleared just before the
        // call under test.
        menu.anim->ResetTrigger("MenuHomeIn");
        // Counted after the window was opened, so that only the click of Back is measured.
        const int clicks = menu.audioSource->OneShotCount();
        menu.Back();
        EXPECT_TRUE(menu.IsOpen(Window::HOME));
        EXPECT_EQ(menu.OpenWindow(), MenuManager::kHome);
        EXPECT_EQ(menu.audioSource->OneShotCount(), clicks + 1);
        EXPECT_EQ(menu.anim->IsTriggerSet("MenuHomeIn"), c.trigger);
        EXPECT_EQ(SettingsManager::Controller() == Controller::KEYBOARD, c.saved);
    }
    // DEFAULT names no window: it only clicks.
    const int clicks = menu.audioSource->OneShotCount();
    menu.ChangeLayout(Window::DEFAULT);
    EXPECT_TRUE(menu.IsOpen(Window::HOME));
    EXPECT_EQ(menu.audioSource->OneShotCount(), clicks + 1);
}

TEST_F(MainMenu, TheStateMachineShowsTheWindowThatIsOpen) {
    OpenMenu();
    struct Case {
        int window;
        const char* shown;
    };
    // The menu starts on home, so each row is a real change of window, and the last row comes back
    // to home.
    for (Case c :
         {Case{kOptions, "Options"}, Case{kStore, "Store"}, Case{kPlay, "Play"}, Case{kHome, "Home"}}) {
        SCOPED_TRACE(c.shown);
        Menu().ChangeLayout(c.window);
        // The switch only sets a trigger; the state machine needs some frames to act on it and to
        // turn the windows on and off.
        Step(10);
        for (const char* w : {"Home", "Options", "Store", "Play", "Rate", "Info"})
            EXPECT_EQ(Find(w)->ActiveSelf(), std::string(w) == c.shown) << w;
    }
}

TEST_F(MainMenu, TheOptionsShowTheStoreAndAreStoredOnlyWhenLeftForHome) {
    // Three different volumes, so that a slider filled from the wrong setting is noticed.
    SettingsManager::SetSoundVolume(0.25f);
    SettingsManager::SetMusicVolume(0.5f);
    SettingsManager::SetSfxVolume(0.75f);
    SettingsManager::SetQuality(skyrail::Quality::HIGH);
    SettingsManager::SetController(Controller::JOYSTICK);
    OpenMenu();
    MenuManager& menu = Menu();
    EXPECT_FLOAT_EQ(menu.sliderSound->Value(), 0.25f);
    EXPECT_FLOAT_EQ(menu.sliderMusic->Value(), 0.5f);
    EXPECT_FLOAT_EQ(menu.sliderSfx->Value(), 0.75f);
    // The slider carries the quality as a number: HIGH reads as 3 here, and 1 is stored as LOW
    // further down.
    EXPECT_FLOAT_EQ(menu.sliderQuality->Value(), 3.f);
    EXPECT_EQ(world.QualityLevel(), 3);
    EXPECT_EQ(menu.ChosenController(), Controller::JOYSTICK);

    // A volume is stored as soon as its slider moves.
    menu.ChangeLayout(kOptions);
    menu.sliderMusic->SetValue(0.1f);
    EXPECT_FLOAT_EQ(SettingsManager::MusicVolume(), 0.1f);
    // The controller and the quality wait for the window to be left for home.
    menu.SetController(static_cast<int>(Controller::KEYBOARD));
    menu.sliderQuality->SetValue(1.f);
    // The round ends on the options again, because only the step from there to home saves. Leaving
    // them for the store must not save, which the two checks after the loop show.
    for (int elsewhere : {kStore, kPlay, kOptions})
        menu.ChangeLayout(elsewhere);
    EXPECT_EQ(SettingsManager::Controller(), Controller::JOYSTICK);
    EXPECT_EQ(SettingsManager::Quality(), skyrail::Quality::HIGH);
    menu.ChangeLayout(kHome);
    EXPECT_EQ(SettingsManager::Controller(), Controller::KEYBOARD);
    EXPECT_EQ(SettingsManager::Quality(), skyrail::Quality::LOW);
    // Saving the quality also applies it to the running world, not just to the settings.
    EXPECT_EQ(world.QualityLevel(), 1);
}

TEST_F(MainMenu, FillingTheSlidersFromTheStoreWritesNothingBack) {
    OpenMenu();
    // Nothing was stored before, so a key that exists now would mean that filling a slider was
    // taken for the player moving it, and that a default was written as a choice.
    for (auto key :
         {SettingsManager::kSoundVolume, SettingsManager::kMusicVolume, SettingsManager::kSfxVolume})
        EXPECT_FALSE(SettingsManager::VerifyKey(key)) << key;
    EXPECT_TRUE(Menu().InitializedSavedOptions());
}

TEST_F(MainMenu, TheControllerMarksShowTheOneChoiceOfferedHere) {
    OpenMenu();
    MenuManager& menu = Menu();
    // No tilt sensor in a headless world: the tilt choice is not offered.
    ASSERT_EQ(menu.pointerDownObj.size(), 4u);
    EXPECT_FALSE(menu.ControllerOffered(static_cast<int>(Controller::ACCELEROMETER)));
    EXPECT_EQ(Find("Options/Tilt"), nullptr);
    // Index 1, the choice not offered, is left out here and in the inner loop. The slots are
    // numbered like the controllers, so a choice is also the index of its mark.
    for (int choice : {0, 2, 3}) {
        SCOPED_TRACE(choice);
        menu.SetController(choice);
        EXPECT_EQ(static_cast<int>(menu.ChosenController()), choice);
        for (int i : {0, 2, 3}) {
            const auto slot = static_cast<size_t>(i);
            EXPECT_EQ(menu.pointerDownObj[slot]->ActiveSelf(), i == choice) << i;
            EXPECT_EQ(menu.iconToggle[slot]->GetColor(),
                      i == choice ? engine::Color::White() : engine::Color::Black());
        }
    }
    // No controller has the number 9, so the last choice of the loop, 3, stays chosen and keeps
    // its mark.
    menu.SetController(9);
    EXPECT_EQ(menu.ChosenController(), Controller::KEYBOARD);
    EXPECT_TRUE(menu.pointerDownObj[3]->ActiveSelf());
}

TEST_F(MainMenu, AStoredChoiceThatIsNotOfferedHereReadsAsTheArrows) {
    // The setting may hold a controller that this device lacks; the menu must then fall back to
    // one it offers, whose mark is in slot 2.
    SettingsManager::SetController(Controller::ACCELEROMETER);
    OpenMenu();
    EXPECT_EQ(Menu().ChosenController(), Controller::ARROW);
    EXPECT_TRUE(Menu().pointerDownObj[2]->ActiveSelf());
}

TEST_F(MainMenu, TheSkyTurnsTwoDegreesASecondAndStartsAgainAfterAFullTurn) {
    OpenMenu();
    MenuManager& menu = Menu();
    ASSERT_TRUE(menu.skyboxMaterial);
    Step(30);
    // The world runs 30 frames a second and one frame has passed before these 30, so 31 frames at
    // 2 degrees a second give about 2.07 degrees.
    EXPECT_NEAR(menu.SkyboxRotation(), 2.f * 31.f / 30.f, 1e-3f);
    EXPECT_FLOAT_EQ(menu.skyboxMaterial->GetFloat("_Rotation"), menu.SkyboxRotation());
    // A full turn takes 180 seconds, or 5400 frames. This brings the count to 31 + 5367 = 5398
    // frames, about 359.9 degrees; the three frames after it pass 360 and the angle starts again
    // near 0. The wide bounds leave room for rounding over so many additions.
    Step(30 * 180 - 33);
    EXPECT_GT(menu.SkyboxRotation(), 350.f);
    Step(3);
    EXPECT_LT(menu.SkyboxRotation(), 10.f);
}

TEST_F(MainMenu, TheChallengeAndSurvivorFadesLeadIntoTheLoadingScene) {
    OpenMenu();
    // The event marks the menu as leaving, yet the scene is still the menu after 40 frames.
    Menu().PlayEvent();
    EXPECT_TRUE(Menu().Leaving());
    Step(40);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");

    // A survivor run in the city shown, once that city is open.
    world.LoadSceneNow("Menu");
    Step();
    // Cities are counted from 0, so 1 is the second city. While it is locked the call does nothing
    // that leaves the menu; after the unlock the same call goes through.
    SettingsManager::SetSelectedCity(1);
    Menu().PlaySurvivor();
    EXPECT_FALSE(Menu().Leaving());  // city 2 is still locked
    SettingsManager::SetUnlockedCitys(1);
    Menu().PlaySurvivor();
    // The scene changes only once the fade has run, so the test steps until it does, at most 60
    // frames.
    ASSERT_GT(StepUntil([this] { return world.ActiveSceneName() != "Menu"; }, 60), 0);
    EXPECT_EQ(skyrail::LoadingManager::gameType, skyrail::LoadingManager::GameType::SURVIVOR);
    EXPECT_EQ(skyrail::SurvivorManager::runCity, 1);

    // The active scene is no longer the menu, so it has to be loaded again before Menu() can be
    // used.
    world.LoadSceneNow("Menu");
    Step();
    Menu().PlayChallenge();
    EXPECT_EQ(skyrail::FadeTransition::alphaTarget, 1.f);
    ASSERT_GT(StepUntil([this] { return world.ActiveSceneName() != "Menu"; }, 60), 0);
    EXPECT_EQ(world.ActiveSceneName(), "Loading");
    EXPECT_EQ(skyrail::LoadingManager::gameType, skyrail::LoadingManager::GameType::CHALLENGE);
}

TEST_F(MainMenu, TheLeaderboardShowsTheStoredBestOfEveryLevelWithThePlayersName) {
    SettingsManager::SetUnlockedLevels(2);
    SettingsManager::SetChallengeScore("0", 1500);
    SettingsManager::SetChallengeScore("1", 700);
    // Level numbers are stored from 0 and shown from 1, so "45" appears as level 46. It has a
    // score although only 2 levels are unlocked, and the list shows it all the same.
    SettingsManager::SetChallengeScore("45", 90);
    OpenMenu();
    Click("Home/ScoresButton");
    Step();
    ASSERT_TRUE(Menu().LeaderboardOpen());
    auto text = [this](const std::string& path) {
        return Find("Leaderboard/Window/" + path)->GetComponent<engine::Text>()->String();
    };
    EXPECT_EQ(text("Username"), skyrail::GamesService::UserName());
    // The total adds up the stored bests: 1500 + 700 + 90 = 2290. Levels without a score add
    // nothing.
    EXPECT_EQ(text("Total"), "Total 2290");
    const std::string rows = "Scroll/Viewport/Content/";
    EXPECT_EQ(text(rows + "Row_0/Best"), "1500");
    EXPECT_EQ(text(rows + "Row_45/Level"), "City 2 \xC2\xB7 Level 46");
    EXPECT_EQ(text(rows + "Row_45/Best"), "90");
    EXPECT_EQ(text(rows + "Row_2/Best"), "\xE2\x80\x94");  // none yet
    // Escape closes the board lying on top and leaves the window beneath it, home, open.
    Press(engine::Key::Escape);
    EXPECT_FALSE(Menu().LeaderboardOpen());
    EXPECT_EQ(Menu().OpenWindow(), kHome);
}

}  // namespace
}  // namespace game_menu_test
