/*
 * Builds one object with a path-following component and four child emitters, and wires them
 * together. The component receives the line strip, the map centre and two lists, of carriers and
 * of their emitters. The emitters do not play on awake, so they stay dark until something starts
 * them.
 */
#include "content/city/RailParticles.h"

#include <string>

#include "content/Effects.h"
#include "content/city/CityLook.h"
#include "engine/core/World.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/LineStrip.h"
#include "game/core/Tags.h"
#include "game/powerups/TextureParticleFollowPath.h"

namespace content {

using engine::Color;
using engine::ParticleEmitter;

void AddRailParticles(engine::World& world, engine::LineStrip& rail, const CityLook& look) {
    engine::GameObject& root = world.CreateObject(kRailParticlesName);
    auto& train = root.AddComponent<skyrail::TextureParticleFollowPath>();
    train.lineRenderer = &rail;
    // The tag is looked up once, here, so the map centre has to be in the scene before this call.
    train.mapCenter = world.FindWithTag(skyrail::Tags::kMapCenter);
    const Color color = look.railCharge;
    for (int k = 0; k < 4; ++k) {
        engine::GameObject& carrier = root.AddChild("Carrier" + std::to_string(k));
        // Carriers stand four points apart, the last at initialPos + 12, so the strip needs its
        // points set by now and has to reach that index.
        carrier.transform().SetPosition(rail.GetPosition(train.initialPos + 4 * k));
        // The rates fall 70, 58, 46, 34. At 70 a second and 0.8 seconds of life about 56 particles
        // live at once, within the cap of 70.
        auto& glow = AddEmitter(carrier, {.playOnAwake = false,
                                          .looping = true,
                                          // the head of the train burns brightest
                                          .rate = 70.f - 12.f * static_cast<float>(k),
                                          .startLifetime = {0.4f, 0.8f},
                                          .startSpeed = {0.5f, 2.5f},
                                          .startSize = {0.8f, 1.6f},
                                          .startColor = Color::White(),
                                          .startColorTo = color,
                                          .space = ParticleEmitter::SimulationSpace::World,
                                          .maxParticles = 70,
                                          .shape = ParticleEmitter::Shape::Sphere,
                                          .shapeRadius = 0.4f,
                                          .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.3f}},
                                          .colorOverLifetime = engine::ColorGradient::FromTo(
                                              Color::White(), color.WithAlpha(0.f))});
        // The two lists run in parallel: entry k of each belongs to carrier k, so push to both or
        // neither.
        train.listParticleTransform.push_back(&carrier);
        train.listParticleSystem.push_back(&glow);
    }
}

}  // namespace content
