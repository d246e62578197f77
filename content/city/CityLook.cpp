/*
 * Holds the fixed settings of the two cities as constants that are filled in on first use and
 * handed out by reference. Each call returns the same object, so callers may keep the reference.
 * The animation controllers read the rail, fog and intro values, and the scenery builder reads the
 * rest of the visual settings.
 */
#include "content/city/CityLook.h"

namespace content {

using engine::Color;

const CityLook& FirstCity() {
    static const CityLook look = [] {
        CityLook c;
        // The name is also the key under which the scenery caches its meshes and materials, so it
        // must differ between cities.
        c.scene = "City_00";
        // Fixes the lit windows, the towers and the searchlights' starting angles; another number
        // gives another city.
        c.seed = 1207;
        c.skyTop = Color::Hex(0x02040f);
        c.skyHorizon = Color::Hex(0x1b2c5e);
        c.skyBottom = Color::Hex(0x070b1c);
        c.starDensity = 0.75f;
        c.fogColor = Color::Hex(0x111c3d);
        c.fogStart = 70.f;
        c.fogEnd = 380.f;
        c.introFogStart = 150.f;
        c.introFogEnd = 600.f;
        c.ambient = Color::Hex(0x1b2444);
        c.moonColor = Color::Hex(0xaebfff);
        c.moonEuler = {38.f, 25.f, 0.f};
        c.moonIntensity = 0.55f;
        c.skyline = CityLook::Skyline::Blocks;
        c.skyBody = Color::Hex(0xe4ecff);
        c.skyBodyDirection = {-0.42f, 0.27f, 0.87f};
        c.skyBodyRadius = 18.f;
        c.facade = Color::Hex(0x1d2438);
        // One entry is drawn per window with equal chance, so the list must not be empty.
        c.windowColors = {Color::Hex(0xffd27a), Color::Hex(0xffe9b8), Color::Hex(0xfff4e0),
                          Color::Hex(0x9fd8ff), Color::Hex(0xffb45c)};
        c.litWindows = 0.34f;
        c.streets = Color::Hex(0xff9a3c);
        c.ground = Color::Hex(0x0c1020);
        c.beacons = Color::Hex(0xff3030);
        c.railIdle = Color::Hex(0x36d6ff);
        c.railDark = Color::Hex(0x0b2a3a, 1.f);
        c.railCharge = Color::Hex(0xe8fbff);
        c.track = Color::Hex(0x3a4563);
        c.centrePiece = Color::Hex(0x4fe3ff);
        c.searchlight = Color::Hex(0x9cc8ff);
        c.introFromAngle = 150.f;
        c.music = CityLook::Music::Night;
        return c;
    }();
    return look;
}

const CityLook& SecondCity() {
    static const CityLook look = [] {
        CityLook c;
        c.scene = "City_01";
        c.seed = 4481;
        c.skyTop = Color::Hex(0x1a0836);
        c.skyHorizon = Color::Hex(0xd2557e);
        c.skyBottom = Color::Hex(0x2a0c30);
        c.starDensity = 0.3f;
        c.fogColor = Color::Hex(0x4a1f52);
        c.fogStart = 60.f;
        c.fogEnd = 340.f;
        c.introFogStart = 130.f;
        c.introFogEnd = 560.f;
        c.ambient = Color::Hex(0x5a3466);
        c.moonColor = Color::Hex(0xffa77a);
        c.moonEuler = {22.f, 40.f, 0.f};
        c.moonIntensity = 0.9f;
        // Besides making about 70 percent of the ordinary towers round, this selects the round hub
        // tower and the gyroscope centre piece.
        c.skyline = CityLook::Skyline::Spires;
        c.skyBody = Color::Hex(0xffb07a);
        // Almost level: at 760 units the centre sits about 27 units above the camera's rest
        // height, so with a radius of 44 the disc reaches below eye level.
        c.skyBodyDirection = {0.36f, 0.035f, 0.93f};
        c.skyBodyRadius = 44.f;
        c.facade = Color::Hex(0x3d2348);
        c.windowColors = {Color::Hex(0xff8fd2), Color::Hex(0x8ff3ff), Color::Hex(0xffffff),
                          Color::Hex(0xc99bff)};
        c.litWindows = 0.26f;
        c.streets = Color::Hex(0xff5fa8);
        c.ground = Color::Hex(0x1a0b22);
        c.beacons = Color::Hex(0x7dfff0);
        c.railIdle = Color::Hex(0xffb347);
        c.railDark = Color::Hex(0x3a2410, 1.f);
        c.railCharge = Color::Hex(0xfff3d8);
        c.track = Color::Hex(0x5a3b5e);
        c.centrePiece = Color::Hex(0xff7ad9);
        c.searchlight = Color::Hex(0xffc9f0);
        c.introFromAngle = 20.f;
        c.music = CityLook::Music::Dusk;
        return c;
    }();
    return look;
}

}  // namespace content
