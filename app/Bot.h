#pragma once
// A player made of code. It works the same on-screen controls a person does: one finger on the aim stick,
// dragged towards the most urgent enemy it can reach (the one that would reach the city first), with the lead
// that the shots' climb and turn round the ring need; and another on the arrow buttons (or the movement
// stick, or the arrow keys, whichever controller is chosen) to step out of the way of the shooters' shots and
// to keep near the middle of its arc. Once the end window has opened and finished counting it reports the
// run.
#include <chrono>
#include <optional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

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

    // `level` is the level reported; below 0, the stored selected level.
    explicit Bot(int level);

    // Before each frame: writes this frame's touches (and keys) into the world's input.
    void Drive(engine::World& world);
    // After each frame: the report once the run is over or out of time, else nothing.
    std::optional<Report> Check(engine::World& world);

    static std::string ToJson(const Report& report);
    // Game time after which a run that has not ended is given up.
    static constexpr double kTimeLimitSeconds = 20.0 * 60.0;

    // Where to aim a shot that leaves `from` to meet something at `target` moving `ringSpeed` degrees per
    // second round the rail and sinking `sinkSpeed` units per second, for the shots' flight (each second a
    // share r of 100 in degrees round the centre and 1 − r of it in height). Empty when no shot gets there
    // in time, below the ceiling. The aim angle is degrees from straight up, positive to the right (the way
    // the ring angle grows in front of the camera).
    struct Aim {
        float angle = 0.f;
        float seconds = 0.f;  // until the shot meets the target
    };
    static std::optional<Aim> AimAt(engine::Vec3 centre, engine::Vec3 from, engine::Vec3 target,
                                    float ringSpeed, float sinkSpeed);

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
    void AimStick(engine::World& world);
    void Move(engine::World& world);
    int DodgeDirection(engine::World& world) const;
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
