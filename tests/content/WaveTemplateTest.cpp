// Every level has its wave template, with both spawners the game manager needs to run and end it, filled from
// its data file; a broken file tells what is wrong where, and its level goes back to the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "content/Content.h"
#include "content/Layout.h"
#include "content/scenes/WaveTemplates.h"
#include "game/core/GameManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/enemies/WaveData.h"

namespace {

// Tests the path from a level's data file to the spawners that play it. The first test loads every
// level's template and looks for both spawners, the second compares the first ten levels with
// their parsed files entry by entry, and the third plays levels whose files are broken or absent
// and reads the log. The fixture adds nothing of its own to the shared content world. The third
// test registers the templates again from a scratch folder, which has to outlive the scene loads
// because file errors only come out when a level is played.
class WaveTemplates : public content_test::ContentWorld {};

TEST_F(WaveTemplates, EveryLevelOfBothCitiesHasOneWithBothSpawners) {
    int count = 0;
    for (int level = 0; level <= skyrail::SettingsManager::kLastLevel; ++level) {
        // The level number runs on through both cities rather than restarting, so the city follows
        // from it: 29 is still city 0, 30 is city 1.
        const int city = level < skyrail::GameManager::kLevelsInFirstCity ? 0 : 1;
        const std::string path = skyrail::GameManager::WaveTemplatePath(city, level);
        SCOPED_TRACE(path);
        engine::TemplateRef waves = world.LoadTemplate(path);
        ASSERT_NE(waves, nullptr);
        engine::GameObject& object = world.Instantiate(waves);
        EXPECT_EQ(object.Name(), path);
        EXPECT_NE(object.GetComponent<skyrail::AsteroidSpawner>(), nullptr);
        EXPECT_NE(object.GetComponent<skyrail::EnemySpawner>(), nullptr);
        ++count;
    }
    // Counts loop passes, so it holds only while kLastLevel is 79; a template that fails to load
    // ends the test before this line.
    EXPECT_EQ(count, 80);
    // Thirty in the first city, fifty in the second, and none past them.
    EXPECT_EQ(skyrail::Campaign::WaveTemplatePath(0, 29), "City_00/Spawns_29");
    EXPECT_EQ(skyrail::Campaign::WaveTemplatePath(1, 49), "City_01/Spawns_49");
    // Numbering starts at 0, so 30 and 50 are the first numbers past each city's end.
    EXPECT_FALSE(world.HasTemplate("City_00/Spawns_30"));
    EXPECT_FALSE(world.HasTemplate("City_01/Spawns_50"));
}

}  // namespace

namespace {

// A scratch folder of data files for one test, under $SKYRAIL_TEST_TMP when ctest sets it; removed after.
class DataFolder {
public:
    DataFolder() {
        std::filesystem::path root = "/tmp";
        // A variable that is set but empty counts as unset and leaves /tmp as the root.
        if (const char* env = std::getenv("SKYRAIL_TEST_TMP"); env && *env) root = env;
        std::filesystem::create_directories(root);
        std::string pattern = (root / "waves-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the buffer must be writable and holds the real
        // folder name only after the call. It does not create parent folders, hence the
        // create_directories before it.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, which would end
        // the program from a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, perhaps while the other is still in use.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    void Write(const std::string& templatePath, const std::string& text) const {
        // Uses the same path mapping as the loader, so the file lands where the template looks for
        // it. The template path contains a city folder, which has to exist before the stream
        // opens.
        const std::filesystem::path file = skyrail::WaveData::FilePath(path_.string(), templatePath);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST_F(WaveTemplates, TheWavesOfTheFirstTenLevelsAreThoseOfTheirFilesWithEveryAsteroidTemplateFound) {
    for (int level = 0; level < 10; ++level) {
        const std::string path = skyrail::Campaign::WaveTemplatePath(0, level);
        SCOPED_TRACE(path);
        const skyrail::WaveData data =
            skyrail::WaveData::Load(skyrail::WaveData::FilePath(content::DataDirectory(), path));
        // With no waves the loops below would compare nothing and the level would pass unchecked.
        ASSERT_FALSE(data.waves.empty()) << "a level to play";
        engine::GameObject& object = world.Instantiate(world.LoadTemplate(path));
        auto& waves = *object.GetComponent<skyrail::AsteroidSpawner>();
        EXPECT_EQ(waves.repeat, data.repeat);
        // Sizes are asserted, not just expected, because the same index is then used on both
        // lists.
        ASSERT_EQ(waves.waves.size(), data.waves.size());
        for (size_t i = 0; i < data.waves.size(); ++i) {
            EXPECT_EQ(waves.waves[i].enemyOnScene, data.waves[i].enemyOnScene) << "wave " << i;
            ASSERT_EQ(waves.waves[i].enemySpawn.size(), data.waves[i].enemySpawn.size()) << "wave " << i;
            for (size_t j = 0; j < data.waves[i].enemySpawn.size(); ++j) {
                const skyrail::AsteroidSpawn& spawn = waves.waves[i].enemySpawn[j];
                const skyrail::WaveData::AsteroidEntry& entry = data.waves[i].enemySpawn[j];
                ASSERT_NE(spawn.obj, nullptr);
                // The spawner holds a template reference where the file holds a name, so the two
                // are compared through the template's path.
                EXPECT_EQ(spawn.obj->path, entry.obj);
                EXPECT_EQ(spawn.dir, entry.dir);
                EXPECT_EQ(spawn.angle, entry.angle);
                EXPECT_EQ(spawn.speed, entry.speed);
                // What the spawner creates from it is an asteroid, entering in front of the camera.
                engine::GameObject& rock = world.Instantiate(spawn.obj);
                EXPECT_NE(rock.GetComponent<skyrail::SimpleAsteroid>(), nullptr) << entry.obj;
                EXPECT_LE(std::fabs(static_cast<float>(entry.angle) - content::layout::kArcMiddleAngle),
                          40.f);
                world.Destroy(&rock);
            }
        }
        EXPECT_EQ(waves.bonus.size(), data.bonus.size());
        world.Destroy(&object);
        Step();
    }
    // Read once after all ten levels, so an error logged during any of them fails the test.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(WaveTemplates, ABrokenFileSaysWhereAndWhatAndItsLevelGoesBackToTheMenu) {
    DataFolder data;
    // Well-formed JSON whose second asteroid names a template that does not exist; counting from
    // 0, that is waves[0].enemySpawn[1].obj.
    data.Write("City_00/Spawns_0", R"({ "repeat": 0,
        "waves": [ { "enemyOnScene": 0, "enemySpawn": [
            { "obj": "Asteroids/Standard", "dir": 1, "angle": 250, "speed": 2 },
            { "obj": "Asteroids/Comet", "dir": 1, "angle": 260, "speed": 2 } ] } ],
        "bonus": [], "enemySpawnerList": [], "bossObj": null, "spawnBoss": false })");
    // Cut off in the middle of the list, so it cannot be parsed at all. Level 2 gets no file,
    // which makes the third case.
    data.Write("City_00/Spawns_1", R"({ "repeat": 0, "waves": [ { "enemyOnScene": 0, "enemySpawn": [ )");
    content::RegisterWaveTemplates(world, data.Path());
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << "nothing is said until the level is played";

    struct Case {
        int level;
        std::string file;
        std::string field;
        std::string problem;
    };
    for (const Case& c : {Case{0, "Spawns_0.json", "waves[0].enemySpawn[1].obj", "Asteroids/Comet"},
                          Case{1, "Spawns_1.json", "", ""}, Case{2, "Spawns_2.json", "", ""}}) {
        SCOPED_TRACE(c.file);
        // Without this, errors.front() would still be the message of the previous case.
        log.Clear();
        // City and level are chosen before the scene loads, so that it starts on this case's
        // level.
        skyrail::SettingsManager::SetSelectedCity(0);
        skyrail::SettingsManager::SetSelectedLevel(c.level);
        world.LoadSceneNow("City_00");
        Step();
        const std::vector<std::string> errors = Errors();
        ASSERT_FALSE(errors.empty());
        const std::string& said = errors.front();
        EXPECT_NE(said.find(c.file), std::string::npos) << said;
        EXPECT_NE(said.find(c.field), std::string::npos) << said;
        EXPECT_NE(said.find(c.problem), std::string::npos) << said;
        EXPECT_NE(said.find("back to the menu"), std::string::npos) << said;
        // The message alone is not enough: the active scene must really become the menu within the
        // limit given.
        EXPECT_GT(StepUntil([&] { return world.ActiveSceneName() == "Menu"; }, 10), 0);
    }
}

}  // namespace
