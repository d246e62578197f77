#pragma once
// The frame loops of the executable: each calls FrameRunner::Frame once a frame, so that the headless run,
// the window and the browser page run the same frame sequence.
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class Bot;
class MenuPilot;
namespace replay {
class Playback;
class Recorder;
class SessionPlayback;
}  // namespace replay

// Whether the bot goes through the menu and the end windows (a campaign, or --bot without --level or
// --scene), rather than playing the one level it was started in.
bool PlaysThroughMenus(const Options& options);

// True once SIGINT or SIGTERM arrived: the loops end the frame and the program closes normally.
bool StopRequested();
void InstallStopHandlers();

// The frame time of the headless run and of the bot unless --fps says otherwise.
inline constexpr float kBotFrameTime = 1.f / 30.f;

// One frame of the game as the executable runs it: the platform's input, the bot at the controls (when there
// is one), the world's step, then the bot's report.
class FrameRunner {
public:
    // The bot or the menu pilot that the options ask for; the scene is loaded by the caller.
    FrameRunner(engine::World& world, const Options& options);
    ~FrameRunner();
    FrameRunner(const FrameRunner&) = delete;
    FrameRunner& operator=(const FrameRunner&) = delete;

    // Whether a bot or a menu pilot plays: its frames are whole frames of 1/30 s (or 1/fps s with --fps) of
    // game time whatever the clock says, so that a run comes out the same way each time.
    bool BotPlays() const;
    // The game time of the next frame, from the real time since the last one: that of the bot when it plays,
    // 1/60 s for the very first frame (which has no real duration yet), else the measured time.
    float FrameTime(float measuredSeconds) const;

    // Runs one frame: pumpInput (when given) feeds the platform's events into the input state, then the bot
    // drives, the world steps by frameSeconds and the bot's report is checked. Returns −1 while the game goes
    // on, else the exit status: 0 once a stop or quit was asked for or the bot's run ended.
    int Frame(float frameSeconds, void (*pumpInput)(void*) = nullptr, void* pumpContext = nullptr);

    int FramesRun() const { return frames_; }

    // Plays a recorded run instead of the game's own input: the player's keys pause it (Space or P),
    // step it while paused (Right), set its speed (1, 2, 4) and end it (Escape).
    void SetPlayback(replay::Playback* playback) { playback_ = playback; }
    bool PlaysBack() const { return playback_ != nullptr; }
    // The real time the frame just run should stay on screen: the recorded frames' time over the speed.
    float PlaybackPeriod() const { return playbackPeriod_; }
    // What the window's title says during a playback.
    std::string PlaybackTitle() const;
    // The recorder of this session's runs, when it records them.
    replay::Recorder* recorder() const { return recorder_.get(); }

private:
    int PlaybackFrame();
    // A replay the screens asked for: watched in a world of its own beside this one.
    void Watch();

    engine::World& world_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<MenuPilot> pilot_;
    std::unique_ptr<replay::Recorder> recorder_;
    std::unique_ptr<replay::SessionPlayback> watching_;
    int attractRuns_ = 0;
    replay::Playback* playback_ = nullptr;
    bool paused_ = false;
    int speed_ = 1;
    float playbackPeriod_ = 0.f;
    int frames_ = 0;
    float botFrameTime_ = kBotFrameTime;
};

// Unpaced frames of a fixed 1/30 s (1/fps s with --fps), no window, no sound device. Returns the exit status.
int RunHeadless(engine::World& world, const Options& options, const std::string& scene);
// With a bot at the controls, the exit status for its report: 0 for an ended run, 3 for one out of time.
int BotExitStatus(engine::World& world, Bot& bot);
// The same for a bot going through the menus, after each frame: prints the report of each run that ends;
// 0 once the campaign is over, 3 for a run out of time or a pilot that found no way on, else −1.
int PilotExitStatus(engine::World& world, MenuPilot& pilot);
// A real window, renderer and sound device; paced to the world's frame-rate cap. Returns the exit status.
int RunWindowed(engine::World& world, const Options& options, const std::string& scene);
// The same window playing a recorded run back, at its recorded pace (or 2x, 4x), until it ends.
int RunWindowedReplay(engine::World& world, const Options& options, replay::Playback& playback);

// In the browser: the page's canvas, WebGL 2 and the browser's audio; the page's animation frames run the
// frames and this call does not return (the exit status is handed to the page).
int RunInBrowser(engine::World& world, const Options& options, const std::string& scene);

}  // namespace app
