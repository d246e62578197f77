#pragma once
// The bot's hands: one finger on the aim stick, another on the movement control the player has chosen (the
// arrow buttons or the movement stick; the arrow keys for the keyboard), and the power-up keys. Each frame
// they are told what to hold, then write it into the world's input as a person's touches and keys would be.
#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace app::bot {

class Hands {
public:
    // Whether there is an aim stick to hold.
    static bool CanAim();
    // Before deciding: nothing held yet this frame.
    void Release();
    // Holds the aim stick towards `degrees` from straight up (positive to the right).
    void Aim(float degrees);
    // Holds the movement control that walks the robot `dir` (-1 left, 1 right).
    void Walk(int dir);
    // Holds the key of power-up `index` (0 to 4).
    void PressPowerUp(int index) { powerUpKey_ = index; }
    // Writes this frame's touches and keys into the world's input.
    void Feed(engine::World& world);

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

    Finger aim_{11};
    Finger move_{12};
    engine::Vec2 aimPress_;
    int moveDir_ = 0;
    int pressedDir_ = 0;
    int powerUpKey_ = -1;
};

}  // namespace app::bot
