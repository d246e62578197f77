/*
 * Builds the health panel from nested images and hands the moving parts to the HUD manager, which
 * drives them from then on. The heart is drawn by code into a texture the first time it is needed.
 * Object names matter here: the HUD's animations and health_path find the panel, track, bar, icon
 * and flash by path, so a renamed object must be renamed there too.
 */
#include "content/hud/HealthBar.h"

#include <memory>

#include "content/hud/TextShadow.h"
#include "content/player/Robot.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/hud/HudManager.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ui;
using namespace ui;

namespace {

const Color kHudPanel = Color::Hex(0x0a1222, 0.5f);
const Color kHeart = Color::Hex(0xff4d5e);
const Color kLost = Color::Hex(0xff6b4a);

// A heart, white on clear (the image's colour tints it): the curve (x² + y² − 1)³ = x² y³, sampled 4 × 4 times
// a pixel for smooth edges.
engine::Sprite Heart() {
    // Computed on the first call only; later calls share the same sprite and texture.
    static const engine::Sprite sprite = [] {
        constexpr int kSize = 64;
        constexpr int kSamples = 4;
        auto texture = std::make_shared<engine::Texture>(kSize, kSize, "HealthHeart");
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Counts how many of the pixel's 16 sample points fall inside the curve.
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // -1.3 .. 1.3 across, the heart's middle a little below the texture's.
                        const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize;
                        const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize;
                        const float px = (u * 2.f - 1.f) * 1.3f;
                        const float py = (v * 2.f - 1.f) * 1.3f + 0.1f;
                        const float r = px * px + py * py - 1.f;
                        // Zero or less is inside. Near the heart's middle, px = 0 and py = 0.1
                        // give about -0.97; at the top right corner, px = 1.3 and py = 1.4 give
                        // about 18.6 - 4.6 = 14, outside.
                        if (r * r * r - px * px * py * py * py <= 0.f) ++inside;
                    }
                }
                // Coverage becomes opacity: 8 of 16 samples inside give 0.5, which softens the
                // outline.
                const float a = static_cast<float>(inside) / (kSamples * kSamples);
                texture->SetPixel(x, y, Color(1.f, 1.f, 1.f, a));
            }
        }
        return engine::Sprite::FromTexture(texture);
    }();
    return sprite;
}

}  // namespace

void BuildHealthBar(GameObject& top, skyrail::HudManager& hud) {
    Image& panel = Ui::CreatePanel(top, "HealthPanel", kHudPanel);
    // The 372 units are shared out by the offsets below: the icon spans 12 to 54, the track 66 to
    // 358, leaving 14 at the right. A change to one width needs the others checked.
    panel.rectTransform().Place(Anchor::TopLeft, {20.f, -14.f}, {372.f, 66.f});
    panel.SetRaycastTarget(false);
    Image& icon = Ui::CreateImage(panel.gameObject(), "Icon", Heart(), kHeart);
    icon.rectTransform().Place(Anchor::Left, {12.f, 2.f}, {42.f, 42.f});
    icon.SetRaycastTarget(false);
    hud.imgHealthIcon = &icon;

    Image& track = Ui::CreatePanel(panel.gameObject(), "Track", kTrack);
    track.rectTransform().Place(Anchor::TopLeft, {66.f, -11.f}, {292.f, 26.f});
    track.SetRaycastTarget(false);
    // Drawn in this order: the part lost (it trails behind the bar and shrinks), the bar, the flash.
    hud.imgSecondHealthBar = &FillBar(track.gameObject(), "Trail", kLost, 4.f);
    // Keep the name "Bar" under "Track": HudAnimations.h fades this object in by the path
    // "Top/HealthPanel/Track/Bar".
    hud.imgHealthBar = &FillBar(track.gameObject(), "Bar", DefaultRobotColors().accent, 4.f);
    Image& flash = Ui::CreateImage(track.gameObject(), "Flash", {}, Color::White().WithAlpha(0.f));
    // Negative insets let the flash reach 3 units past the track on every side, so it frames the
    // bar as well as covering it.
    flash.rectTransform().Stretch(-3.f, -3.f, -3.f, -3.f);
    flash.SetRaycastTarget(false);
    hud.imgHealthFlash = &flash;

    // Starts empty and sits under the track, its left edge about level with the bar's.
    engine::Text& name = Ui::CreateText(panel.gameObject(), "Username", "", 18.f, Anchor::Left);
    name.SetColor(kText.WithAlpha(0.85f));
    name.rectTransform().Place(Anchor::BottomLeft, {68.f, 4.f}, {290.f, 24.f});
    TextShadow::Add(name, 1.5f);
    hud.textUsername = &name;
}

}  // namespace content
