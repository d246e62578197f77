/*
 * Supplies the colours, icon names, beam texture, additive materials and spark emitters from which
 * the power-ups are put together. The two lookups accept any index and fall back when it is out of
 * range. The beam texture is drawn once, on first use, and then shared, while each call for a
 * material makes a new one, so that a user can tint or scroll its own without touching the others.
 */
#include "content/powerups/PowerUpLook.h"

#include <cmath>

#include "content/Effects.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"

namespace content {

using engine::Color;

// The table's order is the meaning of the index, so a new power-up needs an entry here, one in
// PowerUpIcon and both bounds raised.
Color PowerUpColor(int index) {
    static const Color kColors[] = {
        Color::Hex(0x4affd2),  // energy: mint
        Color::Hex(0xc46bff),  // sphere: violet
        Color::Hex(0x428bff),  // pulsar: the robot's blue glow
        Color::Hex(0xff8a42),  // steerable laser: the robot's orange glow
        Color::Hex(0xff4a8a),  // laser fan: rose
    };
    return index >= 0 && index < 5 ? kColors[index] : Color::White();
}

const char* PowerUpIcon(int index) {
    static constexpr const char* kIcons[] = {"energy", "sphere", "pulsar", "laser", "double_laser"};
    return index >= 0 && index < 5 ? kIcons[index] : kIcons[0];
}

const engine::TexturePtr& BeamTexture() {
    static const engine::TexturePtr texture = [] {
        constexpr int kW = 64;
        constexpr int kH = 16;
        auto t = std::make_shared<engine::Texture>(kW, kH, "PowerUpBeam");
        for (int y = 0; y < kH; ++y) {
            // Sampling at pixel centres keeps the beam symmetrical: row 0 gives -0.9375 and row 15
            // gives 0.9375.
            const float v = (static_cast<float>(y) + 0.5f) / kH * 2.f - 1.f;  // -1 .. 1 across
            const float across = std::exp(-v * v * 3.f);
            for (int x = 0; x < kW; ++x) {
                const float u = static_cast<float>(x) / kW;
                // Two whole cosine cycles fit the width, so the right edge meets the left without
                // a seam when it repeats. The cube narrows the bright bands; the result runs from
                // 0.65 to 1.
                const float band = 0.65f + 0.35f * std::pow(0.5f + 0.5f * std::cos(u * 6.2831853f * 2.f), 3.f);
                const float core = std::exp(-v * v * 40.f);  // a white-hot thread in the middle
                // Beside the centre line the sum passes 1 even between bands (about 0.64 + 0.51),
                // so the cap keeps the thread evenly bright.
                const float value = std::fmin(1.f, across * band + core * 0.6f);
                t->SetPixel(x, y, Color(1.f, 1.f, 1.f, value));
            }
        }
        t->wrap = engine::Texture::Wrap::Repeat;
        t->MarkChanged();
        return t;
    }();
    return texture;
}

engine::MaterialPtr GlowMaterial(Color color, engine::TexturePtr texture) {
    engine::MaterialPtr m = engine::Material::Create("Additive");
    m->SetMainColor(color);
    m->SetFloat("_Glow", 1.f);
    if (texture) m->SetTexture("_MainTex", std::move(texture));
    return m;
}

engine::ParticleEmitter& AddSparks(engine::GameObject& parent, Color color, float rate, float size, float speed,
                                   float life) {
    // The particle cap is the number alive at a steady rate plus 8 spare: 120 per second living up
    // to 0.25 s gives 30 + 8 = 38.
    auto& sparks = AddEmitter(
        parent, {.looping = true,
                 .rate = rate,
                 .startLifetime = {life * 0.6f, life},
                 .startSpeed = {speed * 0.3f, speed},
                 .startSize = {size * 0.6f, size},
                 .startColor = Color(1.f, 1.f, 1.f, 1.f),
                 .startColorTo = color,
                 .space = engine::ParticleEmitter::SimulationSpace::World,
                 .maxParticles = static_cast<int>(rate * life) + 8,
                 .shape = engine::ParticleEmitter::Shape::Sphere,
                 .shapeRadius = 0.3f,
                 .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}},
                 .colorOverLifetime = engine::ColorGradient::FromTo(Color::White(), color.WithAlpha(0.f))});
    return sparks;
}

}  // namespace content
