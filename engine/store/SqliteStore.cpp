#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The sidecar files SQLite may keep next to the database; they travel with it when it is moved aside.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return Statement(stmt, &sqlite3_finalize);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    return false;
}

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    // A null destructor tells SQLite the bytes stay valid until the statement is stepped (SQLITE_STATIC).
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), nullptr) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

const char* KindName(const StoreValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "text";
    }
}

const char* SqlTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

// A key as it appears in a log line: quoted, and cut short when long.
std::string Quoted(std::string_view key) {
    constexpr std::size_t kMax = 60;
    return "'" + std::string(key.substr(0, kMax)) + (key.size() > kMax ? "...'" : "'");
}

// Errors that mean the bytes on disk are not a usable database, as opposed to a file we cannot reach.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

SqliteStore::SqliteStore(std::string dataDir)
    : dataDir_(std::move(dataDir)), path_((fs::path(dataDir_) / kFileName).string()) {
    std::string error;
    if (dataDir_.empty()) {
        error = "no data directory is known";
    } else if (Connect(true, error)) {
        Log::Info("Settings and progress are saved to " + path_ + " (" +
                  std::to_string(values_.AllValues().size()) + " values loaded).");
        return;
    }
    Close();
    persistent_ = false;
    Log::Warning("Cannot save to " + path_ + " (" + error +
                 "); the game runs with the values in memory and progress will not be saved this session.");
}

SqliteStore::~SqliteStore() {
    Close();
}

bool SqliteStore::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (!values_.HasKey(key)) return;
    values_.DeleteKey(key);
    MarkChanged(key);
}

void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    changed_.clear();
    rewriteAll_ = true;
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
    return values_.GetInt(key, fallback);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    MarkChanged(key);
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
    return values_.GetFloat(key, fallback);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    values_.SetFloat(key, value);
    MarkChanged(key);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    MarkChanged(key);
}

bool SqliteStore::Flush() {
    if (!persistent_) return false;
    if (db_ && !rewriteAll_ && changed_.empty()) return true;

    std::string error;
    bool ok = true;
    if (!db_) {
        // The last flush failed and closed the file; what is on disk now may be older or gone, so write all.
        ok = Connect(false, error);
        rewriteAll_ = true;
    }
    if (ok) ok = WritePending(error);
    if (!ok) {
        Close();
        rewriteAll_ = true;
        if (!flushFailing_) {
            Log::Warning("Saving to " + path_ + " failed (" + error +
                         "); the values are kept in memory and the save will be retried.");
        }
        flushFailing_ = true;
        return false;
    }
    changed_.clear();
    rewriteAll_ = false;
    if (flushFailing_) {
        flushFailing_ = false;
        Log::Info("Saving to " + path_ + " works again; everything pending was written.");
    }
    return true;
}

void SqliteStore::MarkChanged(std::string_view key) {
    if (!rewriteAll_ && changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void SqliteStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Opens the file, moving it aside and starting a fresh one when it is damaged. With load, its values replace
// the ones in memory. On false, error says why and db_ is closed.
bool SqliteStore::Connect(bool load, std::string& error) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the directory " + dataDir_ + ": " + ec.message();
        return false;
    }
    for (int attempt = 0;; ++attempt) {
        Outcome outcome = OpenFile(load);
        if (outcome.problem == Problem::None) return true;
        Close();
        if (outcome.problem == Problem::Unusable || attempt > 0) {
            error = outcome.reason;
            return false;
        }
        std::string movedTo;
        std::string moveError;
        if (!MoveAside(movedTo, moveError)) {
            error = "the file is damaged (" + outcome.reason + ") and could not be moved aside: " + moveError;
            return false;
        }
        Log::Warning("The saved settings file " + path_ + " is damaged (" + outcome.reason +
                     "); it was moved to " + movedTo +
                     (load ? " and the game starts with default settings."
                           : " and the current values are written to a fresh file."));
    }
}

SqliteStore::Outcome SqliteStore::OpenFile(bool load) {
    const auto fail = [this](int rc) {
        return Outcome{IsDamage(rc) ? Problem::Damaged : Problem::Unusable, sqlite3_errmsg(db_)};
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db_, 2000);

    // What the file holds: nothing yet (a new file), our table, or something else.
    int objects = 0;
    std::string storeType;
    {
        Statement schema = Prepare(db_, "SELECT type, name FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return fail(rc);
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            ++objects;
            if (ColumnText(schema.get(), 1) == "store") storeType = ColumnText(schema.get(), 0);
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;

    if (objects == 0) {
        if (readOnly) return {Problem::Unusable, "the file is read-only"};
        std::string error;
        if (!Exec(db_, "PRAGMA journal_mode=DELETE", error) || !Exec(db_, "PRAGMA synchronous=FULL", error) ||
            !Exec(db_, "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", error)) {
            return {Problem::Unusable, error};
        }
        if (load) values_.DeleteAll();
        return {};
    }

    if (storeType != "table") return {Problem::Damaged, "it is a database without a store table"};
    {
        Statement columns = Prepare(db_, "PRAGMA table_info(store)", rc);
        if (rc != SQLITE_OK) return fail(rc);
        std::set<std::string> seen;
        bool keyIsPrimary = false;
        int primaryColumns = 0;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            std::string name = ColumnText(columns.get(), 1);
            const bool primary = sqlite3_column_int(columns.get(), 5) != 0;
            primaryColumns += primary ? 1 : 0;
            if (name == "key" && primary) keyIsPrimary = true;
            seen.insert(std::move(name));
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (seen != std::set<std::string>{"key", "kind", "value"} || !keyIsPrimary || primaryColumns != 1) {
            return {Problem::Damaged, "its store table does not have the columns key, kind and value"};
        }
    }
    {
        Statement check = Prepare(db_, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        if (std::string result = ColumnText(check.get(), 0); result != "ok") {
            return {Problem::Damaged, "the integrity check failed: " + result};
        }
    }
    if (load) {
        MemoryStore loaded;
        if (Outcome outcome = ReadValues(loaded); outcome.problem != Problem::None) return outcome;
        values_ = std::move(loaded);
    }
    if (readOnly) return {Problem::Unusable, "the file is read-only"};
    std::string error;
    if (!Exec(db_, "PRAGMA journal_mode=DELETE", error) || !Exec(db_, "PRAGMA synchronous=FULL", error)) {
        return {Problem::Unusable, error};
    }
    return {};
}

SqliteStore::Outcome SqliteStore::ReadValues(MemoryStore& into) {
    int rc = SQLITE_OK;
    Statement rows = Prepare(db_, "SELECT key, kind, value FROM store", rc);
    if (rc != SQLITE_OK) return {IsDamage(rc) ? Problem::Damaged : Problem::Unusable, sqlite3_errmsg(db_)};
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT)
            return {Problem::Damaged, "a row has a key that is not text"};
        const std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        const auto wrongType = [&] {
            return Outcome{Problem::Damaged,
                           "the " + kind + " under " + Quoted(key) + " holds " + SqlTypeName(type)};
        };
        if (kind == "int") {
            if (type != SQLITE_INTEGER) return wrongType();
            const sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return {Problem::Damaged, "the int under " + Quoted(key) + " is out of range"};
            }
            into.Set(key, static_cast<int>(v));
        } else if (kind == "float") {
            if (type != SQLITE_FLOAT) return wrongType();
            const double v = sqlite3_column_double(row, 2);
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) {
                return {Problem::Damaged, "the float under " + Quoted(key) + " is out of range"};
            }
            into.Set(key, static_cast<float>(v));
        } else if (kind == "text") {
            if (type != SQLITE_TEXT) return wrongType();
            into.Set(key, ColumnText(row, 2));
        } else {
            return {Problem::Damaged, "the row for " + Quoted(key) + " has the unknown kind " + Quoted(kind)};
        }
    }
    if (rc != SQLITE_DONE) return {IsDamage(rc) ? Problem::Damaged : Problem::Unusable, sqlite3_errmsg(db_)};
    return {};
}

// Renames store.db (and any journal beside it) to store.db.damaged-<timestamp>, with -2, -3... when taken.
bool SqliteStore::MoveAside(std::string& movedTo, std::string& error) {
    const std::string base = path_ + ".damaged-" + Timestamp();
    movedTo = base;
    for (int n = 2; Exists(movedTo) || Exists(movedTo + kSidecars[0]); ++n) {
        movedTo = base + "-" + std::to_string(n);
    }

    std::error_code ec;
    fs::rename(path_, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // A journal left beside the new file would be played back into it, so it must go along.
    for (const char* sidecar : kSidecars) {
        if (!Exists(path_ + sidecar)) continue;
        fs::rename(path_ + sidecar, movedTo + sidecar, ec);
        if (ec) {
            error = "cannot move " + path_ + sidecar + ": " + ec.message();
            return false;
        }
    }
    return true;
}

bool SqliteStore::WritePending(std::string& error) {
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) return false;
    const bool written = [&] {
        int rc = SQLITE_OK;
        Statement upsert =
            Prepare(db_, "INSERT OR REPLACE INTO store(key, kind, value) VALUES(?1, ?2, ?3)", rc);
        if (rc != SQLITE_OK) return false;
        Statement erase = Prepare(db_, "DELETE FROM store WHERE key = ?1", rc);
        if (rc != SQLITE_OK) return false;

        const auto write = [&](const std::string& key, const StoreValue& value) {
            sqlite3_stmt* s = upsert.get();
            sqlite3_reset(s);
            bool bound =
                BindText(s, 1, key) && sqlite3_bind_text(s, 2, KindName(value), -1, nullptr) == SQLITE_OK;
            if (const int* i = std::get_if<int>(&value)) {
                bound = bound && sqlite3_bind_int(s, 3, *i) == SQLITE_OK;
            } else if (const float* f = std::get_if<float>(&value)) {
                bound = bound && sqlite3_bind_double(s, 3, static_cast<double>(*f)) == SQLITE_OK;
            } else {
                bound = bound && BindText(s, 3, std::get<std::string>(value));
            }
            return bound && sqlite3_step(s) == SQLITE_DONE;
        };
        const auto remove = [&](const std::string& key) {
            sqlite3_reset(erase.get());
            return BindText(erase.get(), 1, key) && sqlite3_step(erase.get()) == SQLITE_DONE;
        };

        const auto& values = values_.AllValues();
        if (rewriteAll_) {
            if (sqlite3_exec(db_, "DELETE FROM store", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
            for (const auto& [key, value] : values) {
                if (!write(key, value)) return false;
            }
        } else {
            for (const std::string& key : changed_) {
                auto it = values.find(key);
                if (!(it == values.end() ? remove(key) : write(key, it->second))) return false;
            }
        }
        return true;
    }();
    if (written && Exec(db_, "COMMIT", error)) return true;
    if (!written) error = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine
