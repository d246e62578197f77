#pragma once
// Where the game's data files (the wave data, under waves/) are, wherever the binary runs from: a build
// tree, an installed prefix, or a folder it was copied to with its content beside it.
#include <string>

namespace skyrail {

struct ContentSearch {
    std::string override;       // $SKYRAIL_CONTENT_DIR: used as it is when set
    std::string executableDir;  // the folder of the running binary
    std::string installedDir;   // the content folder of the configured install prefix
    std::string xdgDataDirs;    // $XDG_DATA_DIRS, folders separated by ':'
    std::string sourceDir;      // the source tree's content folder, for developers
};

// The override when set; else the first of <executableDir>/content, <executableDir>/../share/skyrail/content,
// sourceDir, installedDir and <each XDG data folder>/skyrail/content that holds a waves folder. When none
// does, the source tree's folder, and the loader's errors name the files it misses.
std::string FindContentDirectory(const ContentSearch& search);

// The folder of the running binary, empty when it cannot be told.
std::string ExecutableDirectory();

}  // namespace skyrail
