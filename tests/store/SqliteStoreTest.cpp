// The save file: what reaches it and when, and what happens when it or its directory is in a bad way.
#include "engine/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/store/OpenStore.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SqliteStore;

// store.db.damaged-YYYYMMDD-HHMMSS, with -N after it when withSuffix allows.
bool IsDamagedName(const std::string& name, bool withSuffix) {
    const std::string prefix = "store.db.damaged-";
    if (!name.starts_with(prefix)) return false;
    const std::string rest = name.substr(prefix.size());
    const auto digits = [&](std::size_t from, std::size_t count) {
        if (rest.size() < from + count) return false;
        for (std::size_t i = from; i < from + count; ++i) {
            if (rest[i] < '0' || rest[i] > '9') return false;
        }
        return true;
    };
    if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
    if (rest.size() == 15) return true;
    return withSuffix && rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

class SqliteStoreTest : public ::testing::Test {
protected:
    std::string DataDir() const { return scratch_.Sub("data"); }
    std::string DbPath() const { return DataDir() + "/store.db"; }

    // Runs SQL on the save file directly, as another program would.
    void ExecOnFile(const std::string& sql) const {
        fs::create_directories(DataDir());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // Rows of the store table as "key|kind|typeof(value)|value", read straight from the file.
    std::vector<std::string> RowsOnFile() const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM store ORDER BY key", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < 4; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row += (c ? "|" : "") + std::string(text ? text : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        if (!fs::exists(DataDir())) return found;
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            if (entry.path().filename().string().starts_with("store.db.damaged-"))
                found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    static std::string ReadFile(const fs::path& path) {
        std::string bytes(fs::file_size(path), '\0');
        std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    void WriteFile(const std::string& bytes) const {
        fs::create_directories(DataDir());
        std::ofstream(DbPath(), std::ios::binary) << bytes;
    }

    store_test::ScratchDir scratch_;
    engine::LogCapture log_;
};

TEST_F(SqliteStoreTest, CreatesTheDirectoryWithParentsAndAnEmptyStore) {
    const std::string nested = scratch_.Sub("a/b/c");
    SqliteStore store(nested);
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.Path(), nested + "/store.db");
    EXPECT_TRUE(fs::is_regular_file(store.Path()));
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, ""));
}

TEST_F(SqliteStoreTest, ValuesOfEveryKindSurviveAReopen) {
    const std::string big(100000, 'x');
    const std::string withNul("a\0b", 3);
    {
        SqliteStore store(DataDir());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("zero", 0);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("huge", std::numeric_limits<float>::max());
        store.SetFloat("negzero", -0.0f);
        store.SetString("name", "Zoë 🚀 ライダー");
        store.SetString("empty", "");
        store.SetString("big", big);
        store.SetString("nul", withNul);
        ASSERT_TRUE(store.Flush());
    }
    SqliteStore store(DataDir());
    EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("zero", 1), 0);
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("huge", 0.0f), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
    EXPECT_EQ(store.GetString("name", ""), "Zoë 🚀 ライダー");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("big", ""), big);
    EXPECT_EQ(store.GetString("nul", ""), withNul);
    // A kind survives the file too: the int is still an int, not a float or a text.
    EXPECT_EQ(store.GetFloat("zero", 9.0f), 9.0f);
    EXPECT_EQ(store.GetString("zero", "d"), "d");
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, ""));
}

TEST_F(SqliteStoreTest, TheFileHoldsOneRowPerKeyWithItsKind) {
    SqliteStore store(DataDir());
    store.SetInt("i", 3);
    store.SetFloat("f", 0.5f);
    store.SetString("t", "hi");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(RowsOnFile(),
              (std::vector<std::string>{"f|float|real|0.5", "i|int|integer|3", "t|text|text|hi"}));
}

TEST_F(SqliteStoreTest, OnlyFlushedWritesReachTheFile) {
    {
        SqliteStore store(DataDir());
        store.SetInt("kept", 1);
        store.SetString("renamed", "old");
        ASSERT_TRUE(store.Flush());
        store.SetInt("kept", 2);
        store.SetInt("added", 3);
        store.DeleteKey("renamed");
        EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"kept|int|integer|1", "renamed|text|text|old"}));
        // Destroyed without a flush: the changes are dropped.
    }
    {
        SqliteStore store(DataDir());
        EXPECT_EQ(store.GetInt("kept", 0), 1);
        EXPECT_FALSE(store.HasKey("added"));
        EXPECT_EQ(store.GetString("renamed", ""), "old");
        store.SetInt("added", 3);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(SqliteStore(DataDir()).GetInt("added", 0), 3);
}

TEST_F(SqliteStoreTest, DeletesPersistAfterAFlush) {
    {
        SqliteStore store(DataDir());
        for (int i = 0; i < 5; ++i)
            store.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("k1");
        store.DeleteKey("k3");
        ASSERT_TRUE(store.Flush());
    }
    {
        SqliteStore store(DataDir());
        EXPECT_FALSE(store.HasKey("k1"));
        EXPECT_FALSE(store.HasKey("k3"));
        EXPECT_EQ(store.GetInt("k4", 0), 4);
        // Everything cleared, then a few keys set again before the flush: only those remain.
        store.DeleteAll();
        store.SetInt("k0", 10);
        store.SetString("fresh", "yes");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"fresh|text|text|yes", "k0|int|integer|10"}));
    {
        SqliteStore store(DataDir());
        store.DeleteAll();
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(RowsOnFile().empty());
}

// Keys and values are bound as parameters: text that looks like SQL is stored as it is and harms nothing.
TEST_F(SqliteStoreTest, SqlLookingKeysAndValuesRoundTrip) {
    const std::vector<std::string> awkward = {
        "it's",
        "\"double\"",
        "a;b;",
        "'); DROP TABLE store; --",
        "x' OR '1'='1",
        "?1 ?2 :name @v $v",
        "%_*",
        "\\n\\0",
        "robert'); DELETE FROM store WHERE ('a'='a",
        "/* comment */ -- line",
    };
    {
        SqliteStore store(DataDir());
        for (std::size_t i = 0; i < awkward.size(); ++i) {
            store.SetString(awkward[i], awkward[awkward.size() - 1 - i]);
            store.SetInt("int " + awkward[i], static_cast<int>(i));
        }
        store.SetInt("canary", 99);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey(awkward[3]);
        ASSERT_TRUE(store.Flush());
    }
    SqliteStore store(DataDir());
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, ""));
    EXPECT_EQ(store.GetInt("canary", 0), 99);
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        SCOPED_TRACE(awkward[i]);
        if (i == 3) {
            EXPECT_FALSE(store.HasKey(awkward[i]));
        } else {
            EXPECT_EQ(store.GetString(awkward[i], "<missing>"), awkward[awkward.size() - 1 - i]);
        }
        EXPECT_EQ(store.GetInt("int " + awkward[i], -1), static_cast<int>(i));
    }
}

TEST_F(SqliteStoreTest, FlushWithNothingPendingSucceeds) {
    SqliteStore store(DataDir());
    EXPECT_TRUE(store.Flush());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(RowsOnFile().size(), 1u);
}

// A file the store cannot trust is set aside, untouched, and the game goes on with an empty store that saves.
struct DamageCase {
    const char* name;
    const char* sql;     // run on a fresh database to build the bad file, or
    const char* bytes;   // written as the whole file
    const char* reason;  // words the warning must hold
};

class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheStoreStartsEmptyAndSaves) {
    const DamageCase& c = GetParam();
    if (c.sql) {
        ExecOnFile(c.sql);
    } else if (c.bytes) {
        WriteFile(c.bytes);
    } else {
        std::mt19937 rng(1234);
        std::string noise(4096, '\0');
        for (char& b : noise)
            b = static_cast<char>(rng());
        WriteFile(noise);
    }
    const std::string original = ReadFile(DbPath());

    {
        SqliteStore store(DataDir());
        EXPECT_TRUE(store.Persistent());
        const auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_TRUE(IsDamagedName(damaged[0].filename().string(), false)) << damaged[0];
        EXPECT_EQ(ReadFile(damaged[0]), original);
        ASSERT_EQ(log_.Lines().size(), 2u);  // the warning, then the usual line about where saves go
        const std::string& warning = log_.Lines()[0].text;
        EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(warning.find(DbPath()), std::string::npos) << warning;
        EXPECT_NE(warning.find("damaged"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
        EXPECT_NE(warning.find(damaged[0].string()), std::string::npos) << warning;
        EXPECT_NE(warning.find("default settings"), std::string::npos) << warning;

        EXPECT_FALSE(store.HasKey("volume"));
        store.SetFloat("volume", 0.25f);
        ASSERT_TRUE(store.Flush());
    }
    log_.Clear();
    SqliteStore store(DataDir());
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.25f);
    EXPECT_EQ(DamagedFiles().size(), 1u);
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, ""));
}

constexpr const char* kTable = "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"RandomBytes", nullptr, nullptr, "not a database"},
        DamageCase{"Text", nullptr, "volume=0.5\nname=me\n", "not a database"},
        DamageCase{"TruncatedHeader", nullptr, "SQLite format 3", "not a database"},
        DamageCase{"OtherTable",
                   "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                   nullptr, "without a store table"},
        DamageCase{"StoreIsAView", "CREATE TABLE t(key, kind, value); CREATE VIEW store AS SELECT * FROM t;",
                   nullptr, "without a store table"},
        DamageCase{"MissingColumn", "CREATE TABLE store(key TEXT PRIMARY KEY, value);", nullptr, "columns"},
        DamageCase{"ExtraColumn",
                   "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT, value, owner NOT NULL);", nullptr,
                   "columns"},
        DamageCase{"KeyNotPrimary", "CREATE TABLE store(key TEXT, kind TEXT NOT NULL, value);", nullptr,
                   "columns"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SqliteStoreTest, AnEmptyFileIsANewStoreNotDamage) {
    WriteFile("");
    SqliteStore store(DataDir());
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, ""));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(SqliteStore(DataDir()).GetInt("a", 0), 1);
}

TEST_F(SqliteStoreTest, AGoodFileWithExtraTablesIsKept) {
    ExecOnFile(std::string(kTable) + "CREATE TABLE notes(x); INSERT INTO store VALUES('a', 'int', 5);");
    SqliteStore store(DataDir());
    EXPECT_EQ(store.GetInt("a", 0), 5);
    EXPECT_TRUE(DamagedFiles().empty());
}

// Names for this second and the next few are taken already, so the store must pick a suffixed one and leave
// the files under those names alone.
TEST_F(SqliteStoreTest, ATakenDamagedNameGetsASuffix) {
    fs::create_directories(DataDir());
    std::vector<fs::path> decoys;
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t < now + 5; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        decoys.push_back(DbPath() + ".damaged-" + stamp);
        std::ofstream(decoys.back()) << "older damage";
    }
    WriteFile("new damage" + std::string(2000, '#'));
    SqliteStore store(DataDir());
    EXPECT_TRUE(store.Persistent());
    for (const auto& decoy : decoys)
        EXPECT_EQ(ReadFile(decoy), "older damage") << decoy;
    std::vector<fs::path> added;
    for (const auto& path : DamagedFiles()) {
        if (std::find(decoys.begin(), decoys.end(), path) == decoys.end()) added.push_back(path);
    }
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(IsDamagedName(added[0].filename().string(), true)) << added[0];
    EXPECT_TRUE(added[0].string().ends_with("-2")) << added[0];
    EXPECT_EQ(ReadFile(added[0]).substr(0, 10), "new damage");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, added[0].string()));
}

// A journal beside a damaged file belongs to it: SQLite plays it back or it goes aside with the file, and in
// neither case may it end up beside the fresh file.
TEST_F(SqliteStoreTest, AJournalBesideADamagedFileDoesNotReachTheFreshOne) {
    WriteFile(std::string(3000, 'z'));
    std::ofstream(DbPath() + "-journal", std::ios::binary) << std::string(2000, 'j');
    {
        SqliteStore store(DataDir());
        EXPECT_TRUE(store.Persistent());
        EXPECT_FALSE(fs::exists(DbPath() + "-journal"));
        ASSERT_FALSE(DamagedFiles().empty());
        EXPECT_EQ(ReadFile(DamagedFiles()[0]), std::string(3000, 'z'));
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(SqliteStore(DataDir()).GetInt("a", 0), 1);
}

// Permissions bind everyone but root, so this runs only for a normal user.
TEST_F(SqliteStoreTest, AReadOnlyFileIsReadButNotWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, file permissions are not enforced";
    {
        SqliteStore store(DataDir());
        store.SetInt("best", 900);
        ASSERT_TRUE(store.Flush());
    }
    fs::permissions(DbPath(), fs::perms::owner_read);
    fs::permissions(DataDir(), fs::perms::owner_read | fs::perms::owner_exec);
    log_.Clear();
    {
        SqliteStore store(DataDir());
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(store.GetInt("best", 0), 900);
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "progress will not be saved this session"));
        store.SetInt("best", 1000);
        EXPECT_FALSE(store.Flush());
    }
    fs::permissions(DataDir(), fs::perms::owner_all);
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"best|int|integer|900"}));
    EXPECT_TRUE(DamagedFiles().empty());
}

// A path below a regular file can never be a directory, whoever runs the test.
TEST_F(SqliteStoreTest, AnUncreatableDirectoryGivesAMemoryStoreAndOneWarning) {
    std::ofstream(scratch_.Sub("plain-file")) << "x";
    const std::string dir = scratch_.Sub("plain-file/skyrail");
    SqliteStore store(dir);
    EXPECT_FALSE(store.Persistent());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log_.Lines()[0].text.find(dir), std::string::npos) << log_.Lines()[0].text;
    EXPECT_NE(log_.Lines()[0].text.find("progress will not be saved this session"), std::string::npos);

    store.SetInt("lives", 3);
    store.SetString("name", "me");
    EXPECT_EQ(store.GetInt("lives", 0), 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetString("name", ""), "me");
    EXPECT_EQ(log_.Lines().size(), 1u);
}

TEST_F(SqliteStoreTest, OpenStoreSavesOrFallsBackToMemory) {
    {
        auto store = engine::OpenStore(DataDir());
        store->SetInt("a", 1);
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_EQ(engine::OpenStore(DataDir())->GetInt("a", 0), 1);

    std::ofstream(scratch_.Sub("plain-file")) << "x";
    auto fallback = engine::OpenStore(scratch_.Sub("plain-file/sub"));
    fallback->SetInt("a", 2);
    EXPECT_EQ(fallback->GetInt("a", 0), 2);
    EXPECT_FALSE(fallback->Flush());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "progress will not be saved this session"));
}

// One bad row costs only its own key: it reads as its default with a warning naming it, once per start, and
// every other key keeps its value. The file is not set aside.
struct BadRowCase {
    const char* name;
    const char* row;     // the values of one INSERT into store
    const char* key;     // the key of the bad row, as the warning names it
    const char* reason;  // words the warning must hold
};

class BadRowTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadRowTest, ReadsAsItsDefaultAndTheRestIsKept) {
    const BadRowCase& c = GetParam();
    ExecOnFile(
        std::string(kTable) +
        "INSERT INTO store VALUES('level', 'int', 12), ('volume', 'float', 0.5), ('name', 'text', 'me');"
        "INSERT INTO store VALUES(" +
        c.row + ");");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        log_.Clear();
        SqliteStore store(DataDir());
        EXPECT_TRUE(store.Persistent());
        EXPECT_TRUE(DamagedFiles().empty());
        EXPECT_EQ(store.GetInt("level", 0), 12);
        EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.5f);
        EXPECT_EQ(store.GetString("name", ""), "me");
        EXPECT_EQ(store.GetInt(c.key, -1), -1);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), -1.0f);
        EXPECT_EQ(store.GetString(c.key, "default"), "default");
        int warnings = 0;
        for (const auto& line : log_.Lines()) {
            if (line.level != LogLevel::Warning) continue;
            ++warnings;
            EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
            EXPECT_NE(line.text.find("default"), std::string::npos) << line.text;
        }
        EXPECT_EQ(warnings, 1);
        // A save that does not touch the bad row leaves it as it is, and every good value too.
        store.SetInt("starts", start + 1);
        ASSERT_TRUE(store.Flush());
    }
    SqliteStore store(DataDir());
    EXPECT_EQ(store.GetInt("starts", 0), 2);
    EXPECT_EQ(store.GetInt("level", 0), 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRowTest,
    ::testing::Values(
        BadRowCase{"UnknownKind", "'odd', 'bool', 1", "odd", "unknown kind 'bool'"},
        BadRowCase{"IntHoldingText", "'lives', 'int', 'three'", "lives", "'lives' holds a text"},
        BadRowCase{"IntHoldingReal", "'lives', 'int', 2.5", "lives", "'lives' holds a real"},
        BadRowCase{"FloatHoldingNull", "'gamma', 'float', NULL", "gamma", "'gamma' holds NULL"},
        BadRowCase{"TextHoldingBlob", "'title', 'text', x'00ff'", "title", "'title' holds a blob"},
        BadRowCase{"IntPastInt", "'score', 'int', 4000000000", "score", "'score' is out of range"},
        BadRowCase{"IntBelowInt", "'score', 'int', -2147483649", "score", "'score' is out of range"},
        BadRowCase{"FloatPastFloat", "'gamma', 'float', 1e300", "gamma", "'gamma' is out of range"},
        BadRowCase{"PlusInfinity", "'gamma', 'float', 9e999", "gamma", "'gamma' is out of range"},
        BadRowCase{"MinusInfinity", "'gamma', 'float', -9e999", "gamma", "'gamma' is out of range"},
        BadRowCase{"KeyNotText", "NULL, 'int', 1", "", "key that is not text"},
        BadRowCase{"KeyIsBlob", "x'6b6579', 'int', 1", "key", "key that is not text"}),
    [](const auto& p) { return std::string(p.param.name); });

// The data directory is swapped for a regular file between two flushes, which defeats root as well as anyone.
// Once the way is clear again (the old directory back, or nothing at all), the next flush writes everything.
enum class Repair { RestoreDirectory, RemoveEverything };

class FailedFlushTest : public SqliteStoreTest, public ::testing::WithParamInterface<Repair> {};

TEST_P(FailedFlushTest, KeepsTheValuesWarnsOnceAndALaterFlushWritesEverything) {
    SqliteStore store(DataDir());
    store.SetInt("level", 4);
    store.SetString("name", "before");
    store.SetInt("untouched", 1);
    ASSERT_TRUE(store.Flush());

    const std::string moved = scratch_.Sub("data-moved");
    fs::rename(DataDir(), moved);
    std::ofstream(DataDir()) << "not a directory";

    store.SetInt("level", 5);
    store.SetFloat("volume", 0.5f);
    store.DeleteKey("name");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("level", 0), 5);
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.5f);
    EXPECT_FALSE(store.HasKey("name"));
    int warnings = 0;
    for (const auto& line : log_.Lines()) {
        if (line.level != LogLevel::Warning) continue;
        ++warnings;
        EXPECT_NE(line.text.find("failed"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("retried"), std::string::npos) << line.text;
    }
    EXPECT_EQ(warnings, 1);

    fs::remove(DataDir());
    if (GetParam() == Repair::RestoreDirectory) {
        fs::rename(moved, DataDir());
    }
    store.SetInt("late", 6);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "works again"));

    log_.Clear();
    SqliteStore reopened(DataDir());
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, ""));
    EXPECT_EQ(reopened.GetInt("level", 0), 5);
    EXPECT_EQ(reopened.GetFloat("volume", 0.0f), 0.5f);
    EXPECT_EQ(reopened.GetInt("late", 0), 6);
    EXPECT_EQ(reopened.GetInt("untouched", 0), 1);
    EXPECT_FALSE(reopened.HasKey("name"));
}

INSTANTIATE_TEST_SUITE_P(Repairs, FailedFlushTest,
                         ::testing::Values(Repair::RestoreDirectory, Repair::RemoveEverything),
                         [](const auto& p) {
                             return p.param == Repair::RestoreDirectory ? "RestoreDirectory"
                                                                        : "RemoveEverything";
                         });

// The file replaced behind the store's back (deleted by the player, say): a flush after a failure rewrites
// it.
TEST_F(SqliteStoreTest, AFileDamagedWhileOpenIsSetAsideAtTheRetry) {
    SqliteStore store(DataDir());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    const std::string moved = scratch_.Sub("data-moved");
    fs::rename(DataDir(), moved);
    std::ofstream(DataDir()) << "x";
    store.SetInt("b", 2);
    EXPECT_FALSE(store.Flush());

    fs::remove(DataDir());
    fs::create_directories(DataDir());
    WriteFile("this is not a database, it is a shopping list" + std::string(1000, '.'));
    log_.Clear();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "damaged"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "current values are written to a fresh file"));
    EXPECT_EQ(DamagedFiles().size(), 1u);
    SqliteStore reopened(DataDir());
    EXPECT_EQ(reopened.GetInt("a", 0), 1);
    EXPECT_EQ(reopened.GetInt("b", 0), 2);
}

// A header that SQLite opens but cannot read the schema of (here its schema format number is one no SQLite
// knows) is damage too: the file is set aside rather than leaving the session unable to save.
TEST_F(SqliteStoreTest, AnUnreadableSchemaFormatIsSetAside) {
    ExecOnFile(std::string(kTable) + "INSERT INTO store VALUES('level', 'int', 3);");
    std::string bytes = ReadFile(DbPath());
    bytes[44] = '\0';  // the schema format number, a big-endian 32-bit number at offset 44
    bytes[45] = '\0';
    bytes[46] = '\0';
    bytes[47] = 'd';
    WriteFile(bytes);
    SqliteStore store(DataDir());
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(DamagedFiles().size(), 1u);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "unsupported file format"));
    store.SetInt("level", 4);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SqliteStore(DataDir()).GetInt("level", 0), 4);
}

// A header that asks for a write format SQLite does not know opens read-only although the file may be written:
// that file is damaged, not read-only. It is set aside, and what could be read from it goes to a fresh file
// (found by the store fuzzer: before, such a file left the whole session unsaved).
TEST_F(SqliteStoreTest, AHeaderWithAnUnknownWriteFormatIsSetAsideAndItsValuesKept) {
    ExecOnFile(std::string(kTable) + "INSERT INTO store VALUES('level', 'int', 3);");
    std::string bytes = ReadFile(DbPath());
    bytes[18] = '\x10';  // the file format write version: 1 or 2 are known
    WriteFile(bytes);
    {
        SqliteStore store(DataDir());
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(DamagedFiles().size(), 1u);
        EXPECT_TRUE(log_.Contains(LogLevel::Warning, "values read from it are written to a fresh file"));
        EXPECT_EQ(store.GetInt("level", 0), 3);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"level|int|integer|3"}));
    SqliteStore again(DataDir());
    again.SetInt("score", 300);
    EXPECT_TRUE(again.Flush());
    EXPECT_EQ(SqliteStore(DataDir()).GetInt("level", 0), 3);
}

// A file can pass the check at the start and still turn out damaged when it is written (here the empty index
// of the store table claims to be an inner page): it is set aside then, and the values go to a fresh file.
TEST_F(SqliteStoreTest, AFileFoundDamagedByAWriteIsSetAsideAndTheValuesGoToAFreshOne) {
    ExecOnFile(kTable);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                               "WHERE type = 'index' AND tbl_name = 'store'",
                               -1, &stmt, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        const long offset = (sqlite3_column_int64(stmt, 0) - 1) * sqlite3_column_int64(stmt, 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        std::fstream file(DbPath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(offset);
        file.put('\x02');  // an inner index page, with no child
    }
    SqliteStore store(DataDir());
    EXPECT_TRUE(DamagedFiles().empty());  // it looked fine
    store.SetInt("level", 7);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(DamagedFiles().size(), 1u);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "current values are written to a fresh file"));
    store.SetInt("score", 300);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"level|int|integer|7", "score|int|integer|300"}));
}

// Keys that only rise keep, inside each flush, the higher of the store's value and the file's: another copy's
// progress is neither lowered nor lost, while ordinary keys go to the last writer. A reset still lowers them.
TEST_F(SqliteStoreTest, RisingKeysAreMergedWithTheFileInsideTheFlush) {
    const auto rising = [](std::string_view key) { return key.starts_with("best"); };
    SqliteStore a(DataDir());
    SqliteStore b(DataDir());
    a.SetRisingKeys(rising);
    b.SetRisingKeys(rising);
    b.SetInt("best", 10);
    b.SetInt("bestOther", 7);
    b.SetInt("plain", 1);
    ASSERT_TRUE(b.Flush());

    a.SetInt("best", 4);  // lower than the file: dropped
    a.SetInt("plain", 2);
    a.SetString("bestName", "text");  // not an int: merged with nothing
    ASSERT_TRUE(a.Flush());
    EXPECT_EQ(a.GetInt("best", 0), 10);
    EXPECT_EQ(a.GetInt("bestOther", 0), 7);  // learnt from the file though never set here
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"best|int|integer|10", "bestName|text|text|text",
                                                      "bestOther|int|integer|7", "plain|int|integer|2"}));

    a.SetInt("best", 11);
    ASSERT_TRUE(a.Flush());
    b.SetInt("plain", 3);
    ASSERT_TRUE(b.Flush());
    EXPECT_EQ(b.GetInt("best", 0), 11);
    EXPECT_EQ(SqliteStore(DataDir()).GetInt("best", 0), 11);

    b.DeleteAll();
    b.SetInt("best", 1);
    ASSERT_TRUE(b.Flush());
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"best|int|integer|1"}));
}

// Another program holding the file: the store waits for it at the start, then plays on without saving, with
// one warning and a problem the game can show; every flush tries again, and once the file is free its values
// are read under the session's changes and everything pending is written.
class LockedFileTest : public SqliteStoreTest {
protected:
    void Lock() {
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder_), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(holder_, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO store VALUES('other', 'int', 9)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    void Unlock() {
        ASSERT_EQ(sqlite3_exec(holder_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(holder_);
        holder_ = nullptr;
    }
    ~LockedFileTest() override {
        if (holder_) sqlite3_close(holder_);
    }
    int Warnings() const {
        int n = 0;
        for (const auto& line : log_.Lines())
            n += line.level == LogLevel::Warning ? 1 : 0;
        return n;
    }
    sqlite3* holder_ = nullptr;
};

TEST_F(LockedFileTest, AtTheStartTheRunPlaysOnAndSavesOnceTheFileIsFree) {
    {
        SqliteStore store(DataDir());
        store.SetInt("level", 12);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Flush());
    }
    Lock();
    log_.Clear();
    SqliteStore store(DataDir());
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.GetInt("level", 0), 0);  // nothing could be read yet
    EXPECT_NE(store.SaveProblem().find("another program"), std::string::npos) << store.SaveProblem();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "locked"));
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "not being saved"));
    store.SetInt("level", 13);
    store.SetInt("fresh", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Warnings(), 1);

    Unlock();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(store.GetInt("kept", 0), 1);  // read from the file at last
    EXPECT_EQ(store.GetInt("other", 0), 9);
    EXPECT_EQ(store.GetInt("level", 0), 13);  // the session's change over the file's value
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"fresh|int|integer|5", "kept|int|integer|1",
                                                      "level|int|integer|13", "other|int|integer|9"}));
}

TEST_F(LockedFileTest, DuringAFlushTheChangesWaitAndTheOtherProgramsRowsStay) {
    SqliteStore store(DataDir());
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Flush());
    Lock();
    store.SetInt("level", 2);
    store.DeleteKey("level");
    store.SetInt("score", 300);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.SaveProblem().empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "another program holds the file"));
    Unlock();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(RowsOnFile(), (std::vector<std::string>{"other|int|integer|9", "score|int|integer|300"}));
}

}  // namespace
