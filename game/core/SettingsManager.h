#pragma once
// The one place that knows the keys under which Skyrail keeps its settings and progress. Every setting is a
// static property: the getter reads the store with a fixed default, the setter writes the store and flushes
// it at once. The power-up stock does not flush: it reaches the disk with the next flushed write; a level's
// best score flushes, so a result is on disk when the end window shows it. The music fade factor lives in
// memory only.
//
// Every value read is checked against its key's range (listed with the defaults in SettingsManager.cpp): a
// value outside it, or of another kind, reads as the default with one warning naming the key; an unlocked
// level above 79 reads 79. Progress that only rises (OnlyRises) is merged with the disk by the store inside
// each flush, so two copies of the game on one data directory never lower it.
//
// The facade works on the store it is given (the app gives it the world's store, world.Store(); tests give it
// one of their own). Without one it keeps the settings in memory for the session and says so in the log.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Campaign.h"
#include "game/core/Controller.h"
#include "game/core/KeyBindings.h"
#include "game/core/Quality.h"


namespace skyrail {

class SettingsManager {
public:
    // --- Keys, in declaration order
    // ----------------------------------------------------------------------------
    static constexpr std::string_view kFirstTimeOnMenuObsolete = "firstTimeOnMenu";
    static constexpr std::string_view kFirstTimeOnMenu = "firstTimeOnMenu2";
    static constexpr std::string_view kJumpToBoss = "jumpToBoss";
    static constexpr std::string_view kSaveScore = "saveScore";
    static constexpr std::string_view kWindowRate = "windowRate";
    static constexpr std::string_view kSoundVolume = "soundVolume";
    static constexpr std::string_view kMusicVolume = "musicVolume";
    static constexpr std::string_view kSfxVolume = "sfxVolume";
    static constexpr std::string_view kQuality = "quality";
    static constexpr std::string_view kController = "controller";
    static constexpr std::string_view kUnlockedLevels = "unlockedLevels";
    static constexpr std::string_view kUnlockedCitys = "unlockedCitys";
    static constexpr std::string_view kSelectedLevel = "selectedLevel";
    static constexpr std::string_view kSelectedCity = "selectedCity";
    static constexpr std::string_view kGameMode = "gameMode_";
    static constexpr std::string_view kSelectedColor = "selectedColorId";
    static constexpr std::string_view kPowerUpCountPrefix = "powerUpCount_";
    static constexpr std::string_view kChallengeScorePrefix = "challengeScore_";
    static constexpr std::string_view kIndexOnMenu = "indexOnMenu";
    static constexpr std::string_view kGift = "Gift_01";
    static constexpr std::string_view kLevelClearedPrefix = "levelCleared_";
    static constexpr std::string_view kIntroSeenPrefix = "introSeen_";
    static constexpr std::string_view kFrameRate = "frameRate";
    static constexpr std::string_view kWindowWidth = "windowWidth";
    static constexpr std::string_view kWindowHeight = "windowHeight";
    static constexpr std::string_view kWindowX = "windowX";
    static constexpr std::string_view kWindowY = "windowY";
    static constexpr std::string_view kWindowFullscreen = "windowFullscreen";

    // The frame rates the game offers; 0 is the display's own rate, paced by vsync.
    static constexpr int kFrameRateDisplay = 0;
    static constexpr int kFrameRateDefault = 60;

    // The chosen keys, by action, each stored as the key's name ("A", "Left arrow", "5").
    static constexpr std::string_view kKeyLeft = "keyLeft";
    static constexpr std::string_view kKeyRight = "keyRight";
    static constexpr std::string_view kKeyPowerUp1 = "keyPowerUp1";
    static constexpr std::string_view kKeyPowerUp2 = "keyPowerUp2";
    static constexpr std::string_view kKeyPowerUp3 = "keyPowerUp3";
    static constexpr std::string_view kKeyPowerUp4 = "keyPowerUp4";
    static constexpr std::string_view kKeyPowerUp5 = "keyPowerUp5";
    static constexpr std::string_view kKeyPause = "keyPause";
    static constexpr std::string_view kHintsShown = "hintsShown";
    // The survivor board of a city ("survivorBoard_0", SurvivorBoard's text), and the name runs go on it
    // under ("playerName"; none stored: the desktop's user name).
    static constexpr std::string_view kSurvivorBoardPrefix = "survivorBoard_";
    static constexpr std::string_view kPlayerName = "playerName";
    // The longest survivor board text kept; a longer stored one reads as an empty board.
    static constexpr size_t kMaxSurvivorBoardText = 4096;
    // Every key above, the families by their prefix, in declaration order: the key table that KeyRule
    // describes.
    static constexpr std::string_view kAllKeys[] = {
        kFirstTimeOnMenuObsolete, kFirstTimeOnMenu, kJumpToBoss, kSaveScore, kWindowRate, kSoundVolume,
        kMusicVolume, kSfxVolume, kQuality, kController, kUnlockedLevels, kUnlockedCitys, kSelectedLevel,
        kSelectedCity, kGameMode, kSelectedColor, kPowerUpCountPrefix, kChallengeScorePrefix, kIndexOnMenu,
        kGift, kLevelClearedPrefix, kIntroSeenPrefix, kFrameRate, kWindowWidth, kWindowHeight, kWindowX,
        kWindowY, kWindowFullscreen, kKeyLeft, kKeyRight, kKeyPowerUp1, kKeyPowerUp2, kKeyPowerUp3,
        kKeyPowerUp4, kKeyPowerUp5, kKeyPause, kHintsShown, kSurvivorBoardPrefix, kPlayerName};

    // The highest level number and the highest city.
    static constexpr int kLastLevel = Campaign::kLastLevel;
    static constexpr int kLastCity = Campaign::kLastCity;
    // Unlocking this level opens the second city.
    static constexpr int kLevelThatOpensCity1 = Campaign::LevelThatOpensCity(1);

    SettingsManager() = default;

    // The store every property reads and writes; null goes back to the in-memory session store. The store
    // must outlive its use here (or be replaced before it goes).
    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore& Store();
    // The keys whose values only rise, those KeyRule merges as rising: the unlocked level and city, the
    // first-run and gift flags, the best scores and the levelCleared_ and introSeen_ families. The store
    // keeps the highest of its own and the disk's value for them.
    static bool OnlyRises(std::string_view key);
    // How the store merges each key with a file another copy of the game may have written: the rising keys
    // above keep their highest value, the power-up stock is a count (each flush adds this session's earnings
    // less its spendings to what the file holds), each with the range its read applies.
    static engine::KeyValueStore::KeyRule KeyRule(std::string_view key);
    // Why progress is not being saved right now, for the player; empty while saving works.
    static std::string SaveProblem();

    // Raised after a volume has been stored and flushed, and after VolumeFade is set.
    static inline engine::Event<> OnVolumeUpdated;

    // --- Properties
    // ---------------------------------------------------------------------------------------------- 0 until
    // the menu has been opened once, then 1. Reading it deletes the obsolete first-run key.
    static int FirstTimeOnMenu();
    static void SetFirstTimeOnMenu(int value);
    // 1: the next level run skips its waves and starts at the boss.
    static int JumpToBoss();
    static void SetJumpToBoss(int value);
    // The score carried into a run that starts at the boss.
    static int SaveScore();
    static void SetSaveScore(int value);
    // How many more times the rate window may open.
    static int ShowRateWindow();
    static void SetShowRateWindow(int value);
    // Volumes, 0 to 1; each setter raises OnVolumeUpdated after the flush.
    static float SoundVolume();
    static void SetSoundVolume(float value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SfxVolume();
    static void SetSfxVolume(float value);
    static skyrail::Quality Quality();
    static void SetQuality(skyrail::Quality value);
    // Whether a quality level has been stored: until then the first start measures one.
    static bool QualityChosen();
    // Frames a second: 30, 60 (the default) or 0 for the display's rate with vsync; any other value reads as
    // the default.
    static int FrameRate();
    static void SetFrameRate(int value);
    // The window as it was left: its size in window points (0 while none was stored: the game fits the
    // screen), its position on the desktop (HasWindowPosition false while none was stored: centred) and
    // whether it was full screen.
    static int WindowWidth();
    static int WindowHeight();
    static bool HasWindowPosition();
    static int WindowX();
    static int WindowY();
    static bool WindowFullscreen();
    // Stores all five at once with one flush.
    static void SetWindowPlacement(int width, int height, int x, int y, bool fullscreen);
    static skyrail::Controller Controller();
    static void SetController(skyrail::Controller value);
    // The highest level that may be played. Only rises, never past 79; reaching 29 also unlocks city 1.
    static int UnlockedLevels();
    static void SetUnlockedLevels(int value);
    // The highest city unlocked, 0 or 1; only rises.
    static int UnlockedCitys();
    static void SetUnlockedCitys(int value);
    // The level chosen for the next run (0 to 79) and the city shown on the selection screen.
    static int SelectedLevel();
    static void SetSelectedLevel(int value);
    static int SelectedCity();
    static void SetSelectedCity(int value);
    // The fade tag that restart and next level use: "challenge" unless something else was stored.
    static std::string CurrentGameMode();
    static void SetCurrentGameMode(std::string_view value);
    // The name of the chosen player colour set.
    static std::string SelectedColor();
    static void SetSelectedColor(std::string_view value);
    // Counts menu openings from 0 to 3.
    static int IndexOnMenu();
    static void SetIndexOnMenu(int value);
    // 1 once the first-run gift of power-ups has been given.
    static int Gift();
    static void SetGift(int value);
    // The display's own rate with vsync, as a frame-rate choice.
    static constexpr int kDisplayFrameRate = kFrameRateDisplay;
    // The key of an action (KeyBindings): the stored one when it names a key that the action may have, else
    // the action's default. The setter stores any key the action may have and ignores others; the rules
    // between actions (no key twice) are KeyBindings::Bind's.
    static std::string_view KeyBindingKey(KeyAction action);
    static engine::Key KeyBinding(KeyAction action);
    static void SetKeyBinding(KeyAction action, engine::Key key);
    // 1 once the first level's hints (move, aim and fire, the city) have been shown; 0 shows them at the
    // next start of level 0. A plain key: the how-to page lowers it to play the hints again.
    static int HintsShown();
    static void SetHintsShown(int value);

    // --- Keyed families
    // The stock of one power-up; ids "01_powerup" to "05_powerup". Not flushed. The store keeps what this
    // session changed (the new count less the one it read) and adds that to the file at the next flush, so
    // two copies of the game that earn and spend on one data folder add up.
    static int GetPowerUpCount(std::string_view id);
    static void SetPowerUpCount(std::string_view id, int count);
    // The best score of a level; the id is the level number in decimal. Flushed.
    static int GetChallengeScore(std::string_view id);
    static void SetChallengeScore(std::string_view id, int count);
    // 1 once the level was first completed (0 before); only rises. Flushed.
    static int GetLevelCleared(int level);
    static void SetLevelCleared(int level, int value);
    // 1 once the level's intro was played to its end or skipped (0 before); only rises. Flushed.
    static int GetIntroSeen(int level);
    static void SetIntroSeen(int level, int value);

    // The text of a city's survivor board (SurvivorBoard), empty for none; flushed. A stored value that is
    // not a text, or longer than kMaxSurvivorBoardText, reads as empty with a warning.
    static std::string SurvivorBoardText(int city);
    static void SetSurvivorBoardText(int city, std::string_view text);
    // The name survivor runs go on the board under: the stored one, else `fallback` (the desktop's user name).
    static std::string PlayerName(std::string_view fallback);
    static bool PlayerNameChosen();
    static void SetPlayerName(std::string_view name);

    // --- In memory only
    // --------------------------------------------------------------------------------------- The factor by
    // which the sound manager fades the music, 1 when the app starts. Setting it raises OnVolumeUpdated and
    // writes nothing to the store.
    static float VolumeFade() { return volumeFade; }
    static void SetVolumeFade(float value);

    // --- The store as a whole
    // ---------------------------------------------------------------------------------
    static bool VerifyKey(std::string_view key);
    // Removes every key and flushes, so a reset holds after a restart.
    static void DeleteAll();

private:
    static void WriteInt(std::string_view key, int value, int fallback);
    static void WriteFloat(std::string_view key, float value, float fallback);
    static void WriteString(std::string_view key, std::string_view value, std::string_view fallback);
    static void Flush();

    static inline float volumeFade = 1.f;
    static inline engine::KeyValueStore* store_ = nullptr;
};

}  // namespace skyrail
