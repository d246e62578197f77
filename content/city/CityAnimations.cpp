/*
 * Builds the animator controllers for a city's intro camera, rail line and fog and for the menu's
 * camera, each as a fresh, immutable state machine. The two camera paths are sampled point by
 * point on circles round the rail's centre, and each point's view direction is turned into Euler
 * keys. The rail and fog machines take their colours and distances from the CityLook. A state
 * generally begins on the value the one before it ends on, so transitions at a state's end show no
 * jump; a colour flash is the exception and cuts in at once.
 */
#include "content/city/CityAnimations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Layout.h"
#include "engine/anim/AnimatorBuilder.h"
#include "engine/math/Quat.h"

namespace content {

using engine::AnimatorBuilder;
using engine::Color;
using engine::Interpolation;
using engine::Keyframe;
using engine::Quat;
using engine::Vec3;
namespace L = layout;

namespace {

constexpr float kDegToRad = 0.017453292f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The point of a circle round the rail's centre, at a height.
Vec3 AroundCentre(float ringAngle, float radius, float height) {
    float r = ringAngle * kDegToRad;
    return {L::kMapCenter.x + std::cos(r) * radius, height, L::kMapCenter.z + std::sin(r) * radius};
}

// The ring angle nearest to `from` at which the arc's middle lies, so the sweep takes the short way round.
float SweepEnd(float from) {
    float end = L::kArcMiddleAngle;
    // Whole turns are added or removed until the sweep is at most 180 degrees. With a middle at
    // 270, say, and a start at 20, the difference of 250 is too large, so the end becomes -90 and
    // the camera turns 110 degrees backwards.
    while (end - from > 180.f)
        end -= 360.f;
    while (end - from < -180.f)
        end += 360.f;
    return end;
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CameraIntroController(const CityLook& look) {
    // The camera starts high and far out over the city, swings round the ring while it comes down, and glides
    // into the rest pose outside the ring in front of the arc.
    const float from = look.introFromAngle;
    const float to = SweepEnd(from);
    const float restRadius = L::kMapRadius + L::kCameraDistance;
    const Vec3 city{L::kMapCenter.x, -30.f, L::kMapCenter.z};
    const Vec3 restEuler{L::kCameraPitch, 0.f, 0.f};
    // A point 120 units ahead of the rest pose. Blending the aim towards it brings the view to the
    // rest direction just as the camera arrives.
    const Vec3 restLook = L::kCameraRest + (Quat::Euler(restEuler) * Vec3::Forward()) * 120.f;

    std::vector<Keyframe<Vec3>> positions;
    std::vector<Keyframe<Vec3>> rotations;
    const int keys = 36;
    // The loop stops one key short of the end, because the exact rest pose is appended below as
    // the last key.
    for (int k = 0; k < keys; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(keys);
        float time = u * L::kIntroSeconds;
        // Fast at first, settling gently at the end.
        float s = 1.f - std::pow(1.f - u, 2.4f);
        // Halfway through the time, s is 1 - 0.5^2.4, about 0.81, so angle, radius and height have
        // covered four fifths of their way.
        Vec3 at = AroundCentre(Lerp(from, to, s), Lerp(L::kIntroStartRadius, restRadius, s),
                               Lerp(L::kIntroStartHeight, L::kCameraHeight, s));
        // The power holds the aim back on the city while the camera already moves: at s = 0.81 the
        // target has gone only about 63 percent of the way.
        Vec3 target = Vec3::Lerp(city, restLook, std::pow(s, 2.2f));
        positions.push_back({time, at});
        rotations.push_back({time, Quat::LookRotation(target - at).EulerAngles()});
    }
    positions.push_back({L::kIntroSeconds, L::kCameraRest});
    rotations.push_back({L::kIntroSeconds, restEuler});

    return AnimatorBuilder()
        .State("Intro")
        .Length(L::kIntroSeconds)
        .Position("", positions)
        .Rotation("", rotations)
        .State("Done")
        .Tag("Done")
        .Loop(1.f)
        .Position("", {{0.f, L::kCameraRest}})
        .Rotation("", {{0.f, restEuler}})
        .Transition("Intro", "Done")
        .AtEnd()
        .Build();
}

std::shared_ptr<const engine::AnimatorController> RailLineController(const CityLook& look) {
    const Color idle = look.railIdle;
    // The pulse's peak is capped per channel: 0.84 would become 1.13 and stops at 1, so a strong
    // colour shifts slightly towards white.
    const Color bright = Color(std::min(idle.r * 1.35f, 1.f), std::min(idle.g * 1.35f, 1.f),
                               std::min(idle.b * 1.35f, 1.f), 1.f);
    struct Flash {
        const char* name;
        Color color;
        float seconds;
    };
    // Each name serves both as the state's name and as the trigger that enters it, so the two
    // cannot drift apart.
    const Flash flashes[] = {
        {"Color01", Color::Hex(0xffd34a), 0.6f},
        {"Color02", Color::Hex(0xff2a1a), 0.35f},
        {"Color03", Color::Hex(0x5dff7a), 0.6f},
    };

    AnimatorBuilder b;
    b.State("Dark").Loop(1.f).LineColor("", {{0.f, look.railDark}});
    b.State("Charge").Length(1.2f).LineColor(
        "", {{0.f, look.railDark}, {0.3f, look.railCharge}, {1.2f, idle}}, Interpolation::Smooth);
    b.State("Idle").Loop(2.4f).LineColor("", {{0.f, idle}, {1.2f, bright}, {2.4f, idle}}, Interpolation::Smooth);
    for (const Flash& f : flashes) {
        b.State(f.name).Length(f.seconds).LineColor("", {{0.f, f.color}, {f.seconds, idle}});
    }
    b.Transition("Dark", "Charge").OnTrigger("Initialize");
    b.Transition("Charge", "Idle").AtEnd();
    std::vector<std::string> flashing = {"Charge", "Idle"};
    // The flashes are sources too, themselves included, so a repeated trigger restarts its flash.
    // "Dark" is left out: no colour trigger leads out of it. A flash during "Charge" cuts the
    // charging short and ends in "Idle".
    for (const Flash& f : flashes)
        flashing.push_back(f.name);
    for (const Flash& f : flashes) {
        for (const std::string& state : flashing)
            b.Transition(state, f.name).OnTrigger(f.name);
        b.Transition(f.name, "Idle").AtEnd();
    }
    return b.Build();
}

std::shared_ptr<const engine::AnimatorController> FogController(const CityLook& look) {
    // The intro's thin fog reaches far; once the level starts it closes in to the play fog.
    const Color color = WithAlpha(look.fogColor, 1.f);
    // Colour stays the same in all three states; only the distances move. In the first city the
    // start closes from 150 to 70 and the end from 600 to 380 within three seconds.
    return AnimatorBuilder()
        .State("Wide")
        .Loop(1.f)
        .FogColor("", {{0.f, color}})
        .FogStart("", {{0.f, look.introFogStart}})
        .FogEnd("", {{0.f, look.introFogEnd}})
        .State("Settle")
        .Length(3.f)
        .FogColor("", {{0.f, color}})
        .FogStart("", {{0.f, look.introFogStart}, {3.f, look.fogStart}}, Interpolation::Smooth)
        .FogEnd("", {{0.f, look.introFogEnd}, {3.f, look.fogEnd}}, Interpolation::Smooth)
        .State("Play")
        .Loop(1.f)
        .FogColor("", {{0.f, color}})
        .FogStart("", {{0.f, look.fogStart}})
        .FogEnd("", {{0.f, look.fogEnd}})
        .Transition("Wide", "Settle")
        .OnTrigger("Initialize")
        .Transition("Settle", "Play")
        .AtEnd()
        .Build();
}

std::shared_ptr<const engine::AnimatorController> MenuCameraController() {
    // Once round the city in a minute and a half, high over the roofs, looking down at its centre.
    const float seconds = 90.f;
    const Vec3 centre{L::kMapCenter.x, -40.f, L::kMapCenter.z};
    std::vector<Keyframe<Vec3>> positions;
    std::vector<Keyframe<Vec3>> rotations;
    const int keys = 72;
    // Both ends are included, giving 73 keys 5 degrees apart. The last lies a full turn from the
    // first, at the same point, so the loop closes without a jump.
    for (int k = 0; k <= keys; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(keys);
        float angle = 250.f - 360.f * u;
        // The factor is two full sine turns per round: the height swings between 20 and 32 twice
        // and is back at 26 where the loop joins.
        Vec3 at = AroundCentre(angle, 150.f, 26.f + 6.f * std::sin(u * 12.566371f));
        Vec3 target = centre + Vec3{0.f, 18.f, 0.f};
        positions.push_back({u * seconds, at});
        rotations.push_back({u * seconds, Quat::LookRotation(target - at).EulerAngles()});
    }
    return AnimatorBuilder()
        .State("Drift")
        .Loop(seconds)
        .Position("", positions)
        .Rotation("", rotations)
        .Build();
}

}  // namespace content
