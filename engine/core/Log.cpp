/*
 * Sends each log line to the one sink in force, or to the standard streams when none is set.
 * LogCapture works by swapping that shared sink for one that stores lines, so captured lines do
 * not reach the previous sink. Captures may be nested if they end in reverse order, as each
 * restores what it found.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    // A function-local static is built on first use, so logging also works during the start-up of
    // other static objects.
    static Log::Sink sink;
    return sink;
}

void DefaultSink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(out);
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(level, line);
    } else {
        DefaultSink(level, line);
    }
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

LogCapture::LogCapture() : previous_(CurrentSink()) {
    // The sink holds this object's address, which is why a capture cannot be copied and must
    // restore the old sink before it dies.
    CurrentSink() = [this](LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); };
}

LogCapture::~LogCapture() { CurrentSink() = std::move(previous_); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
