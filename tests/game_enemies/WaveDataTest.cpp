// The wave data files: the records' refusal of missing parts, the loader's checks and messages, the look-up
// of templates, and every file of the game's content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EnemiesWorld.h"
#include "content/Content.h"
#include "content/scenes/WaveTemplates.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/enemies/ArgumentMissing.h"
#include "game/enemies/AsteroidSpawnList.h"
#include "game/enemies/EnemySpawnList.h"
#include "game/enemies/WaveData.h"

using nlohmann::json;
using skyrail::ArgumentMissing;
using skyrail::AsteroidSpawn;
using skyrail::AsteroidSpawner;
using skyrail::AsteroidSpawnList;
using skyrail::Bonus;
using skyrail::EnemySpawn;
using skyrail::EnemySpawner;
using skyrail::EnemySpawnList;
using skyrail::WaveData;

namespace game_enemies_test {
namespace {

// Each record's constructor has to throw by itself when a required part is absent. The exception
// gives the parameter's name alone through Parameter() and again somewhere inside what(), so both
// are checked.
TEST(WaveRecords, RefuseAMissingTemplateOrListNamingTheParameter) {
    // A named variable, because the last expectation compares addresses: the spawn must keep the
    // pointer it was given.
    engine::Template rock{"Rock", "Rock", {}, {}, {}};
    struct Case {
        std::function<void()> build;
        const char* parameter;
    };
    // A null pointer stands for a missing template and std::nullopt for a missing list. The
    // temporaries are dropped at once, as only the constructor call matters.
    const Case cases[] = {
        {[] { AsteroidSpawn(nullptr, 1, 90, 3); }, "obj"},
        {[] { AsteroidSpawnList(0.f, std::nullopt); }, "enemySpawn"},
        {[] { EnemySpawnList(std::nullopt, 1); }, "enemySpawnList"},
    };
    for (const Case& c : cases) {
        try {
            c.build();
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted a missing " << c.parameter;
        } catch (const ArgumentMissing& e) {
            EXPECT_EQ(e.Parameter(), c.parameter);
            EXPECT_NE(std::string(e.what()).find(c.parameter), std::string::npos) << e.what();
        }
    }
    // Empty lists are lists, and a spike-wheel entry may have no template (it creates nothing).
    EXPECT_NO_THROW(AsteroidSpawnList(0.f, std::vector<AsteroidSpawn>{}));
    // A present but empty list differs from std::nullopt: the first is accepted here, the second
    // is refused above.
    EXPECT_NO_THROW(EnemySpawnList(std::vector<EnemySpawn>{}, 0));
    EXPECT_NO_THROW(EnemySpawn(EnemySpawn::EnemyType::SPIKE_WHEEL_SIMPLE, 90, nullptr));
    EXPECT_EQ(AsteroidSpawn(&rock, -1, 200, 4).obj, &rock);
}

// A wave file that uses every field: three waves, two marks, a group and its end marker, a boss.
json GoodFile() {
    // The tests below edit this file by position and by text, so its shape matters to them.
    // waves[1] is empty, waves[2] is the last wave and has the only negative threshold, bonus[0]
    // names the highest valid wave index, and the last group is empty. The texts that the
    // replacement tests search for, such as a first angle of 250, must also stay.
    return json::parse(R"({
        "repeat": 1,
        "waves": [
            { "enemyOnScene": 0, "enemySpawn": [
                { "obj": "Asteroids/Standard", "dir": 1, "angle": 250, "speed": 0 } ] },
            { "enemyOnScene": 1.5, "enemySpawn": [] },
            { "enemyOnScene": -1, "enemySpawn": [
                { "obj": "Asteroids/Small", "dir": -2, "angle": -30, "speed": 5 } ] }
        ],
        "bonus": [ { "index": 2, "bonusType": "SHIELD" }, { "index": 0, "bonusType": "SCORE" } ],
        "enemySpawnerList": [
            { "indexSpawn": 1, "enemySpawnList": [
                { "enemyType": "SPIKE_WHEEL_JUMPING", "angle": 90, "obj": "SpikeWheel" },
                { "enemyType": "DEFAULT", "angle": 0, "obj": null } ] },
            { "indexSpawn": 0, "enemySpawnList": [] }
        ],
        "bossObj": "Bosses/Sentinel",
        "spawnBoss": true
    })");
}

// Values differ from field to field where possible, so that two fields read under each other's
// names would show up as wrong numbers.
TEST(WaveFiles, ReadEveryFieldUnderItsOwnName) {
    // Designers may comment their files.
    const WaveData data =
        WaveData::Parse("// level 7\n" + GoodFile().dump(2) + "\n/* end */", "Spawns_7.json");
    // Parse reads no file here: the second argument is just the name the data and its errors
    // carry.
    EXPECT_EQ(data.file, "Spawns_7.json");
    EXPECT_EQ(data.repeat, 1);
    // The fatal form of the check guards the indexing below, since a shorter vector would
    // otherwise be read past its end.
    ASSERT_EQ(data.waves.size(), 3u);
    EXPECT_FLOAT_EQ(data.waves[1].enemyOnScene, 1.5f);
    EXPECT_TRUE(data.waves[1].enemySpawn.empty());
    EXPECT_FLOAT_EQ(data.waves[2].enemyOnScene, -1.f);
    ASSERT_EQ(data.waves[2].enemySpawn.size(), 1u);
    const WaveData::AsteroidEntry& small = data.waves[2].enemySpawn[0];
    EXPECT_EQ(small.obj, "Asteroids/Small");
    EXPECT_EQ(small.dir, -2);
    EXPECT_EQ(small.angle, -30);
    EXPECT_EQ(small.speed, 5);
    ASSERT_EQ(data.bonus.size(), 2u);
    // Marks keep the order of the file and are not sorted: index 2 is written first and stays
    // first.
    EXPECT_EQ(data.bonus[0].index, 2);
    EXPECT_EQ(data.bonus[0].bonusType, Bonus::BonusType::SHIELD);
    EXPECT_EQ(data.bonus[1].bonusType, Bonus::BonusType::SCORE);
    ASSERT_EQ(data.enemySpawnerList.size(), 2u);
    EXPECT_EQ(data.enemySpawnerList[0].indexSpawn, 1);
    ASSERT_EQ(data.enemySpawnerList[0].enemySpawnList.size(), 2u);
    EXPECT_EQ(data.enemySpawnerList[0].enemySpawnList[0].enemyType,
              EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING);
    EXPECT_EQ(data.enemySpawnerList[0].enemySpawnList[0].obj, "SpikeWheel");
    // A null template in the file becomes an empty string in the parsed data. An empty string
    // written in the file is refused, so the two cannot be mixed up.
    EXPECT_EQ(data.enemySpawnerList[0].enemySpawnList[1].obj, "");
    EXPECT_EQ(data.bossObj, "Bosses/Sentinel");
    EXPECT_TRUE(data.spawnBoss);
}

// One fault put into an otherwise good file, together with what the loader must say about it.
struct BadFile {
    const char* name;
    // Edits the parsed JSON in place before it is turned back into text.
    std::function<void(json&)> change;
    // The full path of the field with list positions counted from 0, such as
    // waves[2].enemySpawn[0].obj. It is empty when the fault concerns the file as a whole.
    const char* field;
    const char* problem;  // a part of the message
};

// GoogleTest finds this function through the type's namespace when it describes a parameter.
// Without it the struct would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class WaveFileErrors : public ::testing::TestWithParam<BadFile> {};

// The change is made on the JSON value and then dumped, so the loader still goes through its whole
// path from text to data.
TEST_P(WaveFileErrors, NameTheFileTheFieldAndWhatIsWrong) {
    const BadFile& c = GetParam();
    // GoodFile builds a new value on each call, so one case's change cannot reach the next.
    json file = GoodFile();
    c.change(file);
    try {
        WaveData::Parse(file.dump(), "City_00/Spawns_7.json");
        // FAIL records a fatal failure and returns, so a file that is wrongly accepted ends the
        // case here.
        FAIL() << "accepted";
    } catch (const WaveData::Error& e) {
        EXPECT_EQ(e.File(), "City_00/Spawns_7.json");
        EXPECT_EQ(e.Field(), c.field);
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        const std::string message = e.what();
        // rfind with position 0 can match only at the very start, which makes this a starts-with
        // check. For WaveWithoutThreshold the message must begin with "City_00/Spawns_7.json:
        // waves[1].enemyOnScene"; with an empty field only the file name and the colon are
        // required.
        EXPECT_EQ(message.rfind("City_00/Spawns_7.json: " + std::string(c.field), 0), 0u) << message;
    }
}

// Each case breaks one rule so that the reported field is unambiguous. With three waves the valid
// mark indices are 0 to 2, so index 3 is the first one refused. Erasing group 1 leaves the filled
// group 0 as the last, where an empty end marker is required. 1e12 has no fraction and is still
// not taken as a whole number. The lambda at the end turns the case name into the test name, so
// names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Checks, WaveFileErrors,
    ::testing::Values(
        BadFile{"MissingField", [](json& f) { f.erase("spawnBoss"); }, "spawnBoss", "missing"},
        BadFile{"UnknownField", [](json& f) { f["repeats"] = 1; }, "repeats", "unknown field"},
        BadFile{"TextForANumber", [](json& f) { f["repeat"] = "2"; }, "repeat",
                "expected a whole number, found the text \"2\""},
        BadFile{"FractionForAWholeNumber", [](json& f) { f["repeat"] = 1.5; }, "repeat",
                "expected a whole number, found the number 1.5"},
        BadFile{"NegativeRepeat", [](json& f) { f["repeat"] = -1; }, "repeat", "must be 0 or more, found -1"},
        BadFile{"ObjectForAList", [](json& f) { f["waves"] = json::object(); }, "waves",
                "expected a list, found an object"},
        BadFile{"WaveWithoutThreshold", [](json& f) { f["waves"][1].erase("enemyOnScene"); },
                "waves[1].enemyOnScene", "missing"},
        BadFile{"ThresholdAsText", [](json& f) { f["waves"][1]["enemyOnScene"] = "many"; },
                "waves[1].enemyOnScene", "expected a number"},
        BadFile{"WaveAsANumber", [](json& f) { f["waves"][1] = 3; }, "waves[1]", "expected a wave"},
        BadFile{"AsteroidWithoutTemplate", [](json& f) { f["waves"][2]["enemySpawn"][0].erase("obj"); },
                "waves[2].enemySpawn[0].obj", "missing"},
        BadFile{"TemplateAsANumber", [](json& f) { f["waves"][2]["enemySpawn"][0]["obj"] = 7; },
                "waves[2].enemySpawn[0].obj", "expected a resource path"},
        BadFile{"EmptyTemplatePath", [](json& f) { f["waves"][2]["enemySpawn"][0]["obj"] = ""; },
                "waves[2].enemySpawn[0].obj", "an empty resource path"},
        BadFile{"NullTemplate", [](json& f) { f["waves"][2]["enemySpawn"][0]["obj"] = nullptr; },
                "waves[2].enemySpawn[0].obj", "found null"},
        BadFile{"NegativeSpeed", [](json& f) { f["waves"][2]["enemySpawn"][0]["speed"] = -2; },
                "waves[2].enemySpawn[0].speed", "must be 0 or more"},
        BadFile{"BooleanDirection", [](json& f) { f["waves"][2]["enemySpawn"][0]["dir"] = true; },
                "waves[2].enemySpawn[0].dir", "expected a whole number, found true"},
        BadFile{"HugeAngle", [](json& f) { f["waves"][0]["enemySpawn"][0]["angle"] = 1e12; },
                "waves[0].enemySpawn[0].angle", "expected a whole number"},
        BadFile{"UnknownAsteroidField", [](json& f) { f["waves"][2]["enemySpawn"][0]["size"] = 3; },
                "waves[2].enemySpawn[0].size", "unknown field"},
        BadFile{"NegativeThresholdBeforeTheLastWave", [](json& f) { f["waves"][0]["enemyOnScene"] = -1; },
                "waves[0].enemyOnScene", "negative threshold never lets the wave start"},
        BadFile{"NegativeThresholdOnTheOnlyWave",
                [](json& f) {
                    // Wave 2 carries the threshold of -1 that is accepted on the last of several
                    // waves. Alone in the list it is also the first wave, and there the same value
                    // is refused.
                    f["waves"] = json::array({f["waves"][2]});
                    // The marks name waves 2 and 0, and wave 2 is gone after the line above. With
                    // the marks left in, the file would hold a second fault that might be reported
                    // instead.
                    f["bonus"] = json::array();
                },
                "waves[0].enemyOnScene", "negative threshold"},
        BadFile{"MarkOnAMissingWave", [](json& f) { f["bonus"][0]["index"] = 3; }, "bonus[0].index",
                "names wave 3, but there are 3 waves"},
        BadFile{"UnknownBonusType", [](json& f) { f["bonus"][1]["bonusType"] = "GOLD"; },
                "bonus[1].bonusType", "expected one of \"SCORE\", \"SHIELD\", found the text \"GOLD\""},
        BadFile{"BonusTypeByNumber", [](json& f) { f["bonus"][1]["bonusType"] = 0; }, "bonus[1].bonusType",
                "found the whole number 0"},
        BadFile{"UnknownEnemyType",
                [](json& f) { f["enemySpawnerList"][0]["enemySpawnList"][0]["enemyType"] = "WHEEL"; },
                "enemySpawnerList[0].enemySpawnList[0].enemyType",
                "expected one of \"DEFAULT\", \"SPIKE_WHEEL_SIMPLE\", \"SPIKE_WHEEL_JUMPING\""},
        BadFile{"EmptyWheelTemplate",
                [](json& f) { f["enemySpawnerList"][0]["enemySpawnList"][0]["obj"] = ""; },
                "enemySpawnerList[0].enemySpawnList[0].obj", "write null for none"},
        BadFile{"NegativeGroupValue", [](json& f) { f["enemySpawnerList"][0]["indexSpawn"] = -1; },
                "enemySpawnerList[0].indexSpawn", "must be 0 or more"},
        BadFile{"LastGroupIsNotEmpty", [](json& f) { f["enemySpawnerList"].erase(1); },
                "enemySpawnerList[0].enemySpawnList", "end marker"},
        BadFile{"BossAsANumber", [](json& f) { f["bossObj"] = 3; }, "bossObj", "a text, or null for none"},
        BadFile{"SpawnBossAsText", [](json& f) { f["spawnBoss"] = "yes"; }, "spawnBoss",
                "expected true or false, found the text \"yes\""},
        BadFile{"SpawnBossWithoutBoss", [](json& f) { f["bossObj"] = nullptr; }, "spawnBoss",
                "bossObj is null"},
        BadFile{"NotAnObject", [](json& f) { f = json::array({1, 2}); }, "",
                "expected a wave file (an object with the fields repeat, waves, bonus"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });

TEST(WaveFiles, TextThatIsNotJsonIsReportedWithItsPlace) {
    try {
        WaveData::Parse("{\n  \"repeat\": 0,,\n}", "Spawns_3.json");
        FAIL() << "accepted";
    } catch (const WaveData::Error& e) {
        EXPECT_EQ(e.File(), "Spawns_3.json");
        // Text that cannot be parsed has no fields to name, so the field stays empty.
        EXPECT_EQ(e.Field(), "");
        EXPECT_NE(e.Problem().find("not valid JSON"), std::string::npos) << e.Problem();
        EXPECT_NE(e.Problem().find("line 2"), std::string::npos) << e.Problem();
        // The JSON library starts its own messages with a tag containing "json.exception". A
        // designer should get the loader's wording without it.
        EXPECT_EQ(e.Problem().find("json.exception"), std::string::npos) << e.Problem();
    }
}

// Text a designer's editor may leave in a file that JSON itself cannot hold as a value of ours: numbers too
// large for a double or a float, keys and values of any length, control characters. Each is the loader's own
// error, naming the file, the field and the fault, in one short line.
struct BadText {
    // Also becomes the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // The search text must match the compact dump character for character. If it occurs more than
    // once, only the first occurrence is changed.
    std::string from, to;  // replaced once in the good file's text
    // A std::string and not a pointer, because some expected fields are put together from
    // temporaries, such as forty letters followed by three dots.
    std::string field;
    const char* problem;  // a part of the message
};

// The name alone is enough to tell the cases apart, and it keeps the very long texts out of the
// test output.
void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.name;
}

class WaveTextErrors : public ::testing::TestWithParam<BadText> {};

// These faults are put into the text itself, because a number such as 1e400 or an unclosed string
// cannot be made by changing a parsed value and dumping it.
TEST_P(WaveTextErrors, AreTheLoadersOwnShortErrorsNamingTheField) {
    const BadText& c = GetParam();
    // dump() without an indent writes no spaces and puts the keys of an object in alphabetical
    // order. The search texts depend on both: "angle":250 has no space, and the last wave's speed
    // is directly followed by the closing brackets of the file.
    std::string text = GoodFile().dump();
    const size_t at = text.find(c.from);
    // If the good file changes and the text is no longer found, this names the text looked for.
    // Otherwise replace would throw on the position npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    try {
        WaveData::Parse(text, "City_00/Spawns_7.json");
        FAIL() << "accepted";
    } catch (const WaveData::Error& e) {
        EXPECT_EQ(e.File(), "City_00/Spawns_7.json");
        EXPECT_EQ(e.Field(), c.field);
        EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        const std::string message = e.what();
        // The limit covers the whole message with file and field. A case with a text of 100000
        // characters can stay below it only if the loader cuts what it quotes.
        EXPECT_LT(message.size(), 260u) << message;
        // The cast to unsigned matters where char is signed: bytes of non-ASCII characters would
        // be negative there and be mistaken for control characters.
        for (char ch : message)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << "a raw control character";
    }
}

// Used as an unknown key, as a value and as an unclosed text, so cutting is checked in all three
// places.
const std::string kHugeKey(100000, 'k');
// A one and 400 zeros, which is 1e400 written out. The largest double is about 1.8e308.
const std::string kDigits = "1" + std::string(400, '0');

// An overflowing number stops the parser, yet the error must still give its position. In
// [1,[2,3],{},1e999] the nested list counts as one element, so the number is element 3. 1e39 fits
// a double but not a float, whose largest value is about 3.4e38. The doubled backslashes put JSON
// escapes into the text: the parser turns them into real control characters, and the message must
// spell them out again. The unclosed text replaces the end of the file, so that error belongs to
// no field.
INSTANTIATE_TEST_SUITE_P(
    Texts, WaveTextErrors,
    ::testing::Values(
        BadText{"AngleOverflowsADouble", "\"angle\":250", "\"angle\":1e400", "waves[0].enemySpawn[0].angle",
                "the number 1e400 is out of range"},
        BadText{"NegativeOverflowAsAListElement", "\"waves\":[", "\"waves\":[-1e400,", "waves[0]",
                "-1e400 is out of range"},
        BadText{"OverflowAfterOtherElements", "\"enemySpawnList\":[]",
                "\"enemySpawnList\":[1,[2,3],{},1e999]", "enemySpawnerList[1].enemySpawnList[3]",
                "1e999 is out of range"},
        BadText{"FourHundredDigits", "\"repeat\":1", "\"repeat\":" + kDigits, "repeat", "is out of range"},
        BadText{"ThresholdTooLargeForAFloat", "\"enemyOnScene\":1.5", "\"enemyOnScene\":1e39",
                "waves[1].enemyOnScene", "is out of range"},
        BadText{"HugeUnknownKey", "\"repeat\":1", "\"repeat\":1,\"" + kHugeKey + "\":2",
                std::string(40, 'k') + "...", "unknown field"},
        BadText{"HugeValue", "\"SCORE\"", "\"" + kHugeKey + "\"", "bonus[1].bonusType",
                "found the text \"kkkkkkkkkk"},
        BadText{"ControlCharactersInAKey", "\"repeat\":1", "\"repeat\":1,\"a\\u0007\\nb\":2", "a\\u0007\\nb",
                "unknown field"},
        BadText{"ControlCharactersInAValue", "\"SCORE\"", "\"SC\\u0001\\tORE\"", "bonus[1].bonusType",
                "found the text \"SC\\u0001\\tORE\""},
        BadText{"UnterminatedHugeText", "\"speed\":5}]}]}", "\"speed\":\"" + kHugeKey, "", "not valid JSON"}),
    [](const ::testing::TestParamInfo<BadText>& param) { return std::string(param.param.name); });

// Load adds reading from disk to what Parse does, and a failure to open comes out as the same
// error type, so callers need one catch for both.
TEST(WaveFiles, AFileThatCannotBeOpenedIsReportedByItsPath) {
    const std::string path = "/nonexistent/waves/City_00/Spawns_99.json";
    try {
        WaveData::Load(path);
        FAIL() << "loaded";
    } catch (const WaveData::Error& e) {
        // Load reports the path exactly as it was given, so the folder can be seen as well as the
        // file name.
        EXPECT_EQ(e.File(), path);
        EXPECT_NE(e.Problem().find("cannot be opened"), std::string::npos) << e.Problem();
    }
}

// FilePath only joins text, so the folder need not exist. A trailing slash on the folder must not
// be doubled, and the ending .json is added here because template paths carry none.
TEST(WaveFiles, LiveUnderTheDataFolderByTemplatePath) {
    EXPECT_EQ(WaveData::FilePath("/data", "City_00/Spawns_7"), "/data/waves/City_00/Spawns_7.json");
    EXPECT_EQ(WaveData::FilePath("/data/", "City_01/Spawns_49"), "/data/waves/City_01/Spawns_49.json");
}

// Templates are looked up when the data meet the world: unknown paths are the caller's to refuse.
class WaveTemplates : public EnemiesWorld {
protected:
    // Registers the template paths that GoodFile names, so that every look-up of an unchanged good
    // file succeeds.
    WaveTemplates() {
        // The build functions are empty: most tests here only compare template pointers and do not
        // need real asteroids or bosses.
        for (const char* path : {"Asteroids/Standard", "Asteroids/Small", "SpikeWheel", "Bosses/Sentinel"})
            world.RegisterTemplate(path, [](engine::GameObject&) {});
        // The lambda holds the fixture's address. It stays valid because the fixture lives until
        // the test has ended.
        find = [this](std::string_view path) { return world.LoadTemplate(path); };
    }
    // Handed to Apply, which needs it to turn the paths in the data into templates.
    WaveData::TemplateFinder find;
};

// Parsed data hold templates as paths. Apply looks each one up and hands the spawners pointers,
// while numbers, thresholds and marks go across unchanged.
TEST_F(WaveTemplates, ApplyingGivesBothSpawnersTheirDataWithTheTemplatesFound) {
    engine::GameObject& object = world.CreateObject("waves");
    auto& asteroids = object.AddComponent<AsteroidSpawner>();
    auto& enemies = object.AddComponent<EnemySpawner>();
    // The parsed data are a temporary that is gone after this line, so whatever is read from the
    // spawners below must be their own.
    WaveData::Parse(GoodFile().dump(), "Spawns_7.json").Apply(find, asteroids, enemies);

    EXPECT_EQ(asteroids.repeat, 1);
    ASSERT_EQ(asteroids.waves.size(), 3u);
    // Comparing pointers relies on LoadTemplate giving the same template each time it is asked for
    // the same path.
    EXPECT_EQ(asteroids.waves[0].enemySpawn[0].obj, world.LoadTemplate("Asteroids/Standard"));
    EXPECT_EQ(asteroids.waves[0].enemySpawn[0].speed, 0);
    EXPECT_EQ(asteroids.waves[2].enemySpawn[0].obj, world.LoadTemplate("Asteroids/Small"));
    EXPECT_FLOAT_EQ(asteroids.waves[2].enemyOnScene, -1.f);
    ASSERT_EQ(asteroids.bonus.size(), 2u);
    EXPECT_EQ(asteroids.bonus[0].bonusType, Bonus::BonusType::SHIELD);
    ASSERT_EQ(enemies.enemySpawnerList.size(), 2u);
    EXPECT_EQ(enemies.enemySpawnerList[0].enemySpawnList[0].obj, world.LoadTemplate("SpikeWheel"));
    // The null of the file, held as an empty string in the parsed data, arrives as a null pointer
    // and is not reported as an unknown template.
    EXPECT_EQ(enemies.enemySpawnerList[0].enemySpawnList[1].obj, nullptr);
    EXPECT_TRUE(enemies.enemySpawnerList[1].enemySpawnList.empty());
    EXPECT_EQ(enemies.bossObj, world.LoadTemplate("Bosses/Sentinel"));
    EXPECT_TRUE(enemies.spawnBoss);
}

// Apply does all or nothing: a single unknown path must leave both spawners as they were.
TEST_F(WaveTemplates, AnUnknownTemplateIsRefusedByFieldAndTheSpawnersKeepWhatTheyHad) {
    struct Case {
        std::function<void(json&)> change;
        const char* field;
    };
    // The faults sit in the asteroids, in the enemy groups and in the boss. In the last case all
    // the waves and groups can be resolved, so the test passes only if Apply leaves nothing
    // written in either spawner when the boss look-up fails.
    const Case cases[] = {
        {[](json& f) { f["waves"][2]["enemySpawn"][0]["obj"] = "Asteroids/Nope"; },
         "waves[2].enemySpawn[0].obj"},
        {[](json& f) { f["enemySpawnerList"][0]["enemySpawnList"][0]["obj"] = "Asteroids/Nope"; },
         "enemySpawnerList[0].enemySpawnList[0].obj"},
        {[](json& f) { f["bossObj"] = "Asteroids/Nope"; }, "bossObj"},
    };
    for (const Case& c : cases) {
        json file = GoodFile();
        c.change(file);
        const WaveData data = WaveData::Parse(file.dump(), "Spawns_7.json");  // the loader does not ask
        // New spawners for each case, so the lists are known to be empty before Apply runs.
        engine::GameObject& object = world.CreateObject("waves");
        auto& asteroids = object.AddComponent<AsteroidSpawner>();
        auto& enemies = object.AddComponent<EnemySpawner>();
        // These values differ from the file's repeat of 1 and spawnBoss of true, so a partial
        // write could not go unnoticed.
        asteroids.repeat = 9;
        enemies.spawnBoss = false;
        try {
            data.Apply(find, asteroids, enemies);
            ADD_FAILURE() << c.field << ": accepted";
        } catch (const WaveData::Error& e) {
            EXPECT_EQ(e.Field(), c.field);
            // The whole text is compared here, not a part of it, so a change of wording in Apply
            // must be made here too.
            EXPECT_EQ(e.Problem(), "no template is registered under \"Asteroids/Nope\"");
            EXPECT_EQ(e.File(), "Spawns_7.json");
        }
        EXPECT_EQ(asteroids.repeat, 9) << c.field;
        EXPECT_TRUE(asteroids.waves.empty()) << c.field;
        EXPECT_TRUE(enemies.enemySpawnerList.empty()) << c.field;
        EXPECT_FALSE(enemies.spawnBoss) << c.field;
    }
}

// Goes the whole way from files on disk to level objects, since one broken file must stop neither
// the registration nor the other level.
TEST_F(WaveTemplates, ANumberTooLargeInOneFileKeepsOnlyThatLevelFromBeingPlayed) {
    // A scratch data folder with two levels: the first good, the second with an angle of 1e400.
    std::filesystem::path root = std::filesystem::temp_directory_path();
    // The environment variable moves the scratch folder elsewhere. If it is unset or empty, the
    // system's temporary folder is used.
    if (const char* env = std::getenv("SKYRAIL_TEST_TMP"); env && *env) root = env;
    // mkdtemp needs the six X at the end and overwrites them in place, so after the call this
    // string holds the real folder name.
    std::string folder = (root / "overflow-XXXXXX").string();
    // mkdtemp creates only the last folder of the path, so the one above it has to exist first.
    std::filesystem::create_directories(root);
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::string broken = GoodFile().dump();
    // 11 is the length of "angle":250 with its quotes, so exactly the key and its value are
    // replaced.
    broken.replace(broken.find("\"angle\":250"), 11, "\"angle\":1e400");
    // Level 0 gets the good text and level 1 the broken one, at the paths FilePath gives for this
    // folder.
    for (const auto& [level, text] : {std::pair{0, GoodFile().dump()}, std::pair{1, broken}}) {
        const std::filesystem::path file =
            WaveData::FilePath(folder, "City_00/Spawns_" + std::to_string(level));
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before anything reads it.
        std::ofstream(file) << text;
    }

    engine::LogCapture log;
    EXPECT_NO_THROW(content::RegisterWaveTemplates(world, folder)) << "the game starts";
    engine::GameObject& good = world.Instantiate(world.LoadTemplate("City_00/Spawns_0"));
    ASSERT_NE(good.GetComponent<AsteroidSpawner>(), nullptr);
    EXPECT_EQ(good.GetComponent<AsteroidSpawner>()->waves.size(), 3u);
    // Drops what was logged during registration and for the good level, so the line counted below
    // can come only from the broken one.
    log.Clear();
    // Creating the broken level still gives an object, but one without an asteroid spawner, and
    // the reason goes to the log.
    engine::GameObject& bad = world.Instantiate(world.LoadTemplate("City_00/Spawns_1"));
    EXPECT_EQ(bad.GetComponent<AsteroidSpawner>(), nullptr)
        << "the game manager sends this level to the menu";
    // Exactly one line is wanted: the fault is to be reported once. The check also guards the call
    // of front() below.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& said = log.Lines().front().text;
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    for (const char* part : {"Spawns_1.json", "waves[0].enemySpawn[0].angle", "1e400 is out of range"})
        EXPECT_NE(said.find(part), std::string::npos) << said;
    // With an error code the removal reports trouble without throwing, so a failed clean-up does
    // not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// Uses a real file of the game and not GoodFile, and plays it as far as the first wave.
TEST_F(WaveTemplates, ALevelBuiltFromAWaveFilePlaysItsFirstWave) {
    const std::string path = WaveData::FilePath(content::DataDirectory(), "City_00/Spawns_3");
    const WaveData data = WaveData::Load(path);
    // The fixture's own templates for these two paths build nothing. The count below needs real
    // asteroids, so these are registered before Apply looks the paths up.
    RegisterAsteroid("Asteroids/Standard");
    RegisterAsteroid("Asteroids/Small");
    // The data are applied inside the callback, which receives the two spawners of the level being
    // built.
    PlayLevel([&](AsteroidSpawner& a, EnemySpawner& e) { data.Apply(find, a, e); });
    ASSERT_FALSE(data.waves.empty());
    // The expected number comes from the file, so the content can change without a change to this
    // test.
    EXPECT_EQ(Asteroids().size(), data.waves[0].enemySpawn.size());
    EXPECT_EQ(manager->asteroidsOnScene, static_cast<int>(data.waves[0].enemySpawn.size()));
    // The counter has already moved on: with wave 0 sent out, it stands at 1.
    EXPECT_EQ(waves->currentWave, 1);
}

// --- The game's own wave files ---------------------------------------------------------------------------

struct Level {
    int city;
    int level;  // counted across both cities, as the store selects it
};

// The second city goes on counting where the first stops: levels 0 to 29 belong to city 0 and 30
// to 79 to city 1, 80 in all.
std::vector<Level> EveryLevel() {
    std::vector<Level> levels;
    for (int n = 0; n < 30; ++n)
        levels.push_back({0, n});
    for (int n = 30; n < 80; ++n)
        levels.push_back({1, n});
    return levels;
}

// Takes the template path from the game manager itself, so the tests look for the files under the
// names the game asks for.
std::string FileOf(Level l) {
    return WaveData::FilePath(content::DataDirectory(),
                              skyrail::GameManager::WaveTemplatePath(l.city, l.level));
}

// Checks both directions: each level needs a file that loads, and each file in the folder must
// belong to a level.
TEST(GameWaveFiles, EveryLevelHasAFileThatLoadsAndNoOtherFileIsThere) {
    std::set<std::string> expected;
    for (Level l : EveryLevel()) {
        const std::string path = FileOf(l);
        // Both sides are brought to the same spelling before they are compared as text. Otherwise
        // a doubled slash or a dot in the data folder's path would make a file look like a
        // stranger.
        expected.insert(std::filesystem::path(path).lexically_normal().string());
        try {
            WaveData::Load(path);
        } catch (const WaveData::Error& e) {
            // Goes on after a bad file, so a single run lists all the files that need work.
            ADD_FAILURE() << e.what();
        }
    }
    const std::filesystem::path folder = std::filesystem::path(content::DataDirectory()) / "waves";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The walk also returns the city folders, which are not expected files.
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(expected.count(entry.path().lexically_normal().string()))
            << entry.path() << " is no level's wave file";
    }
}

// Guards the difficulty curve of the opening levels, so editing one file may require changes to
// the levels after it.
TEST(GameWaveFiles, TheFirstTenLevelsRiseFromAFewStandardRocksToEveryKindWithBonuses) {
    const std::set<std::string> kinds = {"Asteroids/Standard", "Asteroids/Small", "Asteroids/Armoured",
                                         "Asteroids/Shooter"};
    int previous = 0;
    for (int level = 0; level < 10; ++level) {
        const WaveData data = WaveData::Load(FileOf({0, level}));
        std::set<std::string> used;
        int perPass = 0;
        for (const auto& wave : data.waves) {
            for (const auto& rock : wave.enemySpawn) {
                EXPECT_TRUE(kinds.count(rock.obj)) << data.file << ": unknown asteroid template " << rock.obj;
                used.insert(rock.obj);
                ++perPass;
            }
        }
        // The waves start over only if there is more than one and the last has a negative
        // threshold. Otherwise the repeat value adds nothing to the count.
        const bool loops = data.waves.size() > 1 && data.waves.back().enemyOnScene < 0.f;
        // The repeats come on top of the first pass: 6 asteroids with a repeat of 2 make 6 * 3 =
        // 18 when the file loops, and 6 when it does not.
        const int played = perPass * (loops ? data.repeat + 1 : 1);
        // An equal number is allowed; only a drop from one level to the next fails.
        EXPECT_GE(played, previous) << data.file << " has fewer asteroids than the level before";
        previous = played;
        if (level == 0) {
            EXPECT_EQ(used, std::set<std::string>{"Asteroids/Standard"}) << data.file;
            EXPECT_TRUE(data.bonus.empty()) << data.file;
        }
        if (level == 9) {
            // Comparing whole sets demands that level 9 uses all four kinds, where the check in
            // the loop only forbids unknown ones.
            EXPECT_EQ(used, kinds) << data.file;
            std::set<Bonus::BonusType> marks;
            for (const Bonus& b : data.bonus)
                marks.insert(b.bonusType);
            // The set drops repeated types, so a size of 2 means that both types occur, however
            // many marks there are.
            EXPECT_EQ(marks.size(), 2u) << data.file << " should carry score and shield marks";
        }
    }
}

}  // namespace
}  // namespace game_enemies_test
