/*
 * Checks how the settings are read, written and flushed: which default a missing or bad value
 * gives, which setters flush at once, and which values may only rise. SettingsManager is all
 * statics over a store set with SetStore, so each fixture attaches its own store and detaches it
 * before that store ends. Most tests use a memory store that counts flushes, which shows when a
 * value would reach the disk. The last ones use real SQLite stores in a temporary directory,
 * reopening them to see what persisted and running two on one directory to see progress merged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/core/SettingsManager.h"
#include "tests/support/GameTestWorld.h"

using skyrail::SettingsManager;

namespace {

// A memory store that counts its flushes and remembers the keys written since the last one.
class CountingStore : public engine::MemoryStore {
public:
    // Each setter stores the value first and then notes the key, so unflushed lists the keys in
    // the order of their writes, with a key appearing again if it is written again.
    void SetInt(std::string_view key, int value) override {
        MemoryStore::SetInt(key, value);
        unflushed.emplace_back(key);
    }
    void SetFloat(std::string_view key, float value) override {
        MemoryStore::SetFloat(key, value);
        unflushed.emplace_back(key);
    }
    void SetString(std::string_view key, std::string_view value) override {
        MemoryStore::SetString(key, value);
        unflushed.emplace_back(key);
    }
    // There is no disk behind this store, so a flush only counts itself, forgets the pending keys
    // and reports success.
    bool Flush() override {
        ++flushes;
        unflushed.clear();
        return true;
    }
    int flushes = 0;
    std::vector<std::string> unflushed;
};

class Settings : public ::testing::Test {
protected:
    // Members are built before this body runs, so the statics are fresh by the time the store is
    // attached.
    Settings() { SettingsManager::SetStore(&store); }
    // The body of a destructor runs before the members are destroyed, so SettingsManager lets go
    // of the store while it still exists.
    ~Settings() override { SettingsManager::SetStore(nullptr); }
    // Declared before the store, so it is built first and destroyed last, after the store is gone.
    test_support::FreshStatics fresh_;
    CountingStore store;
};

// With nothing stored, each getter falls back to its own default, and those are not all zero:
// volumes start at 1, the colour and game mode have names, and ShowRateWindow starts at 1.
TEST_F(Settings, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(SettingsManager::SoundVolume(), 1.f);
    EXPECT_EQ(SettingsManager::MusicVolume(), 1.f);
    EXPECT_EQ(SettingsManager::SfxVolume(), 1.f);
    EXPECT_EQ(SettingsManager::Quality(), skyrail::Quality::VERY_LOW);
    EXPECT_EQ(SettingsManager::Controller(), skyrail::Controller::ARROW);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 0);
    EXPECT_EQ(SettingsManager::SelectedCity(), 0);
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 0);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 0);
    EXPECT_EQ(SettingsManager::SelectedColor(), "color_default");
    EXPECT_EQ(SettingsManager::CurrentGameMode(), "challenge");
    EXPECT_EQ(SettingsManager::ShowRateWindow(), 1);
    EXPECT_EQ(SettingsManager::FirstTimeOnMenu(), 0);
    EXPECT_EQ(SettingsManager::Gift(), 0);
    EXPECT_EQ(SettingsManager::JumpToBoss(), 0);
    EXPECT_EQ(SettingsManager::SaveScore(), 0);
    EXPECT_EQ(SettingsManager::IndexOnMenu(), 0);
    for (const char* id : {"01_powerup", "02_powerup", "03_powerup", "04_powerup", "05_powerup"}) {
        EXPECT_EQ(SettingsManager::GetPowerUpCount(id), 0) << id;
    }
    EXPECT_EQ(SettingsManager::GetChallengeScore("0"), 0);
    EXPECT_EQ(SettingsManager::GetChallengeScore("79"), 0);
    EXPECT_EQ(SettingsManager::VolumeFade(), 1.f);
    // Reading a default does not flush anything.
    EXPECT_EQ(store.flushes, 0);
}

TEST_F(Settings, FrameRateWindowAndMeasuredQualityKeys) {
    EXPECT_EQ(SettingsManager::FrameRate(), 60);  // the desktop's default
    EXPECT_FALSE(SettingsManager::QualityChosen());
    EXPECT_EQ(SettingsManager::WindowWidth(), 0);  // none stored: the window fits the screen
    EXPECT_FALSE(SettingsManager::HasWindowPosition());
    EXPECT_FALSE(SettingsManager::WindowFullscreen());
    struct Case {
        int stored;
        int reads;
    };
    // Of these values only 30, 60 and 0 read as stored. 45, -1 and 120 read as the default 60, so
    // 120 is not cut to the nearest allowed rate but replaced.
    for (Case c : {Case{30, 30}, Case{60, 60}, Case{0, 0}, Case{45, 60}, Case{-1, 60}, Case{120, 60}}) {
        store.SetInt(SettingsManager::kFrameRate, c.stored);
        EXPECT_EQ(SettingsManager::FrameRate(), c.reads) << c.stored;
    }
    SettingsManager::SetFrameRate(30);
    EXPECT_EQ(SettingsManager::FrameRate(), 30);
    // Until now Quality would have returned its default while QualityChosen said no. The second
    // question is about the stored key, not about the value.
    SettingsManager::SetQuality(skyrail::Quality::MEDIUM);
    EXPECT_TRUE(SettingsManager::QualityChosen());  // stored once: never measured again
    const int before = store.flushes;
    // Five values go out with a single flush. The negative x is a legal position, so whether a
    // position exists is asked through HasWindowPosition and cannot be told from the sign.
    SettingsManager::SetWindowPlacement(1000, 600, -1200, 40, true);
    EXPECT_EQ(store.flushes, before + 1);
    EXPECT_EQ(SettingsManager::WindowWidth(), 1000);
    EXPECT_EQ(SettingsManager::WindowHeight(), 600);
    EXPECT_TRUE(SettingsManager::HasWindowPosition());
    EXPECT_EQ(SettingsManager::WindowX(), -1200);  // a screen left of the first one
    EXPECT_EQ(SettingsManager::WindowY(), 40);
    EXPECT_TRUE(SettingsManager::WindowFullscreen());
    // Goes around the setter, straight into the store, because the check under test happens when
    // the value is read.
    store.SetInt(SettingsManager::kWindowWidth, 99999);
    EXPECT_EQ(SettingsManager::WindowWidth(), 0);  // out of range: fit the screen again
}

TEST_F(Settings, EverySetterWritesItsKeyAndFlushesAtOnce) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)();
        const char* key;
    };
    // The strings are the names under which values are stored. Some differ from their setters,
    // such as windowRate, gameMode_ and Gift_01, and a renamed key would make existing stored
    // values read as defaults. SetUnlockedLevels uses 5, well away from 29, which would write a
    // second key for the city.
    const Case cases[] = {
        {[] { SettingsManager::SetFirstTimeOnMenu(1); }, "firstTimeOnMenu2"},
        {[] { SettingsManager::SetJumpToBoss(1); }, "jumpToBoss"},
        {[] { SettingsManager::SetSaveScore(1234); }, "saveScore"},
        {[] { SettingsManager::SetShowRateWindow(0); }, "windowRate"},
        {[] { SettingsManager::SetSoundVolume(0.5f); }, "soundVolume"},
        {[] { SettingsManager::SetMusicVolume(0.25f); }, "musicVolume"},
        {[] { SettingsManager::SetSfxVolume(0.75f); }, "sfxVolume"},
        {[] { SettingsManager::SetQuality(skyrail::Quality::HIGH); }, "quality"},
        {[] { SettingsManager::SetController(skyrail::Controller::JOYSTICK); }, "controller"},
        {[] { SettingsManager::SetUnlockedLevels(5); }, "unlockedLevels"},
        {[] { SettingsManager::SetUnlockedCitys(1); }, "unlockedCitys"},
        {[] { SettingsManager::SetSelectedLevel(42); }, "selectedLevel"},
        {[] { SettingsManager::SetSelectedCity(1); }, "selectedCity"},
        {[] { SettingsManager::SetCurrentGameMode("survivor"); }, "gameMode_"},
        {[] { SettingsManager::SetSelectedColor("color_3"); }, "selectedColorId"},
        {[] { SettingsManager::SetIndexOnMenu(3); }, "indexOnMenu"},
        {[] { SettingsManager::SetGift(1); }, "Gift_01"},
        {[] { SettingsManager::SetHintsShown(1); }, "hintsShown"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        int before = store.flushes;
        k.set();
        // Finding the key shows that the setter used exactly this name, and the count shows a
        // single flush. The empty list then shows that the flush came after the write and not
        // before it.
        EXPECT_TRUE(SettingsManager::VerifyKey(k.key));
        EXPECT_EQ(store.flushes, before + 1);
        EXPECT_TRUE(store.unflushed.empty());
    }
    EXPECT_EQ(SettingsManager::SaveScore(), 1234);
    EXPECT_EQ(SettingsManager::MusicVolume(), 0.25f);
    EXPECT_EQ(SettingsManager::Quality(), skyrail::Quality::HIGH);
    // HIGH is stored as 3 and JOYSTICK as 0, so changing the order of either enumeration would
    // change the meaning of values already stored.
    EXPECT_EQ(store.GetInt("quality", -1), 3);  // enumerations are stored as their numbers
    EXPECT_EQ(store.GetInt("controller", -1), 0);
    EXPECT_EQ(SettingsManager::CurrentGameMode(), "survivor");
    EXPECT_EQ(SettingsManager::SelectedColor(), "color_3");
}

// The stock waits for the next flushed write; a best score flushes at once, so a level's result is on disk
// by the time the end window shows it.
TEST_F(Settings, TheStockWaitsForTheNextFlushAndABestScoreFlushesAtOnce) {
    SettingsManager::SetPowerUpCount("01_powerup", 3);
    EXPECT_EQ(store.flushes, 0);
    EXPECT_EQ(SettingsManager::GetPowerUpCount("01_powerup"), 3);  // readable before any flush
    // The stock key is pending after its setter. The score's flush below is for the whole store,
    // so it clears this key too, and no separate flush for the stock is needed.
    EXPECT_EQ(store.unflushed, (std::vector<std::string>{"powerUpCount_01_powerup"}));
    SettingsManager::SetChallengeScore("7", 900);
    EXPECT_EQ(store.flushes, 1);
    EXPECT_TRUE(store.unflushed.empty());  // the stock went along
    EXPECT_EQ(SettingsManager::GetChallengeScore("7"), 900);
    EXPECT_EQ(store.GetInt("challengeScore_7", -1), 900);
    EXPECT_EQ(store.GetInt("powerUpCount_01_powerup", -1), 3);
}

// A value past the end is refused, not cut down: with 40 stored, asking for 80 leaves 40 and does
// not give 79. A lower, equal or negative value is refused as well, so 5 then 3 stays 5.
TEST_F(Settings, UnlockedLevelsOnlyRiseAndNeverPast79) {
    struct Case {
        int before;
        int set;
        int after;
    };
    for (Case k : {Case{0, 5, 5}, Case{5, 3, 5}, Case{5, 5, 5}, Case{40, 80, 40}, Case{78, 79, 79},
                   Case{79, 80, 79}, Case{3, -1, 3}}) {
        SCOPED_TRACE(::testing::Message() << k.before << " then " << k.set);
        // Written directly because the setter only raises, and these rows need to start from lower
        // values than the row before, such as 3 after 79.
        store.SetInt("unlockedLevels", k.before);
        int flushes = store.flushes;
        SettingsManager::SetUnlockedLevels(k.set);
        EXPECT_EQ(SettingsManager::UnlockedLevels(), k.after);
        // The count must rise by one only where the value changed. Setting 5 over 5 is therefore
        // no write either.
        EXPECT_EQ(store.flushes, flushes + (k.after != k.before ? 1 : 0));  // a refused value writes nothing
    }
}

TEST_F(Settings, LevelClearedAndIntroSeenFlagsOnlyRiseAndFlush) {
    EXPECT_EQ(SettingsManager::GetLevelCleared(12), 0);
    EXPECT_EQ(SettingsManager::GetIntroSeen(12), 0);
    int flushes = store.flushes;
    SettingsManager::SetLevelCleared(12, 1);
    SettingsManager::SetIntroSeen(12, 1);
    // One flush for each of the two flags. The refused lowering further down leaves the count at
    // this same number.
    EXPECT_EQ(store.flushes, flushes + 2);
    EXPECT_EQ(store.GetInt("levelCleared_12", 0), 1);
    EXPECT_EQ(store.GetInt("introSeen_12", 0), 1);
    SettingsManager::SetLevelCleared(12, 0);  // a flag once raised stays raised
    SettingsManager::SetIntroSeen(12, 0);
    EXPECT_EQ(SettingsManager::GetLevelCleared(12), 1);
    EXPECT_EQ(SettingsManager::GetIntroSeen(12), 1);
    EXPECT_EQ(store.flushes, flushes + 2);
    EXPECT_EQ(SettingsManager::GetLevelCleared(13), 0);  // each level has its own flag
}

// Clearing level 28 asks for 28 + 1 = 29, which is how play comes to this value. The city is
// opened as a side effect of the level setter, so its callers have no second call to make.
TEST_F(Settings, ReachingLevel29OpensTheSecondCity) {
    SettingsManager::SetUnlockedLevels(28);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 0);
    SettingsManager::SetUnlockedLevels(29);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 1);

    // Progress only rises, so the second half needs an emptied store to begin again below 29.
    store.DeleteAll();
    SettingsManager::SetUnlockedLevels(28);
    SettingsManager::SetUnlockedLevels(30);  // jumping past 29 does not open it
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 30);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 0);
}

// The refused 2 leaves no key behind at all, which a check of the value alone would miss, since a
// missing key also reads 0. After that 1 is accepted and 0 can no longer lower it.
TEST_F(Settings, UnlockedCitysIsZeroOrOneAndOnlyRises) {
    SettingsManager::SetUnlockedCitys(2);
    EXPECT_FALSE(SettingsManager::VerifyKey("unlockedCitys"));
    SettingsManager::SetUnlockedCitys(1);
    SettingsManager::SetUnlockedCitys(0);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 1);
}

// This getter has a side effect: reading the current key also deletes the older firstTimeOnMenu.
// The second read shows that the answer is the same once the old key is gone.
TEST_F(Settings, ReadingTheFirstRunFlagDropsTheObsoleteKey) {
    store.SetInt("firstTimeOnMenu", 1);
    store.SetInt("firstTimeOnMenu2", 1);
    int flushes = store.flushes;
    EXPECT_EQ(SettingsManager::FirstTimeOnMenu(), 1);
    EXPECT_EQ(SettingsManager::FirstTimeOnMenu(), 1);
    EXPECT_FALSE(SettingsManager::VerifyKey("firstTimeOnMenu"));
    // Both keys were put in place before the count was taken, so any flush caused by the two reads
    // would show here.
    EXPECT_EQ(store.flushes, flushes);  // the deletion is not flushed
}

// A listener may read the store as soon as it is told, so the announcement has to come after the
// write and its flush.
TEST_F(Settings, VolumesAnnounceThemselvesAfterTheFlushAndTheFadeOnlyInMemory) {
    std::vector<int> flushesSeen;
    engine::Subscription sub =
        SettingsManager::OnVolumeUpdated.Subscribe([&] { flushesSeen.push_back(store.flushes); });
    SettingsManager::SetSoundVolume(0.5f);
    SettingsManager::SetMusicVolume(0.5f);
    SettingsManager::SetSfxVolume(0.5f);
    EXPECT_EQ(flushesSeen, (std::vector<int>{1, 2, 3}));

    // Emptied so that any key written by the fade would stand out in AllValues. The fade is
    // announced like the other volumes, which makes four calls, but the flush count stays at 3.
    store.DeleteAll();
    SettingsManager::SetVolumeFade(0.25f);
    EXPECT_EQ(flushesSeen.size(), 4u);
    EXPECT_EQ(SettingsManager::VolumeFade(), 0.25f);
    EXPECT_TRUE(store.AllValues().empty());
    EXPECT_EQ(store.flushes, 3);

    // Resetting the handle ends the subscription, so the next change of volume leaves the recorded
    // list at four entries.
    sub.Reset();
    SettingsManager::SetSoundVolume(1.f);  // nobody listens: nothing happens
    EXPECT_EQ(flushesSeen.size(), 4u);
}

// A stored value outside its key's range, or of another kind, reads as the default with one warning that
// names the key, however often it is read; an unlocked level above 79 reads 79. Values at the ends of a range
// read as stored.
TEST_F(Settings, StoredValuesAreCheckedAgainstTheirRange) {
    using engine::StoreValue;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    struct Case {
        const char* key;
        // Takes a whole number, a float or a string, which lets a row store a value of the wrong
        // kind, such as 3.f under selectedLevel.
        StoreValue stored;
        // Every result is turned into text so that one table can hold numbers, enumerations and
        // strings. std::to_string writes a float with six decimals, hence 1.000000 for a full
        // volume.
        std::string (*read)();
        std::string expected;
        bool warns;
    };
    // Most bad values fall back to the key's default, which is 2 for the controller and 1 for
    // windowRate. unlockedLevels is the exception and only at its upper end: 120 reads 79, while
    // -5 reads 0. Rows that warn sit beside rows at or inside the range, such as quality 9 and 4,
    // so a limit moved by one would show.
    const Case cases[] = {
        {"selectedLevel", kIntMax, [] { return std::to_string(SettingsManager::SelectedLevel()); }, "0",
         true},
        {"selectedLevel", -1, [] { return std::to_string(SettingsManager::SelectedLevel()); }, "0", true},
        {"selectedLevel", 79, [] { return std::to_string(SettingsManager::SelectedLevel()); }, "79", false},
        {"selectedLevel", 3.f, [] { return std::to_string(SettingsManager::SelectedLevel()); }, "0", true},
        {"selectedCity", 2, [] { return std::to_string(SettingsManager::SelectedCity()); }, "0", true},
        {"unlockedLevels", 120, [] { return std::to_string(SettingsManager::UnlockedLevels()); }, "79", true},
        {"unlockedLevels", kIntMax, [] { return std::to_string(SettingsManager::UnlockedLevels()); }, "79",
         true},
        {"unlockedLevels", -5, [] { return std::to_string(SettingsManager::UnlockedLevels()); }, "0", true},
        {"unlockedCitys", 2, [] { return std::to_string(SettingsManager::UnlockedCitys()); }, "0", true},
        {"quality", 9, [] { return std::to_string(static_cast<int>(SettingsManager::Quality())); }, "0",
         true},
        {"quality", 4, [] { return std::to_string(static_cast<int>(SettingsManager::Quality())); }, "4",
         false},
        {"controller", -3, [] { return std::to_string(static_cast<int>(SettingsManager::Controller())); },
         "2", true},
        {"soundVolume", 1.5f, [] { return std::to_string(SettingsManager::SoundVolume()); }, "1.000000",
         true},
        {"musicVolume", -0.1f, [] { return std::to_string(SettingsManager::MusicVolume()); }, "1.000000",
         true},
        {"sfxVolume", 0.f, [] { return std::to_string(SettingsManager::SfxVolume()); }, "0.000000", false},
        {"soundVolume", std::string("loud"), [] { return std::to_string(SettingsManager::SoundVolume()); },
         "1.000000", true},
        {"jumpToBoss", 7, [] { return std::to_string(SettingsManager::JumpToBoss()); }, "0", true},
        {"saveScore", -40, [] { return std::to_string(SettingsManager::SaveScore()); }, "0", true},
        {"windowRate", -1, [] { return std::to_string(SettingsManager::ShowRateWindow()); }, "1", true},
        {"windowRate", 5, [] { return std::to_string(SettingsManager::ShowRateWindow()); }, "5", false},
        {"indexOnMenu", 4, [] { return std::to_string(SettingsManager::IndexOnMenu()); }, "0", true},
        {"Gift_01", 2, [] { return std::to_string(SettingsManager::Gift()); }, "0", true},
        {"hintsShown", 2, [] { return std::to_string(SettingsManager::HintsShown()); }, "0", true},
        {"firstTimeOnMenu2", -1, [] { return std::to_string(SettingsManager::FirstTimeOnMenu()); }, "0",
         true},
        {"gameMode_", std::string("menu"), [] { return SettingsManager::CurrentGameMode(); }, "challenge",
         true},
        {"gameMode_", std::string("event"), [] { return SettingsManager::CurrentGameMode(); }, "event",
         false},
        {"gameMode_", 1, [] { return SettingsManager::CurrentGameMode(); }, "challenge", true},
        {"selectedColorId", std::string("../../etc"), [] { return SettingsManager::SelectedColor(); },
         "color_default", true},
        {"selectedColorId", std::string("color_12"), [] { return SettingsManager::SelectedColor(); },
         "color_12", false},
        {"challengeScore_3", -1, [] { return std::to_string(SettingsManager::GetChallengeScore("3")); }, "0",
         true},
        {"challengeScore_3", kIntMax, [] { return std::to_string(SettingsManager::GetChallengeScore("3")); },
         "0", true},
        {"powerUpCount_01_powerup", -2,
         [] { return std::to_string(SettingsManager::GetPowerUpCount("01_powerup")); }, "0", true},
        {"levelCleared_5", 3, [] { return std::to_string(SettingsManager::GetLevelCleared(5)); }, "0", true},
        {"introSeen_5", -1, [] { return std::to_string(SettingsManager::GetIntroSeen(5)); }, "0", true},
    };
    for (const Case& c : cases) {
        // The brackets matter: they join the literal to a std::string first. Without them two
        // character pointers would be added, which does not compile.
        SCOPED_TRACE(c.key + (" = " + c.expected));
        store.DeleteAll();
        store.Set(c.key, c.stored);
        // Warnings are remembered per key, and attaching the store again clears that memory.
        // Without it the second selectedLevel row would find its warning already spent by the
        // first.
        SettingsManager::SetStore(&store);  // a fresh store: nothing warned yet
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.expected);
        // The second read has to give the same answer without adding a second warning, which the
        // count below checks.
        EXPECT_EQ(c.read(), c.expected);
        int warnings = 0;
        for (const auto& line : log.Lines()) {
            if (line.level != engine::LogLevel::Warning) continue;
            ++warnings;
            // The space after the key keeps a longer name from matching, so challengeScore_30
            // would not pass for challengeScore_3.
            EXPECT_NE(line.text.find(std::string("stored ") + c.key + " "), std::string::npos) << line.text;
        }
        EXPECT_EQ(warnings, c.warns ? 1 : 0);
        // The bad value stays where it is and is judged again on the next read. Only a setter
        // replaces it.
        EXPECT_TRUE(store.HasKey(c.key));  // reading changes nothing in the store
    }
}

// The level has been flushed and the stock is still pending when everything is deleted, so both
// kinds of value have to go, and with one flush.
TEST_F(Settings, DeleteAllClearsEveryKeyAndFlushes) {
    SettingsManager::SetSelectedLevel(12);
    SettingsManager::SetPowerUpCount("03_powerup", 4);
    int flushes = store.flushes;
    SettingsManager::DeleteAll();
    EXPECT_TRUE(store.AllValues().empty());
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 0);
}

// Without a store the setters and getters still work together in memory. The error about it comes
// with the first use and is not repeated.
TEST(SettingsWithoutAStore, KeepValuesForTheSessionAndSaySoOnce) {
    SettingsManager::SetStore(nullptr);
    engine::LogCapture log;
    SettingsManager::SetSelectedCity(1);
    EXPECT_EQ(SettingsManager::SelectedCity(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept in memory"));
    // Counted after the first use has logged its error, so an equal count after the second write
    // means that nothing more was said.
    size_t lines = log.Lines().size();
    SettingsManager::SetSelectedCity(0);
    EXPECT_EQ(log.Lines().size(), lines);
    // The values kept in memory belong to statics and would outlive this test, so they are cleared
    // for the next one.
    SettingsManager::DeleteAll();
}

// A data directory of this test's own, removed after.
class SettingsOnDisk : public ::testing::Test {
protected:
    SettingsOnDisk() {
        std::filesystem::path root = "/tmp";
        // The variable is used only when it is set and not empty, and its directory is created if
        // needed. Otherwise the tests work under /tmp.
        if (const char* env = std::getenv("SKYRAIL_TEST_TMP"); env && *env) {
            root = env;
            std::filesystem::create_directories(root);
        }
        std::string pattern = (root / "settings-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and the
        // name is read back from it. It aborts on failure because a fatal gtest assertion cannot
        // be used in a constructor, and going on would run the tests without a directory.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
    }
    ~SettingsOnDisk() override {
        // The stores are locals of the test body and are already gone here, so the pointer to the
        // last one is dropped first.
        SettingsManager::SetStore(nullptr);
        std::error_code ec;
        // The form with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

// The stock reaches the disk with the next flushed write; a run that ends before one keeps the old stock. A
// best score is on disk as soon as it is set.
TEST_F(SettingsOnDisk, TheStockPersistsWithTheNextFlushedSetterAndABestScoreAtOnce) {
    {
        engine::SqliteStore disk(dir);
        SettingsManager::SetStore(&disk);
        // The 2 is pending until the score's flush takes it along. The 4 written after that flush
        // is never flushed, so the next opening finds a score of 500 and a stock of 2.
        SettingsManager::SetPowerUpCount("02_powerup", 2);
        SettingsManager::SetChallengeScore("3", 500);
        SettingsManager::SetPowerUpCount("02_powerup", 4);
        SettingsManager::SetStore(nullptr);
    }  // closed without a flush: killed right after the end window showed the score
    {
        engine::SqliteStore disk(dir);
        SettingsManager::SetStore(&disk);
        EXPECT_EQ(SettingsManager::GetChallengeScore("3"), 500);
        EXPECT_EQ(SettingsManager::GetPowerUpCount("02_powerup"), 2);
        SettingsManager::SetPowerUpCount("02_powerup", 5);
        SettingsManager::SetMusicVolume(0.5f);  // a flushed setter takes the stock along
        // Detached before the block closes the store, so SettingsManager never holds a pointer to
        // a store that has ended.
        SettingsManager::SetStore(nullptr);
    }
    // A third opening reads from the disk what the second one flushed: the stock of 5 travelled
    // with the music volume.
    engine::SqliteStore disk(dir);
    SettingsManager::SetStore(&disk);
    EXPECT_EQ(SettingsManager::GetPowerUpCount("02_powerup"), 5);
    EXPECT_EQ(SettingsManager::MusicVolume(), 0.5f);
}

// Two copies of the game on one data directory, each flushing its own progress in a random order: no
// interleaving ever lowers what is on disk, and a copy that flushes learns the other's higher progress.
TEST_F(SettingsOnDisk, TwoCopiesOnOneDirectoryNeverLowerProgress) {
    engine::LogCapture quiet;
    {
        // Puts level 3 on disk before the two copies open, so both begin from the same known
        // progress and best can start at 3.
        engine::SqliteStore first(dir);
        SettingsManager::SetStore(&first);
        SettingsManager::SetUnlockedLevels(3);
        SettingsManager::SetStore(nullptr);
    }
    engine::SqliteStore a(dir);
    engine::SqliteStore b(dir);
    engine::SqliteStore* copies[] = {&a, &b};
    // A fixed seed gives the same order on each run, so a failing step can be reproduced. The
    // numbers are taken with a plain remainder because the standard distributions may differ
    // between libraries.
    std::mt19937 rng(20261224);
    // What each copy believes is unlocked, which falls behind whenever the other copy moves on.
    // best and bestScore follow the highest of both.
    int unlocked[2] = {3, 3};
    int best = 3;
    int bestScore = 0;
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int who = static_cast<int>(rng() % 2);
        // SettingsManager has one current store, so changing it is what makes this step belong to
        // one copy or the other.
        SettingsManager::SetStore(copies[who]);
        // This copy's player clears a level or two beyond what this copy knows, or replays an old one.
        const int level = std::min(SettingsManager::kLastLevel, unlocked[who] + static_cast<int>(rng() % 3));
        SettingsManager::SetUnlockedLevels(level);
        SettingsManager::SetLevelCleared(static_cast<int>(rng() % 80), 1);
        const int score = static_cast<int>(rng() % 10000);
        // Compared with the score this copy knows, which may be below the other's. The disk must
        // still keep the higher one.
        if (score > SettingsManager::GetChallengeScore("9")) SettingsManager::SetChallengeScore("9", score);
        // The setters above may refuse their value and flush nothing, for instance on a replayed
        // level. This write comes after them and before unlocked is read back, so its flush can
        // bring in the other copy's progress.
        SettingsManager::SetSelectedLevel(level);  // an ordinary setting: the last writer wins
        best = std::max(best, level);
        bestScore = std::max(bestScore, SettingsManager::GetChallengeScore("9"));
        unlocked[who] = SettingsManager::UnlockedLevels();
        EXPECT_EQ(unlocked[who], best);  // the flush brought the other copy's progress in
        // A newly opened store shows what is really on disk, apart from what either copy holds in
        // memory.
        engine::SqliteStore onDisk(dir);
        EXPECT_EQ(onDisk.GetInt("unlockedLevels", -1), best);
        EXPECT_EQ(onDisk.GetInt("challengeScore_9", -1), bestScore);
    }
    // A reset is the one thing that lowers progress.
    SettingsManager::SetStore(&a);
    // Deleting must not be merged like an ordinary flush, or the higher progress on disk would
    // come straight back. The newly opened store below shows that the key is gone from the disk
    // too.
    SettingsManager::DeleteAll();
    EXPECT_FALSE(engine::SqliteStore(dir).HasKey("unlockedLevels"));
}

}  // namespace
