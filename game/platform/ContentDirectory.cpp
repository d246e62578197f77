#include "game/platform/ContentDirectory.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace skyrail {

namespace fs = std::filesystem;

namespace {

bool HoldsContent(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(fs::path(dir) / "waves", ec);
}

}  // namespace

std::string FindContentDirectory(const ContentSearch& search) {
    if (!search.override.empty()) return search.override;
    std::vector<std::string> candidates;
    if (!search.executableDir.empty()) {
        candidates.push_back((fs::path(search.executableDir) / "content").string());
        candidates.push_back(
            (fs::path(search.executableDir).parent_path() / "share" / "skyrail" / "content").string());
    }
    // The source tree exists only where the binary was built, and there a developer means it.
    candidates.push_back(search.sourceDir);
    candidates.push_back(search.installedDir);
    // The desktop's data folders, /usr/local/share and /usr/share when it names none.
    const std::string_view dirs =
        search.xdgDataDirs.empty() ? std::string_view("/usr/local/share:/usr/share") : search.xdgDataDirs;
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string_view dir = dirs.substr(start, end - start);
        // Relative entries are invalid and ignored, as the XDG base directory rules say.
        if (!dir.empty() && dir.front() == '/')
            candidates.push_back((fs::path(dir) / "skyrail" / "content").string());
        start = end + 1;
    }
    for (const std::string& dir : candidates) {
        if (HoldsContent(dir)) return fs::path(dir).lexically_normal().string();
    }
    return search.sourceDir;
}

std::string ExecutableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace skyrail
