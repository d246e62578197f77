#pragma once
// What each engine quality level (0 very low to 4 very high, World::QualityLevel()) trades for speed. They
// differ by their effects (the scene's resolution is chosen apart, see SceneScale):
//
//   level  particles  glow   smoothed edges  point lights  lighting    mip maps
//     0       0.35     off         no              2        per vertex  nearest level  (no vignette: nothing is drawn after the scene)
//     1       0.6      off         no              4        per vertex  nearest level
//     2       0.8      0.7         no              6        per pixel   two levels blended
//     3       1.0      0.85        yes             8        per pixel   two levels blended
//     4       1.0      1.0         yes             8        per pixel   two levels blended
//
// Edges are smoothed after the scene is drawn, by a filter that blends each pixel on a contrasting edge with
// its neighbour across it, as far as the edge's run of pixels says; not by multisampling, which a software
// renderer pays for on every sample (two and a half times the frame at the top level on one) and whose buffers
// take four times the scene's memory.
//
// Per vertex, lit surfaces without a rim and not drawn from both sides take their light at their corners and
// blend it across (the city's towers and streets); a point light of a view lights at most four objects'
// batches each (the nearest that reach them).
// The glow (bright additive things and emissive surfaces bloom) is capped in brightness before it spreads,
// so a pile of overlapping sparks halos like one bright spark instead of washing out what is near it.
namespace engine {

struct QualitySettings {
    float particleBudget = 1.f;  // factor on every emitter's maximum particle count
    float glow = 1.f;            // strength of the bloom; 0: no glow pass at all
    bool smoothEdges = false;    // the edge filter after the scene
    int maxPointLights = 8;
    bool vertexLighting = false;  // also: mip-mapped textures read their nearest level only

    bool GlowOn() const { return glow > 0.f; }

    // The settings of a level; levels outside 0 to 4 are clamped.
    static const QualitySettings& ForLevel(int level);
};

}  // namespace engine
