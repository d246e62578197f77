#pragma once
// The engine's log: information, warning and error lines through one replaceable sink. It stands below
// every other part of the engine and includes none of them, so the store and the core can both write to it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty sink restores the default (stdout for information, stderr otherwise).
    static void SetSink(Sink sink);

    // A text that came from outside (a file, a stored key, the command line) as a log line may show it: one
    // line of printable UTF-8. Control bytes become \n, \t, \r or \u00XX, bytes that are not UTF-8 become
    // \xXX, and a text longer than `limit` bytes is cut at the start of a character with "..." after it.
    static std::string Printable(std::string_view text, std::size_t limit = 80);
};

// Collects every line written while it lives, for tests; the previous sink is restored afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
