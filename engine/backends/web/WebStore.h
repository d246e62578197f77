#pragma once
// The store of the browser build: every key and value in one text entry of the page's storage.
//
// - One entry holds everything, written in one piece, so a save cut short by closing the tab leaves the old
//   text or the new one, never a mix.
// - A flush reads the entry again and writes it back with this session's changes on top: keys this session
//   did not touch keep what another tab wrote, and the keys that only rise (SetRisingKeys) keep the higher
//   of the two values, so two tabs never lower each other's progress.
// - A line that cannot be read reads as that key's default; the other lines are kept. A text that is not a
//   save of this game at all is kept under kSetAsideKey and the game starts with defaults.
// - Storage that is refused (a private window, blocked by the browser) or full: the game plays on with the
//   values in memory, SaveProblem() says why, and every later flush tries again.
//
// The storage itself is a StoreStorage: the page's local storage in the browser (BrowserStorage), anything
// that keeps a text elsewhere.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace engine {

// Where the store's text lives: named entries of text, written whole.
class StoreStorage {
public:
    enum class Status { Ok, Refused, Full };
    virtual ~StoreStorage() = default;
    // The entry's text; empty optional when there is none. Refused when the storage cannot be read.
    virtual Status Read(std::string_view name, std::optional<std::string>& text) = 0;
    virtual Status Write(std::string_view name, std::string_view text) = 0;
};

class WebStore : public KeyValueStore {
public:
    static constexpr std::string_view kEntry = "skyrail.store";
    static constexpr std::string_view kSetAsideKey = "skyrail.store.unreadable";

    // Reads what the storage holds; never fails (see above).
    explicit WebStore(std::unique_ptr<StoreStorage> storage);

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
    void SetRisingKeys(RisingKeys rule) override { rising_ = std::move(rule); }
    std::string SaveProblem() const override { return problem_; }

    // The text of a store, and back. Keys and texts are written with every byte that is not a plain
    // printable character (and the space and backslash) as \xHH, so the text is ASCII whatever they hold.
    static std::string Encode(const MemoryStore::Values& values);
    struct Decoded {
        MemoryStore::Values values;
        int badLines = 0;         // lines skipped: their keys read as defaults
        bool recognised = false;  // false: not a save of this game (nothing was read)
    };
    static Decoded Decode(std::string_view text);

private:
    void Changed(std::string_view key);
    void Report(StoreStorage::Status status);

    std::unique_ptr<StoreStorage> storage_;
    MemoryStore memory_;
    // Keys changed since the last successful flush, and whether DeleteAll came first.
    std::map<std::string, bool, std::less<>> changed_;
    bool clearedAll_ = false;
    RisingKeys rising_;
    std::string problem_;
};

}  // namespace engine
