/*
 * Runs the game frame by frame and turns what happens into an exit status. A loop such as
 * RunHeadless loads the scene, builds a FrameRunner and calls Frame until it returns a status of 0
 * or more; −1 means go on. A frame is either a step of a recorded playback, a frame of a replay
 * watched beside the game, or a normal step of the world with the bot ahead of it and the recorder
 * around it. Signals only set a flag, which Frame reads on its next call.
 */
#include "app/Run.h"

#include <csignal>

#include "app/Bot.h"
#include "app/MenuPilot.h"
#include "app/replay/Playback.h"
#include "app/replay/Recorder.h"
#include "app/replay/RunReplay.h"
#include "app/replay/SessionPlayback.h"
#include "game/core/SettingsManager.h"
#include "game/menu/ReplayLinks.h"
#include "engine/core/World.h"
#include "game/enemies/WaveData.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace app {

namespace {
// A volatile sig_atomic_t is the kind of object the standard lets a signal handler write. It is
// never set back to 0, so a stop request holds for the rest of the process.
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int) {
    stopSignal = 1;
}
}  // namespace

bool StopRequested() {
    return stopSignal != 0;
}

// Until this is called both signals keep their default action, which ends the process without
// returning through the loops.
void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

FrameRunner::FrameRunner(engine::World& world, const Options& options)
    : world_(world), botFrameTime_(FixedFrameTime(options)) {
    // At most one of pilot_ and bot_ is made. --bot alone, or with --level 5 --campaign 3, gives
    // the pilot; --bot --level 5 gives the bot, and so does a survivor run, with level −1.
    if (options.bot && PlaysThroughMenus(options)) {
        pilot_ = std::make_unique<MenuPilot>(options.botSkill, options.seed.value_or(0), options.campaign);
    } else if (options.bot) {
        bot_ = std::make_unique<Bot>(options.level, options.botSkill, options.seed.value_or(0));
    }
    // Every level run of the session is recorded, whoever plays it.
    if (const replay::RecordingSetup* setup = replay::CurrentRecordingSetup(); setup && setup->store) {
        replay::Recorder::Driver driver;
        // A skill of −1 and a frame time of 0 stand for a run without a bot, whose frames have no
        // fixed length.
        driver.botSkill = options.bot ? static_cast<int>(options.botSkill) : -1;
        driver.fixedFrameTime = options.bot ? botFrameTime_ : 0.f;
        driver.seed = options.seed.value_or(0);
        recorder_ = std::make_unique<replay::Recorder>(world_, *setup->store, setup->dataDir, driver);
        // Made only together with recorder_, which is why Watch can use recorder_ once it has
        // tested watching_.
        watching_ = std::make_unique<replay::SessionPlayback>(world_);
        replay::Recorder* recorder = recorder_.get();
        // The hook is static and holds a plain pointer to this runner's recorder, so it must not
        // outlive the runner; the destructor clears it.
        skyrail::ReplayLinks::hasBestRun = [recorder](int level) { return recorder->Shelf().BestRun(level).has_value(); };
    }
}

FrameRunner::~FrameRunner() {
    if (recorder_) skyrail::ReplayLinks::hasBestRun = nullptr;
    watching_.reset();
}

// The request is taken before the tests, so one made while a bot plays is dropped.
void FrameRunner::Watch() {
    const std::optional<skyrail::ReplayLinks::Request> asked = skyrail::ReplayLinks::Take();
    if (!asked || !watching_ || BotPlays()) return;
    using Kind = skyrail::ReplayLinks::Kind;
    replay::ReplayShelf& shelf = recorder_->Shelf();
    switch (asked->kind) {
        case Kind::BEST_RUN:
            if (auto path = shelf.BestRun(asked->level)) watching_->Start(*path, false);
            return;
        case Kind::LAST_RUN:
            if (std::string path = recorder_->FinishRun(); !path.empty()) watching_->Start(path, false);
            return;
        case Kind::ATTRACT: {
            // The kept best runs in turn; without any, the bot on a level the player has opened.
            const std::vector<int> levels = shelf.LevelsWithBestRun();
            // Counts up with each attract request: with three kept runs, turns 0, 1, 2 and 3 show
            // runs 0, 1, 2 and 0. If there are none, or the chosen one does not start, the bot
            // plays instead.
            const int turn = attractRuns_++;
            if (!levels.empty() && watching_->Start(*shelf.BestRun(levels[static_cast<size_t>(turn) % levels.size()]), true))
                return;
            // The clamp keeps the divisor below at 1 or more and the level within 0 to 79. With 4
            // here, turn 7 plays level 7 % 5 = 2 with seed 8.
            const int unlocked = std::clamp(skyrail::SettingsManager::UnlockedLevels(), 0, 79);
            watching_->StartBot(turn % (unlocked + 1), static_cast<uint64_t>(turn) + 1);
            return;
        }
    }
}

std::string FrameRunner::PlaybackTitle() const {
    if (!playback_) return {};
    std::string title = "Skyrail - replay of level " + std::to_string(playback_->replay().header.level) + " - " +
                        std::to_string(speed_) + "x";
    if (paused_) title += " - paused (Space plays, Right steps)";
    if (playback_->Done()) title += " - ended";
    return title;
}

// One picture of a playback: reads the keys, runs as many recorded frames as the speed asks for
// and works out how long the picture stays. Only Escape gives an exit status; at the end of the
// recording it still returns −1.
int FrameRunner::PlaybackFrame() {
    engine::Input& keys = world_.input();
    if (keys.GetKeyDown(engine::Key::Escape)) return kExitOk;
    if (keys.GetKeyDown(engine::Key::Space) || keys.GetKeyDown(engine::Key::P)) paused_ = !paused_;
    if (keys.GetKeyDown(engine::Key::Num1)) speed_ = 1;
    if (keys.GetKeyDown(engine::Key::Num2)) speed_ = 2;
    if (keys.GetKeyDown(engine::Key::Num4)) speed_ = 4;
    int steps = paused_ ? (keys.GetKeyDown(engine::Key::Right) ? 1 : 0) : speed_;
    float seconds = 0.f;
    engine::Presenter* presenter = world_.presenter();
    for (int i = 0; i < steps && !playback_->Done(); ++i) {
        // Only the last of the frames run together is drawn.
        world_.SetPresenter(i + 1 == steps ? presenter : nullptr);
        const size_t at = static_cast<size_t>(playback_->Frame());
        seconds += playback_->replay().frames[at].seconds;
        playback_->Step();
        ++frames_;
    }
    // The loop may stop early, with the presenter still taken off, so it is put back here in every
    // case.
    world_.SetPresenter(presenter);
    if (seconds == 0.f) {
        // Paused or at its end: the picture stays, and the keys are read again soon.
        keys.EndFrame();
        if (presenter) presenter->Present(world_);
        seconds = 1.f / 30.f;
    }
    // At 2x, two recorded frames of 1/30 s add up to 2/30 s, and the picture stays for half of
    // that, 1/30 s.
    playbackPeriod_ = seconds / static_cast<float>(paused_ ? 1 : speed_);
    return -1;
}

bool FrameRunner::BotPlays() const {
    return bot_ || pilot_;
}

float FrameRunner::FrameTime(float measuredSeconds) const {
    // Tested before the first-frame case, so a bot's first frame has the fixed length too.
    if (BotPlays()) return botFrameTime_;
    if (frames_ == 0) return 1.f / 60.f;
    return measuredSeconds;
}

int FrameRunner::Frame(float frameSeconds, void (*pumpInput)(void*), void* pumpContext) {
    if (pumpInput) pumpInput(pumpContext);
    // Comes after the input pump, so a quit among this frame's events ends the game before another
    // step.
    if (StopRequested() || world_.QuitRequested()) return kExitOk;
    if (playback_) return PlaybackFrame();
    // While a replay is watched, the game's own world is not stepped and nothing is recorded, but
    // the frame still counts.
    if (watching_ && watching_->Active()) {
        watching_->Frame(frameSeconds);
        ++frames_;
        return -1;
    }
    if (bot_) bot_->Drive(world_);
    if (pilot_) pilot_->Drive(world_);
    // BeforeStep and AfterStep must enclose exactly one step and get the same frameSeconds as the
    // world.
    if (recorder_) recorder_->BeforeStep(frameSeconds);
    world_.Step(frameSeconds);
    if (recorder_) recorder_->AfterStep();
    ++frames_;
    // Follows the step, so a replay that a screen asked for during it takes over from the next
    // frame.
    Watch();
    // Tested ahead of the bot's report, so broken content gives status 4 whatever the report says.
    // Without a bot the game goes on.
    if (const std::string& broken = skyrail::WaveData::UnusableLevel(); BotPlays() && !broken.empty()) {
        std::fprintf(stderr, "skyrail: %s; the bot stops.\n", broken.c_str());
        return kExitContent;
    }
    if (bot_) {
        if (int status = BotExitStatus(world_, *bot_); status >= 0) return status;
    }
    if (pilot_) {
        if (int status = PilotExitStatus(world_, *pilot_); status >= 0) return status;
    }
    return -1;
}

int RunHeadless(engine::World& world, const Options& options, const std::string& scene) {
    world.LoadSceneNow(scene);
    FrameRunner runner(world, options);
    // A negative limit means no limit. Reaching the limit returns 0, even if a bot's run is still
    // under way.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (int status = runner.Frame(FixedFrameTime(options)); status >= 0) return status;
    }
    return kExitOk;
}

bool PlaysThroughMenus(const Options& options) {
    if (options.mode == GameMode::SURVIVOR) return false;  // straight into the run
    // A campaign goes through the menus even with --level; without one, a level or a scene rules
    // them out.
    return options.campaign > 0 || (options.level < 0 && options.scene.empty());
}

int PilotExitStatus(engine::World& world, MenuPilot& pilot) {
    if (auto report = pilot.Check(world)) {
        std::printf("%s\n", Bot::ToJson(*report).c_str());
        // Flushed at once, so each run's line is out before the next run starts.
        std::fflush(stdout);
        if (report->outcome == Bot::Outcome::Timeout) return kExitTimeout;
    }
    if (pilot.Stuck()) {
        std::fprintf(stderr, "skyrail: the bot %s.\n", pilot.Problem().c_str());
        return kExitTimeout;
    }
    return pilot.Done() ? kExitOk : -1;
}

int BotExitStatus(engine::World& world, Bot& bot) {
    auto report = bot.Check(world);
    if (!report) return -1;
    std::printf("%s\n", Bot::ToJson(*report).c_str());
    std::fflush(stdout);
    // Only a timeout gives 3; a run with another outcome, lost or won, gives 0.
    return report->outcome == Bot::Outcome::Timeout ? kExitTimeout : kExitOk;
}

}  // namespace app
