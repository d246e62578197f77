#pragma once
// Where an asteroid struck the city: a ring of fire that opens flat on the ground and cools as it spreads,
// under the template's own flash. The object removes itself when the ring has faded.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class MeshRenderer;
}

namespace skyrail {

class CityImpact : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> ring;        // a flat ring of radius 1, additive
    engine::Color color{1.f, 0.45f, 0.2f, 1.f};    // the ring's colour as it opens
    float radius = 9.f;                            // how wide it has opened at the end
    float length = 0.7f;                           // seconds until it has faded

    // How far the ring has opened (0 to 1) and how bright it is (1 to 0), `age` seconds after the strike.
    static float Opening(float age, float length);
    static float Brightness(float age, float length);

    // On the first frame: the ring starts closed.
    void Start() override;
    // Every frame: the ring opens and cools; at the end the object goes.
    void Update() override;

private:
    void Apply();
    float age_ = 0.f;
};

}  // namespace skyrail
