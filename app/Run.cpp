#include "app/Run.h"

#include <csignal>

#include "app/Bot.h"
#include "app/MenuPilot.h"
#include "engine/core/World.h"
#include "game/enemies/WaveData.h"

#include <cstdio>
#include <optional>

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

int RunHeadless(engine::World& world, const Options& options, const std::string& scene) {
    world.LoadSceneNow(scene);
    constexpr float kFrameTime = 1.f / 30.f;
    std::optional<Bot> bot;
    std::optional<MenuPilot> pilot;
    if (options.bot && PlaysThroughMenus(options)) {
        pilot.emplace(options.botSkill, options.seed.value_or(0), options.campaign);
    } else if (options.bot) {
        bot.emplace(options.level, options.botSkill, options.seed.value_or(0));
    }
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (StopRequested() || world.QuitRequested()) break;
        if (bot) bot->Drive(world);
        if (pilot) pilot->Drive(world);
        world.Step(kFrameTime);
        if (const std::string& broken = skyrail::WaveData::UnusableLevel(); (bot || pilot) && !broken.empty()) {
            std::fprintf(stderr, "skyrail: %s; the bot stops.\n", broken.c_str());
            return kExitContent;
        }
        if (bot) {
            if (int status = BotExitStatus(world, *bot); status >= 0) return status;
        }
        if (pilot) {
            if (int status = PilotExitStatus(world, *pilot); status >= 0) return status;
        }
    }
    return kExitOk;
}

bool PlaysThroughMenus(const Options& options) {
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
