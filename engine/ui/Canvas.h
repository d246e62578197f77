#pragma once
// A screen-space overlay that the UI draws its children into, above the 3D scene. Canvases draw in order of
// their sort order (higher on top; equal orders in the order they were enabled); inside a canvas, parents
// draw before their children and later siblings over earlier ones.
//
// A canvas below another canvas is one of its own: the whole screen, drawn in its own sort order.
//
// Lengths inside a canvas are canvas units. The scale factor turns them into screen pixels: a fixed factor,
// or one that scales with the screen against a reference resolution, matching its width (0), its height (1)
// or a blend between them (geometric, so halfway a screen twice as wide and equally high scales by sqrt 2).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int SortOrder() const { return sortOrder_; }
    Canvas& SetSortOrder(int order) {
        sortOrder_ = order;
        return *this;
    }

    ScaleMode Mode() const { return mode_; }
    Vec2 ReferenceResolution() const { return reference_; }
    float MatchWidthOrHeight() const { return match_; }
    // Scales with the screen: `match` 0 keeps the reference width, 1 the reference height.
    Canvas& SetReferenceResolution(Vec2 reference, float match = 0.5f);
    // One fixed factor, whatever the screen.
    Canvas& SetConstantScale(float scaleFactor = 1.f);

    // Screen pixels per canvas unit for the world's screen now.
    float ScaleFactor() const;
    static float ScaleFactorFor(int screenWidth, int screenHeight, Vec2 reference, float match);
    // The canvas rectangle (the whole screen) in canvas units.
    Vec2 Size() const;
    // The frame its top-level elements lay out in: the screen, in canvas units from the lower-left corner.
    RectFrame RootFrame() const;
    // The camera a canvas is seen through; overlay canvases have none.
    const void* Camera() const { return nullptr; }

    // Registers with the world's UI on enabling, and leaves it on disabling.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    int sortOrder_ = 0;
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vec2 reference_{1280.f, 720.f};
    float match_ = 0.5f;
    float constantScale_ = 1.f;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
