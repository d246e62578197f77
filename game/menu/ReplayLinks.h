#pragma once
// The game's side of its kept replays: the screens ask for a run to be watched (the best run of a level, the
// run just played, the attract mode's run), and the program, which keeps the replays, plays it and brings
// the player back where the request came from. Whether a level has a best run kept is the program's to say.
#include <functional>
#include <optional>

namespace skyrail {

class ReplayLinks {
public:
    enum class Kind { BEST_RUN, LAST_RUN, ATTRACT };
    struct Request {
        Kind kind = Kind::BEST_RUN;
        int level = -1;
    };

    // Asks for a run to be watched after this frame; a later ask in the same frame replaces it.
    static void Ask(Request request) { pending_ = request; }
    // The request of the last frame, once.
    static std::optional<Request> Take() {
        std::optional<Request> r = pending_;
        pending_.reset();
        return r;
    }

    // Set by the program that keeps replays: whether a level has a best run kept. None: no level has.
    static inline std::function<bool(int level)> hasBestRun;
    static bool HasBestRun(int level) { return hasBestRun && hasBestRun(level); }
    // Whether a replay is playing instead of the game (the screens' buttons do nothing meanwhile).
    static inline bool watching = false;

private:
    static inline std::optional<Request> pending_;
};

}  // namespace skyrail
