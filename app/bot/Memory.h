#pragma once
// What the bot remembers of the enemies, shots and pickups it has seen: when it first saw each, from when
// it acts on it (its reaction, drawn once), the aim error its hand has on it for now, and, to tell at the
// end of a frame what became of what went, what each would do to the robot or what was left of it.
#include <vector>

#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace app::bot {

class Memory {
public:
    struct Seen {
        engine::Ref<engine::GameObject> object;
        double since = 0.0;       // game time at which it was first seen
        double noticeAt = 0.0;    // game time from which the bot acts on it
        float aimError = 0.f;     // degrees, this target's present error
        double errorUntil = 0.0;  // when the error is drawn again
        float damage = 0.f;       // asteroids: what it does when it lands; wheels: its life; pickups: 1 a shield
        bool gone = false;
    };

    explicit Memory(const Skill& skill) : skill_(skill) {}

    // After a frame: marks everything as gone, then what the look shows as still there (a new thing gets
    // its reaction time), with what it would do or has left.
    void Observe(const Snapshot& look, double now);
    // Before deciding: writes into the look when each thing in it was first seen and is acted on.
    void Recall(Snapshot& look, double now);
    // The aim, `angle` degrees, with the hand's error on `target` added; the error drifts every so often.
    float WithAimError(float angle, engine::GameObject* target, double now);
    // Forgets what has gone.
    void Forget();

    const std::vector<Seen>& Asteroids() const { return asteroids_; }
    const std::vector<Seen>& Wheels() const { return wheels_; }
    const std::vector<Seen>& Pickups() const { return pickups_; }

private:
    Seen& Remember(std::vector<Seen>& list, engine::GameObject& object, double now);

    const Skill& skill_;
    std::vector<Seen> asteroids_;
    std::vector<Seen> wheels_;
    std::vector<Seen> shots_;
    std::vector<Seen> missiles_;
    std::vector<Seen> pickups_;
};

}  // namespace app::bot
