/*
 * Turns an image's settings into textured quads in screen pixels. The setters only store state;
 * Populate reads it, picks the sprite or the white patch, and takes one of three paths: nine
 * slices, a partial fill, or a single stretched rectangle. Fills trim the rectangle and its uv
 * together, and the radial one builds a fan of triangles around the centre.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Icons.h"

namespace engine {

namespace {

// The part of `r` that keeps the aspect of `size`, centred.
Rect FitAspect(Rect r, Vec2 size) {
    // An empty size has no aspect, and returning early keeps the divisions below from dividing by
    // zero.
    if (size.x <= 0.f || size.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    float aspect = size.x / size.y;
    // The rectangle is wider than the picture, so height is the limit: a square picture in 200 x
    // 100 becomes 100 wide, moved in by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

Vec2 UvAt(Rect r, Rect uv, Vec2 p) {
    float tx = r.width != 0.f ? (p.x - r.x) / r.width : 0.f;
    float ty = r.height != 0.f ? (p.y - r.y) / r.height : 0.f;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

// Where the ray from the centre of `r` at `angle` (radians) leaves the rectangle.
Vec2 BoundaryPoint(Rect r, float angle) {
    Vec2 c = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float dx = std::cos(angle), dy = std::sin(angle);
    // The nearer of the vertical and horizontal edges wins. An axis the ray runs along is skipped
    // to avoid dividing by almost zero; sine and cosine are never both tiny, so t is always
    // replaced.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-7f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-7f) t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Image& Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    // An origin of the old method may mean nothing to the new one, so a different origin has to be
    // set after this call, and after SetFilled too.
    fillOrigin_ = m == FillMethod::Horizontal
                      ? FillOrigin::Left
                      : (m == FillMethod::Vertical ? FillOrigin::Bottom : FillOrigin::Top);
    return *this;
}

Image& Image::SetFillAmount(float amount) {
    // NaN fails every comparison, so it is turned into 0 before the clamp.
    fillAmount_ = std::isnan(amount) ? 0.f : math::Clamp01(amount);
    return *this;
}

Image& Image::SetFilled(FillMethod m, float amount) {
    type_ = Type::Filled;
    SetFillMethod(m);
    return SetFillAmount(amount);
}

void Image::Populate(DrawList2D& out, const RectFrame& frame) {
    Color c = DrawColor();
    if (c.a <= 0.f) return;
    Rect r = frame.ScreenRect();
    if (r.width <= 0.f || r.height <= 0.f) return;
    const Sprite& s = sprite_.texture ? sprite_ : Icons::White();
    const Texture* tex = s.texture.get();

    // A sliced image without a texture or borders falls through and is drawn as one stretched
    // rectangle.
    if (type_ == Type::Sliced && sprite_.texture && !sprite_.border.IsZero()) {
        AddSliced(out, r, frame.PixelScale(), sprite_, c);
        return;
    }
    // Fitting comes before filling, so the fill amount is a share of the fitted picture and not of
    // the whole rectangle.
    if (preserveAspect_ && sprite_.texture && type_ != Type::Sliced) r = FitAspect(r, sprite_.PixelSize());
    if (type_ == Type::Filled) {
        AddFilled(out, r, s.uv, tex, c);
        return;
    }
    out.AddRect(r, s.uv, c, tex, MaterialForDrawing());
}

void Image::AddSliced(DrawList2D& out, Rect r, float pixelScale, const Sprite& s, Color c) {
    const SpriteBorder& b = s.border;
    float unit =
        pixelScale / (s.pixelsPerUnit > 0.f ? s.pixelsPerUnit : 1.f);  // screen pixels per texture pixel
    float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit, top = b.top * unit;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0.f) {
        // Borders of 60 + 60 in a width of 90 give k = 0.75 and 45 each. The middle column is then
        // empty and skipped below.
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.f) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    float texW = static_cast<float>(s.texture->Width()), texH = static_cast<float>(s.texture->Height());
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The uv cuts use the unshrunk borders in texels, so small images squeeze their corners
    // instead of cropping them. They are fractions of the whole texture, as the sprite may be one
    // cell of an atlas.
    const float us[4] = {s.uv.x, s.uv.x + b.left / texW, s.uv.x + s.uv.width - b.right / texW,
                         s.uv.x + s.uv.width};
    const float vs[4] = {s.uv.y, s.uv.y + b.bottom / texH, s.uv.y + s.uv.height - b.top / texH,
                         s.uv.y + s.uv.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            if (w <= 0.f || h <= 0.f) continue;
            out.AddRect({xs[i], ys[j], w, h}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c,
                        s.texture.get(), MaterialForDrawing());
        }
    }
}

void Image::AddFilled(DrawList2D& out, Rect r, Rect uv, const Texture* tex, Color c) {
    float a = fillAmount_;
    if (a <= 0.f) return;
    // A full fill needs no cutting, and this leaves AddRadial only amounts strictly between 0 and
    // 1.
    if (a >= 1.f) {
        out.AddRect(r, uv, c, tex, MaterialForDrawing());
        return;
    }
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            bool fromRight = fillOrigin_ == FillOrigin::Right;
            // Position and uv lose the same share, so the picture is uncovered and not squeezed.
            // At 0.25 from the right, a width of 200 draws the last 50 pixels.
            float w = r.width * a, uw = uv.width * a;
            Rect part{fromRight ? r.x + r.width - w : r.x, r.y, w, r.height};
            Rect partUv{fromRight ? uv.x + uv.width - uw : uv.x, uv.y, uw, uv.height};
            out.AddRect(part, partUv, c, tex, MaterialForDrawing());
            break;
        }
        case FillMethod::Vertical: {
            bool fromTop = fillOrigin_ == FillOrigin::Top;
            float h = r.height * a, uh = uv.height * a;
            Rect part{r.x, fromTop ? r.y + r.height - h : r.y, r.width, h};
            Rect partUv{uv.x, fromTop ? uv.y + uv.height - uh : uv.y, uv.width, uh};
            out.AddRect(part, partUv, c, tex, MaterialForDrawing());
            break;
        }
        case FillMethod::Radial360:
            AddRadial(out, r, uv, tex, c);
            break;
    }
}

void Image::AddRadial(DrawList2D& out, Rect r, Rect uv, const Texture* tex, Color c) {
    // Angles run counter-clockwise from the right with y up, so a clockwise sweep counts down.
    float start = 0.f;
    switch (fillOrigin_) {
        case FillOrigin::Right:
            start = 0.f;
            break;
        case FillOrigin::Top:
            start = 0.5f * math::kPi;
            break;
        case FillOrigin::Left:
            start = math::kPi;
            break;
        case FillOrigin::Bottom:
            start = 1.5f * math::kPi;
            break;
    }
    float dir = clockwise_ ? -1.f : 1.f;
    float sweep = 2.f * math::kPi * fillAmount_;

    // Break the sweep where it passes a corner, so each piece is a triangle over one straight edge.
    float cornerAngle[4];
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Top right, top left, bottom left, bottom right; 45, 135, 225 and 315 degrees in a square.
    cornerAngle[0] = std::atan2(hh, hw);
    cornerAngle[1] = math::kPi - cornerAngle[0];
    cornerAngle[2] = math::kPi + cornerAngle[0];
    cornerAngle[3] = 2.f * math::kPi - cornerAngle[0];
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.f;
    float cuts[4];
    int cutCount = 0;
    for (float corner : cornerAngle) {
        // Progress (along the sweep direction) at which the sweep reaches this corner.
        float d = dir > 0.f ? corner - start : start - corner;
        // fmod keeps the sign, so negative results are wrapped. Clockwise from the top of a
        // square, the bottom right corner is 90 - 315 = -225, which becomes 135 degrees.
        d = std::fmod(d, 2.f * math::kPi);
        if (d < 0.f) d += 2.f * math::kPi;
        // Corners at either end of the sweep are left out, as they would add triangles with no
        // area.
        if (d > 1e-6f && d < sweep - 1e-6f) cuts[cutCount++] = d;
    }
    for (int i = 1; i < cutCount; ++i) {  // at most four: insertion sort
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
            std::swap(cuts[j - 1], cuts[j]);
    }
    for (int i = 0; i < cutCount; ++i)
        breaks[count++] = cuts[i];
    // Half a square clockwise from the top gives breaks at 0, 45, 135 and 180 degrees: three
    // triangles.
    breaks[count++] = sweep;

    Vec2 centre = r.Center();
    Vec2 uvCentre = UvAt(r, uv, centre);
    for (int i = 0; i + 1 < count; ++i) {
        Vec2 p1 = BoundaryPoint(r, start + dir * breaks[i]);
        Vec2 p2 = BoundaryPoint(r, start + dir * breaks[i + 1]);
        // Counter-clockwise corners whichever way the sweep turns.
        Vec2 e1 = p1 - centre, e2 = p2 - centre;
        // A negative cross product means clockwise. The uvs are taken from the points after the
        // swap, so they stay matched.
        if (e1.x * e2.y - e1.y * e2.x < 0.f) std::swap(p1, p2);
        // Repeating the last corner makes the quad a triangle.
        const Vec2 corners[4] = {centre, p1, p2, p2};
        const Vec2 uvs[4] = {uvCentre, UvAt(r, uv, p1), UvAt(r, uv, p2), UvAt(r, uv, p2)};
        out.AddQuad(corners, uvs, c, tex, MaterialForDrawing());
    }
}

Image& Image::SetBlurredBackdrop(float size) {
    // The size goes to the material as given, without clamping.
    MaterialPtr blurred = Material::Create("UI/GaussianBlur");
    blurred->SetFloat("_blurSizeXY", size);
    SetCustomMaterial(std::move(blurred));
    return *this;
}

}  // namespace engine
