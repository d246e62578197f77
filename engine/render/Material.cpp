/*
 * Builds materials from a fixed table of shaders and looks up their named properties. Create
 * checks the name, and the constructor then takes the blend mode and queue from the same table.
 * Each material gets its own id from a shared counter, and the getters answer with a default when
 * a property was never set.
 */
#include "engine/render/Material.h"

#include <array>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Atomic, so materials made on different threads still get different ids.
std::atomic<uint64_t> nextMaterialId{1};

struct ShaderInfo {
    std::string_view name;
    BlendMode blend;
    int queue;
};
constexpr std::array<ShaderInfo, 9> kShaders{{
    {"Lit", BlendMode::Opaque, 2000},
    {"Unlit", BlendMode::Opaque, 2000},
    {"Transparent", BlendMode::Alpha, 3000},
    {"Additive", BlendMode::Additive, 3100},
    {"Particles/Additive", BlendMode::Additive, 3100},
    {"Particles/Alpha", BlendMode::Alpha, 3050},
    {"Sky", BlendMode::Opaque, 1000},
    {"UI", BlendMode::Alpha, 4000},
    {"UI/GaussianBlur", BlendMode::Alpha, 4000},
}};
}  // namespace

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    for (const auto& s : kShaders) {
        if (s.name == shaderName) return std::make_shared<Material>(std::string(shaderName));
    }
    Log::Warning("No shader named \"" + std::string(shaderName) + "\"; the material uses \"Unlit\".");
    return std::make_shared<Material>("Unlit");
}

// A name missing from the table is kept as it is, with the opaque blend and queue 2000 of the
// member defaults; only Create replaces it.
Material::Material(std::string shaderName) : shader_(std::move(shaderName)), id_(nextMaterialId++) {
    for (const auto& s : kShaders) {
        if (s.name == shader_) {
            blend_ = s.blend;
            queue_ = s.queue;
        }
    }
    colors_["_Color"] = Color::White();
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy constructor copies the id too, so it has to be replaced here. Textures are held by
    // shared pointer and stay shared with the original.
    copy->id_ = nextMaterialId++;
    return copy;
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    // An unset float reads as 0, the same as one set to 0; HasFloat tells them apart.
    return it == floats_.end() ? 0.f : it->second;
}

const Texture* Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    auto it = offsets_.find(name);
    return it == offsets_.end() ? Vec2{} : it->second;
}

}  // namespace engine
