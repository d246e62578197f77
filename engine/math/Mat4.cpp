/*
 * Builds transform and projection matrices, combines and inverts them, and carries points and
 * directions through them. The builders start from the identity that a default Mat4 holds and
 * overwrite just the entries that differ. In a product the right-hand matrix acts first.
 * MultiplyPoint is the form to use with a projection, since the 3x4 and vector forms ignore w.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Rotate(Quat q) {
    // The formulas below hold for unit quaternions only; a near-zero one becomes the identity
    // here.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0][0] = 1.f - 2.f * (yy + zz);
    // Each m[i] is the image of one axis. For 90° about z, zz = wz = 0.5, so column 0 becomes (0,
    // 1, 0): x turns to y.
    r.m[0][1] = 2.f * (xy + wz);
    r.m[0][2] = 2.f * (xz - wy);
    r.m[1][0] = 2.f * (xy - wz);
    r.m[1][1] = 1.f - 2.f * (xx + zz);
    r.m[1][2] = 2.f * (yz + wx);
    r.m[2][0] = 2.f * (xz + wy);
    r.m[2][1] = 2.f * (yz - wx);
    r.m[2][2] = 1.f - 2.f * (xx + yy);
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotate(q);
    for (int i = 0; i < 3; ++i) {
        // Scaling the columns of the rotation equals multiplying by a scale matrix on the right,
        // so scale acts along the local axes before the turn, without a full matrix product.
        r.m[0][i] *= s.x;
        r.m[1][i] *= s.y;
        r.m[2][i] *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    // Cotangent of half the vertical field of view: 90° gives f = 1, and an aspect of 2 then
    // halves x to 0.5.
    float f = 1.f / std::tan(fovYDeg * 0.017453292f * 0.5f);
    Mat4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // View space looks along +z; clip w = z.
    r.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
    // Copies view z into clip w, which makes the later divide shrink distant points.
    r.m[2][3] = 1.f;
    // With near 1 and far 3, the z terms are 2 and -3: z = 1 maps to (2 - 3) / 1 = -1, and z = 3
    // to (6 - 3) / 3 = 1.
    r.m[3][2] = -2.f * farZ * nearZ / (farZ - nearZ);
    // Clears the identity's 1, which would otherwise make w equal z + 1.
    r.m[3][3] = 0.f;
    return r;
}

Mat4 Mat4::Ortho(float l, float r_, float b, float t, float nearZ, float farZ) {
    Mat4 r;
    r.m[0][0] = 2.f / (r_ - l);
    r.m[1][1] = 2.f / (t - b);
    r.m[2][2] = 2.f / (farZ - nearZ);
    // Shifts the middle of the range to 0: for l = 0 and r_ = 10, x = 0 lands on -1 and x = 10 on
    // 1.
    r.m[3][0] = -(r_ + l) / (r_ - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.f;
            // Row of this matrix times column of o, so (A * B) applied to p equals A applied to
            // B's result.
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // Affine matrices give w = 1 and skip the divide; w = 0 has no finite point, so the undivided
    // coordinates are returned.
    if (w != 0.f && w != 1.f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out column 3, so translation has no effect on directions. Rotation and scale still apply,
// and the length may change.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

Mat4 Mat4::Inverse() const {
    // Works on the flat array: the cofactor formulas hold for either storage order, because the
    // inverse of a transpose is the transpose of the inverse.
    const float* a = Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four finished cofactors to expand the determinant, so the inv entries must be filled
    // before this point.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix yields the identity, with no error signalled. The limit is absolute: a
    // uniform scale of 1e-7 has determinant 1e-21 and is treated as singular too.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.f / det;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] * invDet;
    return r;
}

}  // namespace engine
