/*
 * Checks the window that closes a level: its title and caption, the score counting up, the stored
 * best, the reason for a failure, the end music and the refreshed power-up counts. The first tests
 * build the window alone and activate it by hand; the later ones hang it under the HUD, whose
 * animation activates it after a death or a layout change. Whether the robot lives and what it
 * scored are set before the window opens, because opening picks the texts and later frames run the
 * count. Selected level, best scores and stock pass through SettingsManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/hud/EndWindow.h"
#include "game/hud/LevelTitle.h"
#include "game/powerups/PowerUpManager.h"

using skyrail::EndWindow;
using skyrail::GameManager;
using skyrail::HudManager;
using skyrail::Player;
using skyrail::SettingsManager;

namespace game_hud_test {
namespace {

// Adds an end window to the HUD test world. Tests that need a robot and a manager call MakeLevel
// first, then build the window, and step once before showing it.
class End : public HudWorld {
protected:
    // The end window as the content lays it out: hidden, its next-level button shown, its best mark hidden.
    EndWindow& MakeEndWindow(engine::GameObject& parent) {
        // The scope stays open until the function returns, so every reference of the window is
        // filled in before it closes.
        engine::World::BuildScope scope(world);
        engine::GameObject& object = parent.AddChild("EndWindow");
        // The object is switched off before the component is added, so the first activation is the
        // one a test makes through Show or the HUD animation.
        object.SetActive(false);
        window = &object.AddComponent<EndWindow>();
        window->textTitle = &object.AddChild("Title").AddComponent<engine::Text>("Title");
        // The placeholder differs from the empty text expected on opening, so a window that failed
        // to clear it would be noticed.
        window->textScore = &object.AddChild("Score").AddComponent<engine::Text>("0000");
        window->textCenterTitle = &object.AddChild("Caption").AddComponent<engine::Text>("Caption");
        window->textLevel = &object.AddChild("Level").AddComponent<engine::Text>("Level");
        window->textReason = &object.AddChild("Reason").AddComponent<engine::Text>("Reason");
        window->bestScoreObj = &object.AddChild("NewBest");
        window->bestScoreObj->SetActive(false);
        window->objWatchVideo = &object.AddChild("WatchVideo");
        window->nextObj = &object.AddChild("Next");
        return *window;
    }
    EndWindow& MakeEndWindow() { return MakeEndWindow(world.CreateObject("EndCanvas")); }

    // Activation alone opens the window, and the title is already there when this returns.
    // Player::alive therefore has to be set beforehand.
    void Show() { window->gameObject().SetActive(true); }
    // A level with nothing stored also reads as "0". Where that difference matters, the tests ask
    // VerifyKey as well.
    std::string Best(int level) {
        return std::to_string(SettingsManager::GetChallengeScore(std::to_string(level)));
    }

    // Null until MakeEndWindow runs, and replaced by each further call. The world owns the
    // component, so the pointer is of no use once its object has been destroyed.
    EndWindow* window = nullptr;
};

// --- What the window shows -----------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool alive;
    // Counted from zero across both cities, while the expected names count from one within a city:
    // 5 is "City 1 · Level 6".
    int level;
    int score;
    int storedBest;  // -1: none stored
    const char* title;
    const char* caption;
    const char* scoreText;
    const char* levelName;
    bool next;
    bool bestMark;
    // With no best stored before, 0 here also means that no key may have been written.
    int bestAfter;
};

class EndWindows : public End, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndWindows, TitleTheWindowCountTheScoreAndKeepTheBest) {
    const EndCase& c = GetParam();
    SettingsManager::SetSelectedLevel(c.level);
    // A row with -1 leaves the key absent instead of storing a zero, so the check at the end can
    // tell "never written" from "written as 0".
    if (c.storedBest >= 0) SettingsManager::SetChallengeScore(std::to_string(c.level), c.storedBest);
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = c.alive;
    player->currentScore = c.score;
    Show();
    EXPECT_EQ(window->textTitle->String(), c.title);
    EXPECT_EQ(window->textCenterTitle->String(), c.caption);
    // Checked before any frame has passed: the count starts from an empty text and writes its
    // first number on the following step.
    EXPECT_EQ(window->textScore->String(), "");
    EXPECT_EQ(window->textLevel->String(), c.levelName);
    EXPECT_FALSE(game->gameRunning);
    // The largest score in the table is 5000, less than one frame of counting, so thirty frames
    // leave ample room.
    Step(30);
    EXPECT_EQ(window->textScore->String(), c.scoreText);
    EXPECT_EQ(window->nextObj->ActiveSelf(), c.next);
    EXPECT_EQ(window->bestScoreObj->ActiveSelf(), c.bestMark);
    EXPECT_EQ(SettingsManager::GetChallengeScore(std::to_string(c.level)), c.bestAfter);
    // The key exists if it was there before or if a positive best was kept. A completed new level
    // with score 0 and a failed new level must both leave it absent.
    EXPECT_EQ(SettingsManager::VerifyKey("challengeScore_" + std::to_string(c.level)),
              c.storedBest >= 0 || c.bestAfter > 0);
}

// The rows cover both sides of the best: 1200 over 1000 replaces it, while 1000 over 1000 neither
// replaces it nor shows the mark. Levels 29 and 79 both end a city, yet only 29 hides the next
// button. The failed rows use 5000, well above any stored best, so that keeping it by mistake
// would show.
INSTANTIATE_TEST_SUITE_P(
    Hud, EndWindows,
    ::testing::Values(
        EndCase{"ANewBest", true, 5, 1200, 1000, "Level Complete", "Score", "1200", "City 1 \u00b7 Level 6", true,
                true, 1200},
        EndCase{"TheFirstBestOfALevel", true, 6, 300, -1, "Level Complete", "Score", "300", "City 1 \u00b7 Level 7",
                true, true, 300},
        EndCase{"EqualToTheBestIsNoNewBest", true, 5, 1000, 1000, "Level Complete", "Score", "1000",
                "City 1 \u00b7 Level 6", true, false, 1000},
        EndCase{"BelowTheBest", true, 5, 800, 1000, "Level Complete", "Score", "800", "City 1 \u00b7 Level 6", true,
                false, 1000},
        EndCase{"NothingOnANewLevelIsNoBest", true, 7, 0, -1, "Level Complete", "Score", "0",
                "City 1 \u00b7 Level 8", true, false, 0},
        EndCase{"TheLastLevelOfTheFirstCityHasNoNext", true, 29, 500, -1, "Level Complete", "Score", "500",
                "City 1 \u00b7 Level 30", false, true, 500},
        EndCase{"TheLastLevelKeepsItsNext", true, 79, 500, -1, "Level Complete", "Score", "500",
                "City 2 \u00b7 Level 50", true, true, 500},
        // A failed level shows the score reached, and never keeps it as a best.
        EndCase{"AFailedLevelShowsTheScoreReachedAndKeepsNoBest", false, 5, 5000, 100, "Level Failed",
                "Restart to try again!", "5000", "City 1 \u00b7 Level 6", false, false, 100},
        EndCase{"AFailedNewLevelWritesNothing", false, 38, 5000, -1, "Level Failed", "Restart to try again!",
                "5000", "City 2 \u00b7 Level 9", false, false, 0}),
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
    // A frame is 1/30 s, so the count gains 400000 / 30 = 13333.3 a frame and the text drops the
    // fraction. It passes 26666 and 40000, and the fourth frame would reach 53333 but stops at the
    // score of 50000.
    EXPECT_EQ(window->textScore->String(), "13333");
    EXPECT_FALSE(window->bestScoreObj->ActiveSelf());
    // Neither the mark nor the stored best may appear in mid-count, otherwise a partial score such
    // as 13333 could be kept as the best.
    EXPECT_EQ(Best(4), "0");
    Step(2);
    EXPECT_EQ(window->textScore->String(), "40000");
    Step();
    EXPECT_EQ(window->textScore->String(), "50000");
    EXPECT_TRUE(window->bestScoreObj->ActiveSelf());
    EXPECT_EQ(Best(4), "50000");
    EXPECT_EQ(Best(3), "999999");
}

// The count runs on real time: over the frozen end of a death it still arrives.
TEST_F(End, TheCountRunsWhileTimeStands) {
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = false;
    player->currentScore = 50000;
    Show();
    // Scaled time now advances by nothing per frame, so a count driven by it would stay where it
    // was. The first step must still give the usual 13333.
    world.time().timeScale = 0.f;
    Step();
    EXPECT_EQ(window->textScore->String(), "13333");
    Step(10);
    EXPECT_EQ(window->textScore->String(), "50000");
    // The full score arrived, but the robot is dead, so it isn't stored.
    EXPECT_EQ(Best(0), "0");
}

TEST(LevelTitleTest, NamesTheCityAndTheLevelWithinItFromOne) {
    struct Case {
        int level;
        const char* title;
    };
    // The first city holds 30 levels and the second 50, so 29 and 30 lie on either side of the
    // border, and 79 is 79 - 30 + 1 = 50 in the second. Numbers outside the range are held to its
    // ends: -4 is named like 0, and 120 like 79.
    const Case cases[] = {{0, "City 1 \u00b7 Level 1"},  {3, "City 1 \u00b7 Level 4"},  {29, "City 1 \u00b7 Level 30"},
                          {30, "City 2 \u00b7 Level 1"}, {79, "City 2 \u00b7 Level 50"}, {-4, "City 1 \u00b7 Level 1"},
                          {120, "City 2 \u00b7 Level 50"}};
    for (const Case& c : cases) EXPECT_EQ(skyrail::LevelTitle::Of(c.level), c.title) << c.level;
}

TEST_F(End, ShowingTheWindowAgainStartsTheCountAfresh) {
    MakeLevel();
    MakeEndWindow();
    Step();
    Player::alive = true;
    player->currentScore = 700;
    Show();
    Step();
    // 700 is less than one frame's 13333, so a single step finishes the count and the window is
    // reopened from a completed state.
    ASSERT_EQ(window->textScore->String(), "700");
    window->gameObject().SetActive(false);
    Show();
    // This is the window's own running count, not the robot's score, which is still 700.
    EXPECT_EQ(window->currentScore, 0.f);
    EXPECT_EQ(window->textScore->String(), "");
}

// MakeLevel is left out on purpose. The title still follows Player::alive, while the score text
// stays empty instead of turning into "0", since there is no robot to take a score from.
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
    // The position in the list decides the use: the end music is expected at index 1. The list is
    // filled before the first step, after which the music source must exist.
    sound.music = {clip("level"), clip("end"), clip("boss")};
    MakeLevel();
    MakeEndWindow();
    Step();
    ASSERT_NE(sound.MusicSource(), nullptr);
    // The level music has to be looping here, or the later check that the end music doesn't loop
    // would prove nothing.
    ASSERT_TRUE(sound.MusicSource()->Loop());
    Player::alive = true;
    Show();
    EXPECT_EQ(sound.MusicSource()->Clip(), sound.music[1]);
    EXPECT_FALSE(sound.MusicSource()->Loop());
}

// A robot that dies while the level music fades over to the boss's: the end music is heard at the music
// volume, and the boss music does not come in over the end window.
TEST_F(End, TheEndMusicStopsTheBossFade) {
    auto clip = [](const char* name) {
        return engine::AudioClip::Make(name, 1, std::vector<float>(4410, 0.1f));
    };
    SettingsManager::SetMusicVolume(0.5f);
    skyrail::SoundManager& sound = world.CreateObject("Sound").AddComponent<skyrail::SoundManager>();
    sound.music = {clip("level"), clip("end"), clip("boss")};
    MakeLevel();
    MakeEndWindow();
    Step();
    sound.PlayBossMusic();
    Step(250);  // the level music has faded out: the silent wait runs
    // Guards the setup: if the fade hadn't reached zero after these 250 frames, the window would
    // open in a different phase and the test would miss the silent wait.
    ASSERT_LE(SettingsManager::VolumeFade(), 0.f);
    Player::alive = false;
    Show();
    Step();
    EXPECT_FALSE(sound.BossFadeRunning());
    // The fade factor must return to 1 along with the stop. Left at zero, it would silence the end
    // music; at 1, the source plays at the 0.5 set above.
    EXPECT_EQ(SettingsManager::VolumeFade(), 1.f);
    EXPECT_FLOAT_EQ(sound.MusicSource()->Volume(), 0.5f);
    // Another 600 frames, or 20 seconds, give a fade that was still alive the chance to swap in
    // the boss clip.
    Step(600);
    EXPECT_EQ(sound.MusicSource()->Clip(), sound.music[1]);
    EXPECT_FALSE(sound.MusicSource()->Loop());
}

// --- Through the HUD -----------------------------------------------------------------------------

// The HUD animation of the content in small: "EndIn" shows the end window.
std::shared_ptr<const engine::AnimatorController> HudAnimation() {
    // The "EndWindow" track must match the name of the child that MakeEndWindow adds under the HUD
    // object, because at time 0 of the End state it switches that child on. End can be entered
    // from any state, so a death or a completed level needs no particular state before it.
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
    // The HUD must have left its hidden state first, so that the change to "End" below is caused
    // by the death.
    ASSERT_EQ(animator->CurrentStateName(), "Hud");

    player->currentHealth = 0.f;
    // Set before the event is raised, since the window decides between "Level Failed" and "Level
    // Complete" from this flag when it opens.
    Player::alive = false;
    Player::OnPlayerDead.Raise();
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "End");
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(window->textTitle->String(), "Level Failed");
    EXPECT_EQ(window->textCenterTitle->String(), "Restart to try again!");
    EXPECT_EQ(window->textReason->String(), HudManager::kReasonAsteroids);
    EXPECT_FALSE(window->nextObj->ActiveSelf());
    EXPECT_FALSE(game->gameRunning);
    Step(400);
    // A death ends with time standing still, unlike a completed level, yet the count has reached
    // the score.
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_EQ(window->textScore->String(), "2500");
    EXPECT_EQ(Best(0), "0");
}

// What failed the level: a spike wheel on the robot, else a boss that showed its name, else the asteroids;
// a reason set before the death stands.
TEST_F(End, TheFailedWindowSaysWhatFailedTheLevel) {
    struct Case {
        const char* what;
        float wheelDistance;  // < 0: no wheel on the scene
        const char* boss;     // empty: no boss
        const char* preset;
        std::string reason;
    };
    // Several rows set more than one cause in order to fix the precedence. With a wheel at 3 and a
    // boss shown, the wheel is named; with the wheel at 40, the boss is; and the preset text wins
    // even over a wheel at 3.
    const std::vector<Case> cases = {
        {"asteroids", -1.f, "", "", HudManager::kReasonAsteroids},
        {"a wheel on the robot", 3.f, "Sentinel", "", HudManager::kReasonSpikeWheel},
        {"a wheel far off", 40.f, "", "", HudManager::kReasonAsteroids},
        {"a boss", 40.f, "Sentinel", "", "Sentinel destroyed the robot."},
        {"set before", 3.f, "", "Out of time.", "Out of time."},
    };
    // All rows share one world, so every round builds its own level, HUD and window and clears
    // them away at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeLevel();
        MakeHud();
        animator->SetController(HudAnimation());
        MakeEndWindow(*hudObject);
        Step();
        EndIntro();
        Step();
        engine::GameObject* wheel = nullptr;
        if (c.wheelDistance >= 0.f) {
            wheel = &world.CreateObject("Wheel");
            // The object has no SpikeWheel component. Its tag and its distance from the robot are
            // enough to bring up the wheel's reason.
            wheel->SetTag("Enemy_02");
            wheel->transform().SetPosition(player->transform().Position() + engine::Vec3{c.wheelDistance, 0.f, 0.f});
        }
        // An empty string stands for no boss, so only its first character is tested. The name is
        // set and the health bar shown, as the boss reason applies to one that has appeared on the
        // HUD.
        if (*c.boss) {
            hud->SetEnemyName(c.boss);
            hud->ShowEnemyHealthBar(true);
        }
        if (*c.preset) hud->SetFailReason(c.preset);
        player->currentHealth = 0.f;
        Player::alive = false;
        Player::OnPlayerDead.Raise();
        Step();
        EXPECT_EQ(window->textReason->String(), c.reason);
        // A wheel or HUD left over would influence the next row's reason, so the known objects go
        // first and the remaining untagged ones after them. The final step lets the destructions
        // take effect before the next round builds.
        for (engine::GameObject* g : {&player->gameObject(), hudObject, wheel})
            if (g) world.Destroy(g);
        for (engine::GameObject* g : world.FindAllWithTag("Untagged")) world.Destroy(g);
        Step();
    }
}

// NEXT selects the next level at once, while the count may still run during the fade: the best score is the
// level that was played, and the next level keeps none.
TEST_F(End, NextDoesNotCopyTheBestScoreOntoTheNextLevel) {
    SettingsManager::SetSelectedLevel(0);
    MakeLevel();
    MakeHud();
    animator->SetController(HudAnimation());
    MakeEndWindow(*hudObject);
    Step();
    EndIntro();
    player->currentScore = 50000;  // four frames of counting
    hud->ChangeLayout(3);
    Step(2);  // the window shows at the end of the first frame and counts from the next
    ASSERT_EQ(window->textScore->String(), "13333");
    // The selection moves to level 1 while the count stands at 13333 of 50000. A window that
    // looked up the selected level only on arrival would store the score under level 1, so it has
    // to hold on to the level it opened for.
    hud->Next();  // pressed while the count runs
    EXPECT_EQ(SettingsManager::SelectedLevel(), 1);
    Step(10);
    EXPECT_EQ(window->textScore->String(), "50000");
    EXPECT_EQ(Best(0), "50000");
    // Reading the score wouldn't be enough here, because an absent key and a stored 0 both read as
    // 0.
    EXPECT_FALSE(SettingsManager::VerifyKey("challengeScore_1")) << "level 1 was never played";
    EXPECT_EQ(window->Level(), 0);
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
    // One frame brings the window up and the next counts past 8000, so ten are plenty. Level 9
    // isn't the end of a city, so the next button stays.
    Step(10);
    EXPECT_TRUE(window->gameObject().ActiveSelf());
    EXPECT_EQ(window->textTitle->String(), "Level Complete");
    EXPECT_EQ(window->textScore->String(), "8000");
    EXPECT_TRUE(window->nextObj->ActiveSelf());
    EXPECT_EQ(Best(9), "8000");
    EXPECT_EQ(TimeScale(), 1.f);
}

// The HUD's power-up buttons read the stock when the level started; a first clear adds to it while they are
// still on screen, and they show what is stored now.
TEST_F(End, ThePowerUpCountsShowTheStockTheRewardAdded) {
    SettingsManager::SetSelectedLevel(0);  // a first clear of level 0 earns one energy
    SettingsManager::SetPowerUpCount(skyrail::PowerUpManager::PowerUpId(0), 2);
    // A second power-up with a different stock shows that the reward changes only its own count: 2
    // becomes 3, while 5 stays 5.
    SettingsManager::SetPowerUpCount(skyrail::PowerUpManager::PowerUpId(2), 5);
    MakeLevel();
    engine::GameObject& panel = world.CreateObject("PowerUps");
    auto& powerUps = panel.AddComponent<skyrail::PowerUpManager>();
    // Button i and text i belong to the same power-up, so both lists are filled together and in
    // the same order. They must be complete before the first step, after which the texts show the
    // stock as two digits.
    for (int i = 0; i < skyrail::PowerUpManager::kPowerUpCount; ++i) {
        engine::GameObject& button = panel.AddChild("PowerUp" + std::to_string(i));
        powerUps.powerUpsObj.push_back(&button);
        powerUps.textPowerUpsCount.push_back(&button.AddChild("Count").AddComponent<engine::Text>("--"));
    }
    MakeEndWindow();
    Step();
    ASSERT_EQ(powerUps.textPowerUpsCount[0]->String(), "02");
    Player::alive = true;
    Show();
    Step();
    EXPECT_EQ(SettingsManager::GetPowerUpCount(skyrail::PowerUpManager::PowerUpId(0)), 3);
    EXPECT_EQ(powerUps.textPowerUpsCount[0]->String(), "03");
    EXPECT_EQ(powerUps.textPowerUpsCount[2]->String(), "05");

    // A second clear earns nothing and leaves them as they are.
    window->gameObject().SetActive(false);
    // A marker that no count could produce. Had the text been left at "03", rewriting the same
    // number would go unnoticed; "xx" survives only if the second clear doesn't touch the text.
    powerUps.textPowerUpsCount[0]->SetString("xx");
    Show();
    Step();
    EXPECT_EQ(powerUps.textPowerUpsCount[0]->String(), "xx");
}

}  // namespace
}  // namespace game_hud_test
