#pragma once
// Settings and progress that outlive the session: ints, floats and texts under string keys.
//
// Each key holds one value of one kind. Setting a key replaces whatever it held, whatever its kind. A read of
// a kind other than the one stored returns the caller's default (an int read with GetFloat gives the default,
// it is not converted), so a setting saved by an older build under another kind falls back cleanly. Not
// thread-safe: use a store from one thread.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // True when the key holds a value of any kind.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes the key; nothing happens when it is absent.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;

    // The int stored under key, or fallback when the key is absent or holds another kind.
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    // Stores an int under key.
    virtual void SetInt(std::string_view key, int value) = 0;
    // The float stored under key, or fallback when the key is absent or holds another kind.
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    // Stores a float under key; a NaN or an infinity is refused with a warning and the key keeps its value.
    virtual void SetFloat(std::string_view key, float value) = 0;
    // The text stored under key, or fallback when the key is absent or holds another kind.
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    // Stores a text under key (any bytes, NUL included).
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Called when the game wants its changes kept (after a settings screen, at a checkpoint, on quit): writes
    // every change since the last successful flush and returns true once they are safe.
    virtual bool Flush() = 0;

    // Tells the store which keys hold progress that only rises (an int that is never lowered except by
    // DeleteAll). A store whose file another running copy of the game may write keeps, for each such key, the
    // higher of its own value and the one on disk, inside the flush. Stores without such a file ignore it.
    using RisingKeys = std::function<bool(std::string_view key)>;
    virtual void SetRisingKeys(RisingKeys rule) { (void)rule; }

    // How a store whose file other copies of the game may write merges one int key with the file inside
    // each flush:
    //  - Plain: the session's change replaces the file's value (the last writer wins);
    //  - Rising: progress that only rises; the higher of the session's and the file's value is kept;
    //  - Count: a count that earning raises and spending lowers (a stock); the flush adds the session's
    //    change since the last flush (what it set minus what it had read) to the file's value, so what two
    //    copies earn and spend adds up.
    // A value outside [min, max] counts as fallback on either side, as a read of it would (with clampAbove,
    // one above max counts as max), so a bad stored value can always be mended. Counts stay inside the range.
    struct KeyRule {
        enum class Merge { Plain, Rising, Count };
        Merge merge = Merge::Plain;
        int fallback = 0;
        int min = 0;
        int max = 0;
        bool clampAbove = false;
    };
    using KeyRules = std::function<KeyRule(std::string_view key)>;
    // Tells the store how each key merges. The default passes the rising keys on to SetRisingKeys, for a
    // store that knows only those.
    virtual void SetKeyRules(KeyRules rules) {
        if (!rules) {
            SetRisingKeys(nullptr);
            return;
        }
        SetRisingKeys([rules](std::string_view key) { return rules(key).merge == KeyRule::Merge::Rising; });
    }

    // False while the store has not been able to read what was saved (its file was locked or could not be
    // read yet): the values are the defaults and this session's changes. True for a store that has read
    // its values, or has none to read.
    virtual bool Loaded() const { return true; }

    // The last flush of the session, as the program ends: like Flush(), but it may wait longer for a file
    // that another copy of the game is writing at that moment.
    virtual bool FinalFlush() { return Flush(); }

    // Why changes are not reaching the disk right now (the file is locked by another program, the directory
    // cannot be written...), in words for the player; empty while saving works.
    virtual std::string SaveProblem() const { return {}; }
};

}  // namespace engine
