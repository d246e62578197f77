#pragma once
// The store the game saves to: an SQLite file, store.db, in the player's data directory.
//
// Every value is read into memory when the store opens; Set and Delete change memory only, and Flush writes
// the changes in one transaction, so a game killed mid-save finds either the old or the new values next time.
// Trouble never stops the game:
//  - a damaged or foreign store.db is moved aside to store.db.damaged-<date>-<time> with a warning, and the
//    store starts empty in a fresh file;
//  - a data directory that cannot be created or written gives a warning once and a store that works in memory
//    only for the session (Persistent() is false, Flush() returns false and logs nothing more);
//  - a failed flush keeps every value in memory, warns once, and the next Flush() tries again with everything
//    still pending (reopening the file, or making a fresh one if the directory went away).
// The destructor does not flush: changes since the last Flush() are dropped.
#include <set>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

struct sqlite3;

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

    // The save file, dataDir/store.db.
    const std::string& Path() const { return path_; }
    // False when nothing can be saved this session and the store lives in memory only.
    bool Persistent() const { return persistent_; }

private:
    enum class Problem { None, Damaged, Unusable };
    struct Outcome {
        Problem problem = Problem::None;
        std::string reason;
    };

    bool Connect(bool load, std::string& error);
    Outcome OpenFile(bool load);
    Outcome ReadValues(MemoryStore& into);
    bool MoveAside(std::string& movedTo, std::string& error);
    bool WritePending(std::string& error);
    void Close();
    void MarkChanged(std::string_view key);

    std::string dataDir_;
    std::string path_;
    sqlite3* db_ = nullptr;
    MemoryStore values_;
    std::set<std::string, std::less<>> changed_;
    bool rewriteAll_ = false;
    bool persistent_ = true;
    bool flushFailing_ = false;
};

}  // namespace engine
