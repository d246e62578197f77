// The player hears once per run that progress is not being saved, and why, over whatever scene is up.
#include "game/platform/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ScratchDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"
#include "game/platform/LUtils.h"
#include "tests/support/GameTestWorld.h"

namespace {

namespace fs = std::filesystem;
using skyrail::SaveNotice;
using skyrail::SettingsManager;

class SaveNoticeTest : public ::testing::Test {
protected:
    // A world whose settings save to `dir`, with a menu holding two LUtils and a second scene.
    void Open(const std::string& dataDir) {
        world.SetStore(std::make_unique<engine::SqliteStore>(dataDir));
        SettingsManager::SetStore(&world.Store());
        world.RegisterScene("Menu", [](engine::World& w) {
            w.CreateObject("utils").AddComponent<skyrail::LUtils>();
            w.CreateObject("more utils").AddComponent<skyrail::LUtils>();
        });
        world.RegisterScene(
            "Other", [](engine::World& w) { w.CreateObject("utils").AddComponent<skyrail::LUtils>(); });
        world.LoadSceneNow("Menu");
        Step();
    }
    void Step(int frames = 1) { world.StepFrames(frames, 1.f / 30.f); }
    // The notice's text on screen, or null.
    const engine::Text* Shown() const {
        const engine::GameObject* canvas = world.Find("Save Notice Canvas");
        if (!canvas) return nullptr;
        const engine::GameObject* text = world.Find("Text");
        return text ? text->GetComponent<engine::Text>() : nullptr;
    }
    // Swaps the data directory for a plain file, so that saving fails, or puts it back.
    void BreakDirectory() {
        fs::rename(dir, scratch.Sub("moved"));
        std::ofstream(dir) << "not a directory";
    }
    void RepairDirectory() {
        fs::remove(dir);
        fs::rename(scratch.Sub("moved"), dir);
    }

    store_test::ScratchDir scratch;
    std::string dir = scratch.Sub("data");
    engine::LogCapture log;

private:
    // Fresh statics before the world, and again (the settings let go of its store) once it is gone.
    test_support::FreshStatics fresh_;

protected:
    engine::World world;
};

TEST_F(SaveNoticeTest, AFailingSaveIsToldOnceAndTheNoticeGoesWhenSavingWorksAgain) {
    Open(dir);
    EXPECT_EQ(world.FindComponents<SaveNotice>().size(), 1u);
    EXPECT_EQ(Shown(), nullptr);

    BreakDirectory();
    SettingsManager::SetSelectedLevel(3);
    Step();
    const engine::Text* text = Shown();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->String().find("Progress is not being saved"), std::string::npos) << text->String();
    EXPECT_NE(text->String().find(SettingsManager::SaveProblem()), std::string::npos) << text->String();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "failed"));  // and the log says so too

    world.LoadScene("Other");
    Step(3);
    EXPECT_NE(Shown(), nullptr);  // it stays over a scene change
    EXPECT_EQ(world.FindComponents<SaveNotice>().size(), 1u);

    RepairDirectory();
    SettingsManager::SetSelectedLevel(4);
    Step(2);
    EXPECT_EQ(Shown(), nullptr);

    BreakDirectory();
    SettingsManager::SetSelectedLevel(5);
    Step(2);
    EXPECT_EQ(Shown(), nullptr);  // once per run
    RepairDirectory();
}

TEST_F(SaveNoticeTest, AStoreThatCannotSaveIsToldAtTheStartForAFewSecondsEvenWhenPaused) {
    std::ofstream(scratch.Sub("plain-file")) << "x";
    Open(scratch.Sub("plain-file/skyrail"));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NE(Shown()->String().find("cannot create the directory"), std::string::npos) << Shown()->String();
    world.time().timeScale = 0.f;
    Step(static_cast<int>(SaveNotice::kShowSeconds * 30.f) - 5);
    EXPECT_NE(Shown(), nullptr);
    Step(10);
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
