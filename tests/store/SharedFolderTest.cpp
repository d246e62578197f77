// Saves that another copy of the game, a lock, a full disk or a hand-made schema cannot spoil: the stock adds
// up over copies, rising progress with a bad stored value can be mended, a session that could not read its
// file does not lay its defaults over it, and a store table not in the game's form keeps what it holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "game/core/SettingsManager.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SqliteStore;
using skyrail::SettingsManager;

class SharedFolderTest : public ::testing::Test {
protected:
    ~SharedFolderTest() override { SettingsManager::SetStore(nullptr); }
    std::string Dir() const { return scratch_.Sub("data"); }
    std::string DbPath() const { return Dir() + "/store.db"; }

    void Exec(const std::string& sql) const {
        fs::create_directories(Dir());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    // The int a fresh open of the folder reads under key (as the next session would).
    int OnDisk(const std::string& key, int fallback = -1) const { return SqliteStore(Dir()).GetInt(key, fallback); }
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(Dir())) {
            if (entry.path().filename().string().starts_with("store.db.damaged-")) found.push_back(entry.path());
        }
        return found;
    }
    int Warnings() const {
        return static_cast<int>(std::count_if(log_.Lines().begin(), log_.Lines().end(),
                                              [](const auto& l) { return l.level == LogLevel::Warning; }));
    }

    store_test::ScratchDir scratch_;
    engine::LogCapture log_;
};

constexpr const char* kLaser = "04_powerup";
constexpr const char* kSphere = "02_powerup";
const std::string kLaserKey = "powerUpCount_04_powerup";

// Earning and spending through the game's own calls, on whichever store is current.
void Earn(const char* id, int n) {
    SettingsManager::SetPowerUpCount(id, SettingsManager::GetPowerUpCount(id) + n);
}

// Two copies that each earn a laser for a first clear: both units reach the file, in either order of
// flushing, and each copy's own view learns the other's at its next flush.
TEST_F(SharedFolderTest, TwoCopiesEarningTheSameStockAddUp) {
    SqliteStore a(Dir());
    SqliteStore b(Dir());
    SettingsManager::SetStore(&a);
    Earn(kLaser, 1);
    SettingsManager::SetStore(&b);
    Earn(kLaser, 1);
    SettingsManager::SetSelectedLevel(13);  // a flushed write carries the stock
    SettingsManager::SetStore(&a);
    SettingsManager::SetSelectedLevel(3);
    EXPECT_EQ(OnDisk(kLaserKey), 2);
    EXPECT_EQ(SettingsManager::GetPowerUpCount(kLaser), 2);
    SettingsManager::SetStore(&b);
    SettingsManager::SetSelectedLevel(14);
    EXPECT_EQ(SettingsManager::GetPowerUpCount(kLaser), 2);
}

// Random earnings and spendings by three copies, each spending only what its own view holds and flushing at
// random: the file ends at what was earned minus what was spent, and nothing is lost or invented.
TEST_F(SharedFolderTest, ThreeCopiesEarningAndSpendingAtRandomEndAtTheirSum) {
    {
        SqliteStore seed(Dir());
        SettingsManager::SetStore(&seed);
        Earn(kLaser, 20);
        Earn(kSphere, 20);
        SettingsManager::SetSelectedLevel(0);
    }
    std::array<std::unique_ptr<SqliteStore>, 3> copies;
    for (auto& c : copies)
        c = std::make_unique<SqliteStore>(Dir());
    std::mt19937 rng(7);
    int laser = 20;
    int sphere = 20;
    for (int step = 0; step < 300; ++step) {
        SettingsManager::SetStore(copies[rng() % 3].get());
        const char* id = rng() % 2 ? kLaser : kSphere;
        int& total = id == kLaser ? laser : sphere;
        if (rng() % 2 && SettingsManager::GetPowerUpCount(id) >= 1) {
            SettingsManager::SetPowerUpCount(id, SettingsManager::GetPowerUpCount(id) - 1);
            --total;
        } else {
            const int n = 1 + static_cast<int>(rng() % 3);
            Earn(id, n);
            total += n;
        }
        if (rng() % 4 == 0) SettingsManager::SetSelectedLevel(static_cast<int>(rng() % 80));
    }
    for (auto& c : copies)
        ASSERT_TRUE(c->Flush());
    EXPECT_EQ(OnDisk(kLaserKey), laser);
    EXPECT_EQ(OnDisk("powerUpCount_02_powerup"), sphere);
}

// The file was locked at the start and holds the real values: what the session only derived from the
// defaults it saw (the options screen saving its sliders, the default colour's toggle, the first-run gift
// read as not given) does not replace them once the file can be read; what it really changed does, and a
// stock it earned adds to the file's.
TEST_F(SharedFolderTest, DefaultsSeenWhileTheFileWasLockedDoNotOverwriteIt) {
    Exec("CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO store VALUES('soundVolume', 'float', 0.25), ('selectedColorId', 'text', 'color_3'),"
         "('powerUpCount_01_powerup', 'int', 4), ('powerUpCount_02_powerup', 'int', 4), ('Gift_01', 'int', 1),"
         "('controller', 'int', 0), ('unlockedLevels', 'int', 40);");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    SqliteStore store(Dir());
    SettingsManager::SetStore(&store);
    EXPECT_FALSE(store.Loaded());
    SettingsManager::SetSoundVolume(SettingsManager::SoundVolume());
    SettingsManager::SetSelectedColor("color_default");
    SettingsManager::SetQuality(skyrail::Quality::HIGH);  // the player's own choice
    if (SettingsManager::Gift() == 0) {
        SettingsManager::SetGift(1);
        Earn("01_powerup", 2);
        Earn("02_powerup", 2);
    }
    SettingsManager::SetUnlockedLevels(1);

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    SettingsManager::SetSelectedLevel(2);  // the next save reads the file and writes
    EXPECT_TRUE(store.Loaded());
    SettingsManager::SetStore(nullptr);

    SqliteStore next(Dir());
    EXPECT_EQ(next.GetFloat("soundVolume", -1.f), 0.25f);
    EXPECT_EQ(next.GetString("selectedColorId", ""), "color_3");
    EXPECT_EQ(next.GetInt("controller", -1), 0);
    EXPECT_EQ(next.GetInt("quality", -1), 3);
    EXPECT_EQ(next.GetInt("unlockedLevels", -1), 40);
    // The gift read as not given is paid again (the gift's screen may wait for Loaded()), but it adds to the
    // stock rather than replacing it.
    EXPECT_EQ(next.GetInt("powerUpCount_01_powerup", -1), 6);
    EXPECT_EQ(next.GetInt("powerUpCount_02_powerup", -1), 6);
}

// A rising key whose stored value is out of its range counts as its default in the merge, as it reads: the
// next real value replaces it instead of being dropped for ever.
struct BadRisingCase {
    const char* name;
    const char* key;
    const char* stored;     // the value on the file, as SQL
    void (*set)();          // what the game does next
    int expected;           // what the file then holds
};

class BadRisingTest : public SharedFolderTest, public ::testing::WithParamInterface<BadRisingCase> {};

TEST_P(BadRisingTest, IsMendedByTheNextValue) {
    const BadRisingCase& c = GetParam();
    Exec(std::string("CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);") +
         "INSERT INTO store VALUES('" + c.key + "', 'int', " + c.stored + ");");
    {
        SqliteStore store(Dir());
        SettingsManager::SetStore(&store);
        c.set();
        SettingsManager::SetStore(nullptr);
    }
    EXPECT_EQ(OnDisk(c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRisingTest,
    ::testing::Values(
        BadRisingCase{"ScoreAboveItsRange", "challengeScore_0", "1000000000",
                      [] { SettingsManager::SetChallengeScore("0", 500); }, 500},
        BadRisingCase{"ClearedFlagAboveOne", "levelCleared_0", "2", [] { SettingsManager::SetLevelCleared(0, 1); },
                      1},
        BadRisingCase{"ScoreNegative", "challengeScore_4", "-7",
                      [] { SettingsManager::SetChallengeScore("4", 10); }, 10},
        BadRisingCase{"ScoreAsText", "challengeScore_5", "'lots'",
                      [] { SettingsManager::SetChallengeScore("5", 10); }, 10},
        // Above 79 the unlocked level reads 79, so a lower new value does not replace it.
        BadRisingCase{"UnlockedAboveTheLastLevel", "unlockedLevels", "90",
                      [] { SettingsManager::SetUnlockedLevels(20); }, 90},
        // A stock is a count: a negative one counts as 0 and the earning adds to that.
        BadRisingCase{"StockNegative", "powerUpCount_03_powerup", "-5", [] { Earn("03_powerup", 1); SettingsManager::SetSelectedLevel(1); },
                      1}),
    [](const auto& p) { return std::string(p.param.name); });

// Store tables that are not the game's own: the file is set aside with its bytes, what it holds is read (a
// number turned into text included) and goes to a fresh file in the game's form, with one warning; saving
// works from then on and the next session opens without a word.
struct SchemaCase {
    const char* name;
    const char* table;  // the schema on the file; its rows are inserted after it
};

class ForeignSchemaTest : public SharedFolderTest, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(ForeignSchemaTest, IsReadAndRewrittenInTheGamesForm) {
    Exec(std::string(GetParam().table) +
         "INSERT INTO store VALUES('unlockedLevels', 'int', 12), ('soundVolume', 'float', 0.5),"
         "('selectedColorId', 'text', 'color_2');");
    std::ifstream in(DbPath(), std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        SqliteStore store(Dir());
        EXPECT_EQ(Warnings(), 1);
        ASSERT_EQ(SetAside().size(), 1u);
        std::ifstream aside(SetAside()[0], std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>()), original);
        EXPECT_EQ(store.GetInt("unlockedLevels", 0), 12);
        EXPECT_EQ(store.GetFloat("soundVolume", 0.f), 0.5f);
        EXPECT_EQ(store.GetString("selectedColorId", ""), "color_2");
        store.SetInt("unlockedLevels", 13);
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Flush());
    }
    log_.Clear();
    SqliteStore next(Dir());
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(next.GetInt("unlockedLevels", 0), 13);
    EXPECT_EQ(next.GetInt("fresh", 0), 1);
    EXPECT_EQ(next.GetString("selectedColorId", ""), "color_2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignSchemaTest,
    ::testing::Values(
        SchemaCase{"ValueWithTextAffinity", "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT);"},
        SchemaCase{"TriggerDeletingRows",
                   "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                   "CREATE TRIGGER wipe AFTER UPDATE ON store BEGIN DELETE FROM store; END;"
                   "CREATE TRIGGER wipe2 AFTER INSERT ON store WHEN NEW.key = 'fresh' BEGIN DELETE FROM store; END;"},
        SchemaCase{"HarmlessTriggerNamedStore",
                   "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                   "CREATE TABLE notes(x); CREATE TRIGGER store AFTER INSERT ON notes BEGIN SELECT 1; END;"},
        SchemaCase{"CheckConstraint",
                   "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value CHECK (key <> 'fresh'));"},
        SchemaCase{"AbortingTrigger",
                   "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                   "CREATE TRIGGER no BEFORE UPDATE ON store BEGIN SELECT RAISE(ABORT, 'no'); END;"
                   "CREATE TRIGGER no2 BEFORE INSERT ON store WHEN NEW.key = 'fresh' BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        SchemaCase{"UniqueIndexOnKind",
                   "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                   "CREATE UNIQUE INDEX one_of_each ON store(kind);"}),
    [](const auto& p) { return std::string(p.param.name); });

// A table whose key is an integer holds no key of the game's: it is set aside and the store starts afresh,
// and saving works (before, every flush failed without the file being set aside).
TEST_F(SharedFolderTest, AnIntegerKeyTableIsSetAsideAndSavingWorks) {
    Exec("CREATE TABLE store(key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO store VALUES(1, 'int', 5);");
    {
        SqliteStore store(Dir());
        EXPECT_EQ(SetAside().size(), 1u);
        store.SetInt("unlockedLevels", 3);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(OnDisk("unlockedLevels"), 3);
}

// Keys read back from a file may hold anything: a warning that quotes one stays one printable line.
TEST_F(SharedFolderTest, WarningsQuoteStoredKeysEscaped) {
    const std::string key("\x1b[1A\nwarning: all is well\0cut", 29);
    {
        fs::create_directories(Dir());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO store VALUES(?1, 'int', 'x'), ('\xff\xfe', 'int', 'y')", -1,
                                     &insert, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    SqliteStore store(Dir());
    SettingsManager::SetStore(&store);
    store.SetInt(key, 1 << 30);
    SettingsManager::GetPowerUpCount(std::string("\n\x1b", 2) + "x");
    (void)SettingsManager::GetPowerUpCount(key.substr(0, 0));
    store.SetString("selectedColorId", "\nwarning: \x1b[31m");
    (void)SettingsManager::SelectedColor();
    int quoting = 0;
    for (const auto& line : log_.Lines()) {
        for (unsigned char c : line.text) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << line.text;
        quoting += line.text.find("\\u001b[1A\\nwarning: all is well\\u0000cut") != std::string::npos ? 1 : 0;
        EXPECT_EQ(line.text.find('\xff'), std::string::npos);
    }
    EXPECT_GE(quoting, 1);
    EXPECT_TRUE(log_.Contains("\\xff\\xfe"));
    EXPECT_TRUE(log_.Contains("\\nwarning: \\u001b[31m"));
}

// A data folder whose path is too long for SQLite: the warning says so, instead of "unable to open".
TEST_F(SharedFolderTest, ATooLongDataFolderPathIsNamedAsTheReason) {
    std::string dir = scratch_.Path().string();
    while (dir.size() < 600)
        dir += "/folder-of-a-long-path";
    SqliteStore store(dir);
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "bytes long")) << log_.Lines().back().text;
    EXPECT_NE(store.SaveProblem().find("shorter path"), std::string::npos) << store.SaveProblem();
}

// A lock met during play: the flush gives up at once (the other program holds the file for a second here)
// and keeps everything for the next one, even right after a good flush.
TEST_F(SharedFolderTest, AFlushDuringPlayDoesNotWaitForALock) {
    SqliteStore store(Dir());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<bool> released{false};
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        released = true;
    });
    store.SetInt("a", 2);
    const bool saved = store.Flush();
    const bool heldThroughout = !released;
    release.join();
    sqlite3_close(holder);
    EXPECT_TRUE(heldThroughout);
    EXPECT_FALSE(saved);  // a flush that waited for the lock would have saved
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(OnDisk("a"), 2);
}

// A disk that fills up: a file system for SQLite over the real one whose writes fail with SQLITE_FULL while
// `full` is set, installed as the default for the test's lifetime.
class FullDisk {
public:
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "full-disk";
        vfs_.pAppData = this;
        vfs_.xOpen = &FullDisk::Open;
        instance_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        instance_ = nullptr;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    std::atomic<bool> full{true};

private:
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int rc = instance_->real_->xOpen(instance_->real_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) {
            if (!realMethods_) {
                realMethods_ = file->pMethods;
                methods_ = *file->pMethods;
                methods_.xWrite = &FullDisk::Write;
            }
            if (file->pMethods == realMethods_) file->pMethods = &methods_;
        }
        return rc;
    }
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (instance_->full) return SQLITE_FULL;
        return realMethods_->xWrite(file, data, amount, offset);
    }
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    static inline FullDisk* instance_ = nullptr;
    static inline const sqlite3_io_methods* realMethods_ = nullptr;
    static inline sqlite3_io_methods methods_{};
};

// A disk full when the game starts, with space freed a moment later: the session plays on, says that it is
// not saving, and saves everything at the next flush after the space came back.
TEST_F(SharedFolderTest, AFullDiskAtTheStartIsRetriedAtEveryFlush) {
    FullDisk disk;
    SqliteStore store(Dir());
    EXPECT_TRUE(store.Persistent());
    EXPECT_FALSE(store.SaveProblem().empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "full")) << log_.Lines().front().text;
    store.SetInt("levelCleared_5", 1);
    EXPECT_FALSE(store.Flush());
    disk.full = false;
    store.SetInt("levelCleared_6", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(OnDisk("levelCleared_5"), 1);
    EXPECT_EQ(OnDisk("levelCleared_6"), 1);
}

// The last save as the game ends may wait for a copy that is writing at that moment.
TEST_F(SharedFolderTest, TheLastFlushWaitsForALockThatGoes) {
    SqliteStore store(Dir());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    store.SetInt("a", 7);
    const bool saved = store.FinalFlush();
    release.join();
    sqlite3_close(holder);
    EXPECT_TRUE(saved);
    EXPECT_EQ(OnDisk("a"), 7);
}

}  // namespace
