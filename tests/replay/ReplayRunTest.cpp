// Runs recorded in a real city and played back: a bot run matches, one changed input byte leaves the run at
// a frame the playback names, a replay leaves the store's file as it was, and a crash leaves the run beside a
// report.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "app/replay/CrashReport.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayShelf.h"
#include "app/replay/RunReplay.h"
#include "app/replay/SessionStore.h"
#include "app/replay/StateHash.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/store/OpenStore.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/ReplayLinks.h"
#include "game/player/Player.h"

namespace fs = std::filesystem;
using namespace app::replay;

namespace {

fs::path TempDir(const std::string& name) {
    const char* base = std::getenv("SKYRAIL_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("run_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<unsigned char> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Save(const fs::path& p, const std::vector<unsigned char>& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                             static_cast<std::streamsize>(b.size()));
}

// A session as skyrail --headless --bot --level N runs it, with its real store in `dir`; `frames` stops it
// early (-1: to the bot's report). Returns the exit status.
// Sets `world` up as the game's main does for a session that records its runs into `dir`: the session store
// over the folder's store and the content; it returns the recording setup, which the caller keeps and hands to
// SetRecordingSetup (and clears with SetRecordingSetup(nullptr) when done).
RecordingSetup RecordInto(engine::World& world, const fs::path& dir) {
    auto store = std::make_unique<SessionStore>(engine::OpenStore(dir.string()));
    RecordingSetup setup{store.get(), dir.string()};
    world.SetStore(std::move(store));
    skyrail::SettingsManager::SetStore(&world.Store());
    content::RegisterAll(world);
    return setup;
}

int PlaySession(const fs::path& dir, int level, app::BotSkill skill, uint64_t seed, int frames = -1) {
    app::Options o;
    o.headless = true;
    o.bot = true;
    o.level = level;
    o.botSkill = skill;
    o.seed = seed;
    engine::Random::Seed(seed);
    engine::World world;
    RecordingSetup setup = RecordInto(world, dir);
    SetRecordingSetup(&setup);
    skyrail::SettingsManager::SetSelectedLevel(level);
    skyrail::SettingsManager::SetSelectedCity(level < 30 ? 0 : 1);
    skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::CHALLENGE;
    world.LoadSceneNow(skyrail::LoadingManager::kLoadingScene);
    int status = -1;
    {
        app::FrameRunner runner(world, o);
        for (int i = 0; status < 0 && (frames < 0 || i < frames); ++i) status = runner.Frame(app::kBotFrameTime);
        if (frames >= 0 && status < 0) std::raise(SIGSEGV);  // a crash in the middle of the run
    }
    world.Store().FinalFlush();
    SetRecordingSetup(nullptr);
    skyrail::SettingsManager::SetStore(nullptr);
    return status;
}

struct Played {
    int status = 0;
    std::string line;
};

Played PlayBack(const fs::path& file) {
    app::Options o;
    o.headless = true;
    o.replay = file.string();
    testing::internal::CaptureStdout();
    Played p;
    p.status = RunReplay(o);
    p.line = testing::internal::GetCapturedStdout();
    return p;
}

std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 3;
    return line.substr(from, line.find_first_of(",}", from) - from);
}

}  // namespace

TEST(ReplayRun, ABotRunPlaysBackWithoutTheBotAndOneChangedInputByteLeavesIt) {
    const fs::path dir = TempDir("bot");
    testing::internal::CaptureStdout();
    ASSERT_EQ(PlaySession(dir, 2, app::BotSkill::AVERAGE, 11), app::kExitOk);
    const std::string botLine = testing::internal::GetCapturedStdout();
    const std::vector<std::string> runs = ReplayShelf(dir.string()).LastRuns();
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<unsigned char> storeBefore = Bytes(dir / "store.db");

    const Played same = PlayBack(runs[0]);
    EXPECT_EQ(same.status, app::kExitOk) << same.line;
    EXPECT_EQ(Field(same.line, "replay"), "\"match\"") << same.line;
    for (const char* key : {"level", "outcome", "score", "frames", "asteroids", "min_health"})
        EXPECT_EQ(Field(same.line, key), Field(botLine, key)) << key << "\n" << same.line << "\n" << botLine;
    EXPECT_EQ(Bytes(dir / "store.db"), storeBefore) << "a replay wrote to the store";
    EXPECT_EQ(ReplayShelf(dir.string()).LastRuns().size(), 1u) << "a replay was recorded as a run";

    // One byte of the aim finger's place, some way into the run.
    std::vector<unsigned char> bytes = Bytes(runs[0]);
    const ReadResult read = Read(bytes, "run");
    ASSERT_TRUE(read.replay) << read.error;
    int changed = -1;
    for (size_t f = 600; f < read.replay->inputOffsets.size() && changed < 0; ++f) {
        if (read.replay->inputOffsets[f] >= 0) changed = static_cast<int>(f);
    }
    ASSERT_GE(changed, 0);
    bytes[static_cast<size_t>(read.replay->inputOffsets[static_cast<size_t>(changed)])] ^= 0x40;
    const fs::path edited = dir / "edited.skyreplay";
    Save(edited, bytes);
    const Played other = PlayBack(edited);
    EXPECT_EQ(other.status, app::kExitDesync) << other.line;
    EXPECT_EQ(Field(other.line, "replay"), "\"desync\"") << other.line;
    const int at = std::atoi(Field(other.line, "desyncFrame").c_str());
    EXPECT_GE(at, changed) << other.line;
    EXPECT_LT(at, changed + 2 * kChecksumFrames) << other.line;
}

// A replay of another build says so, and plays as far as it matches: here, to its end.
TEST(ReplayRun, AReplayOfAnotherBuildSaysSoAndPlays) {
    const fs::path dir = TempDir("build");
    testing::internal::CaptureStdout();
    ASSERT_EQ(PlaySession(dir, 0, app::BotSkill::EXPERT, 5), app::kExitOk);
    testing::internal::GetCapturedStdout();
    const ReadResult read = ReadFile(ReplayShelf(dir.string()).LastRuns().at(0));
    ASSERT_TRUE(read.replay) << read.error;
    Header header = read.replay->header;
    header.build = "skyrail 0.0-older";
    Writer w(header);
    size_t next = 0;
    for (size_t f = 0; f < read.replay->frames.size(); ++f) {
        w.AddFrame(read.replay->frames[f]);
        while (next < read.replay->checksums.size() && read.replay->checksums[next].frame == static_cast<int>(f))
            w.AddChecksum(read.replay->checksums[next++].hash);
    }
    Save(dir / "older.skyreplay", w.Finish(read.replay->summary));
    testing::internal::CaptureStderr();
    const Played older = PlayBack(dir / "older.skyreplay");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("recorded by skyrail 0.0-older, this is " + app::VersionLine()), std::string::npos) << said;
    EXPECT_EQ(Field(older.line, "replay"), "\"match\"") << older.line;
    EXPECT_EQ(older.status, app::kExitOk);
}

// The attract mode plays beside the menu (a kept best run, or the bot when none is kept): the menu waits as
// it was, a key gives it back at once, and the store's file is what it was.
TEST(ReplayRun, TheAttractModePlaysBesideTheMenuAndGivesItBackAsItWas) {
    const fs::path dir = TempDir("attract");
    testing::internal::CaptureStdout();
    ASSERT_EQ(PlaySession(dir, 0, app::BotSkill::EXPERT, 1), app::kExitOk);
    testing::internal::GetCapturedStdout();
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "a kept run" : "the bot");
        if (!kept) fs::remove(dir / "replays" / "best-level00.skyreplay");
        engine::World world;
        RecordingSetup setup = RecordInto(world, dir);
        SetRecordingSetup(&setup);
    SetRecordingSetup(&setup);
        world.LoadSceneNow(skyrail::LoadingManager::kMenuScene);
        {
            app::FrameRunner runner(world, app::Options{});
            for (int i = 0; i < 30; ++i) runner.Frame(1.f / 30.f);
            ASSERT_TRUE(world.Store().Flush());
            const std::vector<unsigned char> before = Bytes(dir / "store.db");
            const auto random = engine::Random::State();
            skyrail::ReplayLinks::Ask({skyrail::ReplayLinks::Kind::ATTRACT, -1});
            runner.Frame(1.f / 30.f);
            ASSERT_TRUE(skyrail::ReplayLinks::watching);
            for (int i = 0; i < 400; ++i) runner.Frame(1.f / 30.f);
            EXPECT_TRUE(skyrail::ReplayLinks::watching);
            EXPECT_EQ(world.ActiveSceneName(), skyrail::LoadingManager::kMenuScene);
            EXPECT_EQ(&skyrail::SettingsManager::Store(), &world.Store()) << "the session's store in front";
            EXPECT_EQ(engine::Random::State(), random) << "the attract run drew from the session's numbers";
            world.input().SetKey(engine::Key::X, true);
            runner.Frame(1.f / 30.f);
            world.input().SetKey(engine::Key::X, false);
            EXPECT_FALSE(skyrail::ReplayLinks::watching) << "a key did not end it";
            EXPECT_NE(world.FindComponent<skyrail::MenuManager>(), nullptr);
            for (int i = 0; i < 30; ++i) runner.Frame(1.f / 30.f);
            EXPECT_EQ(world.ActiveSceneName(), skyrail::LoadingManager::kMenuScene);
            ASSERT_TRUE(world.Store().Flush());
            EXPECT_EQ(Bytes(dir / "store.db"), before) << "the attract mode changed the store";
        }
        SetRecordingSetup(nullptr);
        skyrail::SettingsManager::SetStore(nullptr);
    }
}

// "Watch replay" in the middle of a level run: the run so far is kept and plays in a world of its own; Escape
// gives the level back with its own robot, and the next run is recorded afresh.
TEST(ReplayRun, WatchingTheRunJustPlayedGivesTheLevelBack) {
    const fs::path dir = TempDir("watch");
    engine::World world;
    RecordingSetup setup = RecordInto(world, dir);
    SetRecordingSetup(&setup);
    skyrail::SettingsManager::SetSelectedLevel(1);
    skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::CHALLENGE;
    world.LoadSceneNow(skyrail::LoadingManager::kLoadingScene);
    {
        app::FrameRunner runner(world, app::Options{});
        for (int i = 0; i < 300; ++i) runner.Frame(1.f / 30.f);
        skyrail::Player* robot = skyrail::Player::instance.Get();
        ASSERT_NE(robot, nullptr);
        skyrail::ReplayLinks::Ask({skyrail::ReplayLinks::Kind::LAST_RUN, -1});
        runner.Frame(1.f / 30.f);
        ASSERT_TRUE(skyrail::ReplayLinks::watching);
        const std::vector<std::string> runs = ReplayShelf(dir.string()).LastRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(ReadFile(runs[0]).replay->frames.size(), 301u);
        for (int i = 0; i < 100; ++i) runner.Frame(1.f / 30.f);
        EXPECT_EQ(skyrail::Player::instance.Get(), robot) << "the session's robot in front between frames";
        world.input().SetKey(engine::Key::Escape, true);
        runner.Frame(1.f / 30.f);
        world.input().SetKey(engine::Key::Escape, false);
        EXPECT_FALSE(skyrail::ReplayLinks::watching);
        EXPECT_EQ(skyrail::Player::instance.Get(), robot);
        for (int i = 0; i < 30; ++i) runner.Frame(1.f / 30.f);
        EXPECT_EQ(world.ActiveSceneName(), "City_00");
    }
    SetRecordingSetup(nullptr);
    skyrail::SettingsManager::SetStore(nullptr);
}

// A file that cannot be played gives its error and exit status, and plays nothing.
TEST(ReplayRun, AnUnreadableFileIsRefusedWithNothingPlayed) {
    const fs::path dir = TempDir("bad");
    Save(dir / "cut.skyreplay", {'S', 'K', 'Y', 'R', 'E', 'P', 'L', 'Y', 1, 9});
    testing::internal::CaptureStderr();
    const Played cut = PlayBack(dir / "cut.skyreplay");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cut.status, app::kExitReplay);
    EXPECT_EQ(cut.line, "");
    EXPECT_NE(said.find("cut short"), std::string::npos) << said;
    EXPECT_NE(said.find("nothing was played"), std::string::npos) << said;
    EXPECT_EQ(PlayBack(dir / "missing.skyreplay").status, app::kExitReplay);
    EXPECT_EQ(PlayBack(dir).status, app::kExitReplay);  // a folder
}

// A crash in the middle of a run leaves the run, readable up to the crash, beside a report that names it.
TEST(ReplayRunDeathTest, ACrashLeavesTheRunBesideAReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path dir = TempDir("crash");
    EXPECT_DEATH(
        {
            InstallCrashReport(dir.string());
            PlaySession(dir, 0, app::BotSkill::EXPERT, 3, 400);
        },
        "the game crashed");
    fs::path report, replay;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".txt") report = e.path();
        if (e.path().extension() == ".skyreplay") replay = e.path();
    }
    ASSERT_FALSE(report.empty());
    ASSERT_FALSE(replay.empty());
    std::ifstream in(report);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("Level 0, after frame 400"), std::string::npos) << text;
    EXPECT_NE(text.find(replay.filename().string()), std::string::npos) << text;
    const ReadResult r = ReadFile(replay.string());
    ASSERT_TRUE(r.replay) << r.error;
    EXPECT_EQ(r.replay->summary.ending, Ending::Crash);
    EXPECT_EQ(r.replay->frames.size(), 400u);
    const Played played = PlayBack(replay);
    EXPECT_EQ(Field(played.line, "replay"), "\"match\"") << played.line;
    EXPECT_EQ(Field(played.line, "framesPlayed"), "400");
}

TEST(ReplayRunDeathTest, AnUncaughtExceptionIsReportedWithItsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path dir = TempDir("throw");
    EXPECT_DEATH(
        {
            InstallCrashReport(dir.string());
            try {
                throw std::runtime_error("the wave list ran dry");
            } catch (...) {
                std::terminate();  // as an exception that no one catches ends the game
            }
        },
        "uncaught exception: the wave list ran dry");
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".txt") continue;
        std::ifstream in(e.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        found = text.find("No level was running") != std::string::npos;
    }
    EXPECT_TRUE(found);
}
