/*
 * Turns a component's transform and lens settings into view and projection matrices, and uses them
 * to convert points between the world and screen pixels. An enabled camera is listed in the
 * world's RenderRegistry, which is where Main looks for one. Both pixel conversions take the
 * aspect from the world's screen, so for points in front of the camera one undoes the other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

// Depth plays no part in the choice: the first active entry in the registry's order wins.
Camera* Camera::Main(World& world) {
    RenderRegistry* registry = world.Find<RenderRegistry>();
    if (!registry) return nullptr;
    for (Camera* c : registry->cameras.Items()) {
        if (c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

void Camera::Awake() {
    order_ = world().Get<RenderRegistry>().NextOrder();
}

void Camera::OnEnable() {
    world().Get<RenderRegistry>().cameras.Add(this);
}

void Camera::OnDisable() {
    if (auto* r = world().Find<RenderRegistry>()) r->cameras.Remove(this);
}

float Camera::Aspect() const {
    const Screen& s = world().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at one, so scaling the camera's object does not stretch the picture.
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).Inverse();
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (!(aspect > 0.f) || !(aspect < minimumAspect_)) return fieldOfView_;
    constexpr float kDegToRad = 3.14159265358979f / 180.f;
    // Scaling the tangent, not the angle, keeps the sideways extent: 60 degrees with a minimum
    // aspect of 1.6 on a screen of 0.8 gives tan 30 * 2 = 1.155, about 98 degrees.
    const float halfTan = std::tan(fieldOfView_ * 0.5f * kDegToRad) * (minimumAspect_ / aspect);
    return 2.f * std::atan(halfTan) / kDegToRad;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return Mat4::Perspective(VerticalFieldOfView(aspect), aspect, near_, far_);
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    const Screen& s = world().screen();
    Vec3 view = ViewMatrix().MultiplyPoint3x4(p);
    Mat4 proj = ProjectionMatrix();
    // Clip coordinates, then the divide by w (= the view depth).
    float cx = proj.m[0][0] * view.x;
    float cy = proj.m[1][1] * view.y;
    float w = view.z;
    float sx = 0.f, sy = 0.f;
    // A point level with the camera has no projection, so x and y stay 0.
    if (w != 0.f) {
        sx = (cx / w * 0.5f + 0.5f) * static_cast<float>(s.width);
        sy = (cy / w * 0.5f + 0.5f) * static_cast<float>(s.height);
    }
    return {sx, sy, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Screen& s = world().screen();
    Mat4 proj = ProjectionMatrix();
    float nx = s.width > 0 ? screen.x / static_cast<float>(s.width) * 2.f - 1.f : 0.f;
    float ny = s.height > 0 ? screen.y / static_cast<float>(s.height) * 2.f - 1.f : 0.f;
    // screen.z is depth along the forward axis, not distance along the slanted ray, so x and y
    // grow in proportion to it.
    Vec3 view{nx / proj.m[0][0] * screen.z, ny / proj.m[1][1] * screen.z, screen.z};
    const Transform& t = transform();
    return Mat4::TRS(t.Position(), t.Rotation(), Vec3::One()).MultiplyPoint3x4(view);
}

Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, near_});
    // One unit deeper than the first point, so the difference cannot be zero before it is
    // normalized.
    Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, near_ + 1.f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
