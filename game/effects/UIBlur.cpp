/*
 * Creates a fresh material on every enable and hands it to the Graphic, if there is one. Update
 * writes blurSize each frame, so a value changed while running reaches the shader.
 */
#include "game/effects/UIBlur.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace skyrail {

void UIBlur::OnEnable() {
    myMaterial = engine::Material::Create(kShader);
    myMaterial->SetFloat("_blurSizeXY", blurSize);
    if (auto* graphic = GetComponent<engine::Graphic>())
        graphic->SetCustomMaterial(GetModifiedMaterial(graphic->CustomMaterial()));
}

void UIBlur::Update() {
    if (myMaterial) myMaterial->SetFloat("_blurSizeXY", blurSize);
}

const engine::MaterialPtr& UIBlur::GetModifiedMaterial(const engine::MaterialPtr& /*baseMaterial*/) const {
    return myMaterial;
}

}  // namespace skyrail
