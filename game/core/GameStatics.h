#pragma once
// The game's shared static state, all of it in one list: the managers' `instance` references, the static
// events, the flags that outlive a scene (Player.alive, the fade's colour and target, the loader's game type,
// the volume fade, the mute choice, a pending first-run gift, the open sub-page) and the counters that the
// hints read. Reset puts every one of them back to what a fresh start of the program holds, so that a world
// made after it sees nothing of one made before (the tests make a new world for every case). A static added
// to the game belongs here too.

namespace skyrail {

class GameStatics {
public:
    // Every instance reference empty, every event without subscribers, every flag at its start value. The
    // settings facade goes back to its session store (SettingsManager::SetStore(nullptr)).
    static void Reset();
};

}  // namespace skyrail
