#pragma once
// skyrail --replay FILE: a kept run played back, headless (with a report of whether it matched) or in a
// window (with pause and 1x, 2x, 4x speed). Nothing is written: the run's stored values live in memory.
#include <string>

#include "app/CommandLine.h"

namespace app::replay {

class SessionStore;

// What a recorded session shares with the frame loops: its store and data folder. Set by main for a
// session that records its runs; null otherwise (tests, a replay, the browser).
struct RecordingSetup {
    SessionStore* store = nullptr;
    std::string dataDir;
};
void SetRecordingSetup(const RecordingSetup* setup);
const RecordingSetup* CurrentRecordingSetup();

// Plays options.replay back; returns the exit status.
int RunReplay(const Options& options);

}  // namespace app::replay
