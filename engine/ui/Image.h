#pragma once
// A picture or a plain colour in its element's rectangle. Simple stretches the picture over the rectangle;
// sliced keeps the sprite's borders at their size and stretches the middle (nine-slice); filled shows only
// a part of it: from one side (horizontal, vertical) or as a clock sweep (radial), by a fill amount 0..1.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones, and the
    // side the sweep starts from for radial ones.
    enum class FillOrigin { Bottom, Right, Top, Left };

    Image() = default;
    explicit Image(Sprite sprite) : sprite_(std::move(sprite)) {}

    // (Named GetSprite because Sprite is the type.) No texture: a plain colour.
    const Sprite& GetSprite() const { return sprite_; }
    Image& SetSprite(Sprite s) {
        sprite_ = std::move(s);
        return *this;
    }

    Type ImageType() const { return type_; }
    Image& SetType(Type t) {
        type_ = t;
        return *this;
    }
    // Keeps the sprite's proportions inside the rectangle (simple and filled images).
    bool PreserveAspect() const { return preserveAspect_; }
    Image& SetPreserveAspect(bool keep) {
        preserveAspect_ = keep;
        return *this;
    }
    // Whether a sliced image draws its middle.
    bool FillCenter() const { return fillCenter_; }
    Image& SetFillCenter(bool fill) {
        fillCenter_ = fill;
        return *this;
    }

    FillMethod GetFillMethod() const { return fillMethod_; }
    // Also resets the origin to the method's usual one: left, bottom, or the top for a sweep.
    Image& SetFillMethod(FillMethod m);
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    Image& SetFillOrigin(FillOrigin o) {
        fillOrigin_ = o;
        return *this;
    }
    bool FillClockwise() const { return clockwise_; }
    Image& SetFillClockwise(bool cw) {
        clockwise_ = cw;
        return *this;
    }
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    Image& SetFillAmount(float amount);
    // A filled image of the given method in one call.
    Image& SetFilled(FillMethod m, float amount);

    // Shows a blurred copy of what is drawn behind the image (the scene and the UI drawn before it), times the
    // image's colour; the sprite's alpha, if any, still shapes it. `size` is the blur's spread (the
    // "UI/GaussianBlur" material's "_blurSizeXY", 0 to 16). The backdrop of a pause window:
    //     Image& backdrop = ...; backdrop.SetBlurredBackdrop(6.f).SetColor(Color(0.8f, 0.8f, 0.9f));
    Image& SetBlurredBackdrop(float size = 5.f);

    void Populate(DrawList2D& out, const RectFrame& frame) override;

private:
    void AddSliced(DrawList2D& out, Rect r, float pixelScale, const Sprite& s, Color c);
    void AddFilled(DrawList2D& out, Rect r, Rect uv, const Texture* tex, Color c);
    void AddRadial(DrawList2D& out, Rect r, Rect uv, const Texture* tex, Color c);

    Sprite sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool clockwise_ = true;
    float fillAmount_ = 1.f;
};

}  // namespace engine
