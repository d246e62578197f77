/*
 * Assembles a playable city scene from scenery, rail, fog, camera, managers, robot and HUD, with
 * one CityLook supplying what differs between the cities. The builder runs from top to bottom and
 * keeps references to what it has made: the animators of the rail, the fog and the camera, the
 * rig, the centre piece and the searchlights all exist before the animation manager that receives
 * them. RegisterCityScenes ties the same builder to a scene name for each look, so a change here
 * reaches both cities.
 */
#include "content/scenes/CityScene.h"

#include <string>

#include "content/Layout.h"
#include "content/city/CityAnimations.h"
#include "content/city/CityScenery.h"
#include "content/city/CitySounds.h"
#include "content/city/RailLine.h"
#include "content/city/RailParticles.h"
#include "content/hud/HudCanvas.h"
#include "content/hud/SurvivorHud.h"
#include "content/player/Robot.h"
#include "content/scenes/ScreenFade.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/render/RenderSettings.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/hud/HudManager.h"

namespace content {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
namespace L = layout;

namespace {

GameObject& Marker(engine::World& world, std::string name, std::string tag, Vec3 position) {
    GameObject& object = world.CreateObject(std::move(name));
    object.SetTag(std::move(tag));
    object.transform().SetPosition(position);
    return object;
}

// The invisible volumes of the level: the slab an asteroid hits when it gets past the robot, and the blocks
// where spike wheels leave the rail.
void BuildBounds(engine::World& world) {
    // Set half a thickness below kGroundTop, so that the slab's upper face and not its middle lies
    // at that height: with the top at 0 and a thickness of 2, the centre is at -1.
    GameObject& ground =
        Marker(world, "Ground", skyrail::Tags::kGround,
               {L::kMapCenter.x, L::kGroundTop - L::kGroundThickness * 0.5f, L::kMapCenter.z});
    ground.AddComponent<engine::BoxCollider>(
        Vec3{2.f * L::kGroundHalfSize, L::kGroundThickness, 2.f * L::kGroundHalfSize});
    int index = 0;
    for (float angle : L::kMapLimitAngles) {
        // The angle gives a point on the ring of kMapRadius round the centre. Its height is then
        // replaced with kRideHeight, so that the block stands where things travel on the rail.
        Vec3 at = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, angle);
        at.y = L::kRideHeight;
        GameObject& limit = Marker(world, "MapLimit_" + std::to_string(index++), skyrail::Tags::kMapLimit, at);
        limit.AddComponent<engine::BoxCollider>(L::kMapLimitSize);
    }
}

}  // namespace

void BuildCityScene(engine::World& world, const CityLook& look) {
    CityScenery scenery = BuildCityScenery(world, look);

    Marker(world, "MapCenter", skyrail::Tags::kMapCenter, L::kMapCenter);
    BuildBounds(world);

    // The rail line, dark until the level starts, and the fog, thin for the intro.
    engine::LineStrip& rail = AddRailLine(world, look);
    auto& railAnimator = rail.gameObject().AddComponent<engine::Animator>(RailLineController(look));
    // Sparks run along the rail as the level starts.
    AddRailParticles(world, rail, look);

    // The fog settings belong to the world and not to an object, so "Fog" below exists only to
    // carry the animator. The intro distances are written here as well, so that they hold before
    // any state of that animator has played.
    auto& fog = world.Get<engine::RenderSettings>();
    fog.SetFogEnabled(true);
    fog.SetFogColor(engine::Color(look.fogColor.r, look.fogColor.g, look.fogColor.b, 1.f));
    fog.SetFogStart(look.introFogStart);
    fog.SetFogEnd(look.introFogEnd);
    GameObject& fogObject = world.CreateObject("Fog");
    auto& fogAnimator = fogObject.AddComponent<engine::Animator>(FogController(look));

    // The camera plays its intro; its rig waits, switched off, beside the pivot on the rail's front point.
    GameObject& pivot = Marker(world, kCameraPivotName, skyrail::Tags::kUntagged, L::kCameraPivot);
    pivot.transform().SetRotation(Quat::Euler(0.f, L::kCameraPivotYaw, 0.f));
    // The controller is kept in a variable because it is used twice: its default state is read for
    // the opening pose, and the camera's animator then plays it.
    auto intro = CameraIntroController(look);
    GameObject& cameraObject = world.CreateObject(kCameraName);
    // Where the intro starts, so that the first frame already shows its first pose.
    const auto& firstState = intro->GetState(intro->DefaultState());
    // Each track is sampled at time 0. A position uses three of the sample's values and a rotation
    // four, in the order x, y, z, w; tracks of other properties are passed over.
    for (const auto& track : firstState.tracks) {
        auto sample = track.Evaluate(0.f);
        if (track.Property() == engine::TrackProperty::Position) {
            cameraObject.transform().SetPosition({sample[0], sample[1], sample[2]});
        } else if (track.Property() == engine::TrackProperty::Rotation) {
            cameraObject.transform().SetRotation(Quat{sample[0], sample[1], sample[2], sample[3]});
        }
    }
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(L::kCameraFieldOfView);
    camera.SetMinimumAspect(L::kCameraMinimumAspect);
    camera.SetNearClip(0.5f);
    camera.SetFarClip(900.f);
    auto& cameraAnimator = cameraObject.AddComponent<engine::Animator>(intro);
    // The rig shares its object with the animator that plays the intro, so both would work on one
    // camera. It is given its pivot now but stays disabled until the intro has ended.
    auto& rig = cameraObject.AddComponent<skyrail::CameraManager>();
    rig.pivot = &pivot;
    rig.SetEnabled(false);

    world.CreateObject("GameManager").AddComponent<skyrail::GameManager>();

    auto& animation = world.CreateObject("AnimationManager").AddComponent<skyrail::AnimationManager>();
    animation.cameraManager = &rig;
    animation.animCamera = &cameraAnimator;
    animation.animFog = &fogAnimator;
    animation.animLineRenderer = &railAnimator;
    animation.centerCity = scenery.centrePiece;
    animation.centerCityRotSpeed = kCentreRockSpeed;
    // Four parallel lists describe the searchlights: entry i of each belongs to the same light, so
    // they must grow together. The yaw is read here, while the light still has the heading the
    // scenery gave it, and each light draws its own rate.
    for (GameObject* light : scenery.searchlights) {
        animation.lights.push_back(light);
        animation.lightRotationY.push_back(light->transform().LocalEulerAngles().y);
        animation.lightRate.push_back(static_cast<float>(engine::Random::Range(2, 5)));
        animation.lightTime.push_back(0.f);
    }

    auto& sound = world.CreateObject("SoundManager").AddComponent<skyrail::SoundManager>();
    // Clips go in by position: the city's own music at 0, the end of level at 1 and the boss at 2.
    // Reordering them changes what each index plays.
    sound.music = {LevelMusic(look.music), EndOfLevelMusic(), BossMusic()};
    sound.selection = {ClickSound()};
    sound.explosion = {ExplosionSound()};

    AddRobot(world);

    // The HUD starts the level once the intro is done.
    skyrail::HudManager& hud = AddHud(world);
    // The survivor part is added to the HUD just made, so it has to come after AddHud.
    AddSurvivorHud(hud);

    AddScreenFade(world);
}

void RegisterCityScenes(engine::World& world) {
    // The builder captures a pointer to the look, not a copy, and may run long after this loop.
    // The looks must therefore outlive the registration.
    for (const CityLook* look : {&FirstCity(), &SecondCity()}) {
        world.RegisterScene(look->scene, [look](engine::World& w) { BuildCityScene(w, *look); });
    }
}

}  // namespace content
