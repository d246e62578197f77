#pragma once
// The look of the scene as a whole: linear distance fog, ambient light and the sky.
//
// The sky is a material of the "Sky" shader drawn behind everything: a vertical gradient through the colours
// "_TopColor", "_HorizonColor" and "_BottomColor", stars above the horizon ("_StarDensity" 0 to 1,
// "_StarBrightness"), all turned about the vertical axis by the float "_Rotation" in degrees (clockwise seen
// from above, as every turn about y).
#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings : public Subsystem {
public:
    // Fog blends what is drawn towards the fog colour, from nothing at FogStart to all at FogEnd (distances
    // from the camera).
    bool FogEnabled() const { return fog_; }
    void SetFogEnabled(bool on) { fog_ = on; }
    Color FogColor() const { return fogColor_; }
    void SetFogColor(Color c) { fogColor_ = c; }
    float FogStart() const { return fogStart_; }
    void SetFogStart(float d) { fogStart_ = d; }
    float FogEnd() const { return fogEnd_; }
    void SetFogEnd(float d) { fogEnd_ = d; }

    // Light that reaches every surface: the colour from above, blending to the ground colour for surfaces
    // that face down. Setting the ambient colour sets the ground colour to half of it.
    Color AmbientColor() const { return ambient_; }
    void SetAmbientColor(Color c) {
        ambient_ = c;
        ambientGround_ = Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.f);
    }
    Color AmbientGroundColor() const { return ambientGround_; }
    void SetAmbientGroundColor(Color c) { ambientGround_ = c; }

    // The sky; without one, cameras that clear to the sky clear to their background colour.
    const MaterialPtr& SkyMaterial() const { return sky_; }
    void SetSkyMaterial(MaterialPtr sky) { sky_ = std::move(sky); }

    // A new "Sky" material with the three gradient colours and a star density (0: no stars).
    static MaterialPtr CreateSkyMaterial(Color top, Color horizon, Color bottom, float starDensity = 0.5f);

private:
    bool fog_ = false;
    Color fogColor_ = Color(0.1f, 0.12f, 0.2f, 1.f);
    float fogStart_ = 50.f;
    float fogEnd_ = 300.f;
    Color ambient_ = Color(0.25f, 0.27f, 0.35f, 1.f);
    Color ambientGround_ = Color(0.12f, 0.12f, 0.15f, 1.f);
    MaterialPtr sky_;
};

}  // namespace engine
