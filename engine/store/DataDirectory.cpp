#include "engine/store/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

std::string DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/skyrail";
    }
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir) {
        home = user->pw_dir;
    }
    if (home.empty()) return {};
    if (home.back() == '/') home.pop_back();
    return home + "/.local/share/skyrail";
}

}  // namespace engine
