#pragma once
// What makes one city scene look like itself: its sky, fog and light, the shape and colours of its skyline,
// the colours of its rail and its lights, where the intro's sweep starts, and its music. The two cities of
// the game are FirstCity() (a night city of lit towers under a dark blue sky) and SecondCity() (a violet dusk
// city of round towers and needles).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace content {

struct CityLook {
    enum class Skyline { Blocks, Spires };
    enum class Music { Night, Dusk };

    std::string scene;  // the scene's name
    uint32_t seed = 1;  // the layout of the skyline

    // Sky, fog and light.
    engine::Color skyTop;
    engine::Color skyHorizon;
    engine::Color skyBottom;
    float starDensity = 0.5f;
    engine::Color fogColor;
    float fogStart = 80.f;  // the fog while the level runs
    float fogEnd = 360.f;
    float introFogStart = 140.f;  // the thinner fog of the intro, which shows the whole city
    float introFogEnd = 560.f;
    engine::Color ambient;
    engine::Color moonColor;
    engine::Vec3 moonEuler;  // the moonlight's direction as Euler angles, degrees
    float moonIntensity = 0.8f;
    // The moon (or the setting sun) in the sky: its colour, the direction from the camera's rest pose towards
    // it, and its radius at kSkyBodyDistance.
    engine::Color skyBody;
    engine::Vec3 skyBodyDirection;
    float skyBodyRadius = 20.f;

    // The skyline.
    Skyline skyline = Skyline::Blocks;
    engine::Color facade;                     // the towers' walls
    std::vector<engine::Color> windowColors;  // lit windows pick one of these
    float litWindows = 0.35f;                 // share of windows lit
    engine::Color streets;                    // the glow of the street grid
    engine::Color ground;                     // the ground between the streets
    engine::Color beacons;                    // warning lights on the highest roofs

    // The rail and the scene's moving lights.
    engine::Color railIdle;    // the rail line while the level runs
    engine::Color railDark;    // before the level starts
    engine::Color railCharge;  // the flash with which it lights up
    engine::Color track;       // the metal ring under the line
    engine::Color centrePiece;
    engine::Color searchlight;

    // The intro sweeps round the ring from this ring angle to the rest pose in front of the arc.
    float introFromAngle = 150.f;

    Music music = Music::Night;
};

// City 0 (levels 0 to 29) and city 1 (levels 30 to 79).
const CityLook& FirstCity();
const CityLook& SecondCity();

}  // namespace content
