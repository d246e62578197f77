#pragma once
// The renderer's GL programs, built together at start-up:
//   surface    meshes, ribbons and particles: lit (directional and point lights, specular, rim) or unlit,
//   with
//              a main texture, emission, vertex colours and linear fog; writes its colour and its glow
//   sky        the gradient sky with stars, turned by "_Rotation"
//   ui         overlay triangles in screen pixels
//   uiBlur     overlay triangles that show the blurred scene behind them ("UI/GaussianBlur")
//   downsample, blur, composite   the glow chain and the final picture
//   gaussian   one direction of a separable Gaussian over every texel within three sigmas (the UI backdrop)
#include <string>

#include "engine/backends/gl/GlShader.h"

namespace engine {

class GlShaderLibrary {
public:
    // The uniform block of a camera's view, shared by every surface and the sky (binding point 0).
    static constexpr unsigned int kFrameBlockBinding = 0;
    static constexpr int kMaxDirectionalLights = 2;
    static constexpr int kMaxPointLights = 8;

    // Builds every program; false with the first error.
    bool Build(std::string* error);

    GlShader surface;
    GlShader sky;
    GlShader ui;
    GlShader uiBlur;
    GlShader downsample;
    GlShader blur;
    GlShader composite;
    GlShader gaussian;

    // The widest Gaussian the backdrop blur takes, in texels of what it blurs on each side of a pixel.
    static constexpr int kMaxGaussianRadius = 24;
};

}  // namespace engine
