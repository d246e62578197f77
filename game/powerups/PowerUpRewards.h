#pragma once
// How the power-up stock grows: the first clear of a level adds one unit of the power-up of index
// level mod 5, and the first clear of a boss level (9, 19, ... 79) adds one of each instead. A level cleared
// before earns nothing. The first clear is kept in the store's per-level flag, and the stock and the flag
// are flushed together.
#include <array>
#include <string>

namespace skyrail {

class PowerUpRewards {
public:
    static constexpr int kKinds = 5;

    // What one clear earned: units per power-up index.
    struct Earned {
        std::array<int, kKinds> units{};
        bool Any() const;
        // The end window's line: "+1 Pulsar", or "+1 Energy  +1 Sphere ..." for a boss level; empty when
        // nothing was earned.
        std::string Text() const;
    };

    // Whether a level ends with a boss fight (the last of every ten).
    static bool IsBossLevel(int level);
    // What the first clear of `level` earns, whatever the store holds.
    static Earned ForFirstClear(int level);
    // Called once when `level` is completed: on its first clear, adds the earned units to the stock, marks
    // the level cleared and flushes; on a later clear it changes nothing. Returns what was earned. A level
    // outside 0 to 79 earns nothing.
    static Earned LevelCompleted(int level);
};

}  // namespace skyrail
