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

    // Why changes are not reaching the disk right now (the file is locked by another program, the directory
    // cannot be written...), in words for the player; empty while saving works.
    virtual std::string SaveProblem() const { return {}; }
};

}  // namespace engine
