#pragma once
// A 4×4 matrix of floats, column-major (m[column][row]), acting on column vectors.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Rotate(Quat q);
    static Mat4 Scale(Vec3 s);
    // Translation · rotation · scale.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Left-handed perspective projection into OpenGL clip space (depth −1 to 1), fov in degrees.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    // Orthographic projection of x in [l, r], y in [b, t] into clip space.
    static Mat4 Ortho(float l, float r, float b, float t, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;   // with the perspective divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;  // affine part only
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
    const float* Data() const { return &m[0][0]; }
};

}  // namespace engine
