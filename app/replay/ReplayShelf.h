#pragma once
// The replays kept in the data folder (its replays/ folder): the last 20 runs, and the best-scoring
// completed run of every level.
#include <optional>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"

namespace app::replay {

class ReplayShelf {
public:
    static constexpr int kLastRuns = 20;

    explicit ReplayShelf(std::string dataDir);
    const std::string& Folder() const { return folder_; }

    // Keeps a finished run: among the last runs (the oldest beyond 20 go), and as the level's best run when
    // it was completed with a higher score than the best kept so far. Returns the run's path, empty when it
    // could not be written (a warning says why).
    std::string Keep(const std::vector<unsigned char>& bytes, const Header& header, const Summary& summary);

    // The kept best run of a level (challenge mode), if there is one.
    std::optional<std::string> BestRun(int level) const;
    // Every level with a kept best run.
    std::vector<int> LevelsWithBestRun() const;
    // The last runs, newest first.
    std::vector<std::string> LastRuns() const;

    static std::string BestName(int mode, int level);

    // A survivor run that took a place on its city's board, kept under the name the board's entry holds
    // ("survivor-city0-20270102-223000.skyreplay": BoardRunName). False when it could not be written.
    static std::string BoardRunName(int city);
    bool KeepBoardRun(const std::vector<unsigned char>& bytes, const std::string& name);
    // Lets go of the board runs that no board names any more (a place lost to a better run).
    void DropBoardRunsBut(const std::vector<std::string>& named);

private:
    std::string folder_;
};

}  // namespace app::replay
