#include "game/core/SettingsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace skyrail {

namespace {

// The prefix already ends in its separator: "powerUpCount_" and "01_powerup" give
// "powerUpCount_01_powerup".
std::string Keyed(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key += id;
    return key;
}

using S = SettingsManager;

// Every stored value is checked against its range when it is read: a value outside it (written by hand, by a
// damaged disk or by some other build) reads as the key's default, with one warning naming the key.
struct IntSetting {
    // In the rows of the keyed families this is only the prefix, so those reads must pass the full
    // key to ReadInt separately.
    std::string_view key;
    int fallback;
    int min;
    int max;
};
struct FloatSetting {
    std::string_view key;
    float fallback;
    float min;
    float max;
};

// The highest score, count or stock a key may hold: nine digits, far enough below the int's limit that
// adding to it never overflows.
constexpr int kMaxScore = 999'999'999;
constexpr int kMaxCount = 999'999'999;

// Each setting: its key, its default, and the lowest and highest value it may hold.
constexpr IntSetting kFirstTimeOnMenuSetting{S::kFirstTimeOnMenu, 0, 0, 1};
constexpr IntSetting kJumpToBossSetting{S::kJumpToBoss, 0, 0, 1};
constexpr IntSetting kSaveScoreSetting{S::kSaveScore, 0, 0, kMaxScore};
constexpr IntSetting kWindowRateSetting{S::kWindowRate, 1, 0, kMaxCount};
constexpr FloatSetting kSoundVolumeSetting{S::kSoundVolume, 1.f, 0.f, 1.f};
constexpr FloatSetting kMusicVolumeSetting{S::kMusicVolume, 1.f, 0.f, 1.f};
constexpr FloatSetting kSfxVolumeSetting{S::kSfxVolume, 1.f, 0.f, 1.f};
constexpr IntSetting kQualitySetting{S::kQuality, static_cast<int>(Quality::VERY_LOW),
                                     static_cast<int>(Quality::VERY_LOW),
                                     static_cast<int>(Quality::VERY_HIGH)};
constexpr IntSetting kControllerSetting{S::kController, static_cast<int>(Controller::ARROW),
                                        static_cast<int>(Controller::JOYSTICK),
                                        static_cast<int>(Controller::KEYBOARD)};
// Above 79 it reads 79 (the last level stays open) rather than the default.
constexpr IntSetting kUnlockedLevelsSetting{S::kUnlockedLevels, 0, 0, S::kLastLevel};
constexpr IntSetting kUnlockedCitysSetting{S::kUnlockedCitys, 0, 0, S::kLastCity};
constexpr IntSetting kSelectedLevelSetting{S::kSelectedLevel, 0, 0, S::kLastLevel};
constexpr IntSetting kSelectedCitySetting{S::kSelectedCity, 0, 0, S::kLastCity};
// "gameMode_": "challenge" by default; one of the game's mode tags, "challenge", "survivor" or "event".
// "selectedColorId": "color_default" by default; "color_default" or "color_" followed by a number.
constexpr IntSetting kIndexOnMenuSetting{S::kIndexOnMenu, 0, 0, 3};
constexpr IntSetting kGiftSetting{S::kGift, 0, 0, 1};
constexpr IntSetting kHintsShownSetting{S::kHintsShown, 0, 0, 1};
// The families: each key of a family has the family's default and range.
constexpr IntSetting kPowerUpCountSetting{S::kPowerUpCountPrefix, 0, 0, kMaxCount};
constexpr IntSetting kChallengeScoreSetting{S::kChallengeScorePrefix, 0, 0, kMaxScore};
constexpr IntSetting kLevelClearedSetting{S::kLevelClearedPrefix, 0, 0, 1};
constexpr IntSetting kIntroSeenSetting{S::kIntroSeenPrefix, 0, 0, 1};
// "frameRate": 30, 60 or 0 (the display's rate); other values inside the range read as the default too.
constexpr IntSetting kFrameRateSetting{S::kFrameRate, S::kFrameRateDefault, 0, 60};
// The window: a size of 0 is none stored; positions may be negative on a desktop of several screens.
constexpr IntSetting kWindowWidthSetting{S::kWindowWidth, 0, 0, 32768};
constexpr IntSetting kWindowHeightSetting{S::kWindowHeight, 0, 0, 32768};
constexpr IntSetting kWindowXSetting{S::kWindowX, 0, -32768, 32768};
constexpr IntSetting kWindowYSetting{S::kWindowY, 0, -32768, 32768};
constexpr IntSetting kWindowFullscreenSetting{S::kWindowFullscreen, 0, 0, 1};
// "keyLeft" ... "keyPause": the name of a key the action may have (KeyBindings::Bindable); by default A, D,
// 1 to 5 and Esc.

// Keys already warned about in this store: each bad value is reported once, however often it is read.
std::set<std::string, std::less<>>& Warned() {
    // The transparent std::less<> lets contains look up a string_view without building a string
    // first.
    static std::set<std::string, std::less<>> warned;
    return warned;
}

// "The stored <key> <what>; it reads as <reads>.", once per key.
void WarnOnce(std::string_view key, const std::string& what, const std::string& reads) {
    if (Warned().contains(key)) return;
    Warned().emplace(key);
    engine::Log::Warning("The stored " + engine::Log::Printable(key, 60) + " " + what + "; it reads as " + reads +
                         ".");
}

std::string Text(int v) {
    return std::to_string(v);
}
std::string Text(float v) {
    // The %g format prints 1 where std::to_string would print 1.000000. Its longest float, such as
    // -1.17549e-38, fits easily in the 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Text is chosen by overload, so whole numbers and floats share the wording: -0.5 in a range of 0
// to 1 gives "-0.5 is outside 0 to 1".
template <typename T>
std::string Outside(T value, T min, T max) {
    return Text(value) + " is outside " + Text(min) + " to " + Text(max);
}

template <typename T>
std::string Default(T fallback) {
    return "its default " + Text(fallback);
}

// The int under key, or the setting's default when it is absent, of another kind or out of range. With
// clampAbove, a value above the range reads as the highest one instead.
int ReadInt(std::string_view key, const IntSetting& s, bool clampAbove = false) {
    engine::KeyValueStore& store = SettingsManager::Store();
    if (!store.HasKey(key)) return s.fallback;
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    // The smallest int serves as the fallback, but it could also be the stored value. The second
    // read, with the largest int as fallback, settles it: a key of another kind answers with that
    // fallback, while a stored smallest int comes back unchanged and goes on to the range check.
    const int v = store.GetInt(key, lo);
    if (v == lo && store.GetInt(key, hi) == hi) {
        WarnOnce(key, "is not a whole number", Default(s.fallback));
        return s.fallback;
    }
    // Has to come before the general range check, which would turn the value into the default.
    // With clamping, an unlocked level of 85 reads 79, while -1 is not above the range and still
    // reads 0.
    if (v > s.max && clampAbove) {
        WarnOnce(key, std::to_string(v) + " is above its highest value " + std::to_string(s.max),
                 std::to_string(s.max));
        return s.max;
    }
    if (v < s.min || v > s.max) {
        WarnOnce(key, Outside(v, s.min, s.max), Default(s.fallback));
        return s.fallback;
    }
    return v;
}
int ReadInt(const IntSetting& s) {
    return ReadInt(s.key, s);
}

float ReadFloat(const FloatSetting& s) {
    engine::KeyValueStore& store = SettingsManager::Store();
    if (!store.HasKey(s.key)) return s.fallback;
    // NaN lies outside every range, so it can mark a key of another kind with a single read. A
    // stored NaN takes the same path.
    const float v = store.GetFloat(s.key, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(v)) {
        WarnOnce(s.key, "is not a number", Default(s.fallback));
        return s.fallback;
    }
    // Infinities survive the NaN test above and are turned away here.
    if (!(v >= s.min && v <= s.max)) {
        WarnOnce(s.key, Outside(v, s.min, s.max), Default(s.fallback));
        return s.fallback;
    }
    return v;
}

// The text under key when `valid` accepts it, else the default.
template <typename Valid>
std::string ReadString(std::string_view key, std::string_view fallback, Valid valid) {
    engine::KeyValueStore& store = SettingsManager::Store();
    if (!store.HasKey(key)) return std::string(fallback);
    // Two different fallbacks give two different answers only when the key holds another kind.
    std::string v = store.GetString(key, "a");
    if (v != store.GetString(key, "b")) {
        WarnOnce(key, "is not a text", "its default \"" + std::string(fallback) + "\"");
        return std::string(fallback);
    }
    if (!valid(v)) {
        WarnOnce(key, "\"" + engine::Log::Printable(v, 40) + "\" is not one of its values",
                 "its default \"" + std::string(fallback) + "\"");
        return std::string(fallback);
    }
    return v;
}

bool IsGameMode(std::string_view v) {
    return v == "challenge" || v == "survivor" || v == "event";
}

bool IsColorName(std::string_view v) {
    constexpr std::string_view prefix = "color_";
    if (v == "color_default") return true;
    // Requires one to nine characters after the prefix, and the loop then requires digits:
    // "color_12" passes, while "color_", "color_1x" and a ten-digit number do not. "color_default"
    // needs its own test above because it has no digits.
    if (!v.starts_with(prefix) || v.size() == prefix.size() || v.size() > prefix.size() + 9) return false;
    for (char c : v.substr(prefix.size())) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

void SettingsManager::SetStore(engine::KeyValueStore* store) {
    store_ = store;
    Warned().clear();
    if (store_) store_->SetKeyRules(&SettingsManager::KeyRule);
}

engine::KeyValueStore::KeyRule SettingsManager::KeyRule(std::string_view key) {
    using Rule = engine::KeyValueStore::KeyRule;
    const auto rule = [](Rule::Merge merge, const IntSetting& s, bool clampAbove = false) {
        return Rule{merge, s.fallback, s.min, s.max, clampAbove};
    };
    if (key.starts_with(kPowerUpCountPrefix)) return rule(Rule::Merge::Count, kPowerUpCountSetting);
    if (key == kUnlockedLevels) return rule(Rule::Merge::Rising, kUnlockedLevelsSetting, true);
    if (key == kUnlockedCitys) return rule(Rule::Merge::Rising, kUnlockedCitysSetting);
    if (key == kFirstTimeOnMenu) return rule(Rule::Merge::Rising, kFirstTimeOnMenuSetting);
    if (key == kGift) return rule(Rule::Merge::Rising, kGiftSetting);
    if (key.starts_with(kChallengeScorePrefix)) return rule(Rule::Merge::Rising, kChallengeScoreSetting);
    if (key.starts_with(kLevelClearedPrefix)) return rule(Rule::Merge::Rising, kLevelClearedSetting);
    if (key.starts_with(kIntroSeenPrefix)) return rule(Rule::Merge::Rising, kIntroSeenSetting);
    return Rule{};
}

bool SettingsManager::OnlyRises(std::string_view key) {
    return KeyRule(key).merge == engine::KeyValueStore::KeyRule::Merge::Rising;
}

std::string SettingsManager::SaveProblem() {
    return Store().SaveProblem();
}

engine::KeyValueStore& SettingsManager::Store() {
    if (store_) return *store_;
    // Static, so values written during the session can be read back. Going back to a null store
    // later finds the same contents, and the error is logged only the first time.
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

// Until the store has read its file (it was locked or could not be read at the start), a write of what the
// key already reads (its value in memory, or its default while it is absent) is no change and is not made:
// screens that save every option they show would otherwise lay the defaults they were shown over the
// player's real settings once the file can be read. The flush still runs, carrying the stock and the retry.
void SettingsManager::WriteInt(std::string_view key, int value, int fallback) {
    engine::KeyValueStore& store = Store();
    const bool same = store.HasKey(key) ? store.GetInt(key, value ^ 1) == value : value == fallback;
    if (store.Loaded() || !same) store.SetInt(key, value);
    Flush();
}

void SettingsManager::WriteFloat(std::string_view key, float value, float fallback) {
    engine::KeyValueStore& store = Store();
    const bool same = store.HasKey(key)
                          ? store.GetFloat(key, std::numeric_limits<float>::quiet_NaN()) == value
                          : value == fallback;
    if (store.Loaded() || !same) store.SetFloat(key, value);
    Flush();
}

void SettingsManager::WriteString(std::string_view key, std::string_view value, std::string_view fallback) {
    engine::KeyValueStore& store = Store();
    const bool same = store.HasKey(key) ? store.GetString(key, "a") == value && store.GetString(key, "b") == value
                                        : value == fallback;
    if (store.Loaded() || !same) store.SetString(key, value);
    Flush();
}

// --- Properties
// ---------------------------------------------------------------------------------------------

int SettingsManager::FirstTimeOnMenu() {
    Store().DeleteKey(kFirstTimeOnMenuObsolete);
    return ReadInt(kFirstTimeOnMenuSetting);
}
void SettingsManager::SetFirstTimeOnMenu(int value) {
    WriteInt(kFirstTimeOnMenu, value, kFirstTimeOnMenuSetting.fallback);
}

int SettingsManager::JumpToBoss() {
    return ReadInt(kJumpToBossSetting);
}
void SettingsManager::SetJumpToBoss(int value) {
    WriteInt(kJumpToBoss, value, kJumpToBossSetting.fallback);
}

int SettingsManager::SaveScore() {
    return ReadInt(kSaveScoreSetting);
}
void SettingsManager::SetSaveScore(int value) {
    WriteInt(kSaveScore, value, kSaveScoreSetting.fallback);
}

int SettingsManager::ShowRateWindow() {
    return ReadInt(kWindowRateSetting);
}
void SettingsManager::SetShowRateWindow(int value) {
    WriteInt(kWindowRate, value, kWindowRateSetting.fallback);
}

float SettingsManager::SoundVolume() {
    return ReadFloat(kSoundVolumeSetting);
}
void SettingsManager::SetSoundVolume(float value) {
    WriteFloat(kSoundVolume, value, kSoundVolumeSetting.fallback);
    OnVolumeUpdated.Raise();
}

float SettingsManager::MusicVolume() {
    return ReadFloat(kMusicVolumeSetting);
}
void SettingsManager::SetMusicVolume(float value) {
    WriteFloat(kMusicVolume, value, kMusicVolumeSetting.fallback);
    OnVolumeUpdated.Raise();
}

float SettingsManager::SfxVolume() {
    return ReadFloat(kSfxVolumeSetting);
}
void SettingsManager::SetSfxVolume(float value) {
    WriteFloat(kSfxVolume, value, kSfxVolumeSetting.fallback);
    OnVolumeUpdated.Raise();
}

skyrail::Quality SettingsManager::Quality() {
    return static_cast<skyrail::Quality>(ReadInt(kQualitySetting));
}
void SettingsManager::SetQuality(skyrail::Quality value) {
    WriteInt(kQuality, static_cast<int>(value), kQualitySetting.fallback);
}

bool SettingsManager::QualityChosen() {
    return Store().HasKey(kQuality);
}

int SettingsManager::FrameRate() {
    const int v = ReadInt(kFrameRateSetting);
    if (v == 0 || v == 30 || v == 60) return v;
    WarnOnce(kFrameRate, std::to_string(v) + " is not 0, 30 or 60", Default(kFrameRateSetting.fallback));
    return kFrameRateSetting.fallback;
}
void SettingsManager::SetFrameRate(int value) {
    if (value != 30 && value != 60 && value != kFrameRateDisplay) return;  // only the rates the game offers
    WriteInt(kFrameRate, value, kFrameRateSetting.fallback);
}

int SettingsManager::WindowWidth() {
    return ReadInt(kWindowWidthSetting);
}
int SettingsManager::WindowHeight() {
    return ReadInt(kWindowHeightSetting);
}
bool SettingsManager::HasWindowPosition() {
    return Store().HasKey(kWindowX) && Store().HasKey(kWindowY);
}
int SettingsManager::WindowX() {
    return ReadInt(kWindowXSetting);
}
int SettingsManager::WindowY() {
    return ReadInt(kWindowYSetting);
}
bool SettingsManager::WindowFullscreen() {
    return ReadInt(kWindowFullscreenSetting) != 0;
}
void SettingsManager::SetWindowPlacement(int width, int height, int x, int y, bool fullscreen) {
    engine::KeyValueStore& store = Store();
    store.SetInt(kWindowWidth, std::clamp(width, 0, kWindowWidthSetting.max));
    store.SetInt(kWindowHeight, std::clamp(height, 0, kWindowHeightSetting.max));
    store.SetInt(kWindowX, std::clamp(x, kWindowXSetting.min, kWindowXSetting.max));
    store.SetInt(kWindowY, std::clamp(y, kWindowYSetting.min, kWindowYSetting.max));
    store.SetInt(kWindowFullscreen, fullscreen ? 1 : 0);
    Flush();
}

skyrail::Controller SettingsManager::Controller() {
    return static_cast<skyrail::Controller>(ReadInt(kControllerSetting));
}
void SettingsManager::SetController(skyrail::Controller value) {
    WriteInt(kController, static_cast<int>(value), kControllerSetting.fallback);
}

int SettingsManager::UnlockedLevels() {
    return ReadInt(kUnlockedLevels, kUnlockedLevelsSetting, true);
}
void SettingsManager::SetUnlockedLevels(int value) {
    if (value > kLastLevel || value <= UnlockedLevels()) return;
    WriteInt(kUnlockedLevels, value, kUnlockedLevelsSetting.fallback);
    if (value == kLevelThatOpensCity1) SetUnlockedCitys(1);
}

int SettingsManager::UnlockedCitys() {
    return ReadInt(kUnlockedCitysSetting);
}
void SettingsManager::SetUnlockedCitys(int value) {
    if (value > kLastCity || value <= UnlockedCitys()) return;
    WriteInt(kUnlockedCitys, value, kUnlockedCitysSetting.fallback);
}

int SettingsManager::SelectedLevel() {
    return ReadInt(kSelectedLevelSetting);
}
void SettingsManager::SetSelectedLevel(int value) {
    WriteInt(kSelectedLevel, value, kSelectedLevelSetting.fallback);
}

int SettingsManager::SelectedCity() {
    return ReadInt(kSelectedCitySetting);
}
void SettingsManager::SetSelectedCity(int value) {
    WriteInt(kSelectedCity, value, kSelectedCitySetting.fallback);
}

std::string SettingsManager::CurrentGameMode() {
    return ReadString(kGameMode, "challenge", IsGameMode);
}
void SettingsManager::SetCurrentGameMode(std::string_view value) {
    WriteString(kGameMode, value, "challenge");
}

std::string SettingsManager::SurvivorBoardText(int city) {
    return ReadString(Keyed(kSurvivorBoardPrefix, std::to_string(city)), "",
                      [](std::string_view v) { return v.size() <= kMaxSurvivorBoardText; });
}
void SettingsManager::SetSurvivorBoardText(int city, std::string_view text) {
    WriteString(Keyed(kSurvivorBoardPrefix, std::to_string(city)), text, "");
}

std::string SettingsManager::PlayerName(std::string_view fallback) {
    return ReadString(kPlayerName, fallback, [](std::string_view v) { return !v.empty() && v.size() <= 64; });
}
bool SettingsManager::PlayerNameChosen() {
    return Store().HasKey(kPlayerName);
}
void SettingsManager::SetPlayerName(std::string_view name) {
    WriteString(kPlayerName, name, "");
}

std::string SettingsManager::SelectedColor() {
    return ReadString(kSelectedColor, "color_default", IsColorName);
}
void SettingsManager::SetSelectedColor(std::string_view value) {
    WriteString(kSelectedColor, value, "color_default");
}

int SettingsManager::IndexOnMenu() {
    return ReadInt(kIndexOnMenuSetting);
}
void SettingsManager::SetIndexOnMenu(int value) {
    WriteInt(kIndexOnMenu, value, kIndexOnMenuSetting.fallback);
}

int SettingsManager::Gift() {
    return ReadInt(kGiftSetting);
}
void SettingsManager::SetGift(int value) {
    WriteInt(kGift, value, kGiftSetting.fallback);
}

std::string_view SettingsManager::KeyBindingKey(KeyAction action) {
    static constexpr std::string_view kKeys[KeyBindings::kActionCount] = {
        kKeyLeft, kKeyRight, kKeyPowerUp1, kKeyPowerUp2, kKeyPowerUp3, kKeyPowerUp4, kKeyPowerUp5, kKeyPause};
    const int i = static_cast<int>(action);
    return i >= 0 && i < KeyBindings::kActionCount ? kKeys[i] : kKeyPause;
}

engine::Key SettingsManager::KeyBinding(KeyAction action) {
    const engine::Key fallback = KeyBindings::DefaultKey(action);
    const std::string name = ReadString(KeyBindingKey(action), KeyBindings::KeyName(fallback),
                                        [action](std::string_view v) {
                                            return KeyBindings::Bindable(action, KeyBindings::KeyNamed(v));
                                        });
    return KeyBindings::KeyNamed(name);
}
void SettingsManager::SetKeyBinding(KeyAction action, engine::Key key) {
    if (!KeyBindings::Bindable(action, key)) return;
    WriteString(KeyBindingKey(action), KeyBindings::KeyName(key),
                KeyBindings::KeyName(KeyBindings::DefaultKey(action)));
}

int SettingsManager::HintsShown() {
    return ReadInt(kHintsShownSetting);
}
void SettingsManager::SetHintsShown(int value) {
    WriteInt(kHintsShown, value, kHintsShownSetting.fallback);
}

// --- Keyed families
// -----------------------------------------------------------------------------------------

int SettingsManager::GetPowerUpCount(std::string_view id) {
    return ReadInt(Keyed(kPowerUpCountPrefix, id), kPowerUpCountSetting);
}
void SettingsManager::SetPowerUpCount(std::string_view id, int count) {
    // Calls the store directly because WriteInt would flush.
    Store().SetInt(Keyed(kPowerUpCountPrefix, id), count);
}

int SettingsManager::GetChallengeScore(std::string_view id) {
    return ReadInt(Keyed(kChallengeScorePrefix, id), kChallengeScoreSetting);
}
void SettingsManager::SetChallengeScore(std::string_view id, int count) {
    // Flushed at once, so that a level's result is on disk by the time its end window shows it.
    WriteInt(Keyed(kChallengeScorePrefix, id), count, kChallengeScoreSetting.fallback);
}

int SettingsManager::GetLevelCleared(int level) {
    return ReadInt(Keyed(kLevelClearedPrefix, std::to_string(level)), kLevelClearedSetting);
}
void SettingsManager::SetLevelCleared(int level, int value) {
    if (value <= GetLevelCleared(level)) return;
    WriteInt(Keyed(kLevelClearedPrefix, std::to_string(level)), value, kLevelClearedSetting.fallback);
}

int SettingsManager::GetIntroSeen(int level) {
    return ReadInt(Keyed(kIntroSeenPrefix, std::to_string(level)), kIntroSeenSetting);
}
void SettingsManager::SetIntroSeen(int level, int value) {
    if (value <= GetIntroSeen(level)) return;
    WriteInt(Keyed(kIntroSeenPrefix, std::to_string(level)), value, kIntroSeenSetting.fallback);
}

// --- In memory only
// -----------------------------------------------------------------------------------------

void SettingsManager::SetVolumeFade(float value) {
    // Set before the event is raised, since listeners fetch the factor through VolumeFade.
    volumeFade = value;
    OnVolumeUpdated.Raise();
}

// --- The store as a whole
// -----------------------------------------------------------------------------------

bool SettingsManager::VerifyKey(std::string_view key) {
    // Tells a stored value from a default, which the getters cannot do: both a missing key and a
    // stored 0 read as 0.
    return Store().HasKey(key);
}

void SettingsManager::DeleteAll() {
    // The getters fall back to their defaults from here on. VolumeFade keeps its value,
    // OnVolumeUpdated is not raised, and keys already warned about stay quiet until SetStore is
    // called again.
    Store().DeleteAll();
    Flush();
}

}  // namespace skyrail
