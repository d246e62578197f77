#pragma once
// When the game crashes (a fatal signal, a failed internal check that aborts, an uncaught exception), the
// level run under way is written from memory beside a short report in the data folder:
// crash-<date>-<time>.txt and crash-<date>-<time>.skyreplay. Only async-signal-safe calls are made after a
// signal.
#include <string>

namespace app::replay {

void InstallCrashReport(const std::string& dataDir);

// Writes the report and the replay now, as a crash would ("what" says what happened), without ending the
// program. Returns the report's path. For the tests.
std::string WriteCrashReportNow(const char* what);

}  // namespace app::replay
