#include "app/Run.h"

#include <cstdio>

#if !defined(SKYRAIL_HAVE_WINDOW) || !__has_include("engine/backends/sdl/SdlWindow.h")
namespace app {
int RunWindowed(engine::World&, const Options&, const std::string&) {
    std::fprintf(stderr, "skyrail: this build has no window support; run it with --headless.\n");
    return 1;
}
}  // namespace app
#endif
