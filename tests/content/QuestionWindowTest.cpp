// The two-answer question of the UI kit: on its own (each answer does its own thing, clicks as asked, and
// does nothing once what it works on is gone), and as the game asks it: leaving a level, quitting the game
// and the rating request, answered by their buttons, by Escape and by a controller's back button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../game_menu/MenuWorld.h"
#include "LevelWorld.h"
#include "content/city/CitySounds.h"
#include "content/ui/QuestionWindow.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SoundManager.h"
#include "game/hud/HudManager.h"
#include "game/menu/MenuManager.h"

namespace {

using content::ui::Answer;
using content::ui::Question;
using content::ui::Sound;

// Every click the scene has played so far: the sound manager's selection sounds, and the menu's own.
int Clicks(engine::World& world) {
    int n = 0;
    if (auto* sound = skyrail::SoundManager::instance.Get(); sound && sound->SelectionSource())
        n += sound->SelectionSource()->OneShotCount();
    if (auto* menu = world.FindComponent<skyrail::MenuManager>(); menu && menu->audioSource)
        n += menu->audioSource->OneShotCount();
    return n;
}

// Makes the scene's click sound long, so that every click of a case is still sounding when it is counted.
void LongClicks(engine::World& world) {
    if (auto* sound = skyrail::SoundManager::instance.Get()) sound->selection = {content::MenuMusic()};
    if (auto* menu = world.FindComponent<skyrail::MenuManager>()) menu->selectionClip = content::MenuMusic();
}

// A controller's button, pressed and let go over two frames.
void PressPad(engine::World& world, engine::GamepadButton button) {
    world.input().SetGamepadCount(1);
    world.input().SetGamepadButton(button, true);
    world.StepFrames(1, 1.f / 30.f);
    world.input().SetGamepadButton(button, false);
    world.StepFrames(1, 1.f / 30.f);
}

// --- The window on its own -----------------------------------------------------------------------------

// Something an answer works on, which the test can take away.
class Counter : public engine::Component {
public:
    int yes = 0;
    int no = 0;
};

class QuestionAlone : public content_test::ContentWorld {
protected:
    QuestionAlone() {
        auto& sound = world.CreateObject("SoundManager").AddComponent<skyrail::SoundManager>();
        sound.selection = {content::ClickSound()};
        canvas = &engine::Ui::CreateCanvas(world, "Canvas", 10).gameObject();
        counter = &world.CreateObject("Target").AddComponent<Counter>();
        Step();
    }

    // Asks with the left answer silent when `quietNo` (its action clicks on its own elsewhere).
    engine::GameObject& Ask(bool yesFirst, bool quietNo = false) {
        Question q;
        q.name = "Ask";
        q.title = "Really?";
        q.note = "It cannot be undone.";
        q.yes = {"YesButton", "YES", content::ui::Call<Counter>(*counter, [](Counter& c) { ++c.yes; })};
        q.no = {"NoButton", "NO", content::ui::Call<Counter>(*counter, [](Counter& c) { ++c.no; }),
                quietNo ? Sound::NONE : Sound::CLICK};
        q.yesFirst = yesFirst;
        return content::ui::QuestionWindow(*canvas, std::move(q)).gameObject();
    }

    engine::Button& ButtonOf(engine::GameObject& window, const char* name) {
        engine::Transform* t = window.transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return *t->gameObject().GetComponent<engine::Button>();
    }

    static float CentreX(engine::Button& button) {
        return button.GetComponent<engine::RectTransform>()->ScreenRect().Center().x;
    }

    engine::GameObject* canvas = nullptr;
    Counter* counter = nullptr;
};

TEST_F(QuestionAlone, EachAnswerDoesItsOwnThingOnceAndClicksOnceUnlessItsActionClicksItself) {
    struct Case {
        const char* button;
        bool quietNo;
        int yes, no, clicks;
    };
    for (Case c : {Case{"YesButton", false, 1, 0, 1}, Case{"NoButton", false, 0, 1, 1},
                   Case{"NoButton", true, 0, 1, 0}}) {
        SCOPED_TRACE(std::string(c.button) + (c.quietNo ? " quiet" : ""));
        counter->yes = counter->no = 0;
        engine::GameObject& window = Ask(true, c.quietNo);
        const int before = Clicks(world);
        ButtonOf(window, c.button).Click();
        EXPECT_EQ(counter->yes, c.yes);
        EXPECT_EQ(counter->no, c.no);
        EXPECT_EQ(Clicks(world) - before, c.clicks);
        world.Destroy(&window);
        Step();
    }
}

TEST_F(QuestionAlone, ThePlainAnswerStandsLeftAndTheAccentedOneRightWhicheverIsYes) {
    for (bool yesFirst : {true, false}) {
        SCOPED_TRACE(yesFirst);
        engine::GameObject& window = Ask(yesFirst);
        Step();
        const float yesX = CentreX(ButtonOf(window, "YesButton"));
        const float noX = CentreX(ButtonOf(window, "NoButton"));
        EXPECT_EQ(yesX < noX, yesFirst);
        engine::Button& right = ButtonOf(window, yesFirst ? "NoButton" : "YesButton");
        EXPECT_EQ(right.GetComponent<engine::Image>()->GetColor(), content::ui::kAccent);
        engine::Button& left = ButtonOf(window, yesFirst ? "YesButton" : "NoButton");
        EXPECT_EQ(left.GetComponent<engine::Image>()->GetColor(), content::ui::kControl);
        world.Destroy(&window);
        Step();
    }
}

TEST_F(QuestionAlone, AnAnswerWhoseTargetIsGoneDoesNothing) {
    engine::GameObject& window = Ask(true);
    world.Destroy(&counter->gameObject());
    Step();
    ButtonOf(window, "YesButton").Click();  // must not reach the destroyed counter
    ButtonOf(window, "NoButton").Click();
    EXPECT_TRUE(window.ActiveSelf());
}

// --- The game's questions ------------------------------------------------------------------------------

class LevelQuestion : public content_test::LevelWorld {
protected:
    engine::GameObject& At(const std::string& path) {
        engine::Transform* found = Hud().transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    void OpenQuestion() {
        Tap(CentreOf(At("Top/PauseButton")));
        Step(25);
        Tap(CentreOf(At("PauseWindow/QuitButton")));
        Step(25);
        ASSERT_EQ(Hud().currentWindow, static_cast<int>(skyrail::HudManager::Window::QUIT));
    }
};

TEST_F(LevelQuestion, StayEscapeAndBackAllReturnToThePauseWindowAndOnlyTheButtonsClick) {
    using Window = skyrail::HudManager::Window;
    struct Case {
        const char* how;
        std::function<void()> answer;
        int clicks;  // the keys answer without a click, as they open and close the pause window
    };
    const Case cases[] = {
        {"STAY", [this] { Tap(CentreOf(At("QuitQuestion/StayButton"))); }, 1},
        {"Escape", [this] { PressKey(engine::Key::Escape); }, 0},
        {"Backspace", [this] { PressKey(engine::Key::Backspace); }, 0},
        {"pad B", [this] { PressPad(world, engine::GamepadButton::B); }, 0},
    };
    StartLevel();
    LongClicks(world);
    Step(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        OpenQuestion();
        const int before = Clicks(world);
        c.answer();
        Step(25);
        EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE));
        EXPECT_FALSE(At("QuitQuestion").ActiveSelf());
        EXPECT_TRUE(At("PauseWindow").ActiveSelf());
        EXPECT_EQ(world.time().timeScale, 0.f) << "the level stays paused";
        EXPECT_EQ(Clicks(world) - before, c.clicks);
        Tap(CentreOf(At("PauseWindow/ResumeButton")));
        Step(25);
    }
}

TEST_F(LevelQuestion, LeaveClicksOnceAndGoesToTheMenu) {
    StartLevel();
    LongClicks(world);
    Step(25);
    OpenQuestion();
    const int before = Clicks(world);
    Tap(CentreOf(At("QuitQuestion/LeaveButton")));
    EXPECT_EQ(Clicks(world) - before, 1);
    ASSERT_GT(StepUntil([this] { return world.FindComponent<skyrail::MenuManager>() != nullptr; }, 200), 0);
}

class MenuQuestion : public game_menu_test::MenuWorld {
protected:
    MenuQuestion() { rateAddress = "rate-page"; }
    void Open(const std::string& question) {
        // Three levels open: a rate request is due while its counter says so.
        skyrail::SettingsManager::SetUnlockedLevels(3);
        skyrail::SettingsManager::SetShowRateWindow(question == "Rate" ? 1 : 0);
        OpenMenu();
        LongClicks(world);
        Step();
        if (question != "Rate") Press(engine::Key::Escape);  // home's Escape asks whether to quit
        ASSERT_TRUE(Shown(question)) << question;
    }
    bool Shown(const std::string& question) {
        return question == "Rate" ? Menu().RateWindowOpen() : Menu().QuitQuestionOpen();
    }
};

TEST_F(MenuQuestion, EveryAnswerClicksOnceAndEscapeOrBackIsNo) {
    struct Case {
        const char* question;
        const char* how;  // a button's path, or a key
        bool quits;       // the game ends
        int clicks;
    };
    const Case cases[] = {
        {"QuitQuestion", "QuitQuestion/Window/StayButton", false, 1},
        {"QuitQuestion", "Escape", false, 1},
        {"QuitQuestion", "pad B", false, 1},
        {"Rate", "Rate/RateButton", false, 1},
        {"Rate", "Rate/LaterButton", false, 1},
        {"Rate", "Escape", false, 0},  // the menu's keys close it as LATER does, without the button's click
        {"QuitQuestion", "QuitQuestion/Window/QuitButton", true, 1},  // last: the game ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " " + c.how);
        Open(c.question);
        const int before = Clicks(world);
        const std::string how = c.how;
        if (how == "Escape") {
            Press(engine::Key::Escape);
        } else if (how == "pad B") {
            PressPad(world, engine::GamepadButton::B);
        } else {
            Click(how);
            Step();
        }
        EXPECT_EQ(world.QuitRequested(), c.quits);
        EXPECT_EQ(Clicks(world) - before, c.clicks);
        if (c.quits) continue;
        EXPECT_FALSE(Shown(c.question));
        EXPECT_EQ(Menu().OpenWindow(), game_menu_test::kHome) << "back on home, not asked to quit";
        EXPECT_FALSE(Menu().QuitQuestionOpen());
    }
}

}  // namespace
