// The replay file, the input state it records, the store a session records through, and the kept runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayShelf.h"
#include "app/replay/SessionStore.h"
#include "engine/core/Input.h"
#include "engine/store/MemoryStore.h"

namespace fs = std::filesystem;
using namespace app::replay;

namespace {

fs::path TempDir(const std::string& name) {
    const char* base = std::getenv("SKYRAIL_TEST_TMP");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("replay_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

Header SmallHeader() {
    Header h;
    h.build = "skyrail test";
    h.seed = 42;
    h.level = 3;
    h.startScene = "Loading";
    h.screenWidth = 1280;
    h.screenHeight = 720;
    h.random = {1, 2, 3, 4};
    h.settings = {{"controller", 2}, {"musicVolume", 0.5f}, {"selectedColorId", std::string("color_red")}};
    return h;
}

std::vector<unsigned char> InputWithTouch(float x) {
    engine::Input in;
    in.SetTouches({engine::Touch{11, {x, 200.f}, {}, engine::TouchPhase::Moved}});
    return in.FedState();
}

Frame MakeFrame(float seconds, std::vector<unsigned char> input, uint32_t draws = 0) {
    Frame f;
    f.seconds = seconds;
    f.input = std::move(input);
    f.outsideDraws = draws;
    f.screenWidth = 1280;
    f.screenHeight = 720;
    return f;
}

}  // namespace

// What is written comes back: the header and its settings, every frame (changed, repeated, with draws, with
// a new screen size) and the checksums after the frames they were taken at.
TEST(ReplayFile, WritesAndReadsARun) {
    Writer w(SmallHeader());
    std::vector<Frame> frames;
    const std::vector<unsigned char> still = InputWithTouch(100.f);
    for (int i = 0; i < 300; ++i) frames.push_back(MakeFrame(1.f / 30.f, still));  // a long run of equal frames
    frames.push_back(MakeFrame(0.021f, InputWithTouch(140.f), 3));
    frames.push_back(MakeFrame(0.021f, engine::Input().FedState()));  // the touch lifted: a shorter state
    Frame resized = MakeFrame(0.021f, engine::Input().FedState());
    resized.screenWidth = 800;
    resized.screenHeight = 600;
    resized.quality = 3;
    frames.push_back(resized);
    for (size_t i = 0; i < frames.size(); ++i) {
        w.AddFrame(frames[i]);
        if (i == 29 || i == 301) w.AddChecksum(0xABCDEF0000000000ull + i);
    }
    w.AddSettings({{"unlockedLevels", 7}, {"controller", 3}});  // a late key, and one known already
    Summary s;
    s.score = 1234;
    s.outcome = Outcome::Complete;
    const ReadResult r = Read(w.Finish(s), "the test run");
    ASSERT_TRUE(r.replay) << r.error;
    const Replay& replay = *r.replay;
    EXPECT_EQ(replay.header.build, "skyrail test");
    EXPECT_EQ(replay.header.seed, 42u);
    EXPECT_EQ(replay.header.random, (std::array<uint32_t, 4>{1, 2, 3, 4}));
    ASSERT_EQ(replay.header.settings.size(), 4u);
    EXPECT_EQ(std::get<float>(replay.header.settings[1].value), 0.5f);
    EXPECT_EQ(std::get<std::string>(replay.header.settings[2].value), "color_red");
    EXPECT_EQ(replay.header.settings[3].key, "unlockedLevels");
    EXPECT_EQ(std::get<int>(replay.header.settings[0].value), 2);  // the start's value, not the late one
    ASSERT_EQ(replay.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replay.frames[i].seconds, frames[i].seconds);
        EXPECT_EQ(replay.frames[i].input, frames[i].input);
        EXPECT_EQ(replay.frames[i].outsideDraws, frames[i].outsideDraws);
        EXPECT_EQ(replay.frames[i].screenWidth, frames[i].screenWidth);
        EXPECT_EQ(replay.frames[i].quality, frames[i].quality);
    }
    ASSERT_EQ(replay.checksums.size(), 2u);
    EXPECT_EQ(replay.checksums[0].frame, 29);
    EXPECT_EQ(replay.checksums[1].frame, 301);
    EXPECT_EQ(replay.checksums[1].hash, 0xABCDEF0000000000ull + 301);
    EXPECT_EQ(replay.summary.frames, static_cast<int>(frames.size()));
    EXPECT_EQ(replay.summary.score, 1234);
    EXPECT_EQ(replay.summary.outcome, Outcome::Complete);
}

// Frames in which nothing changed cost less than a byte each: a four-minute run standing still is a few
// hundred bytes.
TEST(ReplayFile, UnchangedFramesCostLessThanAByte) {
    Writer w(SmallHeader());
    const std::vector<unsigned char> still = InputWithTouch(100.f);
    w.AddFrame(MakeFrame(1.f / 30.f, still));
    const size_t first = w.Finish({}).size();
    for (int i = 1; i < 4 * 60 * 30; ++i) w.AddFrame(MakeFrame(1.f / 30.f, still));
    EXPECT_LT(w.Finish({}).size() - first, static_cast<size_t>(4 * 60 * 30) / 100);
}

// A file that is not a whole replay is refused with a message that says what is wrong with it.
TEST(ReplayFile, RefusesForeignDamagedAndCutFiles) {
    Writer w(SmallHeader());
    for (int i = 0; i < 40; ++i) w.AddFrame(MakeFrame(1.f / 30.f, InputWithTouch(static_cast<float>(i))));
    w.AddChecksum(7);
    const std::vector<unsigned char> good = w.Finish({});
    ASSERT_TRUE(Read(good, "f").replay);

    auto cut = [&](size_t keep) { return std::vector<unsigned char>(good.begin(), good.begin() + keep); };
    auto flipped = [&](size_t at) {
        std::vector<unsigned char> b = good;
        b[at] ^= 0x5A;
        return b;
    };
    std::vector<unsigned char> trailing = good;
    trailing.push_back(0);
    const std::string png = "\x89PNG\r\n\x1a\n rest of an image";
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "is not a Skyrail replay"},
        {"an image", std::vector<unsigned char>(png.begin(), png.end()), "is not a Skyrail replay"},
        {"another format", flipped(8), "another format"},
        {"in the header", cut(20), "cut short"},
        {"a header byte changed", flipped(15), "damaged: its header"},
        {"in the frames", cut(good.size() / 2), "is cut short: it ends after frame"},
        {"the closing record cut", cut(good.size() - 3), "cut short"},
        {"bytes after the end", trailing, "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = Read(c.bytes, "the replay x");
        EXPECT_FALSE(r.replay);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind("the replay x ", 0), 0u) << r.error;
    }
}

// The input a frame was fed comes back as it was: held keys with their pressed and released flags of that
// frame, buttons, controllers, tilt and touches; bytes of another kind change nothing.
TEST(ReplayInput, FedStateComesBackWhole) {
    engine::Input in;
    in.SetKey(engine::Key::Left, true);
    in.SetKey(engine::Key::Num3, true);
    in.SetKey(engine::Key::Num3, false);  // pressed and released within the frame
    in.SetPointerPosition({321.5f, 77.25f});
    in.SetPointerButton(0, true);
    in.AddMouseWheel(-2.f);
    in.SetGamepadCount(1);
    in.SetGamepadButton(engine::GamepadButton::A, true);
    in.SetGamepadAxis(engine::GamepadAxis::LeftX, -0.75f);
    in.SetAcceleration({0.1f, -0.2f, -0.97f});
    in.SetHasTouchScreen(true);
    in.SetTouches({engine::Touch{11, {900.f, 120.f}, {3.f, 4.f}, engine::TouchPhase::Moved},
                   engine::Touch{12, {100.f, 80.f}, {}, engine::TouchPhase::Ended}});
    const std::vector<unsigned char> bytes = in.FedState();

    engine::Input out;
    ASSERT_TRUE(out.SetFedState(bytes.data(), bytes.size()));
    EXPECT_TRUE(out.GetKey(engine::Key::Left));
    EXPECT_TRUE(out.GetKeyDown(engine::Key::Left));
    EXPECT_FALSE(out.GetKey(engine::Key::Num3));
    EXPECT_TRUE(out.GetKeyDown(engine::Key::Num3));
    EXPECT_TRUE(out.GetKeyUp(engine::Key::Num3));
    EXPECT_EQ(out.PointerPosition().x, 321.5f);
    EXPECT_TRUE(out.GetPointerButtonDown(0));
    EXPECT_EQ(out.MouseWheel(), -2.f);
    EXPECT_TRUE(out.GetGamepadButton(engine::GamepadButton::A));
    EXPECT_EQ(out.GetGamepadAxis(engine::GamepadAxis::LeftX), -0.75f);
    EXPECT_EQ(out.Acceleration().z, -0.97f);
    EXPECT_TRUE(out.HasAccelerometer());
    EXPECT_TRUE(out.HasTouchScreen());
    ASSERT_EQ(out.TouchCount(), 2);
    EXPECT_EQ(out.GetTouch(0).deltaPosition.y, 4.f);
    EXPECT_EQ(out.GetTouch(1).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(out.FedState(), bytes);

    for (size_t keep : {size_t{0}, size_t{5}, bytes.size() - 1}) {
        engine::Input other;
        other.SetKey(engine::Key::Space, true);
        EXPECT_FALSE(other.SetFedState(bytes.data(), keep)) << keep;
        EXPECT_TRUE(other.GetKey(engine::Key::Space)) << keep;
    }
}

// The session store notes the values the game read, of every kind, as they were before it changed them; a
// sandbox takes every write while a replay plays and leaves the real store as it was.
TEST(ReplaySessionStore, SnapshotsWhatWasReadAndSandboxesReplays) {
    auto real = std::make_unique<engine::MemoryStore>();
    engine::MemoryStore& disk = *real;
    disk.SetInt("unlockedLevels", 12);
    disk.SetFloat("musicVolume", 0.25f);
    disk.SetString("selectedColorId", "color_blue");
    disk.SetInt("notRead", 5);
    SessionStore store(std::move(real));
    EXPECT_EQ(store.GetInt("unlockedLevels", 0), 12);
    EXPECT_EQ(store.GetFloat("musicVolume", 1.f), 0.25f);
    store.SetString("selectedColorId", "color_green");  // written before it was read: the old value counts
    EXPECT_EQ(store.GetInt("absent", 9), 9);

    std::vector<Setting> late = store.TakeLateKeys();
    ASSERT_EQ(late.size(), 3u);
    EXPECT_EQ(std::get<std::string>(late[2].value), "color_blue");
    const std::vector<Setting> snapshot = store.Snapshot();  // as the real store holds them now
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0].key, "musicVolume");
    EXPECT_EQ(std::get<std::string>(snapshot[1].value), "color_green");
    EXPECT_EQ(std::get<int>(snapshot[2].value), 12);

    store.EnterSandbox({{"unlockedLevels", 3}});
    EXPECT_EQ(store.GetInt("unlockedLevels", 0), 3);
    EXPECT_FALSE(store.HasKey("notRead"));
    store.SetInt("unlockedLevels", 40);
    store.SetInt("challengeScore_3", 9999);
    store.DeleteAll();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.TakeLateKeys().empty());  // nothing a replay does is taken for the session's
    store.LeaveSandbox();
    EXPECT_EQ(disk.GetInt("unlockedLevels", 0), 12);
    EXPECT_FALSE(disk.HasKey("challengeScore_3"));
    EXPECT_EQ(disk.GetInt("notRead", 0), 5);
    EXPECT_EQ(store.GetInt("unlockedLevels", 0), 12);
}

// The shelf keeps the last 20 runs and, per level, the completed run with the highest score.
TEST(ReplayShelf, KeepsTheLastRunsAndTheBestOfEachLevel) {
    const fs::path dir = TempDir("shelf");
    ReplayShelf shelf(dir.string());
    auto run = [&](int level, int score, Outcome outcome) {
        Header h = SmallHeader();
        h.level = level;
        Writer w(h);
        w.AddFrame(MakeFrame(1.f / 30.f, engine::Input().FedState()));
        Summary s;
        s.score = score;
        s.outcome = outcome;
        return shelf.Keep(w.Finish(s), h, s);
    };
    EXPECT_FALSE(shelf.BestRun(4));
    EXPECT_FALSE(run(4, 900, Outcome::Failed).empty());
    EXPECT_FALSE(shelf.BestRun(4)) << "a failed run is no best run";
    run(4, 500, Outcome::Complete);
    run(4, 800, Outcome::Complete);
    run(4, 600, Outcome::Complete);  // lower: the 800 stays
    run(5, 100, Outcome::Complete);
    ASSERT_TRUE(shelf.BestRun(4));
    EXPECT_EQ(ReadSummary(*shelf.BestRun(4))->score, 800);
    EXPECT_EQ(shelf.LevelsWithBestRun(), (std::vector<int>{4, 5}));

    std::string first = shelf.LastRuns().back();
    for (int i = 0; i < 20; ++i) run(6, i, Outcome::Failed);
    const std::vector<std::string> runs = shelf.LastRuns();
    ASSERT_EQ(runs.size(), 20u);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(ReadSummary(runs.front())->score, 19);  // newest first
    EXPECT_EQ(ReadSummary(*shelf.BestRun(4))->score, 800) << "best runs are not among the 20";
}

// A board place keeps its survivor run under the entry's name; a place lost lets its replay go, and only names
// of the board's own form are written (the entry's text comes from the store).
TEST(ReplayShelf, BoardPlacesKeepTheirRunsAndLetGoOfLostOnes) {
    const fs::path dir = TempDir("board");
    ReplayShelf shelf(dir.string());
    Header h = SmallHeader();
    Writer w(h);
    w.AddFrame(MakeFrame(1.f / 30.f, engine::Input().FedState()));
    Summary s;
    const std::vector<unsigned char> bytes = w.Finish(s);

    const std::string first = ReplayShelf::BoardRunName(0);
    const std::string second = ReplayShelf::BoardRunName(1);
    EXPECT_NE(first, second);
    ASSERT_TRUE(shelf.KeepBoardRun(bytes, first));
    ASSERT_TRUE(shelf.KeepBoardRun(bytes, second));
    EXPECT_TRUE(fs::exists(dir / "replays" / first));
    for (const char* bad : {"", "../survivor-city0-x.skyreplay", "run-1.skyreplay", "survivor-city0-x.txt"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(shelf.KeepBoardRun(bytes, bad));
    }
    EXPECT_FALSE(fs::exists(dir / "survivor-city0-x.skyreplay"));

    shelf.Keep(bytes, h, s);  // a last run beside them
    shelf.DropBoardRunsBut({second});
    EXPECT_FALSE(fs::exists(dir / "replays" / first));
    EXPECT_TRUE(fs::exists(dir / "replays" / second));
    EXPECT_EQ(shelf.LastRuns().size(), 1u) << "the last runs are not the board's";
}
