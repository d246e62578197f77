#pragma once
// The local board of survivor runs, one per city: the ten best runs, each with the player's name, its score,
// the time survived and the date. Longer survival ranks first, then the higher score, then the earlier run
// (a tie goes to whoever got there first). A place may keep a replay: the entry holds the replay file's name,
// empty when it has none.
//
// Kept in the store as one text per city ("survivorBoard_0"), one line a run, its fields between tabs:
//   1<TAB>seconds<TAB>score<TAB>unix time<TAB>name<TAB>replay
// (the leading 1 is the line's form). A line that cannot be read is left out with a warning naming the city
// and the line; the others are kept, and the next run recorded writes the board back without it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skyrail {

class SurvivorBoard {
public:
    static constexpr int kPlaces = 10;
    // Names are cut to this many characters (bytes of UTF-8, not cutting a character in two).
    static constexpr size_t kMaxName = 24;

    struct Entry {
        std::string name;
        int score = 0;
        int seconds = 0;     // whole seconds survived
        int64_t date = 0;    // when the run ended, seconds since 1970 (UTC)
        std::string replay;  // the replay file's name; empty for none
    };

    std::vector<Entry> entries;  // best first, at most kPlaces

    // Set by whatever records replays: the file name of the replay of the run that just ended in a city (a
    // plain file name, empty for none). The end window asks it when it puts the run on the board.
    static inline std::function<std::string(int city)> replayOfRun;

    // Puts a run in its place; returns its place from 1, or 0 when it does not make the board.
    int Insert(Entry entry);
    // Whether a ranks before b.
    static bool Before(const Entry& a, const Entry& b);

    // The compact text, and back. `where` names the board in warnings ("the survivor board of city 1").
    std::string Encode() const;
    static SurvivorBoard Decode(std::string_view text, const std::string& where);

    // The city's board in the store, and writing it back (flushed).
    static SurvivorBoard Load(int city);
    void Save(int city) const;
    // Records a run on the city's board in the store; its place from 1, or 0 when it does not make it.
    static int Record(int city, Entry entry);

    // A name as the board keeps it: no control characters or tabs, trimmed, cut to kMaxName; "Player" for
    // none left.
    static std::string CleanName(std::string_view name);
    // "2027-01-02": the date of a time (UTC).
    static std::string DateText(int64_t date);
};

}  // namespace skyrail
