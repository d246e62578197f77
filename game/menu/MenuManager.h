#pragma once
// The menu scene's manager. It opens the menu with a fade in, resets the keys that carry a run into the next
// one, fills the options from the store, dresses the preview robot in the chosen colours, shows the info
// window on the very first start and, once, the rate window. It switches between the four windows (home,
// options, store, play) through triggers of one state machine, with a click on every switch; it saves the
// options when the options window is left for home; it starts the game through a fade out tagged with the
// game mode; and it slowly turns the sky.
//
// Which window is open is read from four marks: home is entry 0 of `selectedImg`, options entry 1; store is
// entry 0 of `topTitle`, play entry 1. ChangeLayout takes the windows by name (Window), or by the numbers the
// menu's buttons pass: 1 options, 2 store, 3 play and 4 home; Back() leads home.
//
// On a desktop the menu also offers a quit question (the QUIT button, or Escape on home) and a leaderboard
// screen of the local games service.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/core/Controller.h"
#include "game/menu/TiltAsk.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace skyrail {

class PlayerColor;
class ShowInfoWindow;
class ToggleStoreColorsManager;

class MenuManager : public engine::Component {
public:
    // The windows; DEFAULT (0) names none and switches nothing.
    enum class Window { DEFAULT = 0, OPTIONS = 1, STORE = 2, PLAY = 3, HOME = 4 };
    // ChangeLayout's number for home.
    static constexpr int kHome = static_cast<int>(Window::HOME);

    static constexpr std::string_view kOptionsIn = "MenuOptionsIn";
    static constexpr std::string_view kStoreIn = "MenuStoreIn";
    static constexpr std::string_view kPlayIn = "MenuPlayIn";
    static constexpr std::string_view kHomeIn = "MenuHomeIn";
    static constexpr std::string_view kRateIn = "MenuRateIn";

    static constexpr const char* kChallengeTag = "challenge";
    static constexpr const char* kSurvivorTag = "survivor";
    static constexpr const char* kEventTag = "event";
    static constexpr float kFadeInSpeed = 2.f;
    static constexpr float kFadeOutSpeed = 8.f;
    // The sky turns this many degrees per second.
    static constexpr float kSkyTurnSpeed = 2.f;
    // The rate window opens only once this many levels are unlocked.
    static constexpr int kRateFromUnlockedLevel = 3;
    // Every fourth opening of the menu asks the ad hook for a skippable video.
    static constexpr int kMenuOpeningsPerVideo = 3;
    // The info window's welcome pages, on the first start and from the INFO button; the last one is the
    // first-run gift, given when it is closed.
    static constexpr const char* kInfoPages[] = {
        "Welcome to Skyrail! Your robot rides a rail high above the city. Shoot down what falls before it "
        "lands: every asteroid that reaches the city costs you health.",
        "Move along the rail, aim and fire at the sky, and spend a power-up when it gets busy. HOW TO PLAY "
        "on the home screen shows the controls of your scheme, what each power-up does and what the bosses' "
        "warnings mean.",
        "* You have gained +2 Energy Power-ups\n* You have gained +2 Pulsar Power-ups"};
    static constexpr int kInfoPageCount = 3;

    engine::Ref<engine::Animator> anim;          // the menu's windows
    engine::Ref<ShowInfoWindow> showInfoWindow;  // the info window
    std::vector<engine::Ref<engine::GameObject>>
        pointerDownObj;                                        // marks of the controller choices, by value;
                                                               // an empty entry is a choice not offered here
    std::vector<engine::Ref<engine::Image>> bgToggle;          // backgrounds of the controller choices
    std::vector<engine::Ref<engine::Image>> iconToggle;        // icons of the controller choices
    engine::Ref<engine::Text> textUsername;                    // the games-service player name
    engine::Ref<engine::Slider> sliderSound;                   // master volume, 0 to 1
    engine::Ref<engine::Slider> sliderMusic;                   // music volume, 0 to 1
    engine::Ref<engine::Slider> sliderSfx;                     // effects volume, 0 to 1
    engine::Ref<engine::Slider> sliderQuality;                 // quality level, whole numbers 0 to 4
    std::vector<engine::Ref<engine::GameObject>> selectedImg;  // marks: 0 home open, 1 options open
    std::vector<engine::Ref<engine::GameObject>> topTitle;     // marks: 0 store open, 1 play open
    engine::Ref<ToggleStoreColorsManager> toggleStoreColorsManager;  // the colour sets of the store
    engine::MaterialPtr skyboxMaterial;                              // the sky, turned every frame
    engine::Ref<engine::GameObject> rateWindowObj;                   // the rate window
    engine::Ref<engine::AudioSource> audioSource;                    // plays the click
    engine::AudioClipPtr selectionClip;                              // the click
    engine::Ref<engine::GameObject> leaderboardObj;                  // the leaderboard screen
    engine::Ref<engine::GameObject> quitQuestionObj;                 // asks whether to quit the game

    // The address the rate button opens (a build setting); empty: the button opens no browser.
    void SetRateUrl(std::string url) { rateUrl = std::move(url); }
    const std::string& RateUrl() const { return rateUrl; }

    // --- Bound to the menu's controls
    // --------------------------------------------------------------------------------------------
    // Switches the window: 1 options, 2 store, 3 play, 4 home; any other number only clicks.
    void ChangeLayout(int windowIndex);
    void ChangeLayout(Window window) { ChangeLayout(static_cast<int>(window)); }
    // The back of the options, store and play windows: home (the options are saved on the way).
    void Back() { ChangeLayout(Window::HOME); }
    // Marks the controller choice (0 stick, 1 tilt, 2 arrows, 3 keys and mouse); it is stored when the
    // options window is left for home.
    void SetController(int index);
    // The player's tap on a choice: as SetController, but where the device asks before it reports tilt, a
    // tap on tilt asks and the choice follows the answer (tilt, or the arrows when refused).
    void ChooseController(int index);
    // A volume slider moved: the three volumes are stored (once the sliders show the stored values).
    void ValueChangedOptions();
    // Opens the info window on its welcome pages.
    void ShowInfo();
    // The rate window's buttons: rating stops the window from coming back and opens the game's page.
    void Rate();
    void CloseRate();
    // Shows and closes the leaderboard screen of the local games service.
    void LeaderboardUI();
    void CloseLeaderboard();
    // The mode buttons: a fade out tagged with the mode. Only a challenge leads anywhere.
    void PlayChallenge();
    void PlaySurvivor();
    void PlayEvent();
    // Puts the stored colour set on the preview robot.
    void SetPlayerColors();
    // The quit question: asked by the QUIT button and by Escape on home.
    void AskQuit();
    void CancelQuit();
    void QuitGame();

    // --- What the menu shows
    // -----------------------------------------------------------------------------------------------------
    // The open window, read from the marks: 4 home, 1 options, 2 store, 3 play; −1 when no mark is on.
    int OpenWindow() const;
    bool IsOpen(Window window) const { return OpenWindow() == static_cast<int>(window); }
    Controller ChosenController() const { return controller; }
    bool InitializedSavedOptions() const { return initializedSavedOptions; }
    float SkyboxRotation() const { return currentSkyboxRotation; }
    // True once a mode button faded the menu out.
    bool Leaving() const { return leaving_; }
    bool QuitQuestionOpen() const;
    bool LeaderboardOpen() const;
    bool RateWindowOpen() const;
    // Whether the controller choice is offered on this device.
    bool ControllerOffered(int index) const;

    // When it is created: normal speed, listens to the fades and the sliders, finds the preview robot.
    void Awake() override;
    // On the first frame: fades in, resets the run keys, loads the options, opens the first-start windows.
    void Start() override;
    // Every frame: the sky turns.
    void Update() override;
    // When it is destroyed: stops listening.
    void OnDestroy() override;

private:
    void OnDoneFadeOUT(const std::string& tag);
    void FadeOut(const char* tag);
    void SaveOptions();
    void ApplyQuality();
    int QualitySliderLevel() const;
    void PlayClick();
    void SetTrigger(std::string_view trigger);
    static bool Shown(const engine::Ref<engine::GameObject>& object);
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
    void SetMarks(bool home, bool options, bool store, bool play);

    engine::Ref<PlayerColor> playerColor;
    Controller controller = Controller::JOYSTICK;
    std::string rateUrl;
    float currentSkyboxRotation = 0.f;
    bool initializedSavedOptions = false;
    bool leaving_ = false;
    engine::Subscription fadeOutDone_;
    engine::Subscription fadeInDone_;
    std::vector<engine::Subscription> sliderChanges_;
    TiltAsk tiltAsk_;
};

}  // namespace skyrail
