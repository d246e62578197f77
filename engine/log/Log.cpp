#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void DefaultSink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fputs(prefix, out);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

// The length of the UTF-8 character that starts text[i], or 0 when the bytes there are not one (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a code point past U+10FFFF).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Appends text with every control byte and every byte that is not UTF-8 escaped, stopping before `limit`
// bytes of input; returns how much of the input was taken.
std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t limit) {
    constexpr char kHex[] = "0123456789abcdef";
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = Utf8Length(text, i);
        if (i + (n ? n : 1) > limit) break;
        if (n == 0) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out.append(text.substr(i, n));
        }
        i += n ? n : 1;
    }
    return i;
}

bool NeedsEscape(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        const std::size_t n = Utf8Length(line, i);
        if (n == 0 || c < 0x20 || c == 0x7f) return true;
        i += n;
    }
    return false;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

std::string Log::Printable(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 8);
    if (AppendEscaped(out, text, limit) < text.size()) out += "...";
    return out;
}

void Log::Write(LogLevel level, std::string_view raw) {
    // Every line stays one line of text, whatever the message quotes: a newline or an escape sequence in a
    // stored key cannot start a line of its own, and a NUL cannot end the line early.
    std::string escaped;
    std::string_view line = raw;
    if (NeedsEscape(raw)) {
        AppendEscaped(escaped, raw, raw.size());
        line = escaped;
    }
    if (auto& sink = CurrentSink()) {
        sink(level, line);
    } else {
        DefaultSink(level, line);
    }
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

LogCapture::LogCapture() : previous_(CurrentSink()) {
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
