#pragma once
// How the game names a level to the player: "City 1 · Level 4" for level 3. Levels 0 to 29 are the first
// city's levels 1 to 30; levels from 30 on are the second city's, counted from 1 again.
#include <string>

namespace skyrail {

class LevelTitle {
public:
    static std::string Of(int level);
};

}  // namespace skyrail
