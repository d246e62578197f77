// The game's scene flow in a headless world: the menu's play button opens the play window, whose play button
// fades out into the loading scene, which loads the city of the stored level, whose intro hands over to the
// level; and a start straight into a level, as `skyrail --level N` makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "content/Content.h"
#include "content/Layout.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AnimationManager.h"
#include "game/core/FadeTransition.h"
#include "game/core/GameManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"
#include "game/platform/AdManager.h"

namespace L = content::layout;

namespace {

constexpr int kIntroFrames = static_cast<int>(L::kIntroSeconds * 30.f);

class SceneFlow : public content_test::ContentWorld {
protected:
    // A finger on the screen for one frame.
    void Touch(engine::Vec2 at, engine::TouchPhase phase) {
        engine::Touch t;
        t.fingerId = 0;
        t.position = at;
        t.phase = phase;
        world.input().SetTouches({t});
        Step();
        world.input().SetTouches({});
    }

    // Steps until the active scene is `scene`, noting every scene passed on the way.
    bool ArriveAt(const std::string& scene, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            Step();
            const std::string& now = world.ActiveSceneName();
            if (visited.empty() || visited.back() != now) visited.push_back(now);
            if (now == scene) return true;
        }
        return false;
    }

    // Steps through a city's intro until the level has started.
    bool LevelStarts() {
        return StepUntil(
                   [] {
                       auto* intro = skyrail::AnimationManager::instance.Get();
                       return intro && intro->initialCameraAnimDone && skyrail::Player::alive;
                   },
                   kIntroFrames + 30) > 0;
    }

    std::string WaveObjectName() {
        auto* manager = skyrail::GameManager::instance.Get();
        return manager && manager->WaveObject() ? manager->WaveObject()->Name() : "";
    }

    std::vector<std::string> visited;
};

TEST_F(SceneFlow, TheGameStartsAtTheMenuWhoseTitleNamesTheGame) {
    ASSERT_EQ(content::StartScene(), "Menu");
    for (const char* scene : {"Menu", "Loading", "City_00", "City_01"})
        EXPECT_TRUE(world.HasScene(scene)) << scene;
    world.LoadSceneNow(content::StartScene());
    Step();
    engine::GameObject* title = world.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->String(), "SKYRAIL");
    // The menu's LUtils made the one ad manager, which lives on through scene changes.
    EXPECT_TRUE(skyrail::AdManager::instance);
    EXPECT_NE(world.Find("Ad Manager"), nullptr);
}

TEST_F(SceneFlow, EverySceneBuildsAndRunsWithoutErrorsOrWarnings) {
    for (const char* scene : {"Menu", "Loading", "City_00", "City_01"}) {
        SCOPED_TRACE(scene);
        log.Clear();
        world.LoadSceneNow(scene);
        Step(300);  // ten seconds: a city's intro, the hand-over and the start of its level
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
}

TEST_F(SceneFlow, PlayOpensThePlayWindowWhosePlayFadesTheMenuOutIntoTheFirstCityAndItsLevelStarts) {
    world.LoadSceneNow("Menu");
    Step(20);  // the menu fades in meanwhile
    auto click = [this](const char* name) {
        engine::GameObject* button = world.Find(name);
        ASSERT_NE(button, nullptr) << name;
        engine::Rect rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        Touch(centre, engine::TouchPhase::Began);
        Touch(centre, engine::TouchPhase::Ended);
    };
    // The first start shows the info window's welcome pages over home: they are closed first.
    for (int page = 0; page < skyrail::MenuManager::kInfoPageCount; ++page) {
        click("OkButton");
        Step(2);
    }
    click("PlayButton");
    auto* menu = world.FindComponent<skyrail::MenuManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Leaving());
    EXPECT_EQ(menu->OpenWindow(), static_cast<int>(skyrail::MenuManager::Window::PLAY));
    ASSERT_GT(StepUntil(
                  [this] {
                      auto* play = world.FindComponent<skyrail::PlayManager>();
                      return play && play->Ready();
                  },
                  30),
              0);
    Step();
    click("PlayButton");  // the play window's own, in the same place
    EXPECT_TRUE(menu->Leaving());

    // The fade out runs to black before the menu is left.
    float darkest = 0.f;
    while (world.ActiveSceneName() == "Menu" && world.time().frameCount < 400) {
        Step();
        darkest = std::max(darkest, skyrail::FadeTransition::color.a);
    }
    EXPECT_EQ(darkest, 1.f);
    EXPECT_EQ(skyrail::LoadingManager::gameType, skyrail::LoadingManager::GameType::CHALLENGE);
    ASSERT_TRUE(ArriveAt("City_00", 10));
    EXPECT_EQ(visited.front(), "Loading");
    Step();  // the city's first frame
    EXPECT_EQ(WaveObjectName(), "City_00/Spawns_0");
    EXPECT_TRUE(LevelStarts());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SceneFlow, EnterOnHomePlaysTheSelectedLevelAndAFurtherPressChangesNothing) {
    skyrail::SettingsManager::SetFirstTimeOnMenu(1);  // no info window over home
    world.LoadSceneNow("Menu");
    Step(2);
    world.input().SetKey(engine::Key::Enter, true);
    Step();
    world.input().SetKey(engine::Key::Enter, false);
    Step(8);
    world.input().SetKey(engine::Key::Enter, true);  // a second press half-way through the fade
    Step();
    world.input().SetKey(engine::Key::Enter, false);
    ASSERT_TRUE(ArriveAt("Loading", 60));
    ASSERT_TRUE(ArriveAt("City_00", 10));
    EXPECT_EQ(std::count(visited.begin(), visited.end(), "Loading"), 1);
}

TEST_F(SceneFlow, TheLoadingSceneShowsTheNameAndAMovingIndicatorWhileItLoads) {
    world.LoadSceneNow("Loading");
    engine::GameObject* title = world.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->String(), "SKYRAIL");
    auto* indicator = world.Find("Indicator")->GetComponent<engine::Image>();
    const float before = indicator->FillAmount();
    Step();
    EXPECT_NE(indicator->FillAmount(), before);
    // With no level asked for, the loading scene goes on to the menu.
    EXPECT_TRUE(ArriveAt("Menu", 5));
}

TEST_F(SceneFlow, AStartStraightIntoALevelLoadsTheCityAndTheWavesOfThatLevel) {
    struct Case {
        int level;
        const char* scene;
        const char* waves;
    };
    for (Case c : {Case{0, "City_00", "City_00/Spawns_0"}, Case{29, "City_00", "City_00/Spawns_29"},
                   Case{35, "City_01", "City_01/Spawns_5"}, Case{79, "City_01", "City_01/Spawns_49"}}) {
        SCOPED_TRACE(c.level);
        // What the command line does with --level N.
        skyrail::SettingsManager::SetSelectedLevel(c.level);
        skyrail::SettingsManager::SetSelectedCity(c.level < 30 ? 0 : 1);
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::CHALLENGE;
        world.LoadSceneNow("Loading");
        visited.clear();
        ASSERT_TRUE(ArriveAt(c.scene, 5));
        Step();  // the city's first frame
        EXPECT_EQ(WaveObjectName(), c.waves);
        if (c.level == 35) {
            EXPECT_TRUE(LevelStarts());
        }
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
