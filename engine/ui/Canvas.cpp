/*
 * Turns the world's screen size into a scale factor and a root frame in canvas units, and keeps
 * the canvas registered with UiSystem while enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas& Canvas::SetReferenceResolution(Vec2 reference, float match) {
    mode_ = ScaleMode::ScaleWithScreenSize;
    reference_ = reference;
    match_ = math::Clamp01(match);
    return *this;
}

Canvas& Canvas::SetConstantScale(float scaleFactor) {
    mode_ = ScaleMode::ConstantPixelSize;
    // Size() divides by this factor, so zero, negative and NaN become 1.
    constantScale_ = scaleFactor > 0.f ? scaleFactor : 1.f;
    return *this;
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight, Vec2 reference, float match) {
    if (screenWidth <= 0 || screenHeight <= 0 || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    float logWidth = std::log2(static_cast<float>(screenWidth) / reference.x);
    float logHeight = std::log2(static_cast<float>(screenHeight) / reference.y);
    // Blending logarithms lets opposite ratios cancel: a screen twice as wide and half as high as
    // the reference gives 1 and -1, so match 0.5 yields scale 1, where averaging the ratios would
    // yield 1.25.
    return std::exp2(math::LerpUnclamped(logWidth, logHeight, math::Clamp01(match)));
}

float Canvas::ScaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    const Screen& s = world().screen();
    return ScaleFactorFor(s.width, s.height, reference_, match_);
}

Vec2 Canvas::Size() const {
    const Screen& s = world().screen();
    float f = ScaleFactor();
    return {static_cast<float>(s.width) / f, static_cast<float>(s.height) / f};
}

RectFrame Canvas::RootFrame() const {
    float f = ScaleFactor();
    Vec2 size = Size();
    RectFrame frame;
    frame.local = Rect{0.f, 0.f, size.x, size.y};
    frame.origin = {0.f, 0.f};
    frame.scale = {f, f};
    return frame;
}

void Canvas::OnEnable() {
    world().Get<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (auto* ui = world().Find<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
