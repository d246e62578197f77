#pragma once
// The store the game saves to: an SQLite file, store.db, in the player's data directory.
//
// Every value is read into memory when the store opens; Set and Delete change memory only, and Flush writes
// the changes in one transaction, so a game killed mid-save finds either the old or the new values next time.
// Inside that transaction the keys are merged with the file as their rules say (SetKeyRules): a key that only
// rises keeps the higher of the two values, a count gets the session's change added to the file's value, and
// every other changed key replaces the file's value; so two copies of the game saving to one file never lower
// each other's progress and their earnings and spendings add up. Values out of a key's range count as its
// default in the merge, as they read.
// Trouble never stops the game:
//  - a file that cannot be read as the store (not a database, no store table with key, kind and value,
//    failing its integrity check) is moved aside to store.db.damaged-<date>-<time> with a warning, and the
//    store starts empty in a fresh file;
//  - a store table that is not exactly the game's own (other column types or constraints, triggers or
//    indexes on it) is read for what it holds, set aside with its bytes kept, and its values go to a fresh
//    file in the game's schema, with one warning;
//  - a file that passed those checks but is found damaged when a flush writes to it is set aside the same
//    way, and every value in memory is written to a fresh file;
//  - a single bad row (an unknown kind, a value of the wrong type, a number out of range, ±Inf) is skipped
//    with one warning naming its key: that key reads as its default, every other key keeps its value;
//  - a file locked by another program is waited for 2 s at the start; after that the game plays on without
//    saving (the values read as their defaults until the file could be read) and every later Flush() tries
//    again, reading the file first and laying the session's changes over it (Loaded() is false until then).
//    A full disk or a failing read at the start is treated the same way;
//  - during play a flush waits at most kPlayWaitMs for a lock: what cannot be written then waits for a later
//    flush, so a save never holds a frame; FinalFlush() waits up to kOpenWaitMs;
//  - a data directory that cannot be created or written gives a warning once and a store that works in memory
//    only for the session (Persistent() is false, Flush() returns false and logs nothing more);
//  - a failed flush keeps every value in memory, warns once, and the next Flush() tries again with everything
//    still pending (reopening the file; when it had to be made afresh, because the directory went away or
//    the file was damaged meanwhile, every value is written to it).
// The destructor does not flush: changes since the last Flush() are dropped.
#include <map>
#include <set>
#include <vector>
#include <string>
#include <string_view>
#include <utility>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public KeyValueStore {
public:
    static constexpr std::string_view kFileName = "store.db";

    // Opens dataDir/store.db, creating the directory (with parents) and the file when missing.
    explicit SqliteStore(std::string dataDir);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    int GetInt(std::string_view key, int fallback) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float fallback) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Flush() override;
    void SetRisingKeys(RisingKeys rule) override;
    void SetKeyRules(KeyRules rules) override { rules_ = std::move(rules); }
    std::string SaveProblem() const override { return problem_; }
    bool Loaded() const override { return !loadPending_; }
    bool FinalFlush() override;

    // How long the start and the last flush wait for a file that another program holds locked, and how
    // long a flush during play does (short, so that saving never stalls a frame).
    static constexpr int kOpenWaitMs = 2000;
    static constexpr int kPlayWaitMs = 4;
    // SQLite opens no file whose path is longer than this.
    static constexpr std::size_t kMaxPathBytes = 512;

    // The save file, dataDir/store.db.
    const std::string& Path() const { return path_; }
    // False when nothing can be saved this session and the store lives in memory only.
    bool Persistent() const { return persistent_; }

private:
    // Retry: a fault that may pass (a full disk, a failed read or write), tried again at every flush.
    enum class Problem { None, Damaged, Locked, Retry, Unusable };
    struct Outcome {
        Problem problem = Problem::None;
        std::string reason;
    };

    Problem Connect(bool load, std::string& error);
    Outcome OpenFile(bool load);
    Outcome Failure(int rc) const;
    int ReadValues(sqlite3_stmt* rows, MemoryStore& into, bool lenient) const;
    bool MoveAside(std::string& movedTo, std::string& error);
    bool Merge();
    KeyRule RuleOf(std::string_view key) const { return rules_ ? rules_(key) : KeyRule{}; }
    int Counted(std::string_view key, const KeyRule& rule) const;
    Problem WritePending(std::string& error);
    void Close();
    void MarkChanged(std::string_view key);

    std::string dataDir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    MemoryStore values_;
    std::set<std::string, std::less<>> changed_;
    KeyRules rules_;
    // The session's change of each count key since its last flush (what it set minus what it had read).
    std::map<std::string, long long, std::less<>> countChanges_;
    // What the merge of the running flush found: counts to take into memory once the flush is committed.
    struct MergedCount {
        std::string key;
        int value;
        bool write;  // the session changed it; else memory only follows the file
    };
    std::vector<MergedCount> mergedCounts_;
    std::string problem_;
    int busyMs_ = kOpenWaitMs;
    Problem startProblem_ = Problem::None;
    // The next flush replaces every row: after DeleteAll, or when the file was made afresh.
    bool rewriteAll_ = false;
    // The last OpenFile created the store table in an empty file.
    bool freshFile_ = false;
    // The values read from a file that SQLite would not write (its header asks for a format it does not
    // write) go to the fresh file that replaces it.
    bool keepRead_ = false;
    // DeleteAll is pending: the next flush replaces the file's rows and merges nothing.
    bool reset_ = false;
    // The file was locked when the store opened: its values are still to be read, under the session's
    // changes.
    bool loadPending_ = false;
    bool persistent_ = true;
    bool flushFailing_ = false;
};

}  // namespace engine
