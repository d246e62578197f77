#pragma once
// A player made of code: it works the same on-screen controls a person does (a finger on the aim joystick,
// another on the arrow buttons), aims at the most urgent enemy and steps out of the way of what falls at it.
// Once the end window has finished counting it reports the run as one JSON line.
#include <chrono>
#include <optional>
#include <string>

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace app {

class Bot {
public:
    enum class Outcome { Complete, Failed, Timeout };
    struct Report {
        int level = 0;
        Outcome outcome = Outcome::Timeout;
        int score = 0;
        long long frames = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
    };

    explicit Bot(int level);

    // Before each frame: writes this frame's touches (or keys) into the world's input.
    void Drive(engine::World& world);
    // After each frame: the report once the run is over or out of time, else nothing.
    std::optional<Report> Check(engine::World& world);

    static std::string ToJson(const Report& report);
    // Game time after which a run that has not ended is given up.
    static constexpr double kTimeLimitSeconds = 20.0 * 60.0;

private:
    // One simulated finger: where it is and whether it was down last frame.
    struct Finger {
        explicit Finger(int fingerId) : id(fingerId) {}
        int id;
        bool down = false;
        bool wasDown = false;
        engine::Vec2 position;
        engine::Vec2 last;
    };
    void Aim(engine::World& world);
    void Move(engine::World& world);
    void Feed(engine::World& world);

    int level_;
    double gameSeconds_ = 0.0;
    long long frames_ = 0;
    std::chrono::steady_clock::time_point start_;
    Finger aim_{11};
    Finger move_{12};
    engine::Vec2 aimPress_;
    int moveDir_ = 0;
    int pressedDir_ = 0;
};

}  // namespace app
