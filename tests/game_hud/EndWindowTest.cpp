#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/hud/EndWindow.h"

using skyrail::EndWindow;
using skyrail::GameManager;
using skyrail::HudManager;
using skyrail::Player;
using skyrail::SettingsManager;

namespace game_hud_test {
namespace {

class End : public HudWorld {
protected:
    // The end window as the content lays it out: hidden, its next-level button shown, its best mark hidden.
    EndWindow& MakeEndWindow(engine::GameObject& parent) {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = parent.AddChild("EndWindow");
        object.SetActive(false);
        window = &object.AddComponent<EndWindow>();
        window->textTitle = &object.AddChild("Title").AddComponent<engine::Text>("Title");
        window->textScore = &object.AddChild("Score").AddComponent<engine::Text>("0000");
        window->textCenterTitle = &object.AddChild("Caption").AddComponent<engine::Text>("Caption");
        window->bestScoreObj = &object.AddChild("NewBest");
        window->bestScoreObj->SetActive(false);
        window->objWatchVideo = &object.AddChild("WatchVideo");
        window->nextObj = &object.AddChild("Next");
        return *window;
    }
    EndWindow& MakeEndWindow() { return MakeEndWindow(world.CreateObject("EndCanvas")); }

    void Show() { window->gameObject().SetActive(true); }
    std::string Best(int level) {
        return std::to_string(SettingsManager::GetChallengeScore(std::to_string(level)));
    }

    EndWindow* window = nullptr;
};

// --- What the window shows -----------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool alive;
    int level;
    int score;
    int storedBest;  // -1: none stored
    const char* title;
    const char* caption;
    const char* scoreText;
    bool next;
    bool bestMark;
    int bestAfter;
};

class EndWindows : public End, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndWindows, TitleTheWindowCountTheScoreAndKeepTheBest) {
    const EndCase& c = GetParam();
    SettingsManager::SetSelectedLevel(c.level);
    if (c.storedBest >= 0) SettingsManager::SetChallengeScore(std::to_string(c.level), c.storedBest);
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = c.alive;
    player->currentScore = c.score;
    Show();
    EXPECT_EQ(window->textTitle->String(), c.title);
    EXPECT_EQ(window->textCenterTitle->String(), c.caption);
    EXPECT_EQ(window->textScore->String(), "");
    EXPECT_FALSE(game->gameRunning);
    Step(30);
    EXPECT_EQ(window->textScore->String(), c.scoreText);
    EXPECT_EQ(window->nextObj->ActiveSelf(), c.next);
    EXPECT_EQ(window->bestScoreObj->ActiveSelf(), c.bestMark);
    EXPECT_EQ(SettingsManager::GetChallengeScore(std::to_string(c.level)), c.bestAfter);
    EXPECT_EQ(SettingsManager::VerifyKey("challengeScore_" + std::to_string(c.level)),
              c.storedBest >= 0 || c.bestAfter > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, EndWindows,
    ::testing::Values(
        EndCase{"ANewBest", true, 5, 1200, 1000, "Level Complete", "Score", "1200", true, true, 1200},
        EndCase{"TheFirstBestOfALevel", true, 6, 300, -1, "Level Complete", "Score", "300", true, true, 300},
        EndCase{"EqualToTheBestIsNoNewBest", true, 5, 1000, 1000, "Level Complete", "Score", "1000", true,
                false, 1000},
        EndCase{"BelowTheBest", true, 5, 800, 1000, "Level Complete", "Score", "800", true, false, 1000},
        EndCase{"NothingOnANewLevelIsNoBest", true, 7, 0, -1, "Level Complete", "Score", "0", true, false, 0},
        EndCase{"TheLastLevelOfTheFirstCityHasNoNext", true, 29, 500, -1, "Level Complete", "Score", "500",
                false, true, 500},
        EndCase{"TheLastLevelKeepsItsNext", true, 79, 500, -1, "Level Complete", "Score", "500", true, true,
                500},
        EndCase{"AFailedLevelShowsNoScoreAndKeepsNoBest", false, 5, 5000, 100, "Level Failed",
                "Restart to try again!", "", false, false, 100},
        EndCase{"AFailedNewLevelWritesNothing", false, 8, 5000, -1, "Level Failed", "Restart to try again!",
                "", false, false, 0}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(End, TheScoreCountsUpAndIsKeptOnlyOnceItHasArrived) {
    SettingsManager::SetSelectedLevel(4);
    SettingsManager::SetChallengeScore("3", 999999);  // another level's best does not count
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = true;
    player->currentScore = 50000;  // 400000 points per second: four frames
    Show();
    Step();
    EXPECT_EQ(window->textScore->String(), "13333");
    EXPECT_FALSE(window->bestScoreObj->ActiveSelf());
    EXPECT_EQ(Best(4), "0");
    Step(2);
    EXPECT_EQ(window->textScore->String(), "40000");
    Step();
    EXPECT_EQ(window->textScore->String(), "50000");
    EXPECT_TRUE(window->bestScoreObj->ActiveSelf());
    EXPECT_EQ(Best(4), "50000");
    EXPECT_EQ(Best(3), "999999");
}

TEST_F(End, TheCountHoldsWhileTimeStands) {
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = true;
    player->currentScore = 50000;
    Show();
    Step();
    world.time().timeScale = 0.f;
    Step(10);
    EXPECT_EQ(window->textScore->String(), "13333");
    EXPECT_EQ(Best(0), "0");
}

TEST_F(End, ShowingTheWindowAgainStartsTheCountAfresh) {
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = true;
    player->currentScore = 700;
    Show();
    Step();
    ASSERT_EQ(window->textScore->String(), "700");
    window->gameObject().SetActive(false);
    Show();
    EXPECT_EQ(window->currentScore, 0.f);
    EXPECT_EQ(window->textScore->String(), "");
}

TEST_F(End, WithoutARobotOrAManagerTheWindowStillOpens) {
    MakeEndWindow();
    Step();
    Player::alive = true;
    Show();
    Step(5);
    EXPECT_EQ(window->textTitle->String(), "Level Complete");
    EXPECT_EQ(window->textScore->String(), "");
}

TEST_F(End, OpeningTheWindowPlaysTheEndMusicOnce) {
    auto clip = [](const char* name) {
        return engine::AudioClip::Make(name, 1, std::vector<float>(4410, 0.1f));
    };
    skyrail::SoundManager& sound = world.CreateObject("Sound").AddComponent<skyrail::SoundManager>();
    sound.music = {clip("level"), clip("end"), clip("boss")};
    MakeLevel();
    MakeEndWindow();
    Step();
    ASSERT_NE(sound.MusicSource(), nullptr);
    ASSERT_TRUE(sound.MusicSource()->Loop());
    Player::alive = true;
    Show();
    EXPECT_EQ(sound.MusicSource()->Clip(), sound.music[1]);
    EXPECT_FALSE(sound.MusicSource()->Loop());
}

// --- Through the HUD -----------------------------------------------------------------------------

// The HUD animation of the content in small: "EndIn" shows the end window.
std::shared_ptr<const engine::AnimatorController> HudAnimation() {
    return engine::AnimatorBuilder()
        .State("Hidden")
        .Loop(1.f)
        .State("Hud")
        .Loop(1.f)
        .State("End")
        .Length(0.5f)
        .Active("EndWindow", {{0.f, true}})
        .Transition("Hidden", "Hud")
        .OnTrigger("HudIn")
        .AnyState("End")
        .OnTrigger("EndIn")
        .Build();
}

TEST_F(End, ADeathOpensTheEndWindowAsAFailedLevel) {
    MakeLevel();
    MakeHud();
    animator->SetController(HudAnimation());
    MakeEndWindow(*hudObject);
    player->currentScore = 2500;
    Step();
    EndIntro();
    Step();
    ASSERT_EQ(animator->CurrentStateName(), "Hud");

    player->currentHealth = 0.f;
    Player::alive = false;
    Player::OnPlayerDead.Raise();
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "End");
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(window->textTitle->String(), "Level Failed");
    EXPECT_EQ(window->textCenterTitle->String(), "Restart to try again!");
    EXPECT_FALSE(window->nextObj->ActiveSelf());
    EXPECT_FALSE(game->gameRunning);
    Step(400);
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(window->textScore->String(), "");
    EXPECT_EQ(Best(0), "0");
}

TEST_F(End, ACompletedLevelOpensTheEndWindowAndKeepsTheBest) {
    SettingsManager::SetSelectedLevel(9);
    MakeLevel();
    MakeHud();
    animator->SetController(HudAnimation());
    MakeEndWindow(*hudObject);
    Step();
    EndIntro();
    player->currentScore = 8000;
    hud->ChangeLayout(3);
    Step(10);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(window->textTitle->String(), "Level Complete");
    EXPECT_EQ(window->textScore->String(), "8000");
    EXPECT_TRUE(window->nextObj->ActiveSelf());
    EXPECT_EQ(Best(9), "8000");
    EXPECT_EQ(TimeScale(), 1.f);
}

}  // namespace
}  // namespace game_hud_test
