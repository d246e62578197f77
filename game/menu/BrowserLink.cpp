/*
 * Checks an address and hands it to the platform's browser: a new tab in the Emscripten build, a
 * spawned xdg-open elsewhere. Both builds pass the same check first, and neither waits for the
 * page.
 */
#include "game/menu/BrowserLink.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's $0
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

#if !defined(__EMSCRIPTEN__)
extern char** environ;
#endif

namespace skyrail {

bool BrowserLink::IsWebAddress(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    // The unsigned type matters: as a signed char, UTF-8 bytes above 0x7f would be negative and
    // fail the 0x20 test.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool BrowserLink::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("The address \"" + url + "\" is not a web address; no browser is opened.");
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // The browser build: the page opens it in a new tab.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    engine::Log::Info("Opening " + url + " in a new tab.");
    return true;
#else
    // The argument array takes non-const char pointers, so both strings are copied into writable,
    // null-terminated buffers.
    std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
    std::vector<char> address(url.begin(), url.end());
    address.push_back('\0');
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up on PATH and returns the error number itself, which is why strerror gets
    // this value and not errno.
    const int error = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Warning(std::string("The browser could not be started (xdg-open: ") +
                             std::strerror(error) + "); open " + url + " yourself.");
        return false;
    }
    // The browser lives on its own; its starter is collected when it ends, so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so only EINTR repeats it; any other result ends the
        // thread.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    engine::Log::Info("Opening " + url + " in the browser.");
    return true;
#endif
}

}  // namespace skyrail
