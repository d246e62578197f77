/*
 * Ranks survivor runs and turns a city's board into text and back. Record is the whole round trip:
 * Load decodes the stored text, Insert finds the place, and Save encodes the result if the run
 * made the board. Decode feeds its lines through Insert as well, so order and length follow from
 * one routine. CleanName and PlainFileName guard the text form on both ways, keeping tabs and line
 * breaks out of the fields.
 */
#include "game/core/SurvivorBoard.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "engine/core/Log.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

namespace {

// Encode writes this and Decode demands it, so changing it makes lines already stored unreadable.
constexpr std::string_view kForm = "1";

// Reads a number only if it fills the whole text: "12x" stops before the x and fails, as do an
// empty text and a value too big for T. On failure out keeps its old value.
template <class T>
bool Whole(std::string_view text, T low, T high, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Empty pieces are kept, so the field count stays reliable: a line ending in a tab still yields
// its empty last field. The pieces are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

// A replay file's name: a plain file name, nothing that could climb out of the replay folder.
bool PlainFileName(std::string_view name) {
    // An empty name passes, because all_of holds for an empty range; that is how an entry without
    // a replay gets through.
    if (name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

}  // namespace

// A strict order, as the binary search in Insert needs: runs equal in all three values rank before
// neither. 90 seconds with score 10 beats 80 seconds with score 500.
bool SurvivorBoard::Before(const Entry& a, const Entry& b) {
    if (a.seconds != b.seconds) return a.seconds > b.seconds;
    if (a.score != b.score) return a.score > b.score;
    return a.date < b.date;
}

int SurvivorBoard::Insert(Entry entry) {
    entry.name = CleanName(entry.name);
    // An unfit replay name costs the entry its replay, not its place.
    if (!PlainFileName(entry.replay)) entry.replay.clear();
    // After every run that ranks before it or ties with it: an equal run that came first keeps its place.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                               [](const Entry& e, const Entry& other) { return Before(e, other); });
    // Taken before the insertion, which may invalidate the iterator. On a full board, a run behind
    // all ten gets place 11 and is turned away.
    const auto place = static_cast<int>(at - entries.begin()) + 1;
    if (place > kPlaces) return 0;
    entries.insert(at, std::move(entry));
    if (static_cast<int>(entries.size()) > kPlaces) entries.resize(kPlaces);
    return place;
}

std::string SurvivorBoard::Encode() const {
    std::string out;
    for (const Entry& e : entries) {
        out += kForm;
        // Entries are public and may have been changed without Insert, so both texts are checked
        // again; a stray tab or line break would shift the fields.
        out += '\t' + std::to_string(e.seconds) + '\t' + std::to_string(e.score) + '\t' +
               std::to_string(e.date) + '\t' + CleanName(e.name) + '\t' +
               (PlainFileName(e.replay) ? e.replay : std::string()) + '\n';
    }
    return out;
}

SurvivorBoard SurvivorBoard::Decode(std::string_view text, const std::string& where) {
    SurvivorBoard board;
    int lineNumber = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Blank lines count too, so the number in a warning matches the stored text.
        ++lineNumber;
        if (line.empty()) continue;
        const std::vector<std::string_view> f = Split(line, '\t');
        Entry e;
        // The size test comes first, so the indexing after it stays in range. A name must already
        // be in the form CleanName gives, otherwise the line is refused rather than altered.
        const bool ok = f.size() == 6 && f[0] == kForm && Whole(f[1], 0, 999'999'999, e.seconds) &&
                        Whole(f[2], 0, 999'999'999, e.score) &&
                        Whole<int64_t>(f[3], 0, int64_t{253'402'300'799}, e.date) && !f[4].empty() &&
                        CleanName(f[4]) == f[4] && PlainFileName(f[5]);
        if (!ok) {
            engine::Log::Warning("Line " + std::to_string(lineNumber) + " of " + where +
                                 " cannot be read (\"" + engine::Log::Printable(line, 60) +
                                 "\"); that place reads as empty and the rest of the board is kept.");
            continue;
        }
        e.name = std::string(f[4]);
        e.replay = std::string(f[5]);
        // Going through Insert sorts lines stored out of order and drops those beyond the last
        // place.
        board.Insert(std::move(e));
    }
    return board;
}

SurvivorBoard SurvivorBoard::Load(int city) {
    return Decode(SettingsManager::SurvivorBoardText(city),
                  "the survivor board of city " + std::to_string(city + 1));
}

void SurvivorBoard::Save(int city) const {
    SettingsManager::SetSurvivorBoardText(city, Encode());
}

int SurvivorBoard::Record(int city, Entry entry) {
    SurvivorBoard board = Load(city);
    const int place = board.Insert(std::move(entry));
    // A run that misses the board leaves the stored text untouched.
    if (place > 0) board.Save(city);
    return place;
}

std::string SurvivorBoard::CleanName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, because where char is signed the bytes of UTF-8 characters would
        // be negative and dropped as control characters.
        if (u < 0x20 || u == 0x7f) continue;
        out += c;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "Player";
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > kMaxName) {
        size_t cut = kMaxName;
        // Not inside a character: back to the first byte of the one that would be cut.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
        // The cut can expose a space inside the name as its new end. Trimming it keeps a cleaned
        // name unchanged by a second cleaning, which Decode relies on.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    }
    // Text made only of continuation bytes can be cut down to nothing, hence the second fallback.
    return out.empty() ? "Player" : out;
}

std::string SurvivorBoard::DateText(int64_t date) {
    const auto t = static_cast<std::time_t>(date);
    std::tm parts{};
    // Fills the caller's own struct instead of a shared static one, and gives UTC whatever the
    // local time zone; 0 becomes "1970-01-01".
    gmtime_r(&t, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

}  // namespace skyrail
