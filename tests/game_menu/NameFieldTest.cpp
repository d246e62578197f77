// The player's name in the options window: a click makes it an edit field; the keys type into it and play
// nothing else; Enter (or a press elsewhere) keeps it as the survivor board keeps names, Escape leaves the old
// one; and the name chosen is the one a survivor run goes on the board under.
#include <gtest/gtest.h>

#include <string>

#include "MenuWorld.h"
#include "content/menu/NameField.h"
#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "game/core/SurvivorBoard.h"
#include "game/hud/HudManager.h"
#include "game/menu/MuteKey.h"
#include "game/menu/SubPage.h"
#include "game/platform/SaveScreenshot.h"
#include "game/player/Player.h"

namespace game_menu_test {
namespace {

using content::NameField;
using engine::Key;

class NameFieldTest : public MenuWorld {
protected:
    void OpenOptions() {
        OpenMenu();
        Menu().ChangeLayout(kOptions);
        Step(10);
        ASSERT_TRUE(Menu().IsOpen(MenuManager::Window::OPTIONS));
    }
    NameField& Field() {
        engine::GameObject* field = Find("Options/NameField");
        EXPECT_NE(field, nullptr);
        return *field->GetComponent<NameField>();
    }
    const std::string& Shown() { return Find("Options/NameField/Username")->GetComponent<engine::Text>()->String(); }
    void Edit() {
        Click("Options/NameField");
        Step();
        ASSERT_TRUE(Field().Editing());
    }
    // Text as the keyboard types it: each letter's key goes down with it, and up on the next frame.
    void Type(const std::string& text, Key key = Key::Unknown) {
        engine::Input& in = world.input();
        in.AddTypedText(text);
        if (key != Key::Unknown) in.SetKey(key, true);
        Step();
        if (key != Key::Unknown) in.SetKey(key, false);
        Step();
    }
    // An editing key, pressed `times` times (the keyboard's repeats while it is held).
    void EditKey(Key key, int times = 1) {
        engine::Input& in = world.input();
        in.SetKey(key, true);
        for (int i = 0; i < times; ++i) in.AddTextKeyPress(key);
        Step();
        in.SetKey(key, false);
        Step();
    }
    void PressOutside() {
        engine::Input& in = world.input();
        in.SetPointerPosition({5.f, 5.f});  // the screen's corner, well away from the field
        in.SetPointerButton(0, true);
        Step();
        in.SetPointerButton(0, false);
        Step();
    }
};

TEST_F(NameFieldTest, WhatIsTypedIsKeptAsTheBoardKeepsNames) {
    enum class End { ENTER, ESCAPE, PRESS_OUTSIDE };
    struct Case {
        const char* what;
        int eraseFirst;  // Backspaces before typing (the field starts with the name)
        std::string typed;
        int eraseAfter;
        End end;
        std::string kept;
    };
    const std::string a23(23, 'a');
    const Case cases[] = {
        {"letters", 3, "Ada", 0, End::ENTER, "Ada"},
        {"a letter of two bytes", 3, "Zo\xC3\xAB", 0, End::ENTER, "Zo\xC3\xAB"},
        {"Backspace takes the whole letter", 3, "Zo\xC3\xAB", 1, End::ENTER, "Zo"},
        {"typed on after the old name", 0, "ie", 0, End::ENTER, "Oldie"},
        {"Escape leaves the old name", 3, "Ada", 0, End::ESCAPE, "Old"},
        {"a press elsewhere keeps it", 3, "Ada", 0, End::PRESS_OUTSIDE, "Ada"},
        {"nothing left keeps the old name", 3, "", 0, End::ENTER, "Old"},
        {"spaces alone keep the old name", 3, "   ", 0, End::ENTER, "Old"},
        {"spaces round it and tabs go", 3, "  Bo\tb  ", 0, End::ENTER, "Bob"},
        {"cut at the board's length", 3, std::string(30, 'x'), 0, End::ENTER, std::string(24, 'x')},
        {"a letter that would not fit goes whole", 3, a23 + "\xC3\xA9" + "b", 0, End::ENTER, a23},
    };
    OpenOptions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsManager::SetPlayerName("Old");
        Menu().ChangeLayout(kHome);  // the window shows the name as it is when it opens
        Step(10);
        Menu().ChangeLayout(kOptions);
        Step(10);
        EXPECT_EQ(Shown(), "Old");
        Edit();
        EditKey(Key::Backspace, c.eraseFirst);
        Type(c.typed);
        EditKey(Key::Backspace, c.eraseAfter);
        if (c.end == End::ENTER) EditKey(Key::Enter);
        if (c.end == End::ESCAPE) EditKey(Key::Escape);
        if (c.end == End::PRESS_OUTSIDE) PressOutside();
        EXPECT_FALSE(Field().Editing());
        EXPECT_FALSE(world.input().TextInputActive());
        EXPECT_EQ(SettingsManager::PlayerName("nobody"), c.kept);
        EXPECT_EQ(Shown(), c.kept);
        EXPECT_TRUE(Menu().IsOpen(MenuManager::Window::OPTIONS));
    }
}

TEST_F(NameFieldTest, TheFieldShowsTheNameThenWhatIsTypedWithABlinkingCaret) {
    OpenOptions();
    EXPECT_EQ(Shown(), NameField::ShownName());  // the desktop's name, not yet chosen
    EXPECT_FALSE(SettingsManager::PlayerNameChosen());
    Edit();
    EditKey(Key::Backspace, 40);
    Type("Kai");
    bool caret = false, bare = false;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        caret = caret || Shown() == "Kai|";
        bare = bare || Shown() == "Kai";
    }
    EXPECT_TRUE(caret && bare);
    // Escape chooses nothing: the next start still shows the desktop's name.
    EditKey(Key::Escape);
    EXPECT_FALSE(SettingsManager::PlayerNameChosen());
    EXPECT_EQ(Shown(), NameField::ShownName());
}

TEST_F(NameFieldTest, WhileTypingTheGamesKeysStaySilent) {
    OpenOptions();
    SettingsManager::SetPlayerName("Old");
    Edit();
    // M mutes, P takes a screenshot, H and K open pages, D turns the arc: here they are letters.
    Type("m", Key::M);
    Type("p", Key::P);
    Type("h", Key::H);
    Type("k", Key::K);
    Type("d", Key::D);
    EXPECT_EQ(Field().Typed(), "Oldmphkd");
    EXPECT_FALSE(skyrail::MuteKey::Muted());
    auto* shots = world.FindComponent<skyrail::SaveScreenshot>();
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->NoticeText(), "");
    EXPECT_FALSE(skyrail::SubPage::current) << "no page opened";

    // Escape cancels the typing and does not also leave the options, also while it is held on.
    engine::Input& in = world.input();
    in.SetKey(Key::Escape, true);
    in.AddTextKeyPress(Key::Escape);
    Step(5);
    in.SetKey(Key::Escape, false);
    Step();
    EXPECT_FALSE(Field().Editing());
    EXPECT_TRUE(Menu().IsOpen(MenuManager::Window::OPTIONS));
    EXPECT_EQ(SettingsManager::PlayerName(""), "Old");

    // Enter keeps the name and starts nothing; afterwards the keys are the game's again.
    Edit();
    Type("!");
    EditKey(Key::Enter);
    EXPECT_EQ(SettingsManager::PlayerName(""), "Old!");
    EXPECT_FALSE(Menu().Leaving());
    Press(Key::M);
    EXPECT_TRUE(skyrail::MuteKey::Muted());
    Press(Key::Escape);
    EXPECT_EQ(Menu().OpenWindow(), kHome);
}

TEST_F(NameFieldTest, LeavingTheWindowWhileTypingLeavesTheOldNameAndEndsTheTyping) {
    OpenOptions();
    SettingsManager::SetPlayerName("Old");
    Edit();
    Type("er");
    Menu().Back();  // a controller's B
    Step(10);
    EXPECT_FALSE(Field().Editing());
    EXPECT_FALSE(world.input().TextInputActive());
    EXPECT_EQ(SettingsManager::PlayerName(""), "Old");
    Press(Key::M);
    EXPECT_TRUE(skyrail::MuteKey::Muted());
}

TEST_F(NameFieldTest, TheNameChosenIsTheOneASurvivorRunGoesOnTheBoardUnder) {
    OpenOptions();
    Edit();
    EditKey(Key::Backspace, 40);
    Type("R\xC3\xB6ri");
    EditKey(Key::Enter);
    Menu().ChangeLayout(kHome);
    Step();
    Menu().PlaySurvivor();
    ASSERT_GT(StepUntil([this] { return world.ActiveSceneName() == "City_00"; }, 600), 0);
    ASSERT_GT(StepUntil([] { return skyrail::Player::alive; }, 30 * 30), 0);
    Step(5);
    skyrail::Player::instance->ReceiveDamage(10000.f);
    ASSERT_GT(StepUntil([] { return skyrail::HudManager::instance && skyrail::HudManager::instance->EndLayoutOpen(); },
                        30 * 60 * 5),
              0);
    const skyrail::SurvivorBoard board = skyrail::SurvivorBoard::Load(0);
    ASSERT_EQ(board.entries.size(), 1u);
    EXPECT_EQ(board.entries[0].name, "R\xC3\xB6ri");
}

}  // namespace
}  // namespace game_menu_test
