/*
 * Dims each registered control while a tagged thing is near one of its visible parts. AddControl
 * records a control's graphics once; LateUpdate projects the things to the screen, measures them
 * against each part's rectangle and scales the part's opacity by a share that all parts of the
 * control have in common. It writes into the same colour the part's owner uses, so it must run
 * after the owners and remember what it wrote.
 */
#include "content/hud/ControlsFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Tags.h"
#include "game/enemies/SpikeWheel.h"

namespace content {

const std::vector<std::string>& ControlsFade::ThreatTags() {
    static const std::vector<std::string> tags = {skyrail::Tags::kEnemy, skyrail::SpikeWheel::kTag, skyrail::Tags::kEnemyShot, skyrail::Tags::kBonus};
    return tags;
}

void ControlsFade::AddControl(engine::GameObject& control) {
    Control c;
    c.object = &control;
    for (engine::Graphic* g : control.GetComponentsInChildren<engine::Graphic>(true)) {
        // No opacity equals the -1, so the first LateUpdate takes the colour it finds as the
        // owner's.
        c.parts.push_back({g, g->GetColor().a, -1.f});
    }
    controls_.push_back(std::move(c));
}

float ControlsFade::ShareOf(const engine::GameObject& control) const {
    for (const Control& c : controls_) {
        if (c.object.Get() == &control) return c.share;
    }
    return 1.f;
}

void ControlsFade::LateUpdate() {
    // Where the threats stand on the screen.
    std::vector<engine::Vec2> threats;
    engine::Camera* camera = engine::Camera::Main(world());
    if (camera) {
        for (const std::string& tag : ThreatTags()) {
            for (engine::GameObject* thing : world().FindAllWithTag(tag)) {
                const engine::Vec3 p = camera->WorldToScreenPoint(thing->transform().Position());
                // Things behind the camera are dropped, since their projection could still land on
                // the screen.
                if (p.z > 0.f) threats.push_back({p.x, p.y});
            }
        }
    }
    // Scales with the window: at 1080 pixels high, 36 becomes 54.
    const float radius = kThreatRadius * static_cast<float>(world().screen().height) / 720.f;
    const float dt = world().DeltaTime();

    for (Control& c : controls_) {
        if (!c.object || !c.object->ActiveInHierarchy()) continue;
        // The parts drawn now, each with the opacity its owner gave it this frame.
        bool covers = false;
        for (Part& part : c.parts) {
            if (!part.graphic) continue;
            const float now = part.graphic->GetColor().a;
            // An owner's 0.5 at share 0.22 is written as 0.11. Reading 0.11 back next frame leaves
            // `own` at 0.5; without this check the fade would compound every frame.
            if (now != part.written) part.own = now;  // its owner set it anew
            // Tests the owner's opacity, not the faded one, so a dimmed part still counts as
            // covering.
            if (part.own < 0.02f || !part.graphic->gameObject().ActiveInHierarchy()) continue;
            const engine::Rect r = part.graphic->rectTransform().ScreenRect();
            for (const engine::Vec2& t : threats) {
                // Distance to the rectangle, 0 inside it: with x from 100 to 150, a thing at 170
                // gives max(-70, 0, 20) = 20.
                const float dx = std::max({r.x - t.x, 0.f, t.x - (r.x + r.width)});
                const float dy = std::max({r.y - t.y, 0.f, t.y - (r.y + r.height)});
                if (dx * dx + dy * dy <= radius * radius) covers = true;
            }
        }
        const float target = covers ? kFadedShare : 1.f;
        // Fades within a tenth of a second either way; a paused game (no time) holds it.
        c.share = dt > 0.f ? engine::math::MoveTowards(c.share, target, kFadeRate * dt) : c.share;
        for (Part& part : c.parts) {
            if (!part.graphic) continue;
            engine::Color color = part.graphic->GetColor();
            color.a = part.own * c.share;
            part.graphic->SetColor(color);
            part.written = color.a;
        }
    }
}

}  // namespace content
