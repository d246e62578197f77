/*
 * Plays a replay file in a fresh world and says whether the game still behaves as recorded.
 * RunReplay reads the file, fills a memory store with the recorded settings, registers the content
 * and hands over to Playback, either in a headless loop that prints one JSON line or in the
 * windowed run. The exit status tells a file that could not be played from a playback that left
 * its recording.
 */
#include "app/replay/RunReplay.h"

#include <cstdio>
#include <memory>

#include "app/Bot.h"
#include "app/Run.h"
#include "app/replay/Playback.h"
#include "app/replay/ReplayFile.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/player/Player.h"
#include "game/core/SettingsManager.h"

namespace app::replay {

namespace {

// Borrowed, not owned: whoever sets it must keep the object alive until another pointer or null is
// set.
const RecordingSetup* recordingSetup = nullptr;

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Complete:
            return "complete";
        case Outcome::Failed:
            return "failed";
        case Outcome::None:
            break;
    }
    return "unfinished";
}

// The report line of a playback: the bot's JSON line for the run, with how the playback went.
std::string ReportLine(const std::optional<Bot::Report>& report, const Playback& playback, int score) {
    std::string line;
    // A bot report exists once the watcher has come to a result. Without one, for instance when
    // playback stops early, the line is made from the recording's level and outcome and the score
    // reached so far.
    if (report) {
        line = Bot::ToJson(*report);
    } else {
        const Header& h = playback.replay().header;
        line = "{\"level\":" + std::to_string(h.level) + ",\"outcome\":\"" +
               OutcomeName(playback.replay().summary.outcome) + "\",\"score\":" + std::to_string(score) +
               ",\"frames\":" + std::to_string(playback.Frame()) + "}";
    }
    // Takes off the closing brace to add more fields to the same object, and the last append
    // closes it again. The end then reads like
    // "replay":"match","framesPlayed":900,"framesRecorded":900}.
    if (!line.empty() && line.back() == '}') line.pop_back();
    line += ",\"replay\":\"";
    line += playback.DesyncFrame() ? "desync" : "match";
    line += "\"";
    if (playback.DesyncFrame()) line += ",\"desyncFrame\":" + std::to_string(*playback.DesyncFrame());
    line += ",\"framesPlayed\":" + std::to_string(playback.Frame()) + ",\"framesRecorded\":" +
            std::to_string(playback.Frames()) + "}";
    return line;
}

}  // namespace

void SetRecordingSetup(const RecordingSetup* setup) {
    recordingSetup = setup;
}

const RecordingSetup* CurrentRecordingSetup() {
    return recordingSetup;
}

// Returns kExitReplay when nothing could be played and kExitDesync when a headless playback left
// the recording. Stopping at the frame limit without a desync still counts as kExitOk.
int RunReplay(const Options& options) {
    ReadResult read = ReadFile(options.replay);
    if (!read.replay) {
        std::fprintf(stderr, "skyrail: %s; nothing was played.\n", read.error.c_str());
        return kExitReplay;
    }
    const Replay& replay = *read.replay;
    engine::World world;
    auto store = std::make_unique<engine::MemoryStore>();
    // Filled before the world takes the store over and before content is registered, so code that
    // reads settings from it finds the recorded values.
    for (const Setting& s : replay.header.settings) store->Set(s.key, s.value);
    world.SetStore(std::move(store));
    // SettingsManager gets a plain pointer into the local world. Each way out from here has to set
    // it back to null, or it would point to a store that is gone.
    skyrail::SettingsManager::SetStore(&world.Store());
    content::RegisterAll(world);
    if (!Playback::CanStart(world, replay)) {
        std::fprintf(stderr, "skyrail: the replay %s starts in the scene \"%s\", which this build does not have; "
                     "nothing was played.\n", options.replay.c_str(),
                     engine::Log::Printable(replay.header.startScene).c_str());
        skyrail::SettingsManager::SetStore(nullptr);
        return kExitReplay;
    }
    Playback playback(world, replay);
    // Another build is no reason to stop; the message warns, and a difference in behaviour shows
    // up as a desync.
    if (playback.OtherBuild()) {
        std::fprintf(stderr, "skyrail: the replay was recorded by %s, this is %s: it plays as far as it matches.\n",
                     engine::Log::Printable(replay.header.build).c_str(), VersionLine().c_str());
    }
    int status = kExitOk;
    if (options.headless) {
        playback.Start();
        // A recorded skill of -1 means that a person played, and the watcher then needs some valid
        // skill. 0 is a real skill, hence the comparison with >= 0.
        const BotSkill skill = replay.header.botSkill >= 0 ? static_cast<BotSkill>(replay.header.botSkill)
                                                           : BotSkill::EXPERT;
        // The bot watches the run for its report; what it draws at random is put back, as it did not play.
        Bot watcher(replay.header.level, skill, replay.header.seed);
        std::optional<Bot::Report> report;
        int score = 0;
        // A negative options.frames means no limit. With 0 the loop does not run and the report
        // line is still printed.
        while (!playback.Done() && (options.frames < 0 || playback.Frame() < options.frames)) {
            playback.Step();
            // Saved after the step and restored before the next one, so the game's own sequence
            // goes on as if the watcher had drawn nothing. Otherwise the check itself could cause
            // a desync.
            const auto random = engine::Random::State();
            // The first report is kept and the watcher is not asked again, though the playback
            // runs on.
            if (!report) {
                report = watcher.Check(world);
                if (report && replay.header.botSkill < 0) report->skill = BotSkill::EXPERT;
            }
            engine::Random::SetState(random);
            // Read each frame while the player exists, so the last known score remains if the
            // player is gone by the end.
            if (skyrail::Player* robot = skyrail::Player::instance.Get()) score = robot->currentScore;
            // Comes last in the loop so that the report and the score still include the frame
            // where the desync was found.
            if (playback.DesyncFrame()) break;
        }
        std::printf("%s\n", ReportLine(report, playback, score).c_str());
        std::fflush(stdout);
        if (playback.DesyncFrame()) status = kExitDesync;
    } else {
        status = RunWindowedReplay(world, options, playback);
    }
    skyrail::SettingsManager::SetStore(nullptr);
    return status;
}

}  // namespace app::replay
