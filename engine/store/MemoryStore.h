#pragma once
// A store that keeps its values in memory only: for tests, and the stand-in when nothing can be saved.
#include <map>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreValue.h"

namespace engine {

class MemoryStore : public KeyValueStore {
public:
    using Values = std::map<std::string, StoreValue, std::less<>>;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    int GetInt(std::string_view key, int fallback) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float fallback) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    // Nothing to write: always succeeds.
    bool Flush() override;

    // Every key and its value, in key order.
    const Values& AllValues() const { return values_; }
    // Stores a value of any kind under key.
    void Set(std::string_view key, StoreValue value);

private:
    Values values_;
};

}  // namespace engine
