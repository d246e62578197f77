// The robot's colour sets: the store window's choices, what the menu's robot wears, the store's tabs, and a
// robot of a level putting on the stored set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "content/menu/ColorSets.h"
#include "content/player/Robot.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/menu/PlayerColor.h"
#include "game/menu/ToggleStoreColors.h"
#include "game/menu/ToggleStoreColorsManager.h"
#include "game/menu/ToggleStoreScrolls.h"
#include "game/menu/ToggleStoreScrollsManager.h"
#include "game/player/Player.h"

namespace game_menu_test {
namespace {

using skyrail::PlayerColor;
using skyrail::ToggleStoreColors;

// The helpers look the objects up afresh at each call and use them unchecked, so OpenMenu must
// have run before any of them is called.
class Colours : public MenuWorld {
protected:
    // An unknown name fails the test but still returns the first set, so that the caller has a
    // valid reference to go on with. The list must not be empty.
    ToggleStoreColors& Set(const std::string& name) {
        for (auto& set : skyrail::ToggleStoreColorsManager::Instance()->listToggeStoreColors) {
            if (set->Id() == name) return *set;
        }
        ADD_FAILURE() << "no colour set " << name;
        return *skyrail::ToggleStoreColorsManager::Instance()->listToggeStoreColors.front();
    }
    PlayerColor& Robot() { return *world.Find("PreviewRobot")->GetComponent<PlayerColor>(); }
    // The robot's shell as drawn.
    engine::Color Shell() { return Robot().materials[0].front()->MainColor(); }
    // Group 0 of the robot's materials takes a set's first colour and group 1 its second. One
    // material stands for its whole group here; tests that need every part walk the group
    // themselves.
    engine::Color Glow() { return Robot().materials[1].front()->MainColor(); }
};

TEST_F(Colours, AFreshStoreHasTheDefaultSetOnAndTheRobotInItsColours) {
    OpenMenu();
    ASSERT_EQ(SettingsManager::SelectedColor(), "color_default");
    EXPECT_TRUE(Set("color_default").toggle->IsOn());
    EXPECT_FALSE(Set("color_0").toggle->IsOn());
    EXPECT_EQ(Shell(), content::DefaultRobotColors().shell);
    EXPECT_EQ(Glow(), content::DefaultRobotColors().accent);
    // Every part of the robot in the set's colours takes part: shells and glows alike.
    EXPECT_GT(Robot().materials[0].size(), 3u);
    // With only one or two materials in a group, Shell() and Glow() would still pass while most of
    // the robot kept its old colours.
    EXPECT_GT(Robot().materials[1].size(), 3u);
}

TEST_F(Colours, TurningOnAnotherSetPaintsTheRobotStoresItsNameAndMovesTheMark) {
    OpenMenu();
    Menu().ChangeLayout(kStore);
    Step(10);
    ToggleStoreColors& chosen = Set("color_2");
    // SetIsOn notifies, so the robot, the stored name and the marks all change within this call;
    // the checks below run without a further frame.
    chosen.toggle->SetIsOn(true);
    const auto colours = chosen.Colors();
    EXPECT_EQ(SettingsManager::SelectedColor(), "color_2");
    for (const auto& m : Robot().materials[0])
        EXPECT_EQ(m->MainColor(), colours[0]);
    for (const auto& m : Robot().materials[1])
        EXPECT_EQ(m->MainColor(), colours[1]);
    EXPECT_TRUE(chosen.selectedImg->gameObject().ActiveSelf());
    // The set that is on cannot be pressed, so a second click cannot turn it off and leave the
    // store with none. The set it replaces becomes pressable again.
    EXPECT_FALSE(chosen.toggle->Interactable());
    ToggleStoreColors& previous = Set("color_default");
    EXPECT_FALSE(previous.toggle->IsOn());
    EXPECT_FALSE(previous.selectedImg->gameObject().ActiveSelf());
    EXPECT_TRUE(previous.toggle->Interactable());
}

TEST_F(Colours, TheStoredSetIsOnWhenTheStoreOpensAgainAndTheMenuDressesTheRobotInIt) {
    // Stored before the menu opens, because the robot is dressed from the stored name while the
    // menu starts.
    SettingsManager::SetSelectedColor("color_9");
    OpenMenu();
    const auto colours = Set("color_9").Colors();
    EXPECT_EQ(Shell(), colours[0]);
    EXPECT_EQ(Glow(), colours[1]);
    // Reopened on the second page's set: the chosen set is on and the first page shows.
    Menu().ChangeLayout(kStore);
    Step(10);
    // Leaves the store on another page than its first, so that the checks after reopening show a
    // real reset and not a page that never changed.
    Find("Store/Tabs/Tab_NEON")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Find("Store/Pages/Page_NEON")->ActiveSelf());
    Menu().ChangeLayout(kHome);
    Step(10);
    Menu().ChangeLayout(kStore);
    Step(10);
    EXPECT_TRUE(Set("color_9").toggle->IsOn());
    EXPECT_TRUE(Find("Store/Pages/Page_CLASSIC")->ActiveSelf());
    EXPECT_FALSE(Find("Store/Pages/Page_NEON")->ActiveSelf());
    EXPECT_TRUE(Find("Store/Tabs/Tab_CLASSIC")->GetComponent<engine::Toggle>()->IsOn());
}

TEST_F(Colours, AnUnknownStoredNameLeavesTheRobotAsItIs) {
    // Set() is not called in this test: it would report a failure for a name that no set has.
    SettingsManager::SetSelectedColor("color_999");
    OpenMenu();
    EXPECT_EQ(Shell(), content::DefaultRobotColors().shell);
}

TEST_F(Colours, RandomSwatchesAreOpaqueAndDiffer) {
    OpenMenu();
    ToggleStoreColors& set = Set("color_0");
    // The colours are random, so only what holds for every draw is checked: full alpha, and two
    // swatches that are not equal.
    set.RandomColors();
    const auto c = set.Colors();
    EXPECT_EQ(c[0].a, 1.f);
    EXPECT_EQ(c[1].a, 1.f);
    EXPECT_NE(c[0], c[1]);
}

TEST_F(Colours, ARobotOfALevelPutsOnTheStoredSetWhenItStarts) {
    SettingsManager::SetSelectedColor("color_4");
    // No menu is opened here: the robot stands alone in the world and gets its colours from the
    // setting, not from a store toggle.
    skyrail::Player& player = content::AddRobot(world);
    PlayerColor& colours = content::AddPlayerColor(player.gameObject());
    EXPECT_EQ(&content::AddPlayerColor(player.gameObject()), &colours);  // once per robot
    // The set goes on when the component starts, in this first frame, which is why the setting is
    // stored before it.
    Step();
    const PlayerColor::ColorSet* set = colours.Find("color_4");
    ASSERT_NE(set, nullptr);
    std::vector<engine::Color> drawn;
    for (auto* r : player.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        drawn.push_back(r->GetMaterial()->MainColor());
    // Both colours of the set must be on some renderer and the default shell on none; a robot only
    // partly repainted would fail the last check.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), set->first), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), set->second), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), content::DefaultRobotColors().shell), drawn.end());
}

TEST_F(Colours, ThePowerUpPageShowsTheStockAsItIsWhenThePageOpens) {
    // A stock of 12 that the gift does not touch, set before the menu exists.
    SettingsManager::SetPowerUpCount("02_powerup", 12);
    OpenMenu(false);  // the first start: the gift comes once the info window is closed
    for (int page = 0; page < MenuManager::kInfoPageCount; ++page) {
        Step(10);
        Click("Info/OkButton");
    }
    Menu().ChangeLayout(kStore);
    Step(10);
    // The gift arrived after the menu was opened, so counts taken at that time would still read 0
    // for Energy and Pulsar. Turning the tab on has to read the stock again.
    Find("Store/Tabs/Tab_POWER-UPS")->GetComponent<engine::Toggle>()->SetIsOn(true);
    auto count = [this](const char* kind) {
        return Find(std::string("Store/Pages/Page_POWER-UPS/Row_") + kind + "/Count")
            ->GetComponent<engine::Text>()
            ->String();
    };
    // Energy and Pulsar go from 0 to 2 by the gift, Sphere keeps its 12, and Laser has neither
    // stock nor gift.
    EXPECT_EQ(count("Energy"), "2");
    EXPECT_EQ(count("Sphere"), "12");
    EXPECT_EQ(count("Pulsar"), "2");
    EXPECT_EQ(count("Laser"), "0");
    EXPECT_FALSE(Find("Store/Pages/Page_CLASSIC")->ActiveSelf());
}

// The store's tabs on a store of three pages of its own.
TEST(StoreTabs, TurningOnATabShowsItsPageAloneAndTheStoreReopensOnTheFirst) {
    engine::World world;
    engine::GameObject& store = world.CreateObject("Store");
    auto& pages = store.AddComponent<skyrail::ToggleStoreScrollsManager>();
    engine::GameObject& tabs = store.AddChild("Tabs");
    auto& group = tabs.AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    // The two lists run in parallel: the toggle at index i shows the page at index i, so both must
    // be filled in the same order.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& tab = tabs.AddChild("Tab_" + std::to_string(i));
        tab.AddComponent<engine::Image>();
        auto& toggle = tab.AddComponent<engine::Toggle>();
        toggle.SetGroup(&group);
        // Set without notifying, since the lists are still being filled and no page should be
        // switched yet.
        toggle.SetIsOnWithoutNotify(i == 0);
        tab.AddComponent<skyrail::ToggleStoreScrolls>();
        toggles.push_back(&toggle);
        pages.listToggle.push_back(&toggle);
        pages.listScrolls.push_back(&store.AddChild("Page_" + std::to_string(i)));
    }
    // The components start in this frame; until then nothing has hidden pages 1 and 2.
    world.StepFrames(1);
    auto shown = [&] {
        std::vector<bool> s;
        for (auto& p : pages.listScrolls)
            s.push_back(p->ActiveSelf());
        return s;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(toggles[2]->Interactable());
    EXPECT_TRUE(toggles[0]->Interactable());
    // The tab that is on is drawn 80 wide, which is why each tab needs an Image.
    EXPECT_EQ(toggles[2]->GetComponent<engine::Image>()->rectTransform().SizeDelta().x, 80.f);
    // Stands for closing and reopening the store. No frame runs before the check, so the reset to
    // the first page must happen during the activation itself.
    store.SetActive(false);
    store.SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace game_menu_test
