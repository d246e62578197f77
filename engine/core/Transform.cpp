/*
 * Computes world poses on demand by walking up the parent chain; nothing is cached, so a moved
 * parent shows at once in its children and each query costs time in proportion to depth. World
 * setters convert their argument into the parent's frame and store local values. The hierarchy is
 * kept on both sides, as a parent pointer and an ordered child list, and SetParent and
 * DetachFromParent change the two together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The factor by which the matrix scales volume: an unrotated scale of (2, 3, 4) gives 24, a
// flattened axis gives 0 and a mirrored one a negative value, which is why the caller compares the
// absolute value.
float Determinant3x3(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    return (parent_->Rotation() * localRotation_).Normalized();
}

void Transform::SetRotation(Quat q) {
    q = q.Normalized();
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = parent_ ? (Quat::Inverse(parent_->Rotation()) * q).Normalized() : q;
}

Vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    return Vec3::Scale(parent_->LossyScale(), localScale_);
}

// Points go through the same matrices the renderer draws with, so a child of a turned, mirrored or unevenly
// scaled parent is placed where it is seen.
Vec3 Transform::TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Mat4 m = LocalToWorldMatrix();
    // A flattened frame (a zero scale) has no inverse: undo what can be undone, axis by axis, and put 0 on the
    // flattened axes.
    if (std::fabs(Determinant3x3(m)) < 1e-12f) {
        // Takes off the rotation first, then the scale. With no rotation, an offset of (4, 5, 6)
        // under scale (2, 0, 1) gives (2, 0, 6).
        Vec3 d = Quat::Inverse(Rotation()) * (world - Position());
        Vec3 s = LossyScale();
        return {s.x != 0.f ? d.x / s.x : 0.f, s.y != 0.f ? d.y / s.y : 0.f, s.z != 0.f ? d.z / s.z : 0.f};
    }
    return m.Inverse().MultiplyPoint3x4(world);
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Mat4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

void Transform::Translate(Vec3 offset, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + offset);
    } else {
        // The offset is turned but not scaled, so a length of 1 moves the object 1 world unit even
        // under a scaled parent.
        SetPosition(Position() + Rotation() * offset);
    }
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // the world rotation on the left instead.
        localRotation_ = (localRotation_ * q).Normalized();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * Quat::AngleAxis(degrees, axis)).Normalized();
    } else {
        SetRotation(Quat::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    // Read before the move. Half a turn about the up axis through the origin takes (1, 0, 0) to
    // (-1, 0, 0), and the object turns by the same amount.
    Vec3 offset = Position() - point;
    SetPosition(point + q * offset);
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 dir = worldPoint - Position();
    // Within a millionth of a unit there is no usable direction, so the rotation is left alone.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a loop
    // The world pose and the active state depend on the old parent, so they are read before
    // parent_ changes.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    bool wasActive = gameObject_->ActiveInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes 0.5. On an
        // axis where the parent's scale is 0, the world value is stored as it is.
        localScale_ = {ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
                       ps.z != 0.f ? ws.z / ps.z : ws.z};
    }
    gameObject_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    // Roots have no child list; their order comes from the world's object list.
    if (!parent_) return gameObject_->world().RootSiblingIndex(*gameObject_);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Clamped after the removal, so the index is the place in the final list: with three children,
    // 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->ChildCount());
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

// Takes one name per round: "Arm/Hand" finds Arm among the direct children, then Hand among Arm's.
// The first match in child order wins, inactive objects included, and an empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
