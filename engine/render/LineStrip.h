#pragma once
// A line through a list of points, drawn as a ribbon that always faces the camera: rails, beams and curves.
// Its colour runs from the start colour at the first point to the end colour at the last, times the
// material's "_Color"; the material's "_MainTex" runs along its length (u from 0 to 1, or one repeat per
// width of length in Tile mode). Strips that share a material draw together in one call.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace engine {

class LineStrip : public Component {
public:
    enum class TextureMode { Stretch, Tile };

    int PointCount() const { return static_cast<int>(points_.size()); }
    // New points start at the origin; extra ones are dropped.
    void SetPointCount(int count);
    // Points outside 0 to PointCount() − 1 are ignored on write and read as the origin.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions) { points_ = positions; }
    const std::vector<Vec3>& Positions() const { return points_; }

    // World-space points (the default) or points in the object's local space, which move with it.
    bool UseWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    // A closed loop joins the last point back to the first.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    void SetWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColor(Color c) { startColor_ = endColor_ = c; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    TextureMode GetTextureMode() const { return textureMode_; }
    void SetTextureMode(TextureMode mode) { textureMode_ = mode; }

    // Without a material the strip draws with a shared plain "Unlit" one.
    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }
    // The material drawn with when none is set.
    static const MaterialPtr& DefaultMaterial();

    // The points in world space.
    void WorldPositions(std::vector<Vec3>& out) const;

    // Once, when the strip is created: takes its place in the render registry's order.
    void Awake() override;
    // When the strip becomes active and enabled: it draws from now on.
    void OnEnable() override;
    // When it stops being active and enabled.
    void OnDisable() override;

    uint64_t RegistryOrder() const { return order_; }

private:
    std::vector<Vec3> points_;
    bool worldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    TextureMode textureMode_ = TextureMode::Stretch;
    MaterialPtr material_;
    uint64_t order_ = 0;
};

}  // namespace engine
