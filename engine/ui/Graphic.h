#pragma once
// Something a canvas draws in its element's rectangle: a colour, an alpha, a flag for whether it catches the
// pointer, and optionally a material of its own. Animations drive its colour through Tintable.
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class DrawList2D;
class RectTransform;

class Graphic : public Component, public Tintable {
public:
    // (Named GetColor because Color is the type.)
    Color GetColor() const { return color_; }
    Graphic& SetColor(Color c) {
        color_ = c;
        return *this;
    }
    float Alpha() const { return color_.a; }
    Graphic& SetAlpha(float a) {
        color_.a = a;
        return *this;
    }

    // Whether the pointer stops at this graphic (true by default; false for text).
    bool RaycastTarget() const { return raycastTarget_; }
    Graphic& SetRaycastTarget(bool catches) {
        raycastTarget_ = catches;
        return *this;
    }

    // A material to draw with instead of the default UI one; null for the default.
    const MaterialPtr& CustomMaterial() const { return material_; }
    Graphic& SetCustomMaterial(MaterialPtr m) {
        material_ = std::move(m);
        return *this;
    }

    // The colour a selectable lays over the graphic for its state (normal, highlighted, pressed, disabled).
    Color TransitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color c) { transitionTint_ = c; }
    // The colour the vertices get: the graphic's colour times its transition tint.
    Color DrawColor() const { return color_ * transitionTint_; }

    RectTransform& rectTransform();

    // Called by the UI when the canvas is drawn, with the element's frame: adds the graphic's quads.
    virtual void Populate(DrawList2D& out, const RectFrame& frame) = 0;

    // Makes sure the object has a rect transform.
    void Awake() override;

    Kind TintKind() const override { return Kind::Ui; }
    Color Tint() const override { return color_; }
    void SetTint(Color c) override { color_ = c; }

protected:
    const Material* MaterialForDrawing() const { return material_.get(); }

private:
    Color color_ = Color::White();
    Color transitionTint_ = Color::White();
    bool raycastTarget_ = true;
    MaterialPtr material_;
    Ref<RectTransform> rectTransform_;
};

}  // namespace engine
