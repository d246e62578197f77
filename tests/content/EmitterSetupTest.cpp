// An emitter written as one description: the description's defaults are the emitter's own, every field it
// names reaches the emitter, and what it leaves out stays as a bare emitter has it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Effects.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"

namespace {

using content::EmitterSetup;
using engine::Color;
using engine::ParticleEmitter;

// What can be read back of an emitter's settings, one text per setting.
std::vector<std::pair<std::string, std::string>> Settings(const ParticleEmitter& e) {
    // std::to_string writes a float with six decimals, so a range of 0.5 to 0.9 reads
    // "0.500000..0.900000", and two values that differ by less than about a millionth can read as
    // equal.
    auto range = [](ParticleEmitter::Range r) {
        return std::to_string(r.min) + ".." + std::to_string(r.max);
    };
    auto color = [](Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    };
    // Time and count both go into the text, so a burst with the right count at the wrong moment
    // still shows as a difference. An emitter without bursts gives an empty text.
    std::string bursts;
    for (const auto& b : e.Bursts())
        bursts += std::to_string(b.time) + ":" + std::to_string(b.count) + " ";
    std::string sizeKeys;
    for (const auto& k : e.SizeOverLifetime().Keys())
        sizeKeys += std::to_string(k.time) + ":" + std::to_string(k.value) + " ";
    std::string colorKeys;
    for (const auto& k : e.ColorOverLifetime().Keys())
        colorKeys += std::to_string(k.time) + ":" + color(k.color) + " ";
    // The tests pair two of these lists by index, which works because the order is fixed here and
    // does not depend on the emitter. The material is represented by its shader name alone, so two
    // materials of one shader read the same.
    return {{"playOnAwake", std::to_string(e.PlayOnAwake())},
            {"looping", std::to_string(e.Looping())},
            {"duration", std::to_string(e.Duration())},
            {"rate", std::to_string(e.Rate())},
            {"bursts", bursts},
            {"startLifetime", range(e.StartLifetime())},
            {"startSpeed", range(e.StartSpeed())},
            {"startSize", range(e.StartSize())},
            {"startRotation", range(e.StartRotation())},
            {"angularVelocity", range(e.AngularVelocity())},
            {"startColor", color(e.StartColor())},
            {"gravityModifier", std::to_string(e.GravityModifier())},
            {"drag", std::to_string(e.Drag())},
            {"space", std::to_string(static_cast<int>(e.Space()))},
            {"maxParticles", std::to_string(e.MaxParticles())},
            {"unscaledTime", std::to_string(e.UsesUnscaledTime())},
            {"shape", std::to_string(static_cast<int>(e.GetShape()))},
            {"shapeRadius", std::to_string(e.ShapeRadius())},
            {"coneAngle", std::to_string(e.ConeAngle())},
            {"emitFromShell", std::to_string(e.EmitFromShell())},
            {"sizeOverLifetime", sizeKeys},
            {"colorOverLifetime", colorKeys},
            {"material", e.GetMaterial() ? e.GetMaterial()->ShaderName() : "none"},
            {"renderMode", std::to_string(static_cast<int>(e.GetRenderMode()))},
            {"lengthScale", std::to_string(e.LengthScale())},
            {"speedScale", std::to_string(e.SpeedScale())}};
}

// The expected values come from a bare emitter in the same world, not from numbers written here. A
// changed engine default therefore moves the expectation with it, and the test fails until the
// description's default follows.
TEST(EmitterSetup, AnEmptyDescriptionMakesTheEmitterABareOneWouldBe) {
    engine::World world;
    const auto& bare = world.CreateObject("Bare").AddComponent<ParticleEmitter>();
    const auto& described = content::AddEmitter(world.CreateObject("Described"), {});
    const auto want = Settings(bare);
    const auto got = Settings(described);
    // EXPECT lets the loop run on, so one run names each setting that has drifted.
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i].second, want[i].second) << want[i].first;
    EXPECT_TRUE(described.IsEmitting()) << "it plays on creation, as a bare emitter does";
}

// Each value below has to differ from the bare emitter's, or the comparison at the end fails even
// though the field arrived. A setting added to Settings() needs such a value here too. The second
// start colour is not among the settings read back; the particles of the next test show it.
// Designated initialisers must keep the order in which the struct declares its fields.
TEST(EmitterSetup, EveryFieldItNamesReachesTheEmitter) {
    engine::World world;
    const auto& bare = world.CreateObject("Bare").AddComponent<ParticleEmitter>();
    const auto& e = content::AddEmitter(
        world.CreateObject("Described"),
        {.playOnAwake = false,
         .looping = false,
         .duration = 0.4f,
         .rate = 3.f,
         .bursts = {{0.f, 12}, {0.2f, 5}},
         .startLifetime = {0.5f, 0.9f},
         .startSpeed = {-2.f, 4.f},
         .startSize = 0.3f,
         .startRotation = {10.f, 20.f},
         .angularVelocity = 45.f,
         .startColor = Color(1.f, 0.5f, 0.25f, 1.f),
         .startColorTo = Color::White(),
         .gravityModifier = 0.25f,
         .drag = 1.5f,
         .space = EmitterSetup::Space::World,
         .maxParticles = 64,
         .unscaledTime = true,
         .shape = EmitterSetup::Shape::Sphere,
         .shapeRadius = 2.f,
         .coneAngle = 12.f,
         .emitFromShell = true,
         .sizeOverLifetime = {{0.f, 1.f}, {1.f, 0.2f}},
         .colorOverLifetime = engine::ColorGradient::FromTo(Color::White(), Color(1.f, 1.f, 1.f, 0.f)),
         .material = engine::Material::Create("Particles/Alpha"),
         .renderMode = EmitterSetup::Mode::Stretched,
         .lengthScale = 2.f,
         .speedScale = 0.1f});
    const auto before = Settings(bare);
    const auto after = Settings(e);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NE(after[i].second, before[i].second) << after[i].first << " stayed at the emitter's default";
    EXPECT_FALSE(e.IsEmitting()) << "made outside a builder, it stops the play it began on creation";
}

// The two descriptions differ in the second colour alone. Red has no blue and the other end is
// pure blue, so the blue channel tells a spread colour from a single one.
TEST(EmitterSetup, OneStartColourColoursEveryParticleAndTwoSpreadThem) {
    engine::World world;
    const Color red(1.f, 0.f, 0.f, 1.f);
    // A rate of zero and a world that is never stepped leave Emit as the source of the particles
    // looked at.
    auto& one = content::AddEmitter(world.CreateObject("One"), {.rate = 0.f, .startColor = red});
    auto& two =
        content::AddEmitter(world.CreateObject("Two"),
                            {.rate = 0.f, .startColor = red, .startColorTo = Color(0.f, 0.f, 1.f, 1.f)});
    one.Emit(20);
    two.Emit(20);
    bool spread = false;
    for (const auto& p : one.Particles())
        EXPECT_EQ(p.startColor.b, 0.f);
    // The colours within the spread are not fixed, so one particle out of twenty with some blue in
    // it is enough.
    for (const auto& p : two.Particles())
        spread = spread || p.startColor.b > 0.f;
    EXPECT_TRUE(spread);
}

}  // namespace
