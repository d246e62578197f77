/*
 * Keeps settings in memory and carries them to and from one text entry of the storage. The
 * constructor decodes that entry into memory_; from then on getters and setters work on memory_
 * alone, and each accepted change notes its key in changed_. Flush reads the entry again, lays the
 * noted keys over it, lets rising numbers keep the higher value and writes the result. Only a
 * successful write clears the notes, so a failed flush leaves them for the next.
 */
#include "engine/backends/web/WebStore.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Decode compares this with the whole first line, so changing even the number makes existing saves
// unrecognised, and they are set aside instead of loaded.
constexpr std::string_view kHeader = "skyrail-store 1";

constexpr const char* kRefusedProblem =
    "this browser does not let the page keep data (a private window, or storage blocked for this site)";
constexpr const char* kFullProblem = "the browser's storage for this page is full, and the game tries again at every save";

// Escaping the space and the newline is what lets Decode split on them: neither can occur inside a
// written key or text. A space becomes \x20, and the two UTF-8 bytes of é become \xc3\xa9.
void Escape(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // An escape takes four characters, so i + 3 must still be a valid index; a text cut off as
        // \x2 is refused as a whole.
        if (i + 3 >= text.size()) return std::nullopt;
        if (text[i + 1] != 'x') return std::nullopt;
        const int hi = HexDigit(text[i + 2]), lo = HexDigit(text[i + 3]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
    }
    return out;
}

std::optional<StoreValue> ParseValue(char kind, const std::string& text) {
    // Only a string may be empty. Without this check strtoll and strtof would convert nothing,
    // stop at the terminating zero and pass an empty number as 0.
    if (text.empty()) return kind == 's' ? std::optional<StoreValue>(std::string()) : std::nullopt;
    char* end = nullptr;
    errno = 0;
    switch (kind) {
        case 'i': {
            // The range is checked before narrowing: 3000000000 fits a long long but exceeds an
            // int's 2147483647, so it is refused. Beyond even long long, strtoll reports through
            // errno, which it never resets itself, hence the zero above.
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max())
                return std::nullopt;
            return StoreValue(static_cast<int>(v));
        }
        case 'f': {
            const float v = std::strtof(text.c_str(), &end);
            if (*end != '\0' || !std::isfinite(v)) return std::nullopt;  // tiny values set ERANGE and are fine
            return StoreValue(v);
        }
        case 's': return StoreValue(text);
        default: return std::nullopt;
    }
}

}  // namespace

std::string WebStore::Encode(const MemoryStore::Values& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        std::string text;
        char kind = 's';
        if (const int* i = std::get_if<int>(&value)) {
            kind = 'i';
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            kind = 'f';
            char buffer[32];
            // Nine significant digits are enough for any float to read back as the same value:
            // 0.1f is written as 0.100000001.
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*f));
            text = buffer;
        } else {
            Escape(text, std::get<std::string>(value));
        }
        out += kind;
        out += ' ';
        Escape(out, key);
        out += ' ';
        out += text;
        out += '\n';
    }
    return out;
}

WebStore::Decoded WebStore::Decode(std::string_view text) {
    Decoded result;
    const size_t headerEnd = text.find('\n');
    if (text.substr(0, headerEnd) != kHeader) return result;
    result.recognised = true;
    size_t start = headerEnd == std::string_view::npos ? text.size() : headerEnd + 1;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The search starts past the kind and its space. In "i best\x20run 12" it finds index 13,
        // so the key is the 11 characters from index 2 and the value starts at 14. An empty string
        // still has the space before it, and the part after that space is then empty.
        const size_t keyEnd = line.find(' ', 2);
        std::optional<std::string> key;
        std::optional<StoreValue> value;
        if (line.size() >= 3 && line[1] == ' ' && keyEnd != std::string_view::npos) {
            key = Unescape(line.substr(2, keyEnd - 2));
            if (auto raw = Unescape(line.substr(keyEnd + 1))) value = ParseValue(line[0], *raw);
        }
        if (!key || key->empty() || !value) {
            ++result.badLines;
            continue;
        }
        result.values[*key] = std::move(*value);
    }
    return result;
}

WebStore::WebStore(std::unique_ptr<StoreStorage> storage) : storage_(std::move(storage)) {
    std::optional<std::string> text;
    const StoreStorage::Status status = storage_->Read(kEntry, text);
    if (status != StoreStorage::Status::Ok) {
        Report(status);
        Log::Warning("The browser refused the page's storage: the game starts with default settings, and "
                     "progress is not saved until it allows it.");
        return;
    }
    if (!text) {
        Log::Info("Settings and progress are kept in the browser's storage for this page (a fresh start).");
        return;
    }
    Decoded decoded = Decode(*text);
    if (!decoded.recognised) {
        // Keep what was there for someone to look at; the game starts afresh.
        storage_->Write(kSetAsideKey, *text);
        Log::Warning("The saved settings in the browser's storage are not readable; they were set aside under \"" +
                     std::string(kSetAsideKey) + "\" and the game starts with default settings.");
        return;
    }
    if (decoded.badLines > 0) {
        Log::Warning("The saved settings in the browser's storage had " + std::to_string(decoded.badLines) +
                     " unreadable value(s); those settings start from their defaults, the rest is kept.");
    }
    // Loading goes to memory_ directly and notes nothing in changed_; otherwise the first flush
    // would write these older values over whatever another tab saved meanwhile.
    for (auto& [key, value] : decoded.values) memory_.Set(key, std::move(value));
    Log::Info("Settings and progress are kept in the browser's storage for this page.");
}

bool WebStore::HasKey(std::string_view key) const {
    return memory_.HasKey(key);
}

void WebStore::Changed(std::string_view key) {
    changed_[std::string(key)] = true;
}

void WebStore::DeleteKey(std::string_view key) {
    memory_.DeleteKey(key);
    Changed(key);
}

void WebStore::DeleteAll() {
    memory_.DeleteAll();
    // Earlier notes are moot once everything goes; keys set after this are noted afresh and
    // survive the flush.
    changed_.clear();
    clearedAll_ = true;
}

int WebStore::GetInt(std::string_view key, int fallback) const {
    return memory_.GetInt(key, fallback);
}

void WebStore::SetInt(std::string_view key, int value) {
    memory_.SetInt(key, value);
    Changed(key);
}

float WebStore::GetFloat(std::string_view key, float fallback) const {
    return memory_.GetFloat(key, fallback);
}

void WebStore::SetFloat(std::string_view key, float value) {
    memory_.SetFloat(key, value);  // refuses a NaN or an infinity with a warning
    // A refused value is no change, so noting the key would make Flush push this session's old
    // state of it over another tab's.
    if (std::isfinite(value)) Changed(key);
}

std::string WebStore::GetString(std::string_view key, std::string_view fallback) const {
    return memory_.GetString(key, fallback);
}

void WebStore::SetString(std::string_view key, std::string_view value) {
    memory_.SetString(key, value);
    Changed(key);
}

void WebStore::Report(StoreStorage::Status status) {
    switch (status) {
        case StoreStorage::Status::Ok: problem_.clear(); break;
        case StoreStorage::Status::Refused: problem_ = kRefusedProblem; break;
        case StoreStorage::Status::Full: problem_ = kFullProblem; break;
    }
}

bool WebStore::Flush() {
    std::optional<std::string> text;
    StoreStorage::Status status = storage_->Read(kEntry, text);
    if (status != StoreStorage::Status::Ok) {
        Report(status);
        return false;
    }
    // What another tab wrote since, under this session's changes.
    MemoryStore::Values disk;
    if (text) {
        Decoded decoded = Decode(*text);
        if (decoded.recognised) disk = std::move(decoded.values);
    }
    MemoryStore::Values merged = clearedAll_ ? MemoryStore::Values{} : disk;
    for (const auto& [key, unused] : changed_) {
        auto ours = memory_.AllValues().find(key);
        // A noted key that memory_ lacks was deleted in this session, so it must leave the entry
        // as well.
        if (ours == memory_.AllValues().end()) {
            merged.erase(key);
        } else {
            merged[key] = ours->second;
        }
    }
    // Skipped after DeleteAll, since the higher stored numbers would undo the reset. Otherwise a
    // stored 7 against this session's 5 puts 7 in merged; a key deleted here is no longer in
    // merged and does not come back.
    if (rising_ && !clearedAll_) {
        for (auto& [key, value] : merged) {
            if (!rising_(key)) continue;
            auto before = disk.find(key);
            const int* theirs = before == disk.end() ? nullptr : std::get_if<int>(&before->second);
            int* mine = std::get_if<int>(&value);
            if (theirs && mine && *theirs > *mine) *mine = *theirs;
        }
    }
    status = storage_->Write(kEntry, Encode(merged));
    if (status != StoreStorage::Status::Ok) {
        // Only the first failure in a row is logged, while problem_ is still empty. Report has to
        // come before the message, which quotes problem_; the call after the block keeps the
        // reason current on later failures.
        if (problem_.empty()) {
            Report(status);
            Log::Warning("Saving to the browser's storage failed: " + problem_ + ".");
        }
        Report(status);
        return false;
    }
    // Progress another tab made is this session's too from now on.
    if (rising_) {
        for (const auto& [key, value] : merged) {
            const int* v = std::get_if<int>(&value);
            // An absent key needs its own test, because GetInt would return the fallback *v and
            // the comparison would fail. Setting memory_ directly leaves the key unnoted, as the
            // entry already holds this value.
            if (v && rising_(key) && (!memory_.HasKey(key) || *v > memory_.GetInt(key, *v))) memory_.SetInt(key, *v);
        }
    }
    changed_.clear();
    clearedAll_ = false;
    if (!problem_.empty()) Log::Info("Saving to the browser's storage works again.");
    problem_.clear();
    return true;
}

}  // namespace engine
