/*
 * Builds the menu over a backdrop made from the first city's own scenery and rail line, then adds
 * the menu scenery, the sounds, the menu canvas and the screen fade. BuildBackdrop returns the
 * camera's object because both the menu scenery and the menu are built with it.
 */
#include "content/scenes/MenuScene.h"

#include "content/city/CityAnimations.h"
#include "content/city/CityLook.h"
#include "content/city/CityScenery.h"
#include "content/city/CitySounds.h"
#include "content/city/RailLine.h"
#include "content/effects/MenuScenery.h"
#include "content/menu/MenuCanvas.h"
#include "content/scenes/ScreenFade.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "game/core/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "game/platform/LUtils.h"
#include "game/platform/SaveScreenshot.h"

namespace content {

namespace {

engine::GameObject& BuildBackdrop(engine::World& world) {
    const CityLook& look = FirstCity();
    BuildCityScenery(world, look);
    // No rail animator is attached here, unlike in the city scenes, so the idle colour is set
    // directly.
    AddRailLine(world, look).SetColor(look.railIdle);

    engine::GameObject& camera = world.CreateObject("Main Camera");
    // A starting pose; the animator added below to this same object runs the camera's movement.
    camera.transform().SetPosition({0.f, 30.f, -60.f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(55.f);
    lens.SetFarClip(900.f);
    camera.AddComponent<engine::Animator>(MenuCameraController());
    return camera;
}

}  // namespace

void RegisterMenuScene(engine::World& world) {
    world.RegisterScene(kMenuSceneName, [](engine::World& w) {
        // The first scene of a run makes the ad hook that every later scene change goes through.
        w.CreateObject("Utils").AddComponent<skyrail::LUtils>();
        engine::GameObject& camera = BuildBackdrop(w);
        AddMenuScenery(w, camera);

        auto& sound = w.CreateObject("SoundManager").AddComponent<skyrail::SoundManager>();
        // A single track here, where a city scene fills the list with three.
        sound.music = {MenuMusic()};
        sound.selection = {ClickSound()};
        sound.explosion = {ExplosionSound()};

        // AddMenu hands back a part of the menu, and the screenshot component joins it on the same
        // object.
        AddMenu(w, camera).gameObject().AddComponent<skyrail::SaveScreenshot>();
        AddScreenFade(w);
    });
}

}  // namespace content
