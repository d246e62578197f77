/*
 * Computes each icon from signed-distance formulas and stores the result as one-byte coverage in a
 * single shared texture. Small primitives give a distance from a point, combinators join or carve
 * them, and one function per icon builds its shape from those. The first call to any public
 * function runs the build: it lays the definitions out in a grid of slots, samples each shape once
 * per pixel and records a sprite for it. Later calls only look sprites up, so the references
 * handed out stay valid until the program's statics are destroyed.
 */
#include "engine/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Vec2.h"

namespace engine {

namespace {

// --- Signed distances in icon space: [-1, 1] on both axes, y up; negative inside
// -----------------------------

float Circle(Vec2 p, Vec2 c, float r) {
    return (p - c).Length() - r;
}

// The width straddles the radius, half to each side: radius 0.9 with width 0.12 covers 0.84 to
// 0.96 from the centre.
float Ring(Vec2 p, Vec2 c, float r, float width) {
    return std::fabs((p - c).Length() - r) - width * 0.5f;
}

// The radius is taken out of the half size and added back as rounding, so `half` remains the full
// outer extent. The radius should not exceed either half side.
float Box(Vec2 p, Vec2 c, Vec2 half, float radius = 0.f) {
    Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    // The first term measures from outside, including diagonally past a corner; the second is the
    // negative depth to the nearest side and is zero once the point is outside. Both are needed
    // for one continuous distance across the edge.
    return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A line with round caps that reach half the width beyond each end. The ends must differ, since
// the projection divides by the squared length.
float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    Vec2 pa = p - a, ba = b - a;
    float h = math::Clamp01(Vec2::Dot(pa, ba) / Vec2::Dot(ba, ba));
    return (pa - ba * h).Length() - width * 0.5f;
}

// Any simple polygon, either winding.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    // Holds the squared distance to the nearest edge so far, so one square root at the end is
    // enough. The list must not be empty, and neighbouring points must differ.
    float d = Vec2::Dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * math::Clamp01(Vec2::Dot(w, e) / Vec2::Dot(e, e));
        d = std::min(d, Vec2::Dot(b, b));
        // Even-odd test: the sign flips for each edge crossed by a ray going right from the point.
        // One end of an edge is tested with >= and the other with <, so a ray through a shared
        // vertex is not counted twice.
        bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
    }
    return s * std::sqrt(d);
}

// Counter-clockwise for positive degrees. Turning the sample point turns the drawn shape the
// opposite way.
Vec2 Rotate(Vec2 p, float degrees) {
    float a = degrees * math::kDegToRad, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float Union(float a, float b) {
    return std::min(a, b);
}
// Keeps what is in a but not in b: negating a distance swaps inside and outside. The order of
// arguments matters, unlike in the other two combinators.
float Cut(float a, float b) {
    return std::max(a, -b);
}
float Both(float a, float b) {
    return std::max(a, b);
}

// --- The icons
// -----------------------------------------------------------------------------------------------

float Pause(Vec2 p) {
    return Union(Box(p, {-0.32f, 0.f}, {0.17f, 0.72f}, 0.07f), Box(p, {0.32f, 0.f}, {0.17f, 0.72f}, 0.07f));
}

float Play(Vec2 p) {
    static const std::vector<Vec2> v{{-0.48f, -0.72f}, {0.78f, 0.f}, {-0.48f, 0.72f}};
    // Subtracting a constant grows the outline by 0.05 and rounds its corners.
    return Polygon(p, v) - 0.05f;
}

float Gear(Vec2 p) {
    float d = Circle(p, {}, 0.58f);
    // One upright tooth is tested against the point turned in 45 degree steps. It spans 0.5 to 0.9
    // from the centre, so its root overlaps the 0.58 disc and leaves no gap.
    for (int i = 0; i < 8; ++i)
        d = Union(d, Box(Rotate(p, -45.f * static_cast<float>(i)), {0.f, 0.7f}, {0.13f, 0.2f}, 0.04f));
    return Cut(d, Circle(p, {}, 0.25f));
}

float Lock(Vec2 p) {
    float body = Box(p, {0.f, -0.32f}, {0.62f, 0.48f}, 0.1f);
    // The second operand is negative above y = 0.22, which keeps only the ring's upper half; the
    // legs carry on from its two ends into the body.
    float arch = Both(Ring(p, {0.f, 0.22f}, 0.38f, 0.17f), -(p.y - 0.22f));
    float legs = Union(Segment(p, {-0.38f, 0.22f}, {-0.38f, -0.1f}, 0.17f),
                       Segment(p, {0.38f, 0.22f}, {0.38f, -0.1f}, 0.17f));
    float keyhole = Union(Circle(p, {0.f, -0.24f}, 0.13f), Box(p, {0.f, -0.46f}, {0.055f, 0.17f}));
    return Cut(Union(body, Union(arch, legs)), keyhole);
}

float Star(Vec2 p) {
    static const std::vector<Vec2> v = [] {
        std::vector<Vec2> points;
        for (int i = 0; i < 10; ++i) {
            // Even points are the tips and odd ones the notches, 36 degrees apart, starting with a
            // tip straight up.
            float r = i % 2 == 0 ? 0.92f : 0.38f;
            float a = (90.f + 36.f * static_cast<float>(i)) * math::kDegToRad;
            points.push_back({r * std::cos(a), r * std::sin(a) - 0.04f});
        }
        return points;
    }();
    return Polygon(p, v);
}

// An arrow pointing right; the others turn the point before asking.
float ArrowRight(Vec2 p) {
    float shaft = Box(p, {-0.3f, 0.f}, {0.45f, 0.17f}, 0.04f);
    static const std::vector<Vec2> tip{{0.02f, -0.62f}, {0.82f, 0.f}, {0.02f, 0.62f}};
    float head = Polygon(p, tip);
    return Union(shaft, head);
}

float Close(Vec2 p) {
    return Union(Segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.24f),
                 Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.24f));
}

float Check(Vec2 p) {
    return Union(Segment(p, {-0.65f, 0.02f}, {-0.2f, -0.48f}, 0.24f),
                 Segment(p, {-0.2f, -0.48f}, {0.7f, 0.55f}, 0.24f));
}

float Trophy(Vec2 p) {
    float bowl =
        Union(Both(Circle(p, {0.f, 0.32f}, 0.52f), p.y - 0.74f), Box(p, {0.f, 0.6f}, {0.52f, 0.14f}));
    bowl = Both(bowl, p.y - 0.78f);
    // Each ring is clipped at its own centre line, leaving the half that faces away from the bowl.
    float handles = Union(Both(Ring(p, {-0.52f, 0.44f}, 0.22f, 0.1f), p.x + 0.52f),
                          Both(Ring(p, {0.52f, 0.44f}, 0.22f, 0.1f), -(p.x - 0.52f)));
    static const std::vector<Vec2> stemShape{{-0.1f, -0.2f}, {0.1f, -0.2f}, {0.16f, -0.5f}, {-0.16f, -0.5f}};
    float stem = Polygon(p, stemShape);
    float neck = Box(p, {0.f, -0.16f}, {0.2f, 0.06f}, 0.03f);
    float base = Box(p, {0.f, -0.66f}, {0.4f, 0.12f}, 0.04f);
    return Union(Union(bowl, handles), Union(Union(stem, neck), base));
}

float Energy(Vec2 p) {
    static const std::vector<Vec2> bolt{{0.18f, 0.92f},  {-0.56f, -0.1f}, {-0.06f, -0.1f},
                                        {-0.2f, -0.92f}, {0.56f, 0.14f},  {0.05f, 0.14f}};
    return Polygon(p, bolt);
}

float Sphere(Vec2 p) {
    float orb = Circle(p, {}, 0.78f);
    float shine = Both(Ring(p, {0.f, 0.f}, 0.56f, 0.1f), Both(-(p.y - 0.1f), p.x + 0.1f));
    return Cut(Cut(orb, shine), Circle(p, {-0.3f, 0.3f}, 0.12f));
}

float Pulsar(Vec2 p) {
    return Union(Circle(p, {}, 0.2f), Union(Ring(p, {}, 0.48f, 0.11f), Ring(p, {}, 0.8f, 0.11f)));
}

float Laser(Vec2 p) {
    float beam = Segment(p, {-0.55f, -0.55f}, {0.8f, 0.8f}, 0.22f);
    float emitter = Circle(p, {-0.6f, -0.6f}, 0.28f);
    float flare = Union(Segment(p, {0.62f, 0.9f}, {0.9f, 0.62f}, 0.08f), Circle(p, {0.76f, 0.76f}, 0.1f));
    return Union(Union(beam, emitter), flare);
}

float DoubleLaser(Vec2 p) {
    // Perpendicular to the beams' diagonal, so adding and subtracting it gives two parallel beams.
    Vec2 off{-0.24f, 0.24f};
    float a = Union(Segment(p, Vec2{-0.6f, -0.6f} + off, Vec2{0.7f, 0.7f} + off, 0.13f),
                    Circle(p, Vec2{-0.62f, -0.62f} + off, 0.17f));
    float b = Union(Segment(p, Vec2{-0.6f, -0.6f} - off, Vec2{0.7f, 0.7f} - off, 0.13f),
                    Circle(p, Vec2{-0.62f, -0.62f} - off, 0.17f));
    return Union(a, b);
}

float Shield(Vec2 p) {
    static const std::vector<Vec2> outline{{0.f, 0.9f},  {0.72f, 0.64f},  {0.68f, 0.f},  {0.45f, -0.5f},
                                           {0.f, -0.9f}, {-0.45f, -0.5f}, {-0.68f, 0.f}, {-0.72f, 0.64f}};
    float d = Polygon(p, outline);
    // Only depths from 0 to 0.13 remain, a rim along the outline. The inner plate starts at depth
    // 0.24, which leaves a transparent gap between them.
    float frame = Cut(d, d + 0.13f);
    float inner = d + 0.24f;
    return Union(frame, inner);
}

float Rounded(Vec2 p) {
    return Box(p, {}, {0.99f, 0.99f}, 0.36f);
}

struct IconDef {
    const char* name;
    std::function<float(Vec2)> shape;
    float border = 0.f;  // nine-slice border in atlas pixels
};

// The order here sets each icon's slot. For the arrows, (0, 0.82) turned by -90 degrees becomes
// (0.82, 0), the tip of the right arrow, so that one points up. The corners of "rounded" take
// about 24 pixels (0.36 * 64 plus the margin), inside its border of 30.
std::vector<IconDef> Definitions() {
    return {
        {"pause", Pause},
        {"play", Play},
        {"gear", Gear},
        {"lock", Lock},
        {"star", Star},
        {"arrow_right", ArrowRight},
        {"arrow_up", [](Vec2 p) { return ArrowRight(Rotate(p, -90.f)); }},
        {"arrow_left", [](Vec2 p) { return ArrowRight(Rotate(p, 180.f)); }},
        {"arrow_down", [](Vec2 p) { return ArrowRight(Rotate(p, 90.f)); }},
        {"close", Close},
        {"check", Check},
        {"trophy", Trophy},
        {"circle", [](Vec2 p) { return Circle(p, {}, 0.97f); }},
        {"ring", [](Vec2 p) { return Ring(p, {}, 0.9f, 0.12f); }},
        {"rounded", Rounded, 30.f},
        {"energy", Energy},
        {"sphere", Sphere},
        {"pulsar", Pulsar},
        {"laser", Laser},
        {"double_laser", DoubleLaser},
        {"shield", Shield},
    };
}

struct IconAtlas {
    TexturePtr texture;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, Sprite, std::less<>> icons;
    Sprite white;
    std::set<std::string, std::less<>> warned;
};

// Left unwritten around every cell, so neighbouring icons are 6 pixels apart and linear filtering
// does not mix them.
constexpr int kPad = 3;
constexpr int kSlot = Icons::kCellSize + 2 * kPad;
constexpr int kAtlasWidth = 1024;

IconAtlas& TheAtlas() {
    static IconAtlas atlas = [] {
        IconAtlas a;
        auto defs = Definitions();
        const int perRow = kAtlasWidth / kSlot;
        // Rounds up, with one extra slot for the white patch: 21 icons plus 1, at 7 a row (1024 /
        // 134), take 4 rows, a height of 536.
        const int rows = (static_cast<int>(defs.size()) + 1 + perRow - 1) / perRow;
        const int height = rows * kSlot;
        a.texture = std::make_shared<Texture>(kAtlasWidth, height, "ui-icons", Texture::Format::Coverage);
        a.texture->filter = Texture::Filter::Linear;
        a.texture->wrap = Texture::Wrap::Clamp;
        std::vector<uint8_t>& px = a.texture->Pixels();
        const float fw = static_cast<float>(kAtlasWidth), fh = static_cast<float>(height);
        const float pixelsPerUnit = static_cast<float>(Icons::kCellSize) * 0.5f;

        for (size_t i = 0; i < defs.size(); ++i) {
            int x0 = static_cast<int>(i) % perRow * kSlot + kPad;
            int y0 = static_cast<int>(i) / perRow * kSlot + kPad;
            for (int y = 0; y < Icons::kCellSize; ++y) {
                for (int x = 0; x < Icons::kCellSize; ++x) {
                    // Samples at the pixel's centre. Row 0 is the bottom of the icon, as both p.y
                    // and the texture's v grow upwards.
                    Vec2 p{(static_cast<float>(x) + 0.5f) / pixelsPerUnit - 1.f,
                           (static_cast<float>(y) + 0.5f) / pixelsPerUnit - 1.f};
                    // Turns distance into pixels and fades over one pixel centred on the edge:
                    // half a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
                    float coverage = math::Clamp01(0.5f - defs[i].shape(p) * pixelsPerUnit);
                    size_t k = static_cast<size_t>(y0 + y) * kAtlasWidth + static_cast<size_t>(x0 + x);
                    px[k] = static_cast<uint8_t>(std::lround(coverage * 255.f));
                }
            }
            Sprite s;
            s.texture = a.texture;
            s.uv = Rect{static_cast<float>(x0) / fw, static_cast<float>(y0) / fh, Icons::kCellSize / fw,
                        Icons::kCellSize / fh};
            float b = defs[i].border;
            s.border = SpriteBorder{b, b, b, b};
            // A repeated name would keep the first sprite, while its slot would still be drawn.
            a.icons.emplace(defs[i].name, s);
        }
        // The white patch takes the next slot; its uv keeps well inside so filtering never reaches the edge.
        size_t w = defs.size();
        int wx = static_cast<int>(w) % perRow * kSlot + kPad,
            wy = static_cast<int>(w) / perRow * kSlot + kPad;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                px[static_cast<size_t>(wy + y) * kAtlasWidth + static_cast<size_t>(wx + x)] = 255;
            }
        }
        a.white.texture = a.texture;
        // Covers the middle 2 by 2 pixels of the 8 by 8 patch, with 3 white pixels on each side.
        a.white.uv = Rect{(static_cast<float>(wx) + 3.f) / fw, (static_cast<float>(wy) + 3.f) / fh, 2.f / fw,
                          2.f / fh};
        a.texture->MarkChanged();
        return a;
    }();
    return atlas;
}

}  // namespace

const Sprite& Icons::Get(std::string_view name) {
    IconAtlas& a = TheAtlas();
    auto it = a.icons.find(name);
    if (it != a.icons.end()) return it->second;
    // The insert succeeds only the first time a name is seen, which limits the warning to one per
    // name.
    if (a.warned.insert(std::string(name)).second) {
        Log::Warning("No icon named \"" + std::string(name) + "\"; a plain white square is drawn instead.");
    }
    return a.white;
}

bool Icons::Has(std::string_view name) {
    return TheAtlas().icons.count(name) > 0;
}

// Names come out in the map's alphabetical order, not in the order of the definitions.
std::vector<std::string> Icons::Names() {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : TheAtlas().icons)
        out.push_back(name);
    return out;
}

const Sprite& Icons::White() {
    return TheAtlas().white;
}

const TexturePtr& Icons::Atlas() {
    return TheAtlas().texture;
}

}  // namespace engine
