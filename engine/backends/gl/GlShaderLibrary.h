#pragma once
// The renderer's GL programs, each built when first used (on a software renderer every program compiled
// costs a megabyte or more of memory, so a frame that draws no glow or blur builds none for them; the UI's is
// built at start, to find a driver that cannot compile them before anything is drawn):
//   surfaces   meshes, ribbons and particles: lit (directional and point lights, specular, rim) or unlit,
//              with a main texture, emission, vertex colours and linear fog; writes its colour and, when the
//              frame draws glow, its glow. One program per SurfaceVariant, built when first asked for: a
//              fragment runs only what its material and the frame use (on a software renderer every
//              instruction of every pixel counts)
//   sky        the gradient sky with stars, turned by "_Rotation"
//   ui         overlay triangles in screen pixels
//   uiBlur     overlay triangles that show the blurred scene behind them ("UI/GaussianBlur")
//   downsample, blur   the glow chain
//   composites the final picture: scene, glow, vignette, and the edge filter or the upscale, one program per
//              CompositeVariant
//   gaussian   one direction of a separable Gaussian over every texel within three sigmas (the UI backdrop)
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/backends/gl/GlShader.h"

namespace engine {

// What one surface program does.
struct SurfaceVariant {
    bool lit = false;
    int dirLights = 0;    // 0 to 2
    int pointLights = 0;  // 0 to GlShaderLibrary::kMaxPointLightsPerBatch
    bool vertexLit = false;  // lights per vertex (never with a rim, which stays per pixel)
    bool specular = false;
    bool rim = false;
    bool emissionMap = false;
    int fog = 0;  // 0 none, 1 towards the fog colour, 2 fading out (additive)
    bool glow = false;  // writes the glow buffer

    // Unlit variants carry no lights; counts within their limits.
    SurfaceVariant Normalized() const;
    uint32_t Key() const;
    // The shader's #define lines.
    std::string Defines() const;
};

// What one final-picture program does: adds the glow, upscales the scene, smooths its edges (at the scene's
// own size only: an upscaled scene is not smoothed).
struct CompositeVariant {
    bool glow = false;
    bool upscale = false;
    bool smoothEdges = false;

    CompositeVariant Normalized() const;
    uint32_t Key() const;
    std::string Defines() const;
};

class GlShaderLibrary {
public:
    // The uniform block of a camera's view, shared by every surface and the sky (binding point 0).
    static constexpr unsigned int kFrameBlockBinding = 0;
    static constexpr int kMaxDirectionalLights = 2;
    static constexpr int kMaxPointLights = 8;
    // The point lights one batch is lit by: the nearest that reach it, chosen on the CPU.
    static constexpr int kMaxPointLightsPerBatch = 4;

    // Builds the UI's program; false with the driver's error.
    bool Build(std::string* error);
    // Builds every fixed program, every final-picture program and a spread of surface programs (each feature
    // on and off, with the most lights); false with the first error. For tests of the shaders' sources.
    bool BuildEverything(std::string* error);

    // The program of a surface variant, built on first use; null (with the reason once) if it fails.
    GlShader* Surface(const SurfaceVariant& variant, std::string* error);
    // Programs built so far.
    int SurfaceCount() const { return static_cast<int>(surfaces_.size()); }
    // The final picture's program of a variant (all of them are built by Build); null if it failed.
    GlShader* Composite(const CompositeVariant& variant, std::string* error);

    // The fixed programs, built on first use. One that fails to build logs its error once and draws nothing.
    GlShader& Sky() { return Fixed(kSky); }
    GlShader& Ui() { return Fixed(kUi); }
    GlShader& UiBlur() { return Fixed(kUiBlur); }
    GlShader& Downsample() { return Fixed(kDownsample); }
    GlShader& Blur() { return Fixed(kBlur); }
    GlShader& Gaussian() { return Fixed(kGaussian); }
    // The surface with every feature on, which a surface whose own program failed falls back to.
    GlShader* Fallback(std::string* error);

    // The widest Gaussian the backdrop blur takes, in texels of what it blurs on each side of a pixel.
    static constexpr int kMaxGaussianRadius = 24;

private:
    enum FixedProgram { kSky, kUi, kUiBlur, kDownsample, kBlur, kGaussian, kFixedCount };
    GlShader& Fixed(FixedProgram which, std::string* error = nullptr);
    GlShader fixed_[kFixedCount];
    bool fixedTried_[kFixedCount] = {};  // built or failed: a program is asked of the driver once
    std::unordered_map<uint32_t, std::unique_ptr<GlShader>> surfaces_;
    std::unordered_map<uint32_t, std::unique_ptr<GlShader>> composites_;
};

}  // namespace engine
