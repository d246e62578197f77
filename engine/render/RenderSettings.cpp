/*
 * Fills a sky material with the given gradient and star density, unturned and at star brightness
 * 1; the caller installs it through SetSkyMaterial.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

MaterialPtr RenderSettings::CreateSkyMaterial(Color top, Color horizon, Color bottom, float starDensity) {
    MaterialPtr m = Material::Create("Sky");
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    m->SetFloat("_StarDensity", starDensity);
    m->SetFloat("_StarBrightness", 1.f);
    m->SetFloat("_Rotation", 0.f);
    return m;
}

}  // namespace engine
