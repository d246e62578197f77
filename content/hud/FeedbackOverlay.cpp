/*
 * Builds two effects on one canvas: a pool of empty score labels and four glowing bands along the
 * screen's edges. The glow textures are computed here in white, so the vignette's colour tints
 * them. Everything starts fully transparent, and the HurtVignette and ScorePopups components get
 * pointers to the parts they are to drive.
 */
#include "content/hud/FeedbackOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/hud/HudCanvas.h"
#include "content/hud/TextShadow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/effects/HurtVignette.h"
#include "game/effects/ScorePopups.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ui;
using engine::Vec2;
using Edge = skyrail::HurtVignette::Edge;

namespace {

// How deep each edge's glow reaches into the screen, in canvas units.
constexpr float kVignetteDepth = 210.f;
// The labels are made once, up front; this is how many popups exist.
constexpr int kPopupCount = 10;

// A white glow that is strongest at the edge it stands on and fades out towards the middle of the screen.
// Along the edge it thins out near the corners, so two lit edges do not make a hard corner.
engine::Sprite EdgeGlow(Edge edge) {
    // The glow is smooth, so a small texture stretched over the band is enough; the longer side
    // follows the depth.
    constexpr int kDeep = 64, kLong = 32;
    const bool across = edge == Edge::LEFT || edge == Edge::RIGHT;  // the depth runs along x
    auto texture = std::make_shared<engine::Texture>(across ? kDeep : kLong, across ? kLong : kDeep,
                                                     "HurtEdge" + std::to_string(static_cast<int>(edge)));
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            const int d = across ? x : y;
            const int l = across ? y : x;
            // Samples at the texel's centre: texel 0 of 64 gives about 0.008, texel 63 about
            // 0.992.
            float depth = (static_cast<float>(d) + 0.5f) / kDeep;  // 0 at the texture's low side
            if (edge == Edge::LEFT || edge == Edge::BOTTOM) depth = 1.f - depth;  // 1 at the screen's edge
            const float along = (static_cast<float>(l) + 0.5f) / kLong;
            // The factor 1.6 with the cap keeps the middle of the edge at full strength, and only
            // about the outer fifth at each end falls off.
            const float ends = std::min(1.f, std::sin(along * 3.14159265f) * 1.6f);
            // Depth to the power 1.5 pulls the glow towards the edge: halfway in, 0.5 gives about
            // 0.35. The ends keep at least 0.4 of the strength, so a corner thins out but does not
            // go dark.
            const float a = depth * std::sqrt(depth) * (0.4f + 0.6f * ends);
            texture->SetPixel(x, y, Color(1.f, 1.f, 1.f, a));
        }
    }
    return engine::Sprite::FromTexture(texture);
}

void BuildVignette(GameObject& root) {
    RectTransform& area = Ui::CreateRect(root, "HurtVignette");
    area.Stretch();
    auto& vignette = area.gameObject().AddComponent<skyrail::HurtVignette>();
    struct Side {
        Edge edge;
        const char* name;
        Anchor anchor;
    };
    const Side sides[] = {{Edge::LEFT, "Left", Anchor::Left},
                          {Edge::RIGHT, "Right", Anchor::Right},
                          {Edge::BOTTOM, "Bottom", Anchor::Bottom},
                          {Edge::TOP, "Top", Anchor::Top}};
    for (const Side& s : sides) {
        // Takes the component's own colour at zero opacity, so nothing shows before the first
        // hurt.
        Image& image = Ui::CreateImage(area.gameObject(), s.name, EdgeGlow(s.edge), vignette.color.WithAlpha(0.f));
        image.rectTransform().Band(s.anchor, kVignetteDepth);
        image.SetRaycastTarget(false);
        // Indexed by the edge's value, so the order of `sides` does not matter.
        vignette.edges[static_cast<size_t>(s.edge)] = &image;
    }
}

void BuildPopups(GameObject& root) {
    RectTransform& area = Ui::CreateRect(root, "ScorePopups");
    area.Stretch();
    auto& popups = area.gameObject().AddComponent<skyrail::ScorePopups>();
    for (int i = 0; i < kPopupCount; ++i) {
        RectTransform& slot = Ui::CreateRect(area.gameObject(), "Popup");
        // Anchored to the lower-left corner with a centred pivot, so a slot's position is its
        // middle measured from that corner.
        slot.Place(Anchor::BottomLeft, {}, {160.f, 40.f}).SetPivot({0.5f, 0.5f});
        engine::Text& label =
            Ui::CreateText(slot.gameObject(), "Label", "", skyrail::ScorePopups::kFontSize, Anchor::Center);
        label.rectTransform().Stretch();
        label.SetStyle(engine::FontStyle::Bold);
        label.SetColor(popups.color.WithAlpha(0.f));
        label.SetRaycastTarget(false);
        TextShadow::Add(label, 1.5f);
        // `slots` and `labels` run in parallel: the same index in both must mean the same popup.
        popups.slots.push_back(&slot);
        popups.labels.push_back(&label);
    }
}

}  // namespace

// One order below the HUD's canvas, so the HUD draws over it. The vignette is built last and lies
// over the popups.
void AddFeedbackOverlay(engine::World& world) {
    engine::Canvas& canvas = Ui::CreateCanvas(world, kFeedbackOverlayName, kHudCanvasOrder - 1);
    BuildPopups(canvas.gameObject());
    BuildVignette(canvas.gameObject());
}

}  // namespace content
