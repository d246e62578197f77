#pragma once
// The heads-up display of a city scene, one per scene: the name the rest of the game calls. It holds the
// scene content's references and hands each job to a part of its own:
//   HudBars (game/hud/HudBars.h)                 the robot's health bar, its trailing bar and flash, the boss bar
//   ScoreCounter (game/hud/ScoreCounter.h)       the score counter
//   PauseOptions (game/hud/PauseOptions.h)       the options of the pause window: volumes, quality, controller
//   RunFlow (game/hud/RunFlow.h)                 the run state, the layouts, the time scale of pause and death,
//                                                the failure cause, restart / next / menu
//   RunLog (game/hud/RunLog.h)                   what the run did, written to the log
//   PowerUpCountdown (game/hud/PowerUpCountdown.h) which timed power-up the dial counts down
//
// The bars run on real time: when the robot dies, its health bar finishes draining before time stops.
//
// Layouts (Window): DEFAULT -> PAUSE -> QUIT -> back -> PAUSE -> back -> DEFAULT. From any of them END opens
// the end layout, which stays until the scene is left. The time scale is 1 in DEFAULT, 0 in PAUSE and QUIT,
// left as it was by the end layout after a completed level, and 0.05 then 0 after a death (the death plays in
// slow motion under the opening end window, then everything stops). The run state (game/hud/RunState.h)
// says which of these holds.
//
// The HUD's animation content answers the triggers "HudIn", "PauseIn", "PauseOut", "AskIn", "AskOut" and
// "EndIn"; "EndIn" shows the end window.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/Controller.h"
#include "game/hud/HudBars.h"
#include "game/hud/HudEvents.h"
#include "game/hud/PauseOptions.h"
#include "game/hud/PowerUpCountdown.h"
#include "game/hud/RunFlow.h"
#include "game/hud/RunLog.h"
#include "game/hud/RunState.h"
#include "game/hud/ScoreCounter.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace skyrail {

class TimeViewer;

class HudManager : public engine::Component, public HudEvents {
public:
    // The layouts (`currentWindow`). The scene's buttons pass them as numbers to ChangeLayout(int), where 0
    // is the step back; the game's own code names them, and steps back with Back().
    enum class Window { DEFAULT = 0, PAUSE = 1, QUIT = 2, END = 3 };
    static constexpr int kEndLayout = static_cast<int>(Window::END);

    static constexpr std::string_view kHudIn = "HudIn";
    static constexpr std::string_view kPauseIn = "PauseIn";
    static constexpr std::string_view kPauseOut = "PauseOut";
    static constexpr std::string_view kAskIn = "AskIn";
    static constexpr std::string_view kAskOut = "AskOut";
    static constexpr std::string_view kEndIn = "EndIn";

    // The fade-out tags of the end flows, and the fade speeds.
    static constexpr const char* kMenuTag = "menu";
    static constexpr const char* kChallengeTag = "challenge";
    static constexpr const char* kSurvivorTag = "survivor";
    static constexpr const char* kEventTag = "event";
    static constexpr float kFadeOutSpeed = 8.f;
    static constexpr float kFadeInSpeed = 1.f;

    // A death plays at this time scale for kDeathSeconds of game time (10 s of real time), then time stops.
    static constexpr float kDeathTimeScale = 0.05f;
    static constexpr float kDeathSeconds = 0.5f;

    // The score counter: resting font size, counting speed (points per second) and how fast a grown label
    // shrinks back (font units per second).
    static constexpr float kScoreSize = 55.f;
    static constexpr float kScoreCountSpeed = 10000.f;
    static constexpr float kScoreShrinkSpeed = 250.f;
    // The counter's resting colour, a light green. It is opaque, so the score reads while the level runs.
    static constexpr engine::Color kScoreColor{0.3443396f, 1.f, 0.2784314f, 1.f};

    // The trailing bar drains at this fraction of the health bar's speed; the boss bar's fill speed (per
    // second) and how fast a hidden boss bar fades out.
    static constexpr float kTrailingBarFactor = 0.25f;
    static constexpr float kEnemyBarSpeed = 5.f;
    static constexpr float kEnemyBarFade = 10.f;
    // Every hurt (a hit on the robot, an asteroid on the city) flashes the health bar: the flash comes at
    // once and fades over this many real seconds, with the lost part trailing behind the bar.
    static constexpr float kHealthFlashSeconds = 0.5f;
    // How opaque the flash over the bar is at its peak.
    static constexpr float kHealthFlashAlpha = 0.7f;

    // The scene's HUD: set on creation, empty once it is destroyed.
    static inline engine::Ref<HudManager> instance;
    // OnGameFinished (raised when the end layout opens: the enemies still on the scene explode silently) and
    // OnVolumeUpdatedInGame (raised after the options were saved: the robot reads its volumes again) come
    // from HudEvents, which their listeners include without the rest of the HUD.

    engine::Ref<TimeViewer> timeViewer;                  // the power-up countdown
    engine::Ref<engine::Image> imgHealthBar;             // the robot's health bar (filled)
    engine::Ref<engine::Image> imgSecondHealthBar;       // the trailing bar drawn with it (filled)
    engine::Ref<engine::Image> imgHealthFlash;           // over the health bar: lights up at each hurt
    engine::Ref<engine::Image> imgHealthIcon;            // the health icon beside the bar; flashes with it
    engine::Ref<engine::Image> imgHealthBarEnemy;        // the boss bar (filled)
    engine::Ref<engine::Image> imgSecondHealthBarEnemy;  // the boss bar's second image; only its alpha moves
    engine::Ref<engine::Text> textEnemyName;             // the boss's name over its bar; follows its alpha
    float currentLifeEnemy = 0.f;                        // the boss's life, written by the boss every frame
    float maxLifeEnemy = 0.f;                            // the boss's full life, written on its first frame
    bool showEnemyHealthBar = false;                     // whether the boss bar is shown
    engine::Ref<engine::GameObject> objBlur;             // backdrop behind the pause window
    engine::Ref<engine::Animator> anim;                  // the HUD's animation
    engine::Ref<engine::Text> textScore;                 // the score counter
    engine::Ref<engine::Text> textUsername;              // the player's name, empty when none is known
    engine::Ref<engine::Slider> sliderSound;             // master volume, 0 to 1
    engine::Ref<engine::Slider> sliderMusic;             // music volume, 0 to 1
    engine::Ref<engine::Slider> sliderSfx;               // effects volume, 0 to 1
    engine::Ref<engine::Slider> sliderQuality;           // quality level, whole numbers 0 to 4
    engine::Ref<engine::GameObject> objBtnCalibrate;     // the calibrate button, only for the tilt controller
    float currentScore = 0.f;                            // the counter's displayed value
    engine::Color textColorScore = kScoreColor;          // the counter's resting colour
    float textScoreSize = kScoreSize;                    // the counter's resting font size
    bool initialize = false;                             // set once the HUD has made its entry
    // Markers and icons of the controller buttons, one per Controller value (joystick, tilt, arrows, keys and
    // mouse); the button of a choice the device does not offer is hidden, its entry stays.
    std::vector<engine::Ref<engine::GameObject>> pointerDownObj;
    std::vector<engine::Ref<engine::Image>> iconToggle;
    Controller controller = Controller::ARROW;  // the controller chosen in the options
    // The open layout as its number (a Window, or an unknown number ChangeLayout was given); Layout() names it.
    int currentWindow = static_cast<int>(Window::DEFAULT);
    float alphaHealthBarEnemy = 0.f;  // alpha of the boss bar while it fades out

    // The name shown under the health bar: the games service's player when one is signed in and has a
    // name of their own; empty otherwise (never the service's stand-in name).
    static std::string PlayerName();
    // How lit the health bar's flash is now, 1 at a hurt down to 0.
    float HealthFlash() const { return bars_.Flash(); }

    // Fill change per second of the health bar.
    float SpeedHealthBar() const { return speedHealthBar; }
    // What the run has done so far: how far (world units, signed, + to the right on the screen) the robot
    // has ridden since the level started, and how many shots it fired. Written to the log as "Level 0 is
    // running." when the level starts, and as "Level 0: ..." when the end window opens (or, for a run that
    // never got there, when the scene ends).
    float RobotTravel() const { return log_.Travel(); }
    int ShotsFired() const { return log_.ShotsFired(); }
    // Whether the end layout has been opened in this scene.
    bool EndLayoutOpen() const { return flow_.EndLayoutOpen(); }
    // Where the run stands (game/hud/RunState.h), and whether the robot died in it.
    RunState State() const { return flow_.State(); }
    bool RunLost() const { return flow_.Lost(); }
    // The open layout.
    Window Layout() const { return static_cast<Window>(currentWindow); }

    // Switches the layout by the number the scene's buttons pass: 0 steps back (Back), 1 opens the pause
    // window, 2 the quit question, 3 the end of the level; any other number is only recorded.
    void ChangeLayout(int windowIndex);
    // Opens a layout: PAUSE, QUIT or END; DEFAULT closes the pause window and the quit question over it, back
    // to the game. Once the end layout is open it stays: pause and quit requests are ignored and a second
    // END changes nothing.
    void ChangeLayout(Window window);
    // One step back: from the quit question to the pause window (time stays frozen), from the pause window
    // to the game (time runs, the options are saved). Elsewhere it only records DEFAULT.
    void Back();
    // Shows or hides the boss bar; hiding fades it out from fully opaque.
    void ShowEnemyHealthBar(bool show);
    // The name shown over the boss bar ("Sentinel"); a boss sets it when it shows its bar. Empty (as for an
    // armoured asteroid's bar) shows no name.
    void SetEnemyName(std::string name) { bars_.SetEnemyName(std::move(name)); }
    const std::string& EnemyName() const { return bars_.EnemyName(); }
    // What failed the level, as the end window says it. Set at the robot's death from what was around it
    // (a spike wheel on it, a boss on the scene, else the asteroids), unless someone set it before.
    const std::string& FailReason() const { return flow_.FailReason(); }
    void SetFailReason(std::string reason) { flow_.SetFailReason(std::move(reason)); }

    static constexpr const char* kReasonSpikeWheel = "A spike wheel ran the robot over.";
    static constexpr const char* kReasonAsteroids = "The asteroids wore the robot down.";
    static constexpr const char* kReasonBoss = " destroyed the robot.";  // after the boss's name
    // A spike wheel this near the robot (world units) when it dies is what ran it over.
    static constexpr float kSpikeWheelReach = 8.f;
    // Starts the power-up countdown for `time` seconds; 0 hides it.
    void TimeViewerSetup(float time) { countdown_.Setup(time); }
    // A timed power-up (`powerUp`, its index 0 to 4) started by `by` runs for `time` seconds, or with 0 it
    // has ended. The dial shows the power-up started last for as long as it runs; when it ends while an
    // earlier one still runs, the dial goes back to that one with the time it has left, and it hides only
    // when none runs. The end of a power-up that the dial no longer shows leaves the dial alone.
    void TimeViewerSetup(float time, engine::Component& by, int powerUp) { countdown_.Setup(time, by, powerUp); }
    // The power-up whose countdown the dial shows, or -1 while it shows none.
    int TimerPowerUp() const { return countdown_.PowerUp(); }
    // The end flows, each a fade-out of speed 8 and then a scene load. Restart replays the level (at the
    // boss, with the score reached, when a Prism boss is on the scene); Next plays the next level;
    // LoadMainMenu goes back to the menu.
    void Restart() { flow_.Restart(); }
    void Next() { flow_.Next(); }
    void LoadMainMenu() { flow_.LoadMainMenu(); }
    // Chooses the controller (0 joystick, 1 tilt, 2 arrows, 3 keys and mouse) and shows the choice: its
    // marker and a white icon, the others' hidden and black; the calibrate button only for tilt. It takes
    // effect when the options are saved.
    void SetController(int index) { options_.SetController(index); }
    // The player's tap on a choice: as SetController, but where the device asks before it reports tilt, a
    // tap on tilt asks and the choice follows the answer (tilt, or the arrows when refused).
    void ChooseController(int index) { options_.ChooseController(index); }

    // When the HUD is created: normal speed, it becomes the scene's HUD and listens to the fades and the
    // death.
    void Awake() override;
    // On the first frame: fades in, resets the bars and the counter, shows the player name, loads the
    // options.
    void Start() override;
    // Every frame: the HUD entry, the health bars, the boss bar and the score counter.
    void Update() override;
    // When it is destroyed: the scene has no HUD any more and it stops listening.
    void OnDestroy() override;

private:
    friend class HudBars;
    friend class ScoreCounter;
    friend class PauseOptions;
    friend class RunFlow;
    friend class RunLog;
    friend class PowerUpCountdown;

    void OnDoneFadeOUT(const std::string& tag) { flow_.OnDoneFadeOUT(tag); }
    void OnDoneFadeIN(const std::string& /*tag*/) {}
    void ShowDeadWindow() { flow_.ShowDeadWindow(); }
    void TimeScaleZero() { flow_.TimeScaleZero(); }
    void LoadOptions() { options_.Load(); }
    void SaveOptions() { options_.Save(); }
    void SetQuality() { options_.SetQuality(); }
    void SetTrigger(std::string_view trigger);

    const float speedHealthBar = 1.f;

    HudBars bars_{*this};
    ScoreCounter score_{*this};
    PauseOptions options_{*this};
    RunFlow flow_{*this};
    RunLog log_{*this};
    PowerUpCountdown countdown_{*this};
    engine::Subscription fadeOutDone_;
    engine::Subscription fadeInDone_;
    engine::Subscription playerDead_;
    engine::Subscription hurt_;
};

}  // namespace skyrail
