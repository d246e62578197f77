#include "app/Run.h"

#include <csignal>

#include "app/Bot.h"
#include "app/MenuPilot.h"
#include "engine/core/World.h"
#include "game/enemies/WaveData.h"

#include <cstdio>
#include <memory>

namespace app {

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int) {
    stopSignal = 1;
}
}  // namespace

bool StopRequested() {
    return stopSignal != 0;
}

void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

FrameRunner::FrameRunner(engine::World& world, const Options& options)
    : world_(world), botFrameTime_(FixedFrameTime(options)) {
    if (options.bot && PlaysThroughMenus(options)) {
        pilot_ = std::make_unique<MenuPilot>(options.botSkill, options.seed.value_or(0), options.campaign);
    } else if (options.bot) {
        bot_ = std::make_unique<Bot>(options.level, options.botSkill, options.seed.value_or(0));
    }
}

FrameRunner::~FrameRunner() = default;

bool FrameRunner::BotPlays() const {
    return bot_ || pilot_;
}

float FrameRunner::FrameTime(float measuredSeconds) const {
    if (BotPlays()) return botFrameTime_;
    if (frames_ == 0) return 1.f / 60.f;
    return measuredSeconds;
}

int FrameRunner::Frame(float frameSeconds, void (*pumpInput)(void*), void* pumpContext) {
    if (pumpInput) pumpInput(pumpContext);
    if (StopRequested() || world_.QuitRequested()) return kExitOk;
    if (bot_) bot_->Drive(world_);
    if (pilot_) pilot_->Drive(world_);
    world_.Step(frameSeconds);
    ++frames_;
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
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (int status = runner.Frame(FixedFrameTime(options)); status >= 0) return status;
    }
    return kExitOk;
}

bool PlaysThroughMenus(const Options& options) {
    if (options.mode == GameMode::SURVIVOR) return false;  // straight into the run
    return options.campaign > 0 || (options.level < 0 && options.scene.empty());
}

int PilotExitStatus(engine::World& world, MenuPilot& pilot) {
    if (auto report = pilot.Check(world)) {
        std::printf("%s\n", Bot::ToJson(*report).c_str());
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
    return report->outcome == Bot::Outcome::Timeout ? kExitTimeout : kExitOk;
}

}  // namespace app
