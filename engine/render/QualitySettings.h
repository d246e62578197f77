#pragma once
// What each engine quality level (0 very low to 4 very high, World::QualityLevel()) trades for speed.
//
//   level  resolution  particles  glow  MSAA  point lights
//     0       0.5        0.25      off    0        2
//     1       0.7        0.5       off    0        4
//     2       0.85       0.75      off    2        6
//     3       1.0        1.0       on     4        8
//     4       1.0        1.0       on     8        8
namespace engine {

struct QualitySettings {
    float resolutionScale = 1.f;  // of the window's pixels, for the 3D scene (the UI is always sharp)
    float particleBudget = 1.f;   // factor on every emitter's maximum particle count
    bool glow = true;             // bright additive things bloom
    int msaaSamples = 0;          // 0: no multisampling
    int maxPointLights = 8;

    // The settings of a level; levels outside 0 to 4 are clamped.
    static const QualitySettings& ForLevel(int level);
};

}  // namespace engine
