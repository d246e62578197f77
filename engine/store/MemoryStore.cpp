/*
 * Keeps values of different kinds in one map and checks the kind on reading, not on writing. The
 * typed setters end in Set and the typed getters start from Find, so replacing and falling back
 * are each decided in one place. Nothing leaves memory, which leaves Flush no work to do.
 */
#include "engine/store/MemoryStore.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Null covers both an absent key and one of another kind, which is why the getters need a single
// test to fall back. The pointer aims into the map, so it must not be kept past a change to that
// key.
template <typename T>
const T* Find(const MemoryStore::Values& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

int MemoryStore::GetInt(std::string_view key, int fallback) const {
    const int* v = Find<int>(values_, key);
    return v ? *v : fallback;
}

void MemoryStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
    const float* v = Find<float>(values_, key);
    return v ? *v : fallback;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    // The file could not give a NaN or an infinity back as a value, so none is taken in.
    if (!std::isfinite(value)) {
        Log::Warning(std::string("Not storing ") + (std::isnan(value) ? "NaN" : "an infinity") + " under '" +
                     std::string(key) + "'; the key keeps its previous value.");
        return;
    }
    Set(key, value);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = Find<std::string>(values_, key);
    return v ? *v : std::string(fallback);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    // The text is copied, so the caller's buffer may go away once this returns.
    Set(key, std::string(value));
}

bool MemoryStore::Flush() {
    return true;
}

void MemoryStore::Set(std::string_view key, StoreValue value) {
    // An existing entry is overwritten whole, so its kind may change; a std::string key is built
    // only for a new one.
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
