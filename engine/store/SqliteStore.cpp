#include "engine/store/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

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

// A key or value from the file as it appears in a log line: quoted, escaped and cut short when long.
std::string Quoted(std::string_view key) {
    return "'" + Log::Printable(key, 60) + "'";
}

// The table the game keeps its values in, as SQLite records it in the file's schema.
constexpr std::string_view kStoreTableSql = "CREATE TABLE store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// The int a key counts as in a merge: its value when that is an int inside the rule's range, else the
// rule's default (or the highest value, for one above the range that clamps).
int Normalized(const MemoryStore& values, std::string_view key, const KeyValueStore::KeyRule& rule) {
    const auto& all = values.AllValues();
    const auto it = all.find(key);
    if (it == all.end()) return rule.fallback;
    const int* v = std::get_if<int>(&it->second);
    if (!v) return rule.fallback;
    if (*v > rule.max && rule.clampAbove) return rule.max;
    return *v >= rule.min && *v <= rule.max ? *v : rule.fallback;
}

int NormalizedInt(sqlite3_int64 v, const KeyValueStore::KeyRule& rule) {
    if (v > rule.max && rule.clampAbove) return rule.max;
    return v >= rule.min && v <= rule.max ? static_cast<int>(v) : rule.fallback;
}

int ClampCount(long long total, const KeyValueStore::KeyRule& rule) {
    return static_cast<int>(std::clamp<long long>(total, rule.min, rule.max));
}

// An exact decimal whole number (a value that a column of the wrong type turned into text).
std::optional<long long> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    return v;
}

// Errors that mean the bytes on disk are not a usable database, as opposed to a file we cannot reach.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Errors that mean another connection holds the file for now.
bool IsLock(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Errors that may pass by themselves: a full disk, a failed read or write.
bool IsPassing(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

constexpr const char* kLockedProblem =
    "the save file is in use by another program, and the game tries again at every save";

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
    std::error_code ignored;
    Problem problem = Problem::Unusable;
    if (dataDir_.empty()) {
        error = "no data directory is known";
    } else if (const std::size_t length = fs::absolute(path_, ignored).string().size();
               length >= kMaxPathBytes) {
        // SQLite would only say "unable to open database file".
        error = "its path is " + std::to_string(length) + " bytes long, and SQLite opens files only up to " +
                std::to_string(kMaxPathBytes - 1) + " bytes; choose a data folder with a shorter path";
    } else {
        problem = Connect(true, error);
    }
    startProblem_ = problem;
    if (problem == Problem::None) {
        busyMs_ = kPlayWaitMs;
        Log::Info("Settings and progress are saved to " + path_ + " (" +
                  std::to_string(values_.AllValues().size()) + " values loaded).");
        return;
    }
    Close();
    if (problem == Problem::Locked || problem == Problem::Retry) {
        // Another program (most likely another copy of the game) holds the file, or the disk is full or
        // failing for now: play on and try again at every flush, which reads the file before it writes.
        loadPending_ = true;
        flushFailing_ = true;
        busyMs_ = kPlayWaitMs;
        problem_ = problem == Problem::Locked ? std::string(kLockedProblem)
                                              : "saving failed (" + error +
                                                    "), and the game tries again at every save";
        Log::Warning("The saved settings file " + path_ +
                     (problem == Problem::Locked ? " is locked by another program (" : " cannot be used yet (") +
                     error +
                     "); the game starts with default settings, progress is not being saved, and every later "
                     "save tries the file again.");
        return;
    }
    persistent_ = false;
    problem_ = error + ", so nothing is saved this session";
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
    if (auto it = countChanges_.find(key); it != countChanges_.end()) countChanges_.erase(it);
    MarkChanged(key);
}

void SqliteStore::SetRisingKeys(RisingKeys rule) {
    if (!rule) {
        rules_ = nullptr;
        return;
    }
    rules_ = [rule = std::move(rule)](std::string_view key) {
        KeyRule r;
        if (rule(key)) {
            r.merge = KeyRule::Merge::Rising;
            r.min = std::numeric_limits<int>::min();
            r.max = std::numeric_limits<int>::max();
        }
        return r;
    };
}

void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    changed_.clear();
    countChanges_.clear();
    rewriteAll_ = true;
    reset_ = true;
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
    return values_.GetInt(key, fallback);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    const KeyRule rule = RuleOf(key);
    if (rule.merge == KeyRule::Merge::Count && !rewriteAll_ && changed_.find(key) == changed_.end()) {
        // A count keeps what the session changed, not what it holds: the flush adds that to the file.
        const long long change = static_cast<long long>(value) - Normalized(values_, key, rule);
        values_.SetInt(key, value);
        auto it = countChanges_.try_emplace(std::string(key), 0).first;
        it->second += change;
        if (it->second == 0) countChanges_.erase(it);
        return;
    }
    values_.SetInt(key, value);
    MarkChanged(key);
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
    return values_.GetFloat(key, fallback);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    const bool taken = std::isfinite(value);
    values_.SetFloat(key, value);  // a non-finite value is refused there, with a warning
    if (!taken) return;
    if (auto it = countChanges_.find(key); it != countChanges_.end()) countChanges_.erase(it);
    MarkChanged(key);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    if (auto it = countChanges_.find(key); it != countChanges_.end()) countChanges_.erase(it);
    MarkChanged(key);
}

bool SqliteStore::Flush() {
    if (!persistent_) return false;
    if (db_ && !loadPending_ && !rewriteAll_ && changed_.empty() && countChanges_.empty()) return true;

    std::string error;
    Problem problem = Problem::None;
    if (!db_) {
        // Either the file was locked when the store opened (its values are read now, under the session's
        // changes), or the last flush failed and closed it. Only the pending changes are written, unless the
        // file had to be made afresh (it was gone or damaged): then everything is.
        const bool load = loadPending_ && !reset_;
        problem = Connect(load, error);
        if (problem == Problem::None) {
            if (freshFile_) rewriteAll_ = true;
            loadPending_ = false;
        }
    }
    if (problem == Problem::None) problem = WritePending(error);
    if (problem == Problem::Damaged) {
        // The file opened and passed its check, yet writing found it damaged: it is set aside like a file
        // that cannot be read, and every value in memory (all that could be read from it) goes to a fresh
        // one.
        Close();
        std::string movedTo;
        std::string moveError;
        if (MoveAside(movedTo, moveError)) {
            Log::Warning("The saved settings file " + path_ + " is damaged (" + error +
                         "); it was moved to " + movedTo +
                         " and the current values are written to a fresh file.");
            loadPending_ = false;
            problem = Connect(false, error);
            if (problem == Problem::None) {
                rewriteAll_ = true;
                problem = WritePending(error);
            }
        } else {
            error = "the file is damaged (" + error + ") and could not be moved aside: " + moveError;
            problem = Problem::Unusable;
        }
    }
    if (problem != Problem::None) {
        // A lock leaves the file as it is: the connection stays, and so does the list of pending changes.
        if (problem != Problem::Locked) Close();
        problem_ = problem == Problem::Locked
                       ? std::string(kLockedProblem)
                       : "saving failed (" + error + "), and the game tries again at every save";
        if (!flushFailing_) {
            Log::Warning("Saving to " + path_ + " failed (" + error +
                         (problem == Problem::Locked ? ": another program holds the file" : "") +
                         "); the values are kept in memory and the save will be retried.");
        }
        flushFailing_ = true;
        return false;
    }
    changed_.clear();
    rewriteAll_ = false;
    reset_ = false;
    problem_.clear();
    if (flushFailing_) {
        flushFailing_ = false;
        Log::Info("Saving to " + path_ + " works again; everything pending was written.");
    }
    return true;
}

bool SqliteStore::FinalFlush() {
    busyMs_ = kOpenWaitMs;
    const bool saved = Flush();
    busyMs_ = kPlayWaitMs;
    return saved;
}

void SqliteStore::MarkChanged(std::string_view key) {
    if (!rewriteAll_ && changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void SqliteStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Opens the file, moving it aside and starting a fresh one when it is damaged. With load, its values replace
// the ones in memory (or, while loadPending_, lie under the session's changes). On a problem, error says why
// and db_ is closed.
SqliteStore::Problem SqliteStore::Connect(bool load, std::string& error) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the directory " + dataDir_ + ": " + ec.message();
        return Problem::Unusable;
    }
    for (int attempt = 0;; ++attempt) {
        Outcome outcome = OpenFile(load);
        if (outcome.problem == Problem::None) return Problem::None;
        Close();
        if (outcome.problem != Problem::Damaged || attempt > 0) {
            error = outcome.reason;
            return outcome.problem;
        }
        std::string movedTo;
        std::string moveError;
        if (!MoveAside(movedTo, moveError)) {
            error = "the file is damaged (" + outcome.reason + ") and could not be moved aside: " + moveError;
            return Problem::Unusable;
        }
        Log::Warning("The saved settings file " + path_ + " is damaged (" + outcome.reason +
                     "); it was moved to " + movedTo +
                     (keepRead_               ? " and the values read from it are written to a fresh file."
                      : load && !loadPending_ ? " and the game starts with default settings."
                                              : " and the current values are written to a fresh file."));
    }
}

SqliteStore::Outcome SqliteStore::Failure(int rc) const {
    const Problem problem = IsDamage(rc)    ? Problem::Damaged
                            : IsLock(rc)    ? Problem::Locked
                            : IsPassing(rc) ? Problem::Retry
                                            : Problem::Unusable;
    return Outcome{problem, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
}

SqliteStore::Outcome SqliteStore::OpenFile(bool load) {
    freshFile_ = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(rc);
    sqlite3_busy_timeout(db_, busyMs_);
    const auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };

    // What the file holds: nothing yet (a new file), our table, or something else. Ours is the store table
    // exactly as the game makes it, with nothing else attached to it (other tables are left alone).
    int objects = 0;
    std::string storeType;
    bool exact = true;
    {
        // A file that opens but whose schema cannot be read (an unsupported format number, say) is no store.
        const auto schemaFailure = [this](int code) {
            return (code & 0xff) == SQLITE_ERROR ? Outcome{Problem::Damaged, sqlite3_errmsg(db_)}
                                                 : Failure(code);
        };
        Statement schema = Prepare(db_, "SELECT type, name, tbl_name, sql FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return schemaFailure(rc);
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
            ++objects;
            const std::string type = ColumnText(schema.get(), 0);
            const std::string name = ColumnText(schema.get(), 1);
            const std::string table = ColumnText(schema.get(), 2);
            if (name == "store" && (storeType.empty() || type == "table")) storeType = type;
            if (type == "table" && name == "store") {
                exact = exact && ColumnText(schema.get(), 3) == kStoreTableSql;
            } else if (table == "store" || name == "store") {
                exact = exact && type == "index" && name == "sqlite_autoindex_store_1" &&
                        sqlite3_column_type(schema.get(), 3) == SQLITE_NULL;
            }
        }
        if (rc != SQLITE_DONE) return schemaFailure(rc);
    }
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    // SQLite also opens a file read-only when its header asks for a write format it does not know: a file we
    // may write that it will not is damaged, not read-only.
    const bool unwritable = readOnly && ::access(path_.c_str(), W_OK) == 0;
    const Outcome readOnlyOutcome =
        unwritable ? Outcome{Problem::Damaged, "its header names a format that cannot be written"}
                   : Outcome{Problem::Unusable, "the file is read-only"};

    if (objects == 0) {
        if (readOnly) return readOnlyOutcome;
        for (const char* sql :
             {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL",
              "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"}) {
            if ((rc = exec(sql)) != SQLITE_OK) return Failure(rc);
        }
        // A fresh file: the session's own values are all there is (while loadPending_ they are its changes),
        // unless they were read from the file it replaces.
        if (load && !loadPending_ && !keepRead_) values_.DeleteAll();
        if (keepRead_) rewriteAll_ = true;
        keepRead_ = false;
        freshFile_ = true;
        return {};
    }

    if (storeType != "table") return {Problem::Damaged, "it is a database without a store table"};
    {
        Statement columns = Prepare(db_, "PRAGMA table_info(store)", rc);
        if (rc != SQLITE_OK) return Failure(rc);
        std::set<std::string> seen;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            seen.insert(ColumnText(columns.get(), 1));
        if (rc != SQLITE_DONE) return Failure(rc);
        if (!seen.contains("key") || !seen.contains("kind") || !seen.contains("value")) {
            return {Problem::Damaged, "its store table does not have the columns key, kind and value"};
        }
    }
    {
        Statement check = Prepare(db_, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return Failure(rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return Failure(rc);
        if (std::string result = ColumnText(check.get(), 0); result != "ok") {
            return {Problem::Damaged, "the integrity check failed: " + result};
        }
    }
    if (load) {
        Statement rows = Prepare(db_, "SELECT key, kind, value FROM store", rc);
        if (rc != SQLITE_OK) return Failure(rc);
        MemoryStore loaded;
        // A table of another shape may have turned numbers into texts: those are read back as numbers.
        if ((rc = ReadValues(rows.get(), loaded, !exact)) != SQLITE_DONE) return Failure(rc);
        const bool readSome = !loaded.AllValues().empty();
        if (loadPending_) {
            // The session's changes made while the file was locked lie over what it holds: a changed value
            // replaces the file's, a changed count adds to it.
            for (const std::string& key : changed_) {
                if (auto it = values_.AllValues().find(key); it != values_.AllValues().end()) {
                    loaded.Set(key, it->second);
                } else {
                    loaded.DeleteKey(key);
                }
            }
            for (const auto& [key, change] : countChanges_) {
                const KeyRule rule = RuleOf(key);
                loaded.Set(key, ClampCount(Normalized(loaded, key, rule) + change, rule));
            }
        }
        values_ = std::move(loaded);
        keepRead_ = unwritable || (!exact && readSome);
    }
    if (!exact) {
        // Writing to a table of another shape could change what it holds (a trigger, a column that turns
        // numbers into text) or fail for ever (a constraint): it is set aside and its values go to a fresh
        // file.
        return {Problem::Damaged,
                "its store table is not in the game's own form (its columns, their types, constraints, "
                "triggers or indexes differ)"};
    }
    if (readOnly) return readOnlyOutcome;
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        if ((rc = exec(sql)) != SQLITE_OK) return Failure(rc);
    }
    return {};
}

// Reads every row into `into`. A row that cannot be a value (a key that is not text, an unknown kind, a
// value of the wrong type or out of range) is skipped with a warning: its key reads as its default and
// every other key keeps its value. Returns the last step's code, SQLITE_DONE when every row was read.
int SqliteStore::ReadValues(sqlite3_stmt* row, MemoryStore& into, bool lenient) const {
    const auto skip = [this](const std::string& what) {
        Log::Warning("In the saved settings file " + path_ + ", " + what +
                     "; that key reads as its default and every other value is kept.");
    };
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            skip("a row has a key that is not text");
            continue;
        }
        const std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        const int type = sqlite3_column_type(row, 2);
        const auto wrongType = [&] {
            skip("the " + kind + " under " + Quoted(key) + " holds " + SqlTypeName(type));
        };
        if (kind == "int") {
            std::optional<long long> whole;
            if (type == SQLITE_INTEGER) {
                whole = sqlite3_column_int64(row, 2);
            } else if (lenient && type == SQLITE_TEXT) {
                whole = WholeNumber(ColumnText(row, 2));
            }
            if (!whole) {
                wrongType();
                continue;
            }
            const long long v = *whole;
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                skip("the int under " + Quoted(key) + " is out of range (" + std::to_string(v) + ")");
                continue;
            }
            into.Set(key, static_cast<int>(v));
        } else if (kind == "float") {
            if (lenient && (type == SQLITE_INTEGER || type == SQLITE_TEXT)) {
                // Read back as the number SQLite makes of it; a text that is no number is refused below.
                const std::string text = ColumnText(row, 2);
                char* end = nullptr;
                const double v = std::strtod(text.c_str(), &end);
                if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(v) &&
                    std::fabs(v) <= static_cast<double>(FLT_MAX)) {
                    into.Set(key, static_cast<float>(v));
                    continue;
                }
            }
            if (type != SQLITE_FLOAT) {
                wrongType();
                continue;
            }
            // ±Inf and numbers past the float's range alike: no float the game stores can be one.
            const double v = sqlite3_column_double(row, 2);
            if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) {
                skip("the float under " + Quoted(key) + " is out of range (" + ColumnText(row, 2) + ")");
                continue;
            }
            into.Set(key, static_cast<float>(v));
        } else if (kind == "text") {
            if (type != SQLITE_TEXT) {
                wrongType();
                continue;
            }
            into.Set(key, ColumnText(row, 2));
        } else {
            skip("the row for " + Quoted(key) + " has the unknown kind " + Quoted(kind));
        }
    }
    return rc;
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

// Inside the flush's transaction, before the session's changes are written: every key that only rises takes
// the file's value where that is higher (a pending change that the file beats is dropped), so progress
// another copy of the game saved meanwhile is neither lowered nor lost; every count the session changed gets
// its change added to the file's value (in mergedCounts_, written with the changes), and every other count
// follows the file. Values out of a key's range count as its default on both sides. Rows that are not plain
// ints count as the default too.
bool SqliteStore::Merge() {
    mergedCounts_.clear();
    if (!rules_ || reset_ || rewriteAll_) return true;
    int rc = SQLITE_OK;
    Statement rows = Prepare(db_, "SELECT key, kind, value FROM store", rc);
    if (rc != SQLITE_OK) return false;
    std::set<std::string, std::less<>> countsOnFile;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) continue;
        std::string key = ColumnText(rows.get(), 0);
        const KeyRule rule = RuleOf(key);
        if (rule.merge == KeyRule::Merge::Plain) continue;
        const bool isInt = ColumnText(rows.get(), 1) == "int" && sqlite3_column_type(rows.get(), 2) == SQLITE_INTEGER;
        const sqlite3_int64 raw = isInt ? sqlite3_column_int64(rows.get(), 2) : 0;
        const int onFile = isInt ? NormalizedInt(raw, rule) : rule.fallback;
        if (rule.merge == KeyRule::Merge::Rising) {
            if (!isInt || onFile <= Normalized(values_, key, rule)) continue;
            if (auto pending = changed_.find(key); pending != changed_.end()) changed_.erase(pending);
            values_.Set(key, onFile);
            continue;
        }
        countsOnFile.insert(key);
        if (changed_.contains(key)) continue;
        if (auto change = countChanges_.find(key); change != countChanges_.end()) {
            mergedCounts_.push_back({key, ClampCount(onFile + change->second, rule), true});
        } else if (isInt && raw >= std::numeric_limits<int>::min() && raw <= std::numeric_limits<int>::max()) {
            mergedCounts_.push_back({key, static_cast<int>(raw), false});
        }
    }
    if (rc != SQLITE_DONE) return false;
    for (const auto& [key, change] : countChanges_) {
        if (countsOnFile.contains(key)) continue;
        const KeyRule rule = RuleOf(key);
        mergedCounts_.push_back({key, ClampCount(rule.fallback + change, rule), true});
    }
    return true;
}

SqliteStore::Problem SqliteStore::WritePending(std::string& error) {
    sqlite3_busy_timeout(db_, busyMs_);
    const auto failed = [&] {
        const int rc = sqlite3_extended_errcode(db_);
        error = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        mergedCounts_.clear();
        return IsLock(rc)      ? Problem::Locked
               : IsDamage(rc)  ? Problem::Damaged
               : IsPassing(rc) ? Problem::Retry
                               : Problem::Unusable;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    if (!Merge()) return failed();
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
            for (const MergedCount& count : mergedCounts_) {
                if (count.write && !write(count.key, StoreValue(count.value))) return false;
            }
        }
        return true;
    }();
    if (!written) return failed();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    // On the file now: the counts in memory are what it holds, and nothing of them is pending.
    for (const MergedCount& count : mergedCounts_)
        values_.Set(count.key, count.value);
    mergedCounts_.clear();
    countChanges_.clear();
    return Problem::None;
}

}  // namespace engine
