/*
 * Builds the two bonus pickups and the hidden labels that announce them, with art generated in
 * code. LookOf ties a bonus to its colours and its text. LabelTexture paints that text into
 * pixels, and Label keeps the finished quads and materials for AddBonusLabel to hang under a
 * parent. BuildPickup puts together the trigger volume, model, halo, glints and embers, and the
 * two registered templates differ only in the type they pass to it. Meshes and materials are
 * function statics made on first use and shared by later pickups and labels, so changing one at
 * run time would change it for everything that shows it.
 */
#include "content/enemies/Bonuses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/Effects.h"
#include "content/Materials.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "game/enemies/BonusTrigger.h"
#include "game/enemies/DestroyOnParticleStoped.h"
#include "game/enemies/RotateBonusStar.h"
#include "game/enemies/TexBonus.h"

namespace content {

using engine::Color;
using engine::ColorGradient;
using engine::GameObject;
using engine::MeshFactory;
using engine::ParticleEmitter;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr Color kGold = Color::Hex(0xffc93a);
constexpr Color kGoldHot = Color::Hex(0xfff1b0);
constexpr Color kShieldBlue = Color::Hex(0x3fb6ff);
constexpr Color kShieldHot = Color::Hex(0xc8f0ff);
// The volume sits on the unscaled root, so kModelScale does not touch it. The halo, 1.25 scaled by
// 1.5, reaches 1.875 and so stands slightly outside this 1.6.
constexpr float kVolumeRadius = 1.6f;
constexpr float kModelScale = 1.5f;  // the pickup's model and halo, so they read from the camera

// The text is a bare pointer, so it has to point at something that lives for the whole run, as the
// string literals in LookOf do.
struct Look {
    Color main;
    Color hot;
    const char* text;
};

// Whatever is not SCORE gets the shield's look, so a new label value would silently turn blue
// until it has a branch here.
Look LookOf(BonusLabel label) {
    return label == BonusLabel::SCORE ? Look{kGold, kGoldHot, "+1000"}
                                      : Look{kShieldBlue, kShieldHot, "SHIELD"};
}

// A label's picture: the text in white-hot letters inside a soft glow of the bonus's colour, drawn once at
// start-up from the system's bold font. Without the font the picture is the glow of an empty plate.
engine::TexturePtr LabelTexture(const Look& look) {
    constexpr int kPixels = 56;  // em size
    // Two blur passes of 5 pixels spread the ink by up to 10, so a margin of 14 lets the glow fade
    // out before the picture's edge.
    constexpr int kPad = 14;
    engine::Font* font = engine::Font::System(engine::FontStyle::Bold);
    const std::string_view text = look.text;

    // The text is measured before it is drawn, because the buffer's size depends on the width. The
    // drawing loop repeats the same advances and kerning; if the two drifted apart the text would
    // sit off centre or be clipped.
    std::vector<int> glyphs;
    float width = 0.f;
    engine::Font::LineMetrics metrics;
    if (font) {
        metrics = font->Metrics(kPixels);
        for (size_t i = 0; i < text.size(); ++i) {
            // Going through unsigned char keeps a byte above 127 from turning into a negative
            // character code.
            glyphs.push_back(font->GlyphIndex(static_cast<unsigned char>(text[i])));
            width += font->Advance(glyphs.back(), kPixels);
            if (i > 0) width += font->Kerning(glyphs[i - 1], glyphs[i], kPixels);
        }
    } else {
        metrics.ascent = kPixels * 0.75f;
        metrics.descent = -kPixels * 0.25f;
        width = kPixels * 3.f;
    }
    const int w = static_cast<int>(std::ceil(width)) + 2 * kPad;
    // Descent is counted downwards as a negative number, so subtracting it adds the part below the
    // baseline: 42 - (-14) = 56.
    const int h = static_cast<int>(std::ceil(metrics.ascent - metrics.descent)) + 2 * kPad;
    std::vector<float> ink(static_cast<size_t>(w * h), 0.f);  // rows from the top down
    if (font) {
        float pen = static_cast<float>(kPad);
        // Rows count downwards here, so the baseline lies one ascent below the top padding, and a
        // glyph's first row is found by going up from it by g.top.
        const int baseline = kPad + static_cast<int>(std::round(metrics.ascent));
        for (size_t i = 0; i < glyphs.size(); ++i) {
            if (i > 0) pen += font->Kerning(glyphs[i - 1], glyphs[i], kPixels);
            const engine::Font::Bitmap g = font->Rasterise(glyphs[i], kPixels);
            const int x0 = static_cast<int>(std::round(pen)) + g.left;
            const int y0 = baseline - g.top;
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    const int px = x0 + x;
                    const int py = y0 + y;
                    // A glyph may overhang its advance or the rounded measures. Pixels outside are
                    // dropped, since writing them would land in a neighbouring row or beyond the
                    // buffer.
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    float& cell = ink[static_cast<size_t>(py * w + px)];
                    // Taking the larger value lets the boxes of neighbouring glyphs overlap; a
                    // plain write would let the empty corner of one letter erase the edge of the
                    // one before.
                    cell = std::max(cell, g.alpha[static_cast<size_t>(y * g.width + x)] / 255.f);
                }
            }
            pen += font->Advance(glyphs[i], kPixels);
        }
    }
    // The glow: the ink spread out by a box blur, twice.
    std::vector<float> glow = ink;
    constexpr int kBlur = 5;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass writes to a fresh buffer, so a cell averages values of the previous pass and
        // not some that are already blurred.
        std::vector<float> next(glow.size(), 0.f);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum = 0.f;
                int n = 0;
                for (int dy = -kBlur; dy <= kBlur; ++dy) {
                    // Columns are sampled two apart (-5, -3, -1, 1, 3, 5), which takes 66 samples
                    // a pixel instead of 121 and is hardly visible in a soft glow.
                    for (int dx = -kBlur; dx <= kBlur; dx += 2) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                        sum += glow[static_cast<size_t>(sy * w + sx)];
                        ++n;
                    }
                }
                // Dividing by the samples that fell inside, not by a fixed 66, keeps the glow from
                // darkening towards the borders.
                next[static_cast<size_t>(y * w + x)] = n > 0 ? sum / static_cast<float>(n) : 0.f;
            }
        }
        glow = std::move(next);
    }
    auto texture = std::make_shared<engine::Texture>(w, h, std::string("label ") + look.text);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float core = ink[static_cast<size_t>(y * w + x)];
            // The blur thins the ink, so it is boosted again, reaching full strength from about
            // 0.45. The halo alone stops at an alpha of 0.75, below solid letters: a glow of 0.2
            // becomes 0.44 and then an alpha of 0.33.
            const float halo = std::min(1.f, glow[static_cast<size_t>(y * w + x)] * 2.2f);
            const Color c = Color::Lerp(look.main, look.hot, core);
            const float alpha = std::max(core, halo * 0.75f);
            texture->SetPixel(x, h - 1 - y, Color(c.r, c.g, c.b, alpha));  // the texture's rows run upwards
        }
    }
    texture->MarkChanged();
    return texture;
}

// The quad is one unit high and `aspect` wide, so scaling it evenly by a height gives that height
// with undistorted letters. A 196 by 84 picture has an aspect of 2.33 and is about 4.67 wide at
// height 2.
struct LabelAssets {
    engine::MeshPtr quad;
    float aspect = 1.f;
    engine::MaterialPtr material;
};

const LabelAssets& Label(BonusLabel label) {
    // Both labels are drawn on the first call and kept for the run, so the references handed out
    // stay valid. Slot i belongs to the enum value i; reordering BonusLabel would swap the
    // pictures unless the return below follows.
    static const std::array<LabelAssets, 2> assets = [] {
        std::array<LabelAssets, 2> a;
        for (size_t i = 0; i < a.size(); ++i) {
            const engine::TexturePtr texture = LabelTexture(LookOf(static_cast<BonusLabel>(i)));
            a[i].aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
            a[i].quad = MeshFactory::Quad(a[i].aspect, 1.f);
            a[i].material = engine::Material::Create("Transparent");
            a[i].material->SetMainColor(Color::White());
            a[i].material->SetTexture("_MainTex", texture);
            a[i].material->SetFloat("_NoFog", 1.f);
            a[i].material->SetFloat("_Glow", 0.6f);
        }
        return a;
    }();
    return assets[label == BonusLabel::SCORE ? 0 : 1];
}

engine::MaterialPtr Lit(Color color, Color emission, Color rim) {
    engine::MaterialPtr m = engine::Material::Create("Lit");
    m->SetMainColor(color);
    m->SetColor("_EmissionColor", emission);
    m->SetColor("_RimColor", rim);
    m->SetFloat("_RimPower", 1.8f);
    m->SetFloat("_Specular", 0.8f);
    m->SetFloat("_Shininess", 48.f);
    return m;
}

// A five-pointed star standing in the xy plane, a little thick.
engine::MeshPtr StarMesh() {
    // These meshes are only material for Merge. The parts hold raw pointers to them, so both
    // owners must stay alive until the merge is done.
    engine::MeshPtr point = MeshFactory::Cone(0.36f, 0.9f, 4);
    engine::MeshPtr heart = MeshFactory::Cylinder(0.42f, 0.3f, 10);
    std::vector<MeshFactory::Part> parts;
    for (int i = 0; i < 5; ++i) {
        // Five points at 72 degrees fill the circle. The same turn rotates the point and its
        // offset, so each one aims outwards: the first stands straight up at (0, 0.62, 0), the
        // next is turned 72 degrees from it.
        const Quat turn = Quat::Euler(0.f, 0.f, 72.f * static_cast<float>(i));
        parts.push_back({point.get(),
                         engine::Mat4::TRS(turn * Vec3(0.f, 0.62f, 0.f), turn, Vec3(1.f, 1.f, 0.45f)),
                         Color::White()});
    }
    // The cylinder stands along y; a quarter turn about x makes its round face look along z like
    // the star.
    parts.push_back({heart.get(), engine::Mat4::Rotate(Quat::Euler(90.f, 0.f, 0.f)), Color::White()});
    engine::MeshPtr star = MeshFactory::Merge(parts);
    star->MakeFlat();
    return star;
}

// A hexagonal badge standing in the xy plane, with a raised rim.
engine::MeshPtr BadgeMesh() {
    engine::MeshPtr plate = MeshFactory::Cylinder(0.85f, 0.22f, 6);
    engine::MeshPtr boss = MeshFactory::Cylinder(0.42f, 0.4f, 6);
    // Both hexagons get the same quarter turn to face along z. The narrower one is 0.4 deep
    // against 0.22, so it stands out from the middle of the plate instead of vanishing inside it.
    std::vector<MeshFactory::Part> parts = {
        {plate.get(), engine::Mat4::Rotate(Quat::Euler(90.f, 0.f, 0.f)), Color::White()},
        {boss.get(), engine::Mat4::Rotate(Quat::Euler(90.f, 0.f, 0.f)), Color::White()},
    };
    engine::MeshPtr badge = MeshFactory::Merge(parts);
    badge->MakeFlat();
    return badge;
}

// At 14 a second and lifetimes up to 0.7 seconds, at most about 10 sparks are alive, well under
// the cap of 20. The gradient starts and ends at zero alpha, so they neither pop in nor cut off.
void AddGlints(GameObject& object, const Look& look) {
    // A few sparks turning round the pickup, so it catches the eye as it falls.
    AddEmitter(object, {.rate = 14.f,
                        .startLifetime = {0.4f, 0.7f},
                        .startSpeed = {0.2f, 0.6f},
                        .startSize = {0.25f, 0.45f},
                        .startColor = look.hot,
                        .startColorTo = look.main,
                        .maxParticles = 20,
                        .shape = ParticleEmitter::Shape::Sphere,
                        .shapeRadius = 1.2f,
                        .emitFromShell = true,
                        .colorOverLifetime = {{0.f, Color(1.f, 1.f, 1.f, 0.f)},
                                              {0.3f, Color::White()},
                                              {1.f, Color(1.f, 1.f, 1.f, 0.f)}}});
}

// The emitter stays silent until something plays it. BuildPickup hands it to BonusTrigger for
// that. World space keeps sparks already thrown from being dragged along by the object.
void AddEmbers(GameObject& object, const Look& look) {
    // Left behind when the robot takes the pickup: a burst of sparks that rise and fade.
    auto& embers = AddEmitter(
        object, {.playOnAwake = false,
                 .looping = false,
                 .duration = 0.2f,
                 .rate = 0.f,
                 .bursts = {{0.f, 40}},
                 .startLifetime = {0.5f, 1.1f},
                 .startSpeed = {3.f, 9.f},
                 .startSize = {0.25f, 0.55f},
                 .startColor = look.hot,
                 .startColorTo = look.main,
                 .gravityModifier = -0.6f,
                 .drag = 1.5f,
                 .space = ParticleEmitter::SimulationSpace::World,
                 .shape = ParticleEmitter::Shape::Sphere,
                 .shapeRadius = 0.8f,
                 .colorOverLifetime = ColorGradient::FromTo(Color::White(), look.main.WithAlpha(0.f))});
    object.AddComponent<skyrail::DestroyOnParticleStoped>().particle = &embers;
}

// Fills a root for either type. The statics below hold the art of both, so the first pickup built
// pays for making all of it.
void BuildPickup(GameObject& root, skyrail::BonusTrigger::BonusTriggerType type) {
    const bool score = type == skyrail::BonusTrigger::BonusTriggerType::SCORE;
    const Look look = LookOf(score ? BonusLabel::SCORE : BonusLabel::SHIELD);
    static const engine::MeshPtr star = StarMesh();
    static const engine::MeshPtr badge = BadgeMesh();
    static const engine::MeshPtr halo = MeshFactory::Icosphere(1.25f, 1);
    static const engine::MaterialPtr gold = Lit(kGold, Scaled(kGold, 0.45f), kGoldHot);
    static const engine::MaterialPtr blue = Lit(kShieldBlue, Scaled(kShieldBlue, 0.45f), kShieldHot);
    static const engine::MaterialPtr goldHalo = Additive(Scaled(kGold, 0.22f));
    static const engine::MaterialPtr blueHalo = Additive(Scaled(kShieldBlue, 0.22f));

    root.SetTag(kBonusTag);
    root.AddComponent<engine::SphereCollider>(kVolumeRadius);
    auto& pickup = root.AddComponent<skyrail::BonusTrigger>();
    pickup.bonusTriggerType = type;
    pickup.myTransform = &root;

    GameObject& model = root.AddChild("Model");
    // The scale goes on the model and the halo, not on the root, so the trigger volume and the
    // particle children keep their own sizes.
    model.transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
    model.AddComponent<engine::MeshRenderer>(score ? star : badge, score ? gold : blue);
    // Only the model is given to the spinner; the glints and embers are its siblings and do not
    // turn with it.
    model.AddComponent<skyrail::RotateBonusStar>().myTransform = &model;
    GameObject& haloObject = root.AddChild("Halo");
    haloObject.transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
    haloObject.AddComponent<engine::MeshRenderer>(halo, score ? goldHalo : blueHalo);
    AddGlints(root.AddChild("Glints"), look);
    GameObject& embers = root.AddChild("Embers");
    AddEmbers(embers, look);
    // This has to follow AddEmbers, which creates the emitter looked up here.
    pickup.embersParticle = embers.GetComponent<ParticleEmitter>();
}

}  // namespace

// The position and the height are in the parent's space, so a scaled parent scales the label too.
// The label comes back inactive, and the caller has to switch it on through the returned
// reference.
GameObject& AddBonusLabel(GameObject& parent, BonusLabel label, Vec3 local, float height) {
    const LabelAssets& assets = Label(label);
    GameObject& object = parent.AddChild(label == BonusLabel::SCORE ? "LabelScore" : "LabelShield");
    object.transform().SetLocalPosition(local);
    object.transform().SetLocalScale({height, height, height});
    auto& renderer = object.AddComponent<engine::MeshRenderer>(assets.quad, assets.material);
    object.AddComponent<skyrail::TexBonus>().meshRenderer = &renderer;
    object.SetActive(false);
    return object;
}

// Each template is a small function that fixes the type and fills the root it is given; nothing is
// captured, so nothing has to outlive this call.
void RegisterBonusTemplates(engine::World& world) {
    world.RegisterTemplate(kScoreBonusPath, [](GameObject& root) {
        BuildPickup(root, skyrail::BonusTrigger::BonusTriggerType::SCORE);
    });
    world.RegisterTemplate(kShieldBonusPath, [](GameObject& root) {
        BuildPickup(root, skyrail::BonusTrigger::BonusTriggerType::SHIELD);
    });
}

}  // namespace content
