/*
 * Keeps replay files in one folder and finds them again by their names alone; there is no index
 * beside them. Three name forms share the folder: recent runs, best runs per mode and level, and
 * survivor board runs, each with its own rule for what gets replaced or removed. Keep writes a
 * run, trims the recent ones through LastRuns and then compares closing records to decide on the
 * best. The listing methods read the folder afresh, so they see what is on disk at that moment.
 */
#include "app/replay/ReplayShelf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace app::replay {

namespace fs = std::filesystem;

namespace {

// A name that sorts in the order the runs were kept: the time to the microsecond and a count.
std::string RunName(const Header& header) {
    static int count = 0;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Just the part below a second, as the seconds are printed from the same instant. Padding to
    // six digits keeps text order equal to time order: 4200 becomes 004200 and sorts before
    // 015000.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char name[96];
    std::snprintf(name, sizeof name, "run-%04d%02d%02d-%02d%02d%02d.%06lld-%03d-level%02d%s", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(micros),
                  count++ % 1000, header.level, kExtension);
    return name;
}

// The extension is what follows the last dot, so a leftover temporary file ending in .part is not
// taken for a run.
bool IsBoardRun(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.rfind("survivor-", 0) == 0 && p.extension() == kExtension;
}

bool IsRun(const fs::path& p) {
    const std::string name = p.filename().string();
    return name.rfind("run-", 0) == 0 && p.extension() == kExtension;
}

}  // namespace

ReplayShelf::ReplayShelf(std::string dataDir) : folder_((fs::path(dataDir) / "replays").string()) {}

// Mode 0 names carry no mode number, which is how LevelsWithBestRun tells them from the others.
// Level 3 gives best-level03 in mode 0 and best-mode1-level03 in mode 1.
std::string ReplayShelf::BestName(int mode, int level) {
    char name[64];
    if (mode == 0) {
        std::snprintf(name, sizeof name, "best-level%02d%s", level, kExtension);
    } else {
        std::snprintf(name, sizeof name, "best-mode%d-level%02d%s", mode, level, kExtension);
    }
    return name;
}

// The run itself is written first, and if that fails nothing else is touched. A failure to write
// the best copy is merely logged, and the run's path is still returned.
std::string ReplayShelf::Keep(const std::vector<unsigned char>& bytes, const Header& header, const Summary& summary) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string error;
    const std::string path = (fs::path(folder_) / RunName(header)).string();
    if (!WriteFileAtomically(path, bytes, &error)) {
        engine::Log::Warning("The replay of this run could not be kept: " + error + ".");
        return {};
    }
    // The oldest runs beyond the last 20 go.
    std::vector<std::string> runs = LastRuns();
    // The list is newest first and already holds the run just written, so the entries from index
    // 20 on are the oldest. A failed removal is ignored.
    for (size_t i = kLastRuns; i < runs.size(); ++i) fs::remove(runs[i], ec);

    // Level -1 stands for no selected level and has no best run.
    if (summary.outcome == Outcome::Complete && header.level >= 0) {
        const std::string best = (fs::path(folder_) / BestName(header.mode, header.level)).string();
        const std::optional<Summary> kept = ReadSummary(best);
        // A missing or unreadable best file gives no summary and is replaced. A tie keeps the
        // earlier run: against a kept 500, a new 500 changes nothing and 501 wins.
        if (!kept || kept->outcome != Outcome::Complete || summary.score > kept->score) {
            if (!WriteFileAtomically(best, bytes, &error))
                engine::Log::Warning("The best run of the level could not be kept: " + error + ".");
        }
    }
    return path;
}

// The time goes down to the second, so the counter tells apart names made within the same second
// of one process.
std::string ReplayShelf::BoardRunName(int city) {
    static int count = 0;
    const std::time_t seconds = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char name[96];
    std::snprintf(name, sizeof name, "survivor-city%d-%04d%02d%02d-%02d%02d%02d-%03d%s", city, utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, count++ % 1000, kExtension);
    return name;
}

// A slash is refused so that the joined path stays directly in the folder. A refused name returns
// false without a log line, a failed write with a warning, and an existing file of that name is
// replaced.
bool ReplayShelf::KeepBoardRun(const std::vector<unsigned char>& bytes, const std::string& name) {
    // Only a plain name of the board's own form: the entry's text comes from the store.
    if (name.empty() || name.find('/') != std::string::npos || !IsBoardRun(fs::path(name))) return false;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string error;
    if (!WriteFileAtomically((fs::path(folder_) / name).string(), bytes, &error)) {
        engine::Log::Warning("The replay of this board place could not be kept: " + error + ".");
        return false;
    }
    return true;
}

// Names are compared without their folder, and an empty list removes all board runs.
void ReplayShelf::DropBoardRunsBut(const std::vector<std::string>& named) {
    std::error_code ec;
    // Files are gathered first and removed after the loop, because deleting entries while a
    // directory is being walked leaves open what the iterator will show.
    std::vector<fs::path> drop;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const fs::path& p = entry.path();
        if (!IsBoardRun(p)) continue;
        if (std::find(named.begin(), named.end(), p.filename().string()) == named.end()) drop.push_back(p);
    }
    for (const fs::path& p : drop) fs::remove(p, ec);
}

// Looks for the mode 0 file and only checks that it exists; its content is not read.
std::optional<std::string> ReplayShelf::BestRun(int level) const {
    const fs::path best = fs::path(folder_) / BestName(0, level);
    std::error_code ec;
    if (!fs::is_regular_file(best, ec)) return std::nullopt;
    return best.string();
}

std::vector<int> ReplayShelf::LevelsWithBestRun() const {
    std::vector<int> levels;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        int level = -1;
        char tail[32] = {};
        const std::string name = entry.path().filename().string();
        // The number takes any count of digits, so 03 gives 3. The rest must be exactly the replay
        // ending, which drops temporary files, and names with a mode fail at the fixed text.
        if (std::sscanf(name.c_str(), "best-level%d%31s", &level, tail) == 2 && std::string(tail) == kExtension)
            levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::vector<std::string> ReplayShelf::LastRuns() const {
    std::vector<std::string> runs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.is_regular_file(ec) && IsRun(entry.path())) runs.push_back(entry.path().string());
    }
    // Sorting through reverse iterators puts the largest name first. The paths share one folder,
    // so the time in the name decides.
    std::sort(runs.rbegin(), runs.rend());
    return runs;
}

}  // namespace app::replay
