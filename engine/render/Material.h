#pragma once
// A material: a shader found by name and its named properties (colours, floats, textures, texture offsets).
// Materials are shared between renderers through MaterialPtr; renderers with the same material batch together.
//
// The shaders and the properties they read (every property is optional):
//   "Lit"                 lit by the ambient light, up to two directional lights and the nearest point lights.
//                         _Color, _MainTex (+ offset), _EmissionColor, _EmissionMap (multiplies the emission,
//                         read with the mesh's own uvs), _Specular (0.3), _Shininess (24), _RimColor, _RimPower (3),
//                         _Glow (1: how much of the emission blooms)
//   "Unlit"               _Color × _MainTex × vertex colour; _EmissionColor; _Glow (0)
//   "Transparent"         as Unlit, alpha-blended, drawn after the opaque ones, far to near
//   "Additive"            as Unlit, added to what lies behind; it fades out in fog; _Glow (1)
//   "Particles/Additive"  the same for particles; "Particles/Alpha" alpha-blended particles
//   "Sky"                 see RenderSettings
//   "UI"                  overlay triangles: _Color tints, _MainTex when the batch has no texture of its own
//   "UI/GaussianBlur"     overlay triangles showing a blurred copy of what is drawn behind them (the scene and
//                         the UI before them), times _Color and the image's own colour; the alpha of the image
//                         and its texture shape it. _blurSizeXY (5): the spread, a Gaussian of sigma about
//                         2 × size window pixels (0 to 16)
// Every scene shader also reads _NoFog (1: not fogged), _DoubleSided (1: no back-face culling) and _ZWrite
// (1 for opaque, 0 for blended materials).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    // A material of the shader with this name ("Lit", "Unlit", "Additive", "Sky", "UI", ...). An unknown name
    // gives the "Unlit" shader and a warning.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    explicit Material(std::string shaderName);
    // A copy with every property, under a new id (so it batches on its own).
    std::shared_ptr<Material> Clone() const;

    const std::string& ShaderName() const { return shader_; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode b) { blend_ = b; }
    // Lower queues draw first; transparent materials sort after opaque ones.
    int RenderQueue() const { return queue_; }
    void SetRenderQueue(int q) { queue_ = q; }

    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    void SetTexture(std::string_view name, TexturePtr t) { textures_[std::string(name)] = std::move(t); }
    const Texture* GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset) { offsets_[std::string(name)] = offset; }
    Vec2 GetTextureOffset(std::string_view name) const;

    // The main colour, "_Color".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    uint64_t Id() const { return id_; }

private:
    std::string shader_;
    BlendMode blend_ = BlendMode::Opaque;
    int queue_ = 2000;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, Vec2, std::less<>> offsets_;
    uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
