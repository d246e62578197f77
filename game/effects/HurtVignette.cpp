/*
 * Keeps one glow level per screen edge. A hurt from the robot's event becomes four edge weights,
 * Show raises the levels to them, Update lowers them in real time, and Apply turns levels into
 * image opacity.
 */
#include "game/effects/HurtVignette.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace skyrail {

using engine::Vec2;

HurtVignette::Weights HurtVignette::EdgesToward(Vec2 direction) {
    const float length = direction.Length();
    if (!(length > 1e-4f)) return {1.f, 1.f, 1.f, 1.f};
    const Vec2 d = direction / length;
    // A direction of (-3, 4) becomes (-0.6, 0.8): left lights 0.6, top 0.8, right and bottom stay
    // at 0.
    return {std::max(0.f, -d.x), std::max(0.f, d.x), std::max(0.f, -d.y), std::max(0.f, d.y)};
}

HurtVignette::Weights HurtVignette::CityEdges() {
    return {0.55f, 0.55f, 1.f, 0.f};
}

HurtVignette::Weights HurtVignette::EdgesFor(const Player::Hurt& hurt) const {
    if (hurt.kind == Player::HurtKind::CITY) return CityEdges();
    const Player* robot = Player::instance.Get();
    engine::Camera* camera = engine::Camera::Main(world());
    if (!hurt.fromKnown || !robot || !camera) return EdgesToward({});
    const engine::Vec3 me = camera->WorldToScreenPoint(robot->transform().Position());
    const engine::Vec3 it = camera->WorldToScreenPoint(hurt.from);
    // With the robot itself behind the camera its screen point gives no usable direction, so all
    // four edges light.
    if (!(me.z > 0.f)) return EdgesToward({});
    Vec2 d{it.x - me.x, it.y - me.y};
    // Behind the camera the projection turns round: what is behind is still on that side, mirrored.
    if (!(it.z > 0.f)) d = Vec2{-d.x, -d.y};
    return EdgesToward(d);
}

void HurtVignette::Show(const Player::Hurt& hurt) {
    const Weights w = EdgesFor(hurt);
    // Taking the larger value keeps a weak hit from dimming an edge that a stronger one has just
    // lit.
    for (size_t i = 0; i < level.size(); ++i) level[i] = std::max(level[i], w[i]);
    Apply();
}

void HurtVignette::Awake() {
    hurt_ = Player::OnHurt.Subscribe([this](const Player::Hurt& hurt) { Show(hurt); });
    Apply();
}

void HurtVignette::Update() {
    // A length of zero or less clears every edge in one frame instead of dividing by zero.
    const float fade = length > 0.f ? world().time().unscaledDeltaTime / length : 1.f;
    for (float& l : level) l = std::max(0.f, l - fade);
    Apply();
}

void HurtVignette::Apply() {
    for (size_t i = 0; i < edges.size(); ++i) {
        engine::Image* image = edges[i].Get();
        if (!image) continue;
        // Eased so the glow leaves quickly and lingers faintly at the end.
        const float l = level[i];
        // The opacity follows the level to the power 1.5: a level of 0.25 gives 0.125 of
        // peakAlpha.
        image->SetColor(color.WithAlpha(peakAlpha * l * std::sqrt(l)));
    }
}

}  // namespace skyrail
