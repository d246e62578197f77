// The info window's pages and pictures, the first-run gift given once, and the menu on the keyboard.
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/BtnPressed.h"

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/AttractMode.h"
#include "game/menu/ReplayLinks.h"
#include "game/menu/ShowInfoWindow.h"

namespace game_menu_test {
namespace {

using skyrail::ShowInfoWindow;

class InfoWindow : public MenuWorld {
protected:
    ShowInfoWindow& Info() { return *Find("Info")->GetComponent<ShowInfoWindow>(); }
    bool InfoShown() { return Find("Info")->ActiveSelf(); }
    std::vector<bool> Slots() {
        std::vector<bool> s;
        for (auto& slot : Info().listImage)
            s.push_back(slot->gameObject().ActiveSelf());
        return s;
    }
    int Stock(const char* id) { return SettingsManager::GetPowerUpCount(id); }
    // The middle of the pictures shown, from the window's centre line.
    float PicturesMiddle() {
        float sum = 0.f;
        int shown = 0;
        for (auto& slot : Info().listImage) {
            if (!slot->gameObject().ActiveSelf()) continue;
            sum += slot->rectTransform().AnchoredPosition().x;
            ++shown;
        }
        return shown ? sum / static_cast<float>(shown) : 0.f;
    }
};

TEST_F(InfoWindow, TheFirstStartsPagesCloseOneByOneAndTheLastGivesTheGiftOnce) {
    SettingsManager::SetPowerUpCount("01_powerup", 1);
    OpenMenu(false);
    Step(10);
    // The welcome pages one by one, each with its pictures; the gift's page is the last.
    const std::vector<bool> pictures[] = {{true, false, false}, {true, false, false}, {true, true, false}};
    for (int page = 0; page < MenuManager::kInfoPageCount; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(InfoShown());
        EXPECT_EQ(Find("Info/Text")->GetComponent<engine::Text>()->String(), MenuManager::kInfoPages[page]);
        EXPECT_EQ(Slots(), pictures[page]);
        EXPECT_NEAR(PicturesMiddle(), 0.f, 0.5f) << "one or two pictures stand in the middle";
        EXPECT_EQ(SettingsManager::Gift(), 0);
        Click("Info/OkButton");
        Step(10);
    }
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(Menu().OpenWindow(), kHome);
    EXPECT_EQ(SettingsManager::Gift(), 1);
    EXPECT_EQ(Stock("01_powerup"), 3);
    EXPECT_EQ(Stock("03_powerup"), 2);
    EXPECT_EQ(Stock("02_powerup"), 0);

    // Shown again later, the pages come back but the gift does not.
    Menu().ShowInfo();
    Step(10);
    for (int page = 0; page < MenuManager::kInfoPageCount; ++page) {
        Press(engine::Key::Enter);  // Enter closes a page too
        Step(10);
    }
    EXPECT_FALSE(InfoShown());
    EXPECT_EQ(Stock("01_powerup"), 3);
    EXPECT_EQ(Stock("03_powerup"), 2);
}

// A new player reading the welcome pages is not idle: the attract mode waits for the home window with nothing
// over it (nor does it start over another window), and then starts after its 30 s.
TEST_F(InfoWindow, TheAttractModeWaitsForTheHomeWindowAlone) {
    using skyrail::ReplayLinks;
    const int idleFrames = static_cast<int>(skyrail::AttractMode::kIdleSeconds * 30.f) + 30;
    OpenMenu(false);
    Step(10);
    ASSERT_TRUE(InfoShown());
    ReplayLinks::Take();
    Step(idleFrames);
    EXPECT_FALSE(ReplayLinks::Take().has_value()) << "over the welcome pages";
    for (int page = 0; page < MenuManager::kInfoPageCount; ++page) {
        Click("Info/OkButton");
        Step(10);
    }
    ASSERT_FALSE(InfoShown());
    Menu().ChangeLayout(kOptions);
    Step(idleFrames);
    EXPECT_FALSE(ReplayLinks::Take().has_value()) << "over the options";
    Menu().ChangeLayout(kHome);
    Step(idleFrames);
    const auto asked = ReplayLinks::Take();
    ASSERT_TRUE(asked.has_value()) << "on the home window alone";
    EXPECT_EQ(asked->kind, ReplayLinks::Kind::ATTRACT);
}

// What reached the disk at each flush: the gift's flag never goes out without the stocks it gave, so a stop
// between two writes cannot lose the gift for good.
class FlushRecorder : public engine::MemoryStore {
public:
    struct Disk {
        int gift, energy, pulsar;
    };
    bool Flush() override {
        flushed.push_back({GetInt("Gift_01", 0), GetInt("powerUpCount_01_powerup", 0),
                           GetInt("powerUpCount_03_powerup", 0)});
        return MemoryStore::Flush();
    }
    std::vector<Disk> flushed;
};

TEST_F(InfoWindow, TheGiftsFlagReachesTheDiskInTheSameFlushAsItsStocks) {
    OpenMenu(false);
    Step(10);
    ASSERT_TRUE(InfoShown());
    FlushRecorder disk;
    SettingsManager::SetStore(&disk);
    for (int page = 0; page < MenuManager::kInfoPageCount; ++page) {
        Click("Info/OkButton");
        Step(10);
    }
    SettingsManager::SetStore(&world.Store());
    bool given = false;
    for (const FlushRecorder::Disk& d : disk.flushed) {
        if (d.gift == 0) continue;
        given = true;
        EXPECT_EQ(d.energy, 2);
        EXPECT_EQ(d.pulsar, 2);
    }
    EXPECT_TRUE(given);
}

// A store whose file another program holds: nothing of it is read until `loaded` turns true, when its saved
// values come in (here: the flag and the stock the test lays in).
class HeldStore : public engine::MemoryStore {
public:
    bool Loaded() const override { return loaded; }
    bool Flush() override {
        if (!loaded && comesIn) {
            loaded = true;
            for (const auto& [key, value] : saved)
                SetInt(key, value);
        }
        return MemoryStore::Flush();
    }
    bool loaded = false;
    bool comesIn = false;
    std::vector<std::pair<std::string, int>> saved;
};

// The gift waits while the saved progress cannot be read, and then goes by the saved flag: a gift already
// taken in an earlier start is not given again, one never taken is given once.
TEST_F(InfoWindow, AGiftClosedWhileTheSaveIsHeldWaitsForItsFlag) {
    struct Case {
        const char* name;
        int savedGift;
        int savedEnergy;
        int energyAfter;
    };
    for (const Case& c : {Case{"taken before", 1, 4, 4}, Case{"never taken", 0, 4, 6}}) {
        SCOPED_TRACE(c.name);
        world.Store().DeleteAll();  // a first start each time
        OpenMenu(false);
        Step(10);
        ASSERT_TRUE(InfoShown());
        HeldStore held;
        SettingsManager::SetStore(&held);
        for (int page = 1; page < MenuManager::kInfoPageCount; ++page) {
            Click("Info/OkButton");
            Step(10);
        }
        Click("Info/OkButton");
        Step(ShowInfoWindow::kFramesBetweenReads * 3);
        EXPECT_TRUE(ShowInfoWindow::GiftOwed());
        EXPECT_EQ(held.GetInt("powerUpCount_01_powerup", 0), 0);  // nothing given while the flag is unknown

        held.comesIn = true;
        held.saved = {{"Gift_01", c.savedGift}, {"powerUpCount_01_powerup", c.savedEnergy}};
        Step(ShowInfoWindow::kFramesBetweenReads + 2);
        EXPECT_FALSE(ShowInfoWindow::GiftOwed());
        EXPECT_EQ(SettingsManager::Gift(), 1);
        EXPECT_EQ(SettingsManager::GetPowerUpCount("01_powerup"), c.energyAfter);
        Step(ShowInfoWindow::kFramesBetweenReads * 2);
        EXPECT_EQ(SettingsManager::GetPowerUpCount("01_powerup"), c.energyAfter);  // once only
        SettingsManager::SetStore(&world.Store());
    }
}

// A button's pressed look: the parts that exist take the pressed colours and the marker shows while it is
// held, and all go back on release; a button without an icon or a marker changes only what it has.
TEST(BtnPressedLook, PressAndReleaseChangeOnlyThePartsThatExist) {
    const engine::Color upBtn{1.f, 1.f, 1.f, 1.f}, downBtn{0.2f, 0.4f, 0.6f, 1.f};
    const engine::Color upText{0.9f, 0.9f, 0.9f, 1.f}, downText{1.f, 0.8f, 0.f, 1.f};
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "every part" : "no icon, no marker");
        engine::World w;
        engine::GameObject& button = w.CreateObject("Button");
        auto& look = button.AddComponent<skyrail::BtnPressed>();
        auto& image = button.AddComponent<engine::Image>();
        auto& label = button.AddChild("Label").AddComponent<engine::Text>("PLAY", 20.f);
        engine::GameObject& marker = button.AddChild("Marker");
        marker.SetActive(false);
        auto& icon = button.AddChild("Icon").AddComponent<engine::Image>();
        const engine::Color iconBefore = icon.GetColor();
        look.btnImage = &image;
        look.text = &label;
        if (full) {
            look.iconImage = &icon;
            look.pointerDownObj = &marker;
        }
        look.upBtnColor = upBtn;
        look.downBtnColor = downBtn;
        look.upTextColor = upText;
        look.downTextColor = downText;
        look.PointerDown();
        EXPECT_EQ(image.GetColor(), downBtn);
        EXPECT_EQ(label.GetColor(), downText);
        EXPECT_EQ(icon.GetColor(), full ? downText : iconBefore);
        EXPECT_EQ(marker.ActiveSelf(), full);
        look.PointerUp();
        EXPECT_EQ(image.GetColor(), upBtn);
        EXPECT_EQ(label.GetColor(), upText);
        EXPECT_EQ(icon.GetColor(), full ? upText : iconBefore);
        EXPECT_FALSE(marker.ActiveSelf());
    }
}

TEST_F(InfoWindow, APageShowsAsManySlotsAsItHasPictures) {
    OpenMenu();
    ShowInfoWindow& info = Info();
    const engine::Sprite star = engine::Icons::Get("star");
    // Pictures belong to pages by index, so the three texts below get none, three and one. Going
    // from three back to one checks that slots left over from the page before are switched off
    // again.
    info.listSprite = {skyrail::ListSprite{{}}, skyrail::ListSprite{{star, star, star}},
                       skyrail::ListSprite{{star}}};
    info.ShowWindow({"none", "three", "one"});
    EXPECT_EQ(Slots(), (std::vector<bool>{false, false, false}));
    info.Close();
    EXPECT_EQ(Slots(), (std::vector<bool>{true, true, true}));
    info.Close();
    EXPECT_EQ(Slots(), (std::vector<bool>{true, false, false}));
    // Sprites are compared by their texture area, which tells one icon from another.
    EXPECT_EQ(info.listImage[0]->GetSprite().uv, star.uv);
    EXPECT_EQ(Find("Info/Text")->GetComponent<engine::Text>()->String(), "one");
}

class MenuKeys : public MenuWorld {};

TEST_F(MenuKeys, EscapeAsksToQuitOnHomeGoesHomeElsewhereAndClosesWhatLiesOnTop) {
    OpenMenu();
    Press(engine::Key::Escape);
    EXPECT_TRUE(Menu().QuitQuestionOpen());
    // The second Escape takes the question away without answering yes, so the quit request must
    // still be unset.
    Press(engine::Key::Escape);
    EXPECT_FALSE(Menu().QuitQuestionOpen());
    EXPECT_FALSE(world.QuitRequested());
    // Either key opens a window other than home, and one Escape leads back from it.
    for (engine::Key key : {engine::Key::O, engine::Key::C}) {
        Press(key);
        EXPECT_NE(Menu().OpenWindow(), kHome);
        Press(engine::Key::Escape);
        EXPECT_EQ(Menu().OpenWindow(), kHome);
    }
    Menu().ChangeLayout(kPlay);
    Step();
    Press(engine::Key::Escape);
    EXPECT_EQ(Menu().OpenWindow(), kHome);
    // A single press does a single thing: the Escape that left the play window must not also raise
    // the quit question on home.
    EXPECT_FALSE(Menu().QuitQuestionOpen());
}

TEST_F(MenuKeys, TheQuitButtonAndEnterOnTheQuestionEndTheGame) {
    OpenMenu();
    Click("Home/QuitButton");
    ASSERT_TRUE(Menu().QuitQuestionOpen());
    Click("QuitQuestion/Window/StayButton");
    EXPECT_FALSE(Menu().QuitQuestionOpen());
    Click("Home/QuitButton");
    Press(engine::Key::Enter);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_FALSE(Menu().Leaving());  // Enter answered the question; it did not start a level
}

TEST_F(MenuKeys, AGameControllerWorksTheMenuLikeTheKeys) {
    SettingsManager::SetUnlockedLevels(31);
    SettingsManager::SetShowRateWindow(0);  // no rate window over home
    OpenMenu();
    world.input().SetGamepadCount(1);
    // Holds the button for one frame and lets go for one, so that two calls with the same button
    // count as two separate presses.
    auto pad = [this](engine::GamepadButton b) {
        world.input().SetGamepadButton(b, true);
        Step();
        world.input().SetGamepadButton(b, false);
        Step();
    };
    pad(engine::GamepadButton::B);
    EXPECT_TRUE(Menu().QuitQuestionOpen());
    pad(engine::GamepadButton::B);
    EXPECT_FALSE(Menu().QuitQuestionOpen());
    pad(engine::GamepadButton::X);
    EXPECT_EQ(Menu().OpenWindow(), kOptions);
    pad(engine::GamepadButton::B);
    Menu().ChangeLayout(kPlay);
    // The level choice needs the play window to be ready, which takes some frames after the
    // switch; the wait gives up after 30.
    ASSERT_GT(StepUntil([this] { return Play().Ready(); }, 30), 0);
    pad(engine::GamepadButton::DPadUp);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 28);
    pad(engine::GamepadButton::DPadRight);
    // Stepping to city 1 also moves the chosen level there, from 28 to 31, so the button that
    // follows starts a level of the second city.
    EXPECT_EQ(Play().CitySelected(), 1);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 31);
    pad(engine::GamepadButton::A);
    EXPECT_TRUE(Menu().Leaving());
}

TEST_F(MenuKeys, AAndDStepTheCityInThePlayWindow) {
    SettingsManager::SetUnlockedLevels(31);
    OpenMenu();
    OpenPlayWindow();
    Press(engine::Key::D);
    EXPECT_EQ(Play().CitySelected(), 1);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 31);
    Press(engine::Key::A);
    // Going back does not keep level 31, which belongs to city 1; the choice returns to level 29
    // in city 0.
    EXPECT_EQ(Play().CitySelected(), 0);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 29);
}

}  // namespace
}  // namespace game_menu_test
