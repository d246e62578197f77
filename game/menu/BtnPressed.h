#pragma once
// The pressed look of a menu button: while a pointer holds it down, its image, icon and label take the
// pressed colours and a marker object shows; on release they go back to the released colours. Any of the
// images, the label and the marker may be missing: only the parts that exist change.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace skyrail {

class BtnPressed : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    engine::Sprite pointerUpSprite;    // not changed by code
    engine::Sprite pointerDownSprite;  // not changed by code
    engine::Ref<engine::Image> btnImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> text;
    engine::Color upBtnColor = engine::Color::White();
    engine::Color downBtnColor = engine::Color::White();
    engine::Color upTextColor = engine::Color::White();
    engine::Color downTextColor = engine::Color::White();
    engine::Ref<engine::GameObject> pointerDownObj;

    // Shows the marker; the icon and the label take downTextColor, the button image downBtnColor.
    void PointerDown();
    // Hides the marker; the icon and the label take upTextColor, the button image upBtnColor.
    void PointerUp();

    // A pointer going down on the button, and its release wherever it goes up.
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace skyrail
