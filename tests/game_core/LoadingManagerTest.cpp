/*
 * Follows a scene change from request to arrival, then the ad hook that can stand in between.
 * LoadScene records the game type and the world switches to Loading at the end of the frame; the
 * LoadingManager there picks the target from the type and the selected level or the survivor city.
 * If an AdManager exists, the loader waits for its finished event, otherwise it loads at once. The
 * menu scene brings the AdManager in through LUtils, and it outlives scene changes, so a test that
 * opens the menu first runs with the hook. The last tests drive the AdManager alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameCoreWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/LoadingManager.h"
#include "game/core/SurvivorManager.h"
#include "game/core/SettingsManager.h"
#include "game/platform/AdManager.h"
#include "game/platform/LUtils.h"

using skyrail::AdManager;
using skyrail::LoadingManager;
using GameType = skyrail::LoadingManager::GameType;

namespace {

// The second city starts at 30. The lookup reaches further than the campaign, whose last level is
// 79: a negative number falls to the first city, 100 still gives City_01, and 101 gives an empty
// name.
TEST(LoadingTargets, TheCitySceneFollowsTheLevelNumber) {
    struct Case {
        int level;
        const char* scene;
    };
    for (Case k : {Case{-3, "City_00"}, Case{0, "City_00"}, Case{29, "City_00"}, Case{30, "City_01"},
                   Case{79, "City_01"}, Case{100, "City_01"}, Case{101, ""}}) {
        EXPECT_EQ(LoadingManager::GetCityName(k.level), k.scene) << k.level;
    }
}

// Small scenes with just enough in them for a full trip: the menu holds LUtils, Loading holds the
// loader, and the others are bare. Start has no hook of its own and serves as a neutral place to
// leave from.
class SceneFlow : public game_core_test::GameCoreWorld {
protected:
    SceneFlow() {
        world.RegisterScene(
            "Menu", [](engine::World& w) { w.CreateObject("utils").AddComponent<skyrail::LUtils>(); });
        world.RegisterScene(
            "Loading", [](engine::World& w) { w.CreateObject("loader").AddComponent<LoadingManager>(); });
        world.RegisterScene("City_00", [](engine::World&) {});
        world.RegisterScene("Start", [](engine::World&) {});
    }
    // City_01 is not part of the constructor, and the tests about a scene that does not exist
    // depend on that.
    void RegisterSecondCity() {
        world.RegisterScene("City_01", [](engine::World&) {});
    }
    // The menu scene, with its ad manager started.
    void OpenMenu() {
        world.LoadSceneNow("Menu");
        Step();
        // A failed ASSERT returns from this helper only, so the calling test goes on after it.
        ASSERT_TRUE(AdManager::instance);
    }
    // Steps until the scene is neither the loading scene nor the one it came from, or gives up.
    std::string Arrive(const std::string& from) {
        // The limit of ten frames turns a load that never happens into a wrong scene name, which
        // fails the caller's comparison instead of looping for ever.
        for (int i = 0; i < 10; ++i) {
            Step();
            const std::string& now = world.ActiveSceneName();
            if (now != "Loading" && now != from) return now;
        }
        return world.ActiveSceneName();
    }
};

TEST_F(SceneFlow, LoadSceneRecordsTheTypeAndSwitchesToTheLoadingScene) {
    OpenMenu();
    LoadingManager::LoadScene(world, GameType::CHALLENGE);
    EXPECT_EQ(LoadingManager::gameType, GameType::CHALLENGE);
    EXPECT_EQ(world.ActiveSceneName(), "Menu");  // the switch happens at the end of the frame
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Loading");
}

TEST_F(SceneFlow, ChallengeLoadsTheCityOfTheSelectedLevelAndMenuTheMenu) {
    RegisterSecondCity();
    struct Case {
        GameType type;
        int level;
        const char* scene;
    };
    for (Case k : {Case{GameType::CHALLENGE, 0, "City_00"}, Case{GameType::CHALLENGE, 29, "City_00"},
                   Case{GameType::CHALLENGE, 30, "City_01"}, Case{GameType::CHALLENGE, 79, "City_01"},
                   Case{GameType::MENU, 79, "Menu"}, Case{GameType::MENU, 0, "Menu"}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(k.type) << ", level " << k.level);
        // Going back to Start keeps the rows apart. The first two both end in City_00, and without
        // this the old scene could pass for the new arrival.
        world.LoadSceneNow("Start");
        skyrail::SettingsManager::SetSelectedLevel(k.level);
        LoadingManager::LoadScene(world, k.type);
        EXPECT_EQ(Arrive("Start"), k.scene);
    }
}

TEST_F(SceneFlow, TheHooksFinishedEventStartsTheLoadAndTheLoaderLeavesWithTheScene) {
    OpenMenu();
    skyrail::SettingsManager::SetSelectedLevel(4);
    LoadingManager::LoadScene(world, GameType::CHALLENGE);
    Step();  // into the loading scene
    ASSERT_EQ(world.ActiveSceneName(), "Loading");
    // The loader subscribes in its first frame, not when its scene is created, so right after the
    // switch nobody is listening yet.
    ASSERT_FALSE(AdManager::OnRewardedFinished.HasSubscribers());
    Step();  // its first frame: the hook reports the video finished at once and the load starts
    // This pointer is good only until Arrive below, because the loader goes away with the Loading
    // scene.
    auto* loader = world.FindComponent<LoadingManager>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->TargetScene(), "City_00");
    EXPECT_TRUE(AdManager::OnRewardedFinished.HasSubscribers());
    EXPECT_EQ(Arrive("Menu"), "City_00");
    EXPECT_TRUE(AdManager::instance);  // the hook outlives the scene changes

    // The loader unsubscribed when it was replaced: a later finished video starts nothing.
    EXPECT_FALSE(AdManager::OnRewardedFinished.HasSubscribers());
    // A subscription left behind would start another load here. The four frames give such a load
    // time to show up as a scene change.
    AdManager::instance->ShowRewardedVideo();
    Step(4);
    EXPECT_EQ(world.ActiveSceneName(), "City_00");
}

// Start holds no LUtils and the menu has not been opened, so there is no AdManager whose event the
// loader could wait for.
TEST_F(SceneFlow, WithoutAHookTheTargetLoadsAtOnce) {
    world.LoadSceneNow("Start");
    LoadingManager::LoadScene(world, GameType::MENU);
    EXPECT_EQ(Arrive("Start"), "Menu");
    EXPECT_FALSE(AdManager::OnRewardedFinished.HasSubscribers());
}

TEST_F(SceneFlow, ModesWithoutAScenePlayTheMenuInstead) {
    // (A stored level past the last one reads as the first level, so CHALLENGE always has a city to play.)
    OpenMenu();
    // Level 3 belongs to City_00, which is registered, so ending in the menu below is due to the
    // EVENT type and not to a missing city.
    skyrail::SettingsManager::SetSelectedLevel(3);
    {
        engine::LogCapture log;
        world.LoadSceneNow("Start");
        LoadingManager::LoadScene(world, GameType::EVENT);
        EXPECT_EQ(Arrive("Start"), "Menu");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no scene to play; loading the menu instead"));
    }
    skyrail::SettingsManager::SetSelectedLevel(40);  // City_01 is not registered in this world
    engine::LogCapture log;
    world.LoadSceneNow("Start");
    LoadingManager::LoadScene(world, GameType::CHALLENGE);
    EXPECT_EQ(Arrive("Start"), "Menu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"City_01\" does not exist"));
}

// Level 40 belongs to the second city, so arriving in City_00 shows that a survivor run goes by
// runCity and ignores the selected level.
TEST_F(SceneFlow, ASurvivorRunPlaysInItsCitysSceneWhateverLevelIsSelected) {
    OpenMenu();
    skyrail::SettingsManager::SetSelectedLevel(40);
    skyrail::SurvivorManager::runCity = 0;
    world.LoadSceneNow("Start");
    LoadingManager::LoadScene(world, GameType::SURVIVOR);
    EXPECT_EQ(Arrive("Start"), "City_00");
    // The second city's scene is not registered in this world: the menu, with the reason.
    skyrail::SurvivorManager::runCity = 1;
    engine::LogCapture log;
    world.LoadSceneNow("Start");
    LoadingManager::LoadScene(world, GameType::SURVIVOR);
    EXPECT_EQ(Arrive("Start"), "Menu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"City_01\" does not exist"));
    // runCity is a static shared with other tests, so it is put back to the first city.
    skyrail::SurvivorManager::runCity = 0;
}

class AdHook : public game_core_test::GameCoreWorld {
protected:
    // The AdManager comes from LUtils, so a frame is run before its instance is read and
    // dereferenced.
    AdManager& MakeHook() {
        world.CreateObject("utils").AddComponent<skyrail::LUtils>();
        Step();
        EXPECT_TRUE(AdManager::instance);
        return *AdManager::instance;
    }
};

// With no subscriber the calls return with the time scale still at 1, so nobody is left with a
// frozen game.
TEST_F(AdHook, ARewardedVideoWithNobodyListeningDoesNothing) {
    AdManager& hook = MakeHook();
    hook.ShowRewardedVideo();
    hook.ShowSkippedVideo();
    EXPECT_EQ(world.time().timeScale, 1.f);
    EXPECT_EQ(hook.rewardedId, "rewardedVideo");
    EXPECT_EQ(hook.skippedVideoId, "video");
}

TEST_F(AdHook, AnAdvertisementFreezesTheGameAndAnyEndCountsAsFinished) {
    AdManager& hook = MakeHook();
    int finished = 0;
    engine::Subscription sub = AdManager::OnRewardedFinished.Subscribe([&] { ++finished; });
    for (auto result :
         {AdManager::ShowResult::FINISHED, AdManager::ShowResult::SKIPPED, AdManager::ShowResult::FAILED}) {
        // Half speed instead of the usual 1 shows that the end of an advertisement restores the
        // scale from before it, not a fixed value.
        world.time().timeScale = 0.5f;
        hook.OnAdStarted("rewardedVideo");
        EXPECT_EQ(world.time().timeScale, 0.f);
        Step(3);
        hook.OnAdReady("video");
        hook.OnAdFinished("rewardedVideo", result);
        EXPECT_EQ(world.time().timeScale, 0.5f);
    }
    // One for each of the three results. A skipped or failed video counts too, otherwise a loader
    // waiting for this event would never go on.
    EXPECT_EQ(finished, 3);
    engine::LogCapture log;
    hook.OnAdError("no fill");
    EXPECT_TRUE(log.Contains("no fill"));
    EXPECT_EQ(world.time().timeScale, 0.5f);
}

// The menu scene holds two LUtils and is loaded three times, so six of them run in turn, and still
// the first AdManager has to remain the only one.
TEST_F(AdHook, OneAdManagerServesTheWholeRun) {
    world.RegisterScene("Menu", [](engine::World& w) {
        w.CreateObject("utils").AddComponent<skyrail::LUtils>();
        w.CreateObject("more utils").AddComponent<skyrail::LUtils>();
    });
    world.LoadSceneNow("Menu");
    Step();
    ASSERT_EQ(world.FindComponents<AdManager>().size(), 1u);
    AdManager* first = AdManager::instance.Get();
    EXPECT_EQ(world.Find("Ad Manager"), &first->gameObject());
    for (int i = 0; i < 2; ++i) {
        world.LoadScene("Menu");
        // The first frame ends with the switch to the new menu and the second is the new scene's
        // first frame, where its LUtils get their chance to add another AdManager.
        Step(2);
    }
    EXPECT_EQ(world.FindComponents<AdManager>().size(), 1u);
    EXPECT_EQ(AdManager::instance.Get(), first);
}

}  // namespace
