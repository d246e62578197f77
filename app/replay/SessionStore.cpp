/*
 * Forwards each store call to the real store, or to the sandbox while there is one, and notes the
 * keys passed through on the way. Touch keeps that note and the values that late keys held;
 * Snapshot and TakeLateKeys hand them to the recording.
 */
#include "app/replay/SessionStore.h"

namespace app::replay {

SessionStore::SessionStore(std::unique_ptr<engine::KeyValueStore> real) : real_(std::move(real)) {}

// An int 7 reads as 7 with either fallback and is returned as an int; a text gives 0 and then 1,
// fails the float test the same way, and is found by the string reads.
std::optional<engine::StoreValue> SessionStore::ValueOf(const engine::KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    // A read of another kind gives the fallback: a kind that reads the same with two fallbacks is the one held.
    if (const int a = store.GetInt(key, 0); a == store.GetInt(key, 1)) return a;
    if (const float a = store.GetFloat(key, 0.f); a == store.GetFloat(key, 1.f)) return a;
    if (std::string a = store.GetString(key, "0"); a == store.GetString(key, "1")) return a;
    return std::nullopt;  // held but refused by every read: it reads as the caller's default
}

// Callers run this before their own read or write, so a late key carries the value from before a
// first write. A key not yet stored is noted but yields no late value.
void SessionStore::Touch(std::string_view key) const {
    if (sandbox_ || touched_.count(key)) return;
    touched_.emplace(key);
    if (std::optional<engine::StoreValue> v = ValueOf(*real_, key)) late_.push_back({std::string(key), *v});
}

// Leaves the late list alone; a key touched but since deleted is left out.
std::vector<Setting> SessionStore::Snapshot() const {
    std::vector<Setting> out;
    for (const std::string& key : touched_) {
        if (std::optional<engine::StoreValue> v = ValueOf(*real_, key)) out.push_back({key, *v});
    }
    return out;
}

std::vector<Setting> SessionStore::TakeLateKeys() {
    std::vector<Setting> out;
    out.swap(late_);
    return out;
}

void SessionStore::EnterSandbox(const std::vector<Setting>& settings) {
    auto box = std::make_unique<engine::MemoryStore>();
    for (const Setting& s : settings) box->Set(s.key, s.value);
    sandbox_ = std::move(box);
}

void SessionStore::LeaveSandbox() {
    sandbox_.reset();
}

bool SessionStore::HasKey(std::string_view key) const {
    Touch(key);
    return Active().HasKey(key);
}
void SessionStore::DeleteKey(std::string_view key) {
    Touch(key);
    Active().DeleteKey(key);
}
void SessionStore::DeleteAll() {
    Active().DeleteAll();
}
int SessionStore::GetInt(std::string_view key, int fallback) const {
    Touch(key);
    return Active().GetInt(key, fallback);
}
void SessionStore::SetInt(std::string_view key, int value) {
    Touch(key);
    Active().SetInt(key, value);
}
float SessionStore::GetFloat(std::string_view key, float fallback) const {
    Touch(key);
    return Active().GetFloat(key, fallback);
}
void SessionStore::SetFloat(std::string_view key, float value) {
    Touch(key);
    Active().SetFloat(key, value);
}
std::string SessionStore::GetString(std::string_view key, std::string_view fallback) const {
    Touch(key);
    return Active().GetString(key, fallback);
}
void SessionStore::SetString(std::string_view key, std::string_view value) {
    Touch(key);
    Active().SetString(key, value);
}
// A sandbox has nothing to save, so it reports success without reaching the real store.
bool SessionStore::Flush() {
    return sandbox_ ? true : real_->Flush();
}
bool SessionStore::FinalFlush() {
    return sandbox_ ? true : real_->FinalFlush();
}

}  // namespace app::replay
