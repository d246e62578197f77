/*
 * Leaves a short report, with a replay of the run under way if there is one, when the game dies
 * from a fatal signal or through std::terminate. The paths and the build line are laid into fixed
 * buffers at start-up, before the handlers go in, and both handlers pass a description to the same
 * writing routine. They then put the default action back, so that the process still ends by a
 * signal.
 */
#include "app/replay/CrashReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/replay/Recorder.h"

namespace app::replay {

namespace {

// Laid out at start-up, so that nothing is allocated after a crash.
char reportPath[1024] = {};
char replayPath[1024] = {};
char replayName[128] = {};
char buildLine[128] = {};
volatile std::sig_atomic_t crashed = 0;

size_t Length(const char* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// A write may take just part of the text, so the rest is sent on until none is left; an error
// gives up.
void Out(int fd, const char* s) {
    size_t n = Length(s);
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// The digits are laid backwards from the end of the buffer: -120 puts down 0, 2, 1 and then the
// sign, for which index 0 stays free.
void OutInt(int fd, long long v) {
    char digits[24];
    int at = 23;
    digits[at] = '\0';
    const bool negative = v < 0;
    // Negated as unsigned, since the lowest long long has no positive counterpart in its own type.
    unsigned long long u = negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        digits[--at] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0 && at > 1);
    if (negative) digits[--at] = '-';
    Out(fd, digits + at);
}

void Write(const char* what) {
    if (!reportPath[0]) return;
    bool haveReplay = false;
    const int level = Recorder::CrashLevel();
    const int frame = Recorder::CrashFrame();
    // The replay goes first, because the report's text depends on whether it was written.
    if (const int fd = ::open(replayPath, O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0) {
        haveReplay = Recorder::WriteCrashCopy(fd);
        ::close(fd);
        // Opening has already created the file, so one that got no run is removed again.
        if (!haveReplay) ::unlink(replayPath);
    }
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    Out(fd, "Skyrail stopped on a crash: ");
    Out(fd, what);
    Out(fd, "\nBuild: ");
    Out(fd, buildLine);
    Out(fd, "\n");
    if (haveReplay) {
        Out(fd, "Level ");
        OutInt(fd, level);
        Out(fd, ", after frame ");
        OutInt(fd, frame);
        Out(fd, " of the run.\nReplay of the run up to the crash: ");
        Out(fd, replayName);
        Out(fd, "\nPlease attach this file and the replay to the bug report; skyrail --replay FILE plays the run "
                "back.\n");
    } else {
        Out(fd, "No level was running, so there is no replay.\nPlease attach this file to the bug report.\n");
    }
    ::close(fd);
    Out(2, "skyrail: the game crashed (");
    Out(2, what);
    Out(2, "); a report is in ");
    Out(2, reportPath);
    Out(2, "\n");
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "signal SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "signal SIGABRT (a failed check aborted the game)";
        case SIGFPE:
            return "signal SIGFPE (arithmetic fault)";
        case SIGILL:
            return "signal SIGILL (illegal instruction)";
        case SIGBUS:
            return "signal SIGBUS (bus error)";
        default:
            return "a fatal signal";
    }
}

void OnFatalSignal(int sig) {
    // A different fatal signal during the writing finds the flag set and goes straight on to the
    // ending.
    if (!crashed) {
        crashed = 1;
        Write(SignalName(sig));
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

[[noreturn]] void OnTerminate() {
    if (!crashed) {
        crashed = 1;
        std::string what = "an uncaught exception";
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what += ": ";
                what += ex.what();
            } catch (...) {
            }
        }
        Write(what.c_str());
    }
    // abort raises SIGABRT, which would otherwise pass through OnFatalSignal first.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Text that does not fit is cut: a 128-byte buffer takes 127 characters and the terminator. The
// size must be at least 1.
void Copy(char* to, size_t size, const std::string& from) {
    const size_t n = from.size() < size - 1 ? from.size() : size - 1;
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

void InstallCrashReport(const std::string& dataDir) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // The stamp is the UTC time of start-up, not of the crash; the process number keeps apart two
    // games started in the same second.
    const std::string base = std::string("crash-") + stamp + "-" + std::to_string(::getpid());
    const std::filesystem::path dir(dataDir);
    Copy(reportPath, sizeof reportPath, (dir / (base + ".txt")).string());
    Copy(replayPath, sizeof replayPath, (dir / (base + kExtension)).string());
    Copy(replayName, sizeof replayName, base + kExtension);
    Copy(buildLine, sizeof buildLine, VersionLine());
    crashed = 0;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnFatalSignal);
    std::set_terminate(OnTerminate);
}

// Leaves the crashed flag alone, so a real crash later still writes its report, over the same two
// files.
std::string WriteCrashReportNow(const char* what) {
    Write(what);
    return reportPath;
}

}  // namespace app::replay
