#pragma once
// What the renderer draws of a particle emitter: its living particles, each a camera-facing quad (or a streak
// along its motion), with the emitter's material. The particle emitter (engine/particles) is one; the frame
// plan and the render registry know particles only through this, so particles build on the renderer and
// never the other way round.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace engine {

class ParticleSource : public Component {
public:
    // Local: particles move with the emitter. World: once emitted they stay where the world put them
    // (trails).
    enum class SimulationSpace { Local, World };
    // Billboard: square quads. Stretched: quads drawn out along the particle's motion (sparks, streaks).
    enum class RenderMode { Billboard, Stretched };

    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age = 0.f;
        float lifetime = 1.f;
        float startSize = 1.f;
        float size = 1.f;      // this frame, after size over lifetime
        float rotation = 0.f;  // degrees, in the screen plane
        float angularVelocity = 0.f;
        Color startColor;
        Color color;  // this frame, after colour over lifetime
    };

    // The material drawn with when none is set: "Particles/Additive" with the engine's soft dot.
    static const MaterialPtr& DefaultMaterial();

    // The living particles, in the simulation space.
    virtual const std::vector<Particle>& Particles() const = 0;
    virtual int ParticleCount() const = 0;
    virtual SimulationSpace Space() const = 0;
    // Local space to world for particles simulated in local space.
    virtual Mat4 SimulationToWorld() const = 0;
    // The material set on the source; empty draws with DefaultMaterial().
    virtual const MaterialPtr& GetMaterial() const = 0;
    virtual RenderMode GetRenderMode() const = 0;
    // Stretched: the quad's length is size × LengthScale + speed × SpeedScale.
    virtual float LengthScale() const = 0;
    virtual float SpeedScale() const = 0;
    // The creation number that orders the render registry's list of sources.
    virtual uint64_t RegistryOrder() const = 0;
};

}  // namespace engine
