// The pages over the options and home: the keys page (rebinding rules and where the keys are kept), the
// frame-rate choice, the mute key and How to play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "game/core/KeyBindings.h"
#include "game/menu/HowToPlay.h"
#include "game/menu/KeyBindingPage.h"
#include "game/menu/MuteKey.h"
#include "game/powerups/PowerUpManager.h"

namespace game_menu_test {
namespace {

using engine::Key;
using skyrail::KeyAction;
using skyrail::KeyBindingPage;
using skyrail::KeyBindings;

class OptionPages : public MenuWorld {
protected:
    OptionPages() { KeyBindings::ResetAll(); }
    ~OptionPages() override { KeyBindings::ResetAll(); }

    // Opens the options and, with K, the keys page over them.
    KeyBindingPage& OpenKeysPage() {
        OpenMenu();
        Menu().ChangeLayout(kOptions);
        Step();
        Press(Key::K);
        auto* page = Find("KeysPage")->GetComponent<KeyBindingPage>();
        EXPECT_TRUE(page->IsOpen());
        return *page;
    }
    std::string KeyShown(KeyAction action) {
        return Find("KeysPage/Window/Key_" + std::to_string(static_cast<int>(action)) + "/Label")
            ->GetComponent<engine::Text>()
            ->String();
    }
    void ChooseRow(KeyAction action) {
        Click("KeysPage/Window/Key_" + std::to_string(static_cast<int>(action)));
        Step();
    }
};

TEST_F(OptionPages, TheKeysPageShowsTheKeysOfNowAndBindsTheNextKeyPressedToTheRowChosen) {
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::POWERUP_3, Key::Q).bound);
    KeyBindingPage& page = OpenKeysPage();
    const std::vector<std::string> shown = {"A", "D", "1", "2", "Q", "4", "5", "Esc"};
    for (KeyAction a : KeyBindings::kActions) EXPECT_EQ(KeyShown(a), shown[static_cast<size_t>(a)]);

    ChooseRow(KeyAction::LEFT);
    EXPECT_EQ(KeyShown(KeyAction::LEFT), KeyBindingPage::kWaiting);
    EXPECT_NE(page.Message().find("Move left"), std::string::npos);
    Press(Key::J);
    EXPECT_FALSE(page.Waiting());
    EXPECT_EQ(KeyShown(KeyAction::LEFT), "J");
    // Kept in the store under its own key, by the key's name, and read back as the binding.
    EXPECT_EQ(world.Store().GetString(SettingsManager::kKeyLeft, ""), "J");
    EXPECT_EQ(SettingsManager::KeyBinding(KeyAction::LEFT), Key::J);

    // Reopening the menu shows it; DEFAULTS puts every key back.
    OpenKeysPage();
    EXPECT_EQ(KeyShown(KeyAction::LEFT), "J");
    Click("KeysPage/Window/DefaultsButton");
    Step();
    EXPECT_EQ(KeyShown(KeyAction::LEFT), "A");
    EXPECT_EQ(KeyShown(KeyAction::POWERUP_3), "3");
    EXPECT_EQ(KeyBindings::Bound(KeyAction::POWERUP_3), Key::Num3);
}

// A refused key leaves every binding as it was, says why, and the row keeps waiting for another key.
TEST_F(OptionPages, AKeyBoundElsewhereOrFixedIsRefusedWithAMessage) {
    struct Case {
        KeyAction action;
        Key key;
        const char* says;
    };
    const Case cases[] = {
        {KeyAction::LEFT, Key::D, "D is already Move right"},
        {KeyAction::POWERUP_5, Key::Num1, "1 is already Energy"},
        {KeyAction::PAUSE, Key::A, "A is already Move left"},
        {KeyAction::RIGHT, Key::P, "P saves a screenshot"},
        {KeyAction::POWERUP_1, Key::M, "M mutes the sound"},
        {KeyAction::POWERUP_2, Key::F11, "F11 toggles full screen"},
    };
    KeyBindingPage& page = OpenKeysPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        ChooseRow(c.action);
        Press(c.key);
        EXPECT_NE(page.Message().find(c.says), std::string::npos) << page.Message();
        EXPECT_EQ(page.Waiting(), c.action);
        for (KeyAction a : KeyBindings::kActions) EXPECT_EQ(KeyBindings::Bound(a), KeyBindings::DefaultKey(a));
        EXPECT_FALSE(skyrail::MuteKey::Muted()) << "M went to the page, not to the mute key";
        Press(Key::Escape);
    }
    // Its own key again is no clash.
    ChooseRow(KeyAction::RIGHT);
    Press(Key::D);
    EXPECT_FALSE(page.Waiting());
    EXPECT_EQ(KeyBindings::Bound(KeyAction::RIGHT), Key::D);
}

TEST_F(OptionPages, EscapeCancelsTheWaitThenClosesThePageAndOnlyThenLeavesTheOptions) {
    KeyBindingPage& page = OpenKeysPage();
    ChooseRow(KeyAction::POWERUP_4);
    Press(Key::Escape);
    EXPECT_FALSE(page.Waiting());
    EXPECT_EQ(KeyShown(KeyAction::POWERUP_4), "4");
    EXPECT_NE(page.Message().find("Cancelled"), std::string::npos);
    EXPECT_EQ(KeyBindings::Bound(KeyAction::POWERUP_4), Key::Num4);
    EXPECT_TRUE(page.IsOpen());
    EXPECT_EQ(Menu().OpenWindow(), kOptions);
    Press(Key::Escape);
    EXPECT_FALSE(page.IsOpen());
    EXPECT_EQ(Menu().OpenWindow(), kOptions) << "the Escape that closed the page is not the menu's too";
    Press(Key::Escape);
    EXPECT_EQ(Menu().OpenWindow(), kHome);
}

// What the store holds for a key reads as that key only when the action may have it.
TEST_F(OptionPages, AStoredKeyThatTheActionMayNotHaveReadsAsItsDefault) {
    struct Case {
        std::string_view storeKey;
        const char* stored;
        KeyAction action;
        Key reads;
    };
    const Case cases[] = {
        {SettingsManager::kKeyRight, "L", KeyAction::RIGHT, Key::L},
        {SettingsManager::kKeyRight, "Left arrow", KeyAction::RIGHT, Key::Left},
        {SettingsManager::kKeyRight, "Esc", KeyAction::RIGHT, Key::D},
        {SettingsManager::kKeyPause, "Esc", KeyAction::PAUSE, Key::Escape},
        {SettingsManager::kKeyPowerUp2, "P", KeyAction::POWERUP_2, Key::Num2},
        {SettingsManager::kKeyPowerUp2, "Banana", KeyAction::POWERUP_2, Key::Num2},
        {SettingsManager::kKeyPowerUp2, "", KeyAction::POWERUP_2, Key::Num2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        world.Store().SetString(c.storeKey, c.stored);
        EXPECT_EQ(SettingsManager::KeyBinding(c.action), c.reads);
        world.Store().DeleteKey(c.storeKey);
    }
    world.Store().SetInt(SettingsManager::kKeyLeft, 7);  // another kind
    EXPECT_EQ(SettingsManager::KeyBinding(KeyAction::LEFT), Key::A);
}

// --- Frame rate ------------------------------------------------------------------------------------------

TEST_F(OptionPages, TheFrameRateChoiceStoresItsRateAndMarksTheStoredOne) {
    OpenMenu();
    Menu().ChangeLayout(kOptions);
    Step();
    EXPECT_EQ(SettingsManager::FrameRate(), 60);
    EXPECT_TRUE(Find("Options/FrameRate_60/Marker")->ActiveSelf());
    struct Case {
        const char* button;
        int stored;
    };
    for (Case c : {Case{"FrameRate_30", 30}, Case{"FrameRate_Display", 0}, Case{"FrameRate_60", 60}}) {
        SCOPED_TRACE(c.button);
        Click(std::string("Options/") + c.button);
        Step();
        EXPECT_EQ(SettingsManager::FrameRate(), c.stored);
        EXPECT_EQ(world.Store().GetInt(SettingsManager::kFrameRate, -1), c.stored);
        for (const char* other : {"FrameRate_30", "FrameRate_60", "FrameRate_Display"})
            EXPECT_EQ(Find(std::string("Options/") + other + "/Marker")->ActiveSelf(), std::string(other) == c.button);
    }
    // Only the three rates are kept: anything else stored reads 60, and the setter leaves it alone.
    for (int bad : {45, -1, 120}) {
        world.Store().SetInt(SettingsManager::kFrameRate, bad);
        EXPECT_EQ(SettingsManager::FrameRate(), 60) << bad;
    }
    SettingsManager::SetFrameRate(30);
    SettingsManager::SetFrameRate(50);
    EXPECT_EQ(SettingsManager::FrameRate(), 30);
}

// --- Mute and How to play -----------------------------------------------------------------------------------

TEST_F(OptionPages, MMutesAndUnmutesEverySoundWithABriefWordAndTheVolumesStay) {
    OpenMenu();
    auto& mixer = world.Get<engine::AudioSystem>().mixer();
    engine::GameObject* word = Find("MuteNotice");
    ASSERT_NE(word, nullptr);
    Press(Key::M);
    EXPECT_TRUE(skyrail::MuteKey::Muted());
    EXPECT_EQ(mixer.MasterVolume(), 0.f);
    EXPECT_TRUE(word->ActiveSelf());
    EXPECT_EQ(word->GetComponent<engine::Text>()->String(), skyrail::MuteKey::kMutedWord);
    EXPECT_EQ(SettingsManager::SoundVolume(), 1.f);
    Step(static_cast<int>(skyrail::MuteKey::kNoticeSeconds * 30.f) + 5);
    EXPECT_FALSE(word->ActiveSelf()) << "the word goes after a moment";
    // A new scene keeps the session's choice.
    OpenMenu();
    EXPECT_EQ(world.Get<engine::AudioSystem>().mixer().MasterVolume(), 0.f);
    Press(Key::M);
    EXPECT_FALSE(skyrail::MuteKey::Muted());
    EXPECT_EQ(world.Get<engine::AudioSystem>().mixer().MasterVolume(), 1.f);
    EXPECT_EQ(Find("MuteNotice")->GetComponent<engine::Text>()->String(), skyrail::MuteKey::kUnmutedWord);
}

TEST_F(OptionPages, HowToPlayShowsTheControlsOfTheChosenSchemeAndTheBoundKeys) {
    ASSERT_TRUE(KeyBindings::Bind(KeyAction::POWERUP_1, Key::Q).bound);
    OpenMenu();
    auto text = [this](const char* name) {
        return Find(std::string("HowToPlay/Window/") + name)->GetComponent<engine::Text>()->String();
    };
    auto* page = Find("HowToPlay")->GetComponent<skyrail::HowToPlay>();
    // From home: the button and H.
    Click("Home/HowToPlayButton");
    Step();
    ASSERT_TRUE(page->IsOpen());
    Press(Key::Escape);
    EXPECT_FALSE(page->IsOpen());
    EXPECT_FALSE(Menu().QuitQuestionOpen()) << "the Escape that closed the page asks nothing";
    Press(Key::H);
    ASSERT_TRUE(page->IsOpen());
    // A desktop's first scheme is keys and mouse: the mouse aims, the keys move; the power-up keys are the bound ones.
    EXPECT_NE(text("Controls").find("mouse"), std::string::npos);
    EXPECT_NE(text("Controls").find("A / D"), std::string::npos);
    EXPECT_NE(text("Controls").find("Q 2 3 4 5"), std::string::npos);
    // One line a power-up, each under the name the HUD and the end window use.
    for (int i = 0; i < skyrail::PowerUpManager::kPowerUpCount; ++i)
        EXPECT_NE(text("PowerUps").find(skyrail::PowerUpManager::PowerUpName(i) + " ("), std::string::npos) << i;
    EXPECT_NE(text("PowerUps").find("Energy (Q)"), std::string::npos);
    for (const char* key : {"F11", "P ", "F3", "M "}) EXPECT_NE(text("Keys").find(key), std::string::npos) << key;
    // SHOW HINTS lowers the flag that keeps the first level's hints from coming back.
    SettingsManager::SetHintsShown(1);
    Click("HowToPlay/Window/HintsButton");
    EXPECT_EQ(SettingsManager::HintsShown(), 0);
    Press(Key::Escape);

    // The scheme chosen in the options, before it is stored, is the one the page explains.
    Menu().ChangeLayout(kOptions);
    Menu().SetController(static_cast<int>(skyrail::Controller::ARROW));
    Press(Key::H);
    EXPECT_NE(text("Controls").find("arrow buttons"), std::string::npos);
}

// Full screen from the options: a tap asks the platform for the other state (what F11 switches), and the mark
// follows what the platform reports, however it got there.
TEST_F(OptionPages, FullScreenAsksForTheOtherStateAndItsMarkFollowsThePlatform) {
    OpenMenu();
    Menu().ChangeLayout(kOptions);
    Step();
    engine::Input& input = world.input();
    EXPECT_EQ(input.TakeFullscreenRequest(), -1);
    Click("Options/FullscreenButton");
    EXPECT_EQ(input.TakeFullscreenRequest(), 1);
    EXPECT_EQ(input.TakeFullscreenRequest(), -1) << "a request is taken once";
    Step();
    EXPECT_FALSE(Find("Options/FullscreenButton/Marker")->ActiveSelf()) << "nothing changes before the platform";
    input.SetFullscreen(true);
    Step();
    EXPECT_TRUE(Find("Options/FullscreenButton/Marker")->ActiveSelf());
    Click("Options/FullscreenButton");
    EXPECT_EQ(input.TakeFullscreenRequest(), 0);
}

// Tilt where the device asks the player first: the tap on tilt asks (nothing before it), the choice waits for
// the answer, and a refusal leaves the arrows chosen. Where nothing is asked, tilt is chosen at once.
TEST_F(OptionPages, ATapOnTiltAsksWhereTheDeviceAsksAndTheChoiceFollowsTheAnswer) {
    using Access = engine::Input::TiltAccess;
    struct Case {
        const char* what;
        Access before;
        bool asks;
        Access answer;
        const char* chosen;  // the marked choice once answered
    };
    const Case cases[] = {
        {"no question", Access::Open, false, Access::Open, "Tilt"},
        {"allowed", Access::Unasked, true, Access::Open, "Tilt"},
        {"refused", Access::Unasked, true, Access::Refused, "Arrows"},
        {"refused before, asked again", Access::Refused, true, Access::Refused, "Arrows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsManager::SetController(skyrail::Controller::ARROW);
        engine::Input& input = world.input();
        input.SetAcceleration({0.f, 0.f, -1.f}, true);
        input.SetAccelerometerAccess(c.before);
        OpenMenu();
        Menu().ChangeLayout(kOptions);
        Step();
        Click("Options/Joystick");  // any other choice first, so that the arrows come from the answer
        Step();
        EXPECT_FALSE(input.TakeAccelerometerRequest()) << "only the tap on tilt asks";
        Click("Options/Tilt");
        EXPECT_EQ(input.TakeAccelerometerRequest(), c.asks);
        if (c.asks) {
            Step();
            EXPECT_TRUE(Find("Options/Joystick/Marker")->ActiveSelf()) << "the choice waits for the answer";
            input.SetAccelerometerAccess(c.answer);
        }
        Step();
        EXPECT_TRUE(Find(std::string("Options/") + c.chosen + "/Marker")->ActiveSelf());
        EXPECT_FALSE(Find("Options/Joystick/Marker")->ActiveSelf());
        Menu().ChangeLayout(kHome);
        Step();
        EXPECT_EQ(SettingsManager::Controller(),
                  std::string(c.chosen) == "Tilt" ? skyrail::Controller::ACCELEROMETER : skyrail::Controller::ARROW);
    }
}

// The home screen's key hints only where there are keys to press.
TEST_F(OptionPages, KeyHintsShowOnlyWithAKeyboard) {
    for (bool keyboard : {true, false}) {
        world.input().SetHasKeyboard(keyboard);
        OpenMenu();
        EXPECT_EQ(Find("Home/Hint")->ActiveSelf(), keyboard);
    }
}

}  // namespace
}  // namespace game_menu_test
