// The play window: the city shown, its padlock, the level toggles with their locks, colours and best scores,
// the selection of the highest unlocked level, the scroll that centres it, and the boss preview of the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menu/ToggleClass.h"
#include "game/menu/UIExtensions.h"

namespace game_menu_test {
namespace {

// The helpers take a level by its number across both cities, 0 to 79, and look the manager up
// again on each call. The tests use them after OpenPlayWindow, whose wait on Ready() lets the
// window build its state first.
class PlayWindow : public MenuWorld {
protected:
    // The first city holds levels 0 to 29 and the second starts at 30, so level 35 gives city 1
    // and row 35 - 30 = 5. The level must lie in 0 to 79, as the second list has 50 entries.
    const skyrail::ToggleClass& Entry(int level) {
        const int city = level < 30 ? 0 : 1;
        return Play()
            .listToggle[static_cast<size_t>(city)]
            .listToggleClass[static_cast<size_t>(level - city * 30)];
    }
    // Both signs are needed: the chosen level cannot be pressed either, but its padlock is hidden,
    // so the toggle's state alone would count it as locked.
    bool Locked(int level) {
        const auto& e = Entry(level);
        return !e.toggle->Interactable() && e.imgLock->gameObject().ActiveSelf();
    }
    bool Interactable(int level) { return Entry(level).toggle->Interactable(); }
    bool On(int level) { return Entry(level).toggle->IsOn(); }
    bool PlayShown() { return Play().playObj->ActiveSelf(); }
    bool PadlockShown() { return Play().cityPadlock->ActiveSelf(); }

    // How far the toggle's middle lies from the middle of the list's view, in screen pixels.
    float OffCentre(int level) {
        // Both rectangles are taken in screen space, so the current scroll position is already
        // part of the row's place and the two middles can be subtracted directly.
        engine::Rect view = Play().scrollRect->Viewport()->ScreenRect();
        engine::Rect row = Entry(level).toggle->GetComponent<engine::RectTransform>()->ScreenRect();
        return std::fabs((row.y + row.height * 0.5f) - (view.y + view.height * 0.5f));
    }
};

TEST_F(PlayWindow, AFreshStoreShowsTheFirstCityWithItsFirstLevelChosenAndTheRestLocked) {
    OpenMenu();
    Menu().ChangeLayout(kPlay);
    // Five frames must be too few for the window's wait. OpenPlayWindow then asks for the same
    // window again and goes on stepping, with 30 as its limit.
    Step(5);
    EXPECT_FALSE(Play().Ready());  // it waits a moment before it builds its state
    OpenPlayWindow();
    EXPECT_EQ(Play().CitySelected(), 0);
    EXPECT_EQ(Play().listToggle[0].listToggleClass.size(), 30u);
    EXPECT_EQ(Play().listToggle[1].listToggleClass.size(), 50u);
    EXPECT_TRUE(On(0));
    EXPECT_FALSE(Interactable(0));  // the chosen level cannot be pressed again
    EXPECT_EQ(SettingsManager::SelectedLevel(), 0);
    for (int level = 1; level < 30; ++level) {
        EXPECT_TRUE(Locked(level)) << level;
        // A locked row keeps a faint picture at 0.1 opacity, while its label is fully transparent.
        EXPECT_FLOAT_EQ(Entry(level).img->GetColor().a, 0.1f);
        EXPECT_FLOAT_EQ(Entry(level).text->GetColor().a, 0.f);
    }
    EXPECT_FALSE(Entry(0).imgLock->gameObject().ActiveSelf());
    // At city 0 entry 1 can be pressed and entry 0 cannot; at city 1 it is the other way round.
    EXPECT_TRUE(Play().listBtnCity[1]->Interactable());
    EXPECT_FALSE(Play().listBtnCity[0]->Interactable());
    EXPECT_TRUE(PlayShown());
    EXPECT_FALSE(PadlockShown());
    ASSERT_NE(Play().BossVisualizationObj(), nullptr);
    EXPECT_TRUE(Play().BossVisualizationObj()->ActiveSelf());
}

TEST_F(PlayWindow, TheSecondCityStaysLockedUntilLevel29IsClearedAndPlayNeverLeavesTheCityShown) {
    struct Case {
        int unlocked;
        bool open;
        int selectedAfter;
    };
    for (Case c : {Case{10, false, 10}, Case{29, false, 29}, Case{30, true, 30}}) {
        SCOPED_TRACE(c.unlocked);
        SettingsManager::SetUnlockedLevels(c.unlocked);
        SettingsManager::SetSelectedCity(0);
        OpenMenu();
        OpenPlayWindow();
        EXPECT_EQ(SettingsManager::SelectedLevel(), std::min(c.unlocked, 29));  // the first city's highest
        Click("Play/CityHeader/NextCity");
        EXPECT_EQ(Play().CitySelected(), 1);
        // A locked city is looked at, never stored: the stored city stays the selected level's.
        EXPECT_EQ(SettingsManager::SelectedCity(), c.open ? 1 : 0);
        EXPECT_EQ(PlayShown(), c.open);
        EXPECT_EQ(PadlockShown(), !c.open);
        EXPECT_EQ(Play().BossVisualizationObj()->ActiveSelf(), c.open);
        EXPECT_EQ(SettingsManager::SelectedLevel(), c.selectedAfter);
        EXPECT_EQ(Locked(30), !c.open);
        for (int level = 31; level < 80; ++level)
            EXPECT_TRUE(Locked(level)) << level;
        // Enter plays only a city that is open.
        Press(engine::Key::Enter);
        EXPECT_EQ(Menu().Leaving(), c.open);
        if (c.open) continue;
        // Back home, Enter plays the stored pair: the first city's level, in the first city.
        Press(engine::Key::Escape);
        Step(20);
        ASSERT_EQ(Menu().OpenWindow(), skyrail::MenuManager::kHome);
        Press(engine::Key::Enter);
        EXPECT_TRUE(Menu().Leaving());
        EXPECT_EQ(SettingsManager::SelectedLevel(), c.selectedAfter);
        EXPECT_EQ(SettingsManager::SelectedCity(), 0);
    }
}

// A save from before the city followed the level can hold a locked city with a first-city level; the play
// window puts the level's city back as it opens, and the arrows step from the city shown.
TEST_F(PlayWindow, ALockedCityStoredByAnOlderSaveGivesWayToTheCityOfTheSelectedLevel) {
    SettingsManager::SetUnlockedLevels(10);
    SettingsManager::SetSelectedLevel(10);
    SettingsManager::SetSelectedCity(1);
    OpenMenu();
    OpenPlayWindow();
    EXPECT_EQ(SettingsManager::SelectedCity(), 0);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 10);
    Click("Play/CityHeader/PreviousCity");
    EXPECT_EQ(Play().CitySelected(), 0);
    EXPECT_TRUE(PlayShown());
    EXPECT_TRUE(On(10));
}

TEST_F(PlayWindow, OpenLevelsOfTheSecondCityAreColouredAndTheHighestIsCentredAndChosen) {
    SettingsManager::SetUnlockedLevels(35);
    SettingsManager::SetSelectedCity(1);
    // Scores are stored under the level's number as text, so this one belongs to the third row of
    // the second city.
    SettingsManager::SetChallengeScore("32", 1234);
    OpenMenu();
    OpenPlayWindow();
    EXPECT_EQ(Play().CitySelected(), 1);
    EXPECT_TRUE(On(35));
    EXPECT_EQ(SettingsManager::SelectedLevel(), 35);
    EXPECT_LT(OffCentre(35), 1.f);
    // The loop stops before 35: that level is unlocked too, but as the chosen one it cannot be
    // pressed.
    for (int level = 30; level < 35; ++level) {
        EXPECT_TRUE(Interactable(level)) << level;
        EXPECT_EQ(Entry(level).img->GetColor(), Play().enableColorToggle[1]);
    }
    for (int level = 36; level < 80; ++level)
        EXPECT_TRUE(Locked(level)) << level;
    EXPECT_EQ(Entry(32).textScore->String(), "1234");
    // A level without a stored score shows an empty text, not a zero.
    EXPECT_EQ(Entry(33).textScore->String(), "");
    // The list of the city shown is the one on screen and in the scroll view.
    EXPECT_TRUE(Play().scrollViewObj[1]->ActiveSelf());
    EXPECT_FALSE(Play().scrollViewObj[0]->ActiveSelf());
    // Both cities share one scroll view, so changing the city must also swap its content;
    // otherwise scrolling would move the hidden list.
    EXPECT_EQ(Play().scrollRect->Content(), Play().scrollViewObj[1]->GetComponent<engine::RectTransform>());

    // Back in the first city, its highest level is chosen again: PLAY plays a level of the city shown.
    Click("Play/CityHeader/PreviousCity");
    EXPECT_EQ(SettingsManager::SelectedLevel(), 29);
    Click("Play/CityHeader/NextCity");
    EXPECT_EQ(SettingsManager::SelectedLevel(), 35);
    Click("Play/CityHeader/PreviousCity");
    EXPECT_EQ(SettingsManager::SelectedLevel(), 29);  // its toggle was on already: it is chosen all the same
}

TEST_F(PlayWindow, AnUnlockedLevelBeyondTheLastIsShownAsTheLastAndTheCityButtonsStayWithinTheTwo) {
    // Written under the raw key, so that 85 reaches the window whatever the setter does with
    // numbers past the last level, 79.
    SettingsManager::Store().SetInt(SettingsManager::kUnlockedLevels, 85);
    OpenMenu();
    OpenPlayWindow();
    EXPECT_EQ(Play().UnlockedLevelsShown(), 79);
    EXPECT_TRUE(On(29));
    // The second click asks for a city past the last one and must leave the choice at 1.
    for (int i = 0; i < 2; ++i)
        Click("Play/CityHeader/NextCity");
    EXPECT_EQ(Play().CitySelected(), 1);
    EXPECT_EQ(SettingsManager::SelectedCity(), 1);
    EXPECT_FALSE(Play().listBtnCity[1]->Interactable());
    EXPECT_TRUE(On(79));
    // Calling btnCity directly shows that the limit holds without the buttons: the first call goes
    // from 1 to 0, the other two change nothing.
    for (int i = 0; i < 3; ++i)
        Play().btnCity(-1);
    EXPECT_EQ(Play().CitySelected(), 0);
    EXPECT_FALSE(Play().listBtnCity[0]->Interactable());
}

TEST_F(PlayWindow, PickingALevelChoosesItButALockedOneTurnedOnByOtherMeansChoosesNothing) {
    SettingsManager::SetUnlockedLevels(5);
    OpenMenu();
    OpenPlayWindow();
    Entry(2).toggle->SetIsOn(true);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 2);
    // Turning level 2 on turns level 5 off, and the two swap roles: 5 can be pressed again, 2 no
    // longer.
    EXPECT_FALSE(On(5));
    EXPECT_TRUE(Interactable(5));
    EXPECT_FALSE(Interactable(2));
    // SetIsOn works on a toggle that cannot be pressed, so the lock has to be checked when the
    // change arrives. Level 9 is above the unlocked 5, and the choice stays at 2.
    Entry(9).toggle->SetIsOn(true);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 2);
}

TEST_F(PlayWindow, UpAndDownMoveTheChoiceThroughTheUnlockedLevelsOnly) {
    SettingsManager::SetUnlockedLevels(12);
    OpenMenu();
    OpenPlayWindow();
    Press(engine::Key::Down);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 12);  // nothing past the highest unlocked level
    // Four steps up from 12 end at 8, and the list must scroll along to keep the choice centred.
    for (int i = 0; i < 4; ++i)
        Press(engine::Key::Up);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 8);
    EXPECT_TRUE(On(8));
    EXPECT_LT(OffCentre(8), 1.f);
    Press(engine::Key::Down);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 9);
}

TEST_F(PlayWindow, EachCityShowsThePreviewOfItsOwnBoss) {
    SettingsManager::SetUnlockedLevels(40);
    OpenMenu();
    OpenPlayWindow();
    ASSERT_NE(Play().InstancedBossVisualization(), nullptr);
    // The preview is recognised by its template's name, which the instance carries.
    EXPECT_EQ(Play().InstancedBossVisualization()->Name(),
              world.LoadTemplate("Bosses/SentinelPreview")->name);
    Play().btnCity(1);
    ASSERT_NE(Play().InstancedBossVisualization(), nullptr);
    EXPECT_EQ(Play().InstancedBossVisualization()->Name(), world.LoadTemplate("Bosses/PrismPreview")->name);
    Step(30);  // both idle without a word in the log
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(PlayWindow, TheBossPreviewOfTheCityShownIsMadeAndGoesWithTheWindow) {
    // Stand-ins for the two bosses' preview models.
    world.RegisterTemplate("Test/PreviewA", [](engine::GameObject& root) { root.AddChild("Body"); });
    // The two templates differ in name only, which is enough to tell which of them was instanced.
    world.RegisterTemplate("Test/PreviewB", [](engine::GameObject& root) { root.AddChild("Body"); });
    SettingsManager::SetUnlockedLevels(40);
    OpenMenu();
    // The order matters: the manager exists once the menu is loaded, and the first preview is made
    // when the play window opens, so the list is replaced in between. The index in the list is the
    // city.
    Play().listBossesVisualization = {world.LoadTemplate("Test/PreviewA"),
                                      world.LoadTemplate("Test/PreviewB")};
    OpenPlayWindow();
    ASSERT_NE(Play().InstancedBossVisualization(), nullptr);
    EXPECT_EQ(Play().InstancedBossVisualization()->Name(), world.LoadTemplate("Test/PreviewA")->name);
    engine::GameObject* first = Play().InstancedBossVisualization();
    Play().btnCity(1);
    ASSERT_NE(Play().InstancedBossVisualization(), nullptr);
    EXPECT_EQ(Play().InstancedBossVisualization()->Name(), world.LoadTemplate("Test/PreviewB")->name);
    // No frame has run since the change of city, so the old preview is only marked and the plain
    // pointer can still be read.
    EXPECT_TRUE(first->MarkedForDestruction());
    // This one is checked after frames have run and the object is gone, so it is held by a Ref,
    // which then tests false, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> second = Play().InstancedBossVisualization();
    Menu().ChangeLayout(kHome);
    Step(10);
    EXPECT_FALSE(second);  // destroyed with the window's hiding
    EXPECT_EQ(Play().InstancedBossVisualization(), nullptr);
}

}  // namespace
}  // namespace game_menu_test
