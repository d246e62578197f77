#pragma once
// A perspective camera: it looks along its object's forward axis (+z), with +x on its right and +y up.
// Screen points are in pixels of world.screen(), origin bottom-left, y up.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class World;

class Camera : public Component {
public:
    enum class ClearMode { Sky, SolidColor, DepthOnly };

    // A ray from the camera through a screen point: origin on the near plane, unit direction.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
        Vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    // The first enabled camera on an active object (in creation order), or null.
    static Camera* Main(World& world);

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // On a screen narrower than this width over height (0: never), the vertical field of view widens so that
    // the camera still sees as far to either side as it would at this shape: a narrow window shows more above
    // and below, never less at the sides.
    float MinimumAspect() const { return minimumAspect_; }
    void SetMinimumAspect(float aspect) { minimumAspect_ = aspect; }
    // The vertical field of view, degrees, that the camera uses on a screen of this aspect.
    float VerticalFieldOfView(float aspect) const;
    float NearClip() const { return near_; }
    void SetNearClip(float d) { near_ = d; }
    float FarClip() const { return far_; }
    void SetFarClip(float d) { far_ = d; }
    ClearMode Clear() const { return clear_; }
    void SetClear(ClearMode mode) { clear_ = mode; }
    // The colour behind everything when the clear mode is SolidColor, or when there is no sky material.
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Layers of objects this camera draws (a bit per layer).
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

    // Width over height of the screen.
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

    // Pixels (x, y) of a world point, and in z its distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at pixel (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // Once, when the camera is created: takes its place in the render registry's order.
    void Awake() override;
    // When the camera becomes active and enabled: it draws from now on.
    void OnEnable() override;
    // When it stops being active and enabled: it stops drawing.
    void OnDisable() override;

    uint64_t RegistryOrder() const { return order_; }

private:
    float fieldOfView_ = 60.f;
    float minimumAspect_ = 0.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    ClearMode clear_ = ClearMode::Sky;
    Color background_ = Color(0.05f, 0.06f, 0.1f, 1.f);
    float depth_ = 0.f;
    uint32_t cullingMask_ = 0xffffffffu;
    uint64_t order_ = 0;
};

}  // namespace engine
