#pragma once
// The store as a recorded session sees it: the real store underneath, with a note of every key the game
// touches, so that a run's recording can carry the stored values it started from. While a replay plays, the
// store is a sandbox: an in-memory store laid with the recorded values, and nothing reaches the real one.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace app::replay {

class SessionStore : public engine::KeyValueStore {
public:
    explicit SessionStore(std::unique_ptr<engine::KeyValueStore> real);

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
    void SetRisingKeys(RisingKeys rule) override { real_->SetRisingKeys(std::move(rule)); }
    void SetKeyRules(KeyRules rules) override { real_->SetKeyRules(std::move(rules)); }
    bool Loaded() const override { return sandbox_ ? true : real_->Loaded(); }
    bool FinalFlush() override;
    std::string SaveProblem() const override { return sandbox_ ? std::string() : real_->SaveProblem(); }

    // The values of every key touched so far, as the real store holds them now (a run's start).
    std::vector<Setting> Snapshot() const;
    // Keys touched for the first time since the last call, with the values they held before that touch:
    // what a run in progress read that its start did not know of yet.
    std::vector<Setting> TakeLateKeys();

    // From now on every read and write goes to an in-memory store laid with `settings`.
    void EnterSandbox(const std::vector<Setting>& settings);
    // Back to the real store; whatever the sandbox was given is dropped.
    void LeaveSandbox();
    bool Sandboxed() const { return sandbox_ != nullptr; }

    // The value a store holds under a key, whatever its kind; none when absent or unreadable.
    static std::optional<engine::StoreValue> ValueOf(const engine::KeyValueStore& store, std::string_view key);

private:
    void Touch(std::string_view key) const;
    engine::KeyValueStore& Active() const { return sandbox_ ? *sandbox_ : *real_; }

    std::unique_ptr<engine::KeyValueStore> real_;
    std::unique_ptr<engine::MemoryStore> sandbox_;
    mutable std::set<std::string, std::less<>> touched_;
    mutable std::vector<Setting> late_;
};

}  // namespace app::replay
