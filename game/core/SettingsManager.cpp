#include "game/core/SettingsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace skyrail {

namespace {

std::string Keyed(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key += id;
    return key;
}

}  // namespace

void SettingsManager::SetStore(engine::KeyValueStore* store) {
    store_ = store;
}

engine::KeyValueStore& SettingsManager::Store() {
    if (store_) return *store_;
    static engine::MemoryStore session;
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Error(
            "Settings have no store to save to; settings and progress are kept in memory for this session "
            "only.");
    }
    return session;
}

void SettingsManager::Flush() {
    Store().Flush();
}

void SettingsManager::WriteInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    Flush();
}

void SettingsManager::WriteFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Flush();
}

void SettingsManager::WriteString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Flush();
}

// --- Properties
// ---------------------------------------------------------------------------------------------

int SettingsManager::FirstTimeOnMenu() {
    Store().DeleteKey(kFirstTimeOnMenuObsolete);
    return Store().GetInt(kFirstTimeOnMenu, 0);
}
void SettingsManager::SetFirstTimeOnMenu(int value) {
    WriteInt(kFirstTimeOnMenu, value);
}

int SettingsManager::JumpToBoss() {
    return Store().GetInt(kJumpToBoss, 0);
}
void SettingsManager::SetJumpToBoss(int value) {
    WriteInt(kJumpToBoss, value);
}

int SettingsManager::SaveScore() {
    return Store().GetInt(kSaveScore, 0);
}
void SettingsManager::SetSaveScore(int value) {
    WriteInt(kSaveScore, value);
}

int SettingsManager::ShowRateWindow() {
    return Store().GetInt(kWindowRate, 1);
}
void SettingsManager::SetShowRateWindow(int value) {
    WriteInt(kWindowRate, value);
}

float SettingsManager::SoundVolume() {
    return Store().GetFloat(kSoundVolume, 1.f);
}
void SettingsManager::SetSoundVolume(float value) {
    WriteFloat(kSoundVolume, value);
    OnVolumeUpdated.Raise();
}

float SettingsManager::MusicVolume() {
    return Store().GetFloat(kMusicVolume, 1.f);
}
void SettingsManager::SetMusicVolume(float value) {
    WriteFloat(kMusicVolume, value);
    OnVolumeUpdated.Raise();
}

float SettingsManager::SfxVolume() {
    return Store().GetFloat(kSfxVolume, 1.f);
}
void SettingsManager::SetSfxVolume(float value) {
    WriteFloat(kSfxVolume, value);
    OnVolumeUpdated.Raise();
}

skyrail::Quality SettingsManager::Quality() {
    return static_cast<skyrail::Quality>(
        Store().GetInt(kQuality, static_cast<int>(skyrail::Quality::VERY_LOW)));
}
void SettingsManager::SetQuality(skyrail::Quality value) {
    WriteInt(kQuality, static_cast<int>(value));
}

skyrail::Controller SettingsManager::Controller() {
    return static_cast<skyrail::Controller>(
        Store().GetInt(kController, static_cast<int>(skyrail::Controller::ARROW)));
}
void SettingsManager::SetController(skyrail::Controller value) {
    WriteInt(kController, static_cast<int>(value));
}

int SettingsManager::UnlockedLevels() {
    return Store().GetInt(kUnlockedLevels, 0);
}
void SettingsManager::SetUnlockedLevels(int value) {
    if (value > kLastLevel || value <= UnlockedLevels()) return;
    WriteInt(kUnlockedLevels, value);
    if (value == kLevelThatOpensCity1) SetUnlockedCitys(1);
}

int SettingsManager::UnlockedCitys() {
    return Store().GetInt(kUnlockedCitys, 0);
}
void SettingsManager::SetUnlockedCitys(int value) {
    if (value > kLastCity || value <= UnlockedCitys()) return;
    WriteInt(kUnlockedCitys, value);
}

int SettingsManager::SelectedLevel() {
    return Store().GetInt(kSelectedLevel, 0);
}
void SettingsManager::SetSelectedLevel(int value) {
    WriteInt(kSelectedLevel, value);
}

int SettingsManager::SelectedCity() {
    return Store().GetInt(kSelectedCity, 0);
}
void SettingsManager::SetSelectedCity(int value) {
    WriteInt(kSelectedCity, value);
}

std::string SettingsManager::CurrentGameMode() {
    return Store().GetString(kGameMode, "challenge");
}
void SettingsManager::SetCurrentGameMode(std::string_view value) {
    WriteString(kGameMode, value);
}

std::string SettingsManager::SelectedColor() {
    return Store().GetString(kSelectedColor, "color_default");
}
void SettingsManager::SetSelectedColor(std::string_view value) {
    WriteString(kSelectedColor, value);
}

int SettingsManager::IndexOnMenu() {
    return Store().GetInt(kIndexOnMenu, 0);
}
void SettingsManager::SetIndexOnMenu(int value) {
    WriteInt(kIndexOnMenu, value);
}

int SettingsManager::Gift() {
    return Store().GetInt(kGift, 0);
}
void SettingsManager::SetGift(int value) {
    WriteInt(kGift, value);
}

// --- Keyed families
// -----------------------------------------------------------------------------------------

int SettingsManager::GetPowerUpCount(std::string_view id) {
    return Store().GetInt(Keyed(kPowerUpCountPrefix, id), 0);
}
void SettingsManager::SetPowerUpCount(std::string_view id, int count) {
    Store().SetInt(Keyed(kPowerUpCountPrefix, id), count);
}

int SettingsManager::GetChallengeScore(std::string_view id) {
    return Store().GetInt(Keyed(kChallengeScorePrefix, id), 0);
}
void SettingsManager::SetChallengeScore(std::string_view id, int count) {
    Store().SetInt(Keyed(kChallengeScorePrefix, id), count);
}

int SettingsManager::GetLevelCleared(int level) {
    return Store().GetInt(Keyed(kLevelClearedPrefix, std::to_string(level)), 0);
}
void SettingsManager::SetLevelCleared(int level, int value) {
    if (value <= GetLevelCleared(level)) return;
    WriteInt(Keyed(kLevelClearedPrefix, std::to_string(level)), value);
}

int SettingsManager::GetIntroSeen(int level) {
    return Store().GetInt(Keyed(kIntroSeenPrefix, std::to_string(level)), 0);
}
void SettingsManager::SetIntroSeen(int level, int value) {
    if (value <= GetIntroSeen(level)) return;
    WriteInt(Keyed(kIntroSeenPrefix, std::to_string(level)), value);
}

// --- In memory only
// -----------------------------------------------------------------------------------------

void SettingsManager::SetVolumeFade(float value) {
    volumeFade = value;
    OnVolumeUpdated.Raise();
}

// --- The store as a whole
// -----------------------------------------------------------------------------------

bool SettingsManager::VerifyKey(std::string_view key) {
    return Store().HasKey(key);
}

void SettingsManager::DeleteAll() {
    Store().DeleteAll();
    Flush();
}

}  // namespace skyrail
