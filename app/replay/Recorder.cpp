/*
 * Turns the session's play into separate replays by watching the active scene after each step:
 * entering a loading scene for a level opens a run, and the next loading scene or the menu closes
 * it. BeforeStep and AfterStep must bracket the world's step, because the random state noted after
 * one step is what the draws before the next are counted from. A closed run goes to the shelf, and
 * a second time under its board name if it earned one.
 */
#include "app/replay/Recorder.h"

#include "app/CommandLine.h"
#include "app/replay/SessionStore.h"
#include "app/replay/StateHash.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorBoard.h"
#include "game/core/SurvivorManager.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"

namespace app::replay {

namespace {

// The static crash functions have no object to work on, so they reach the run under way through
// this.
Recorder* active = nullptr;

// How many numbers were drawn from `from` to where the random source stands now (the bot's own choices,
// made between the frames). The source is left where it was.
uint32_t DrawsSince(const std::array<uint32_t, 4>& from) {
    const std::array<uint32_t, 4> now = engine::Random::State();
    if (now == from) return 0;
    // If the source was seeded anew, stepping on from the old state might not meet the present one
    // in any useful time, so the search stops after 1,048,576 draws.
    constexpr uint32_t kMostDraws = 1u << 20;
    engine::Random::SetState(from);
    uint32_t n = 0;
    // Steps the source from the old state until it meets the present one: if three draws were made
    // in between, n ends at 3.
    while (engine::Random::State() != now && n < kMostDraws) {
        engine::Random::Next();
        ++n;
    }
    engine::Random::SetState(now);
    if (n == kMostDraws) {
        engine::Log::Warning("The random source was set anew during a run: its replay will leave it here.");
        return 0;
    }
    return n;
}

}  // namespace

Recorder::Recorder(engine::World& world, SessionStore& store, const std::string& dataDir, Driver driver)
    : world_(world), store_(store), shelf_(dataDir), driver_(driver) {
    active = this;
    // A survivor run that makes its board keeps its replay under the name the board's entry holds.
    skyrail::SurvivorBoard::replayOfRun = [this](int city) -> std::string {
        // Without a run under way the board's entry gets an empty replay name.
        if (!writer_) return {};
        boardRun_ = ReplayShelf::BoardRunName(city);
        return boardRun_;
    };
    mark_ = engine::Random::State();
    lastScene_ = world_.ActiveSceneName();
    // AfterStep reacts to changes of scene, so a loading scene that already stands when the
    // recorder is made has to open its run here.
    if (lastScene_ == skyrail::LoadingManager::kLoadingScene &&
        skyrail::LoadingManager::gameType != skyrail::LoadingManager::GameType::MENU)
        Begin();
}

Recorder::~Recorder() {
    Close();
    if (active == this) active = nullptr;
    // The function holds a pointer to this recorder and must not outlive it.
    skyrail::SurvivorBoard::replayOfRun = nullptr;
}

// Expects the start scene to be standing already: its name and the random state it left go into
// the header, and playback sets that state after loading the scene.
void Recorder::Begin() {
    Header h;
    h.build = VersionLine();
    h.seed = driver_.seed;
    h.level = skyrail::SettingsManager::SelectedLevel();
    h.mode = static_cast<int>(skyrail::LoadingManager::gameType);
    h.startScene = world_.ActiveSceneName();
    h.botSkill = driver_.botSkill;
    h.fixedFrameTime = driver_.fixedFrameTime;
    h.screenWidth = world_.screen().width;
    h.screenHeight = world_.screen().height;
    h.quality = world_.QualityLevel();
    h.random = engine::Random::State();
    h.settings = store_.Snapshot();
    h.runCity = skyrail::SurvivorManager::runCity;
    h.runSeed = skyrail::SurvivorManager::runSeed;
    store_.TakeLateKeys();  // in the snapshot already
    writer_ = std::make_unique<Writer>(h);
    // Draws before the first frame are counted from the same state that the header holds.
    mark_ = h.random;
    score_ = 0;
    outcome_ = Outcome::None;
}

void Recorder::End(Ending ending) {
    // With no run under way this does nothing, so Close after FinishRun keeps nothing twice.
    if (!writer_) return;
    Summary s;
    s.ending = ending;
    s.score = score_;
    s.outcome = outcome_;
    const std::vector<unsigned char> bytes = writer_->Finish(s);
    // A copy, since the writer that owns the header is let go before the shelf needs it.
    const Header header = writer_->header();
    writer_.reset();
    if (std::string kept = shelf_.Keep(bytes, header, s); !kept.empty()) lastKept_ = kept;
    if (!boardRun_.empty()) {
        shelf_.KeepBoardRun(bytes, boardRun_);
        boardRun_.clear();
        // The places this run took from others leave their replays behind.
        std::vector<std::string> named;
        // The names come from the boards of all cities, not just this run's, because the call
        // below takes one list for them all.
        for (int city = 0; city <= skyrail::SettingsManager::kLastCity; ++city) {
            for (const auto& entry : skyrail::SurvivorBoard::Load(city).entries)
                if (!entry.replay.empty()) named.push_back(entry.replay);
        }
        shelf_.DropBoardRunsBut(named);
    }
}

void Recorder::BeforeStep(float seconds) {
    if (!writer_) return;
    Frame f;
    f.seconds = seconds;
    f.input = world_.input().FedState();
    f.outsideDraws = DrawsSince(mark_);
    f.screenWidth = world_.screen().width;
    f.screenHeight = world_.screen().height;
    f.quality = world_.QualityLevel();
    writer_->AddFrame(f);
}

void Recorder::AfterStep() {
    mark_ = engine::Random::State();
    if (writer_) {
        writer_->AddSettings(store_.TakeLateKeys());
        if (writer_->Frames() % kChecksumFrames == 0) writer_->AddChecksum(StateHash(world_));
        if (skyrail::Player* robot = skyrail::Player::instance.Get()) {
            // Copied while the robot exists, so that the summary and a crash copy still have a
            // score once it is gone.
            score_ = robot->currentScore;
            skyrail::HudManager* hud = skyrail::HudManager::instance.Get();
            // Settled once, on the first step that finds the end layout open; what happens to the
            // robot's health after that does not change it.
            if (outcome_ == Outcome::None && hud && hud->EndLayoutOpen())
                outcome_ = robot->currentHealth > 0.f ? Outcome::Complete : Outcome::Failed;
        }
    }
    const std::string& scene = world_.ActiveSceneName();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    const bool loading = scene == skyrail::LoadingManager::kLoadingScene;
    // The old run is closed before Begin replaces the writer. The step that changed the scene
    // still belongs to the old run, as its frame was added before it.
    if (loading || scene == skyrail::LoadingManager::kMenuScene) End(Ending::Finished);
    if (loading && skyrail::LoadingManager::gameType != skyrail::LoadingManager::GameType::MENU) Begin();
}

void Recorder::Close() {
    End(Ending::Quit);
}

// If no run is under way, the path returned is that of an earlier one, or empty.
std::string Recorder::FinishRun() {
    End(Ending::Finished);
    return lastKept_;
}

bool Recorder::WriteCrashCopy(int fd) noexcept {
    if (!active || !active->writer_) return false;
    return active->writer_->WriteCrashCopy(fd, active->score_);
}

int Recorder::CrashLevel() noexcept {
    return active && active->writer_ ? active->writer_->header().level : -1;
}

int Recorder::CrashFrame() noexcept {
    return active && active->writer_ ? active->writer_->Frames() : -1;
}

}  // namespace app::replay
