#include "app/Run.h"

#include <csignal>

#include "app/Bot.h"
#include "engine/core/World.h"

#include <cstdio>
#include <optional>

namespace app {

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int signal) {
    stopSignal = signal;
}
}  // namespace

bool StopRequested() {
    return stopSignal != 0;
}

int StoppedStatus() {
    return 128 + static_cast<int>(stopSignal);
}

void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int RunHeadless(engine::World& world, const Options& options, const std::string& scene) {
    world.LoadSceneNow(scene);
    constexpr float kFrameTime = 1.f / 30.f;
    std::optional<Bot> bot;
    if (options.bot) bot.emplace(options.level, options.botSkill, options.seed.value_or(0));
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (StopRequested() || world.QuitRequested()) break;
        if (bot) bot->Drive(world);
        world.Step(kFrameTime);
        if (bot) {
            if (int status = BotExitStatus(world, *bot); status >= 0) return status;
        }
    }
    return kExitOk;
}

int BotExitStatus(engine::World& world, Bot& bot) {
    auto report = bot.Check(world);
    if (!report) return -1;
    std::printf("%s\n", Bot::ToJson(*report).c_str());
    std::fflush(stdout);
    return report->outcome == Bot::Outcome::Timeout ? kExitTimeout : kExitOk;
}

}  // namespace app
