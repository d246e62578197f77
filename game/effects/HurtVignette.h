#pragma once
// A short red glow at the edges of the screen whenever the robot loses health, so a player sees at once that
// something hurt them and from where. A hit on the robot lights the edge on the side it came from (a hit
// from the left, the left edge); an asteroid that reached the city lights the bottom edge and, fainter, the
// sides. The glow comes at once and fades over `length` real seconds, so it fades even while the game runs
// slow or stands still after a death.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "game/player/Player.h"

namespace engine {
class Image;
}

namespace skyrail {

class HurtVignette : public engine::Component {
public:
    enum Edge { LEFT = 0, RIGHT = 1, BOTTOM = 2, TOP = 3 };
    using Weights = std::array<float, 4>;

    std::array<engine::Ref<engine::Image>, 4> edges;  // by Edge; their sprites fade towards the middle
    engine::Color color{0.95f, 0.08f, 0.06f, 1.f};
    float peakAlpha = 0.85f;  // the opacity of a fully lit edge
    float length = 0.6f;      // seconds for a lit edge to fade out
    Weights level{};         // how lit each edge is now, 0 to 1

    // How strongly each edge lights for a hit coming from `direction` on the screen (x right, y up, from the
    // robot towards what hit it): the edges it points at, in proportion. No direction lights all four.
    static Weights EdgesToward(engine::Vec2 direction);
    // The edges an asteroid reaching the city lights.
    static Weights CityEdges();
    // The edges a hurt lights, seen through the scene's main camera.
    Weights EdgesFor(const Player::Hurt& hurt) const;

    // Lights the edges for a hurt (an edge already lit more stays so).
    void Show(const Player::Hurt& hurt);

    // When it is created: listens for the robot's hurts.
    void Awake() override;
    // Every frame: fades the edges.
    void Update() override;

private:
    void Apply();
    engine::Subscription hurt_;
};

}  // namespace skyrail
