#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/core/SettingsManager.h"

using skyrail::SettingsManager;

namespace {

// A memory store that counts its flushes and remembers the keys written since the last one.
class CountingStore : public engine::MemoryStore {
public:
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
    Settings() {
        SettingsManager::SetStore(&store);
        SettingsManager::SetVolumeFade(1.f);
    }
    ~Settings() override { SettingsManager::SetStore(nullptr); }
    CountingStore store;
};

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
    EXPECT_EQ(store.flushes, 0);
}

TEST_F(Settings, EverySetterWritesItsKeyAndFlushesAtOnce) {
    struct Case {
        void (*set)();
        const char* key;
    };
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
        {[] { SettingsManager::SetSelectedColor("color_red"); }, "selectedColorId"},
        {[] { SettingsManager::SetIndexOnMenu(3); }, "indexOnMenu"},
        {[] { SettingsManager::SetGift(1); }, "Gift_01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        int before = store.flushes;
        k.set();
        EXPECT_TRUE(SettingsManager::VerifyKey(k.key));
        EXPECT_EQ(store.flushes, before + 1);
        EXPECT_TRUE(store.unflushed.empty());
    }
    EXPECT_EQ(SettingsManager::SaveScore(), 1234);
    EXPECT_EQ(SettingsManager::MusicVolume(), 0.25f);
    EXPECT_EQ(SettingsManager::Quality(), skyrail::Quality::HIGH);
    EXPECT_EQ(store.GetInt("quality", -1), 3);  // enumerations are stored as their numbers
    EXPECT_EQ(store.GetInt("controller", -1), 0);
    EXPECT_EQ(SettingsManager::CurrentGameMode(), "survivor");
    EXPECT_EQ(SettingsManager::SelectedColor(), "color_red");
}

TEST_F(Settings, KeyedFamiliesWaitForTheNextFlushedWrite) {
    SettingsManager::SetPowerUpCount("01_powerup", 3);
    SettingsManager::SetChallengeScore("7", 900);
    EXPECT_EQ(store.flushes, 0);
    EXPECT_EQ(SettingsManager::GetPowerUpCount("01_powerup"), 3);  // readable before any flush
    EXPECT_EQ(SettingsManager::GetChallengeScore("7"), 900);
    EXPECT_EQ(store.GetInt("powerUpCount_01_powerup", -1), 3);
    EXPECT_EQ(store.GetInt("challengeScore_7", -1), 900);
    EXPECT_EQ(store.unflushed, (std::vector<std::string>{"powerUpCount_01_powerup", "challengeScore_7"}));
    SettingsManager::SetSelectedLevel(7);
    EXPECT_TRUE(store.unflushed.empty());
}

TEST_F(Settings, UnlockedLevelsOnlyRiseAndNeverPast79) {
    struct Case {
        int before;
        int set;
        int after;
    };
    for (Case k : {Case{0, 5, 5}, Case{5, 3, 5}, Case{5, 5, 5}, Case{40, 80, 40}, Case{78, 79, 79},
                   Case{79, 80, 79}, Case{3, -1, 3}}) {
        SCOPED_TRACE(::testing::Message() << k.before << " then " << k.set);
        store.SetInt("unlockedLevels", k.before);
        int flushes = store.flushes;
        SettingsManager::SetUnlockedLevels(k.set);
        EXPECT_EQ(SettingsManager::UnlockedLevels(), k.after);
        EXPECT_EQ(store.flushes, flushes + (k.after != k.before ? 1 : 0));  // a refused value writes nothing
    }
}

TEST_F(Settings, LevelClearedAndIntroSeenFlagsOnlyRiseAndFlush) {
    EXPECT_EQ(SettingsManager::GetLevelCleared(12), 0);
    EXPECT_EQ(SettingsManager::GetIntroSeen(12), 0);
    int flushes = store.flushes;
    SettingsManager::SetLevelCleared(12, 1);
    SettingsManager::SetIntroSeen(12, 1);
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

TEST_F(Settings, ReachingLevel29OpensTheSecondCity) {
    SettingsManager::SetUnlockedLevels(28);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 0);
    SettingsManager::SetUnlockedLevels(29);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 1);

    store.DeleteAll();
    SettingsManager::SetUnlockedLevels(28);
    SettingsManager::SetUnlockedLevels(30);  // jumping past 29 does not open it
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 30);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 0);
}

TEST_F(Settings, UnlockedCitysIsZeroOrOneAndOnlyRises) {
    SettingsManager::SetUnlockedCitys(2);
    EXPECT_FALSE(SettingsManager::VerifyKey("unlockedCitys"));
    SettingsManager::SetUnlockedCitys(1);
    SettingsManager::SetUnlockedCitys(0);
    EXPECT_EQ(SettingsManager::UnlockedCitys(), 1);
}

TEST_F(Settings, ReadingTheFirstRunFlagDropsTheObsoleteKey) {
    store.SetInt("firstTimeOnMenu", 1);
    store.SetInt("firstTimeOnMenu2", 1);
    int flushes = store.flushes;
    EXPECT_EQ(SettingsManager::FirstTimeOnMenu(), 1);
    EXPECT_EQ(SettingsManager::FirstTimeOnMenu(), 1);
    EXPECT_FALSE(SettingsManager::VerifyKey("firstTimeOnMenu"));
    EXPECT_EQ(store.flushes, flushes);  // the deletion is not flushed
}

TEST_F(Settings, VolumesAnnounceThemselvesAfterTheFlushAndTheFadeOnlyInMemory) {
    std::vector<int> flushesSeen;
    engine::Subscription sub =
        SettingsManager::OnVolumeUpdated.Subscribe([&] { flushesSeen.push_back(store.flushes); });
    SettingsManager::SetSoundVolume(0.5f);
    SettingsManager::SetMusicVolume(0.5f);
    SettingsManager::SetSfxVolume(0.5f);
    EXPECT_EQ(flushesSeen, (std::vector<int>{1, 2, 3}));

    store.DeleteAll();
    SettingsManager::SetVolumeFade(0.25f);
    EXPECT_EQ(flushesSeen.size(), 4u);
    EXPECT_EQ(SettingsManager::VolumeFade(), 0.25f);
    EXPECT_TRUE(store.AllValues().empty());
    EXPECT_EQ(store.flushes, 3);

    sub.Reset();
    SettingsManager::SetSoundVolume(1.f);  // nobody listens: nothing happens
    EXPECT_EQ(flushesSeen.size(), 4u);
}

TEST_F(Settings, StoredValuesAreReturnedAsStoredWithoutRangeChecks) {
    store.SetInt("quality", 9);
    store.SetInt("controller", 3);
    store.SetInt("selectedLevel", 120);
    EXPECT_EQ(static_cast<int>(SettingsManager::Quality()), 9);
    EXPECT_EQ(SettingsManager::Controller(), skyrail::Controller::KEYBOARD);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 120);
    // A value of another kind (an older build's) reads as the default.
    store.SetString("soundVolume", "loud");
    EXPECT_EQ(SettingsManager::SoundVolume(), 1.f);
}

TEST_F(Settings, DeleteAllClearsEveryKeyAndFlushes) {
    SettingsManager::SetSelectedLevel(12);
    SettingsManager::SetPowerUpCount("03_powerup", 4);
    int flushes = store.flushes;
    SettingsManager::DeleteAll();
    EXPECT_TRUE(store.AllValues().empty());
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(SettingsManager::SelectedLevel(), 0);
}

TEST(SettingsWithoutAStore, KeepValuesForTheSessionAndSaySoOnce) {
    SettingsManager::SetStore(nullptr);
    engine::LogCapture log;
    SettingsManager::SetSelectedCity(1);
    EXPECT_EQ(SettingsManager::SelectedCity(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept in memory"));
    size_t lines = log.Lines().size();
    SettingsManager::SetSelectedCity(0);
    EXPECT_EQ(log.Lines().size(), lines);
    SettingsManager::DeleteAll();
}

// The families reach the disk with the next flushed write; a run that ends before one keeps the old values.
TEST(SettingsOnDisk, FamiliesPersistWithTheNextFlushedSetter) {
    std::filesystem::path root = "/tmp";
    if (const char* env = std::getenv("SKYRAIL_TEST_TMP"); env && *env) {
        root = env;
        std::filesystem::create_directories(root);
    }
    std::string pattern = (root / "settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    {
        engine::SqliteStore disk(dir);
        SettingsManager::SetStore(&disk);
        SettingsManager::SetChallengeScore("3", 500);
        SettingsManager::SetPowerUpCount("02_powerup", 2);
        SettingsManager::SetStore(nullptr);
    }  // closed without a flush
    {
        engine::SqliteStore disk(dir);
        SettingsManager::SetStore(&disk);
        EXPECT_EQ(SettingsManager::GetChallengeScore("3"), 0);
        SettingsManager::SetChallengeScore("3", 700);
        SettingsManager::SetMusicVolume(0.5f);  // a flushed setter takes the score along
        SettingsManager::SetStore(nullptr);
    }
    {
        engine::SqliteStore disk(dir);
        SettingsManager::SetStore(&disk);
        EXPECT_EQ(SettingsManager::GetChallengeScore("3"), 700);
        EXPECT_EQ(SettingsManager::GetPowerUpCount("02_powerup"), 0);
        EXPECT_EQ(SettingsManager::MusicVolume(), 0.5f);
        SettingsManager::SetStore(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
