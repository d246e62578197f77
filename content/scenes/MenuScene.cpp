#include "content/scenes/MenuScene.h"

#include "content/Layout.h"
#include "content/city/CityAnimations.h"
#include "content/city/CityLook.h"
#include "content/city/CityScenery.h"
#include "content/city/CitySounds.h"
#include "content/city/RailLine.h"
#include "content/scenes/ScreenFade.h"
#include "content/scenes/TitleMenu.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineStrip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SoundManager.h"
#include "game/platform/LUtils.h"
#include "game/platform/SaveScreenshot.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::Ui;

namespace {

void BuildBackdrop(engine::World& world) {
    const CityLook& look = FirstCity();
    BuildCityScenery(world, look);
    AddRailLine(world, look).SetColor(look.railIdle);

    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.transform().SetPosition({0.f, 30.f, -60.f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(55.f);
    lens.SetFarClip(900.f);
    camera.AddComponent<engine::Animator>(MenuCameraController());
}

void BuildTitle(engine::World& world, TitleMenu& menu) {
    engine::Canvas& canvas = Ui::CreateCanvas(world, "TitleCanvas", 10);

    // A soft band behind the title so it reads over the bright city.
    engine::Image& band = Ui::CreateImage(canvas, "Shade", {}, Color::Hex(0x03060f, 0.45f));
    band.rectTransform().Band(Anchor::Top, 380.f, 0.f);
    band.SetRaycastTarget(false);

    engine::Text& title = Ui::CreateText(canvas, "Title", "SKYRAIL", 150.f);
    title.SetStyle(engine::FontStyle::Bold).SetColor(Color::Hex(0xe9fbff));
    title.rectTransform().Band(Anchor::Top, 180.f, 100.f);
    engine::Text& glow = Ui::CreateText(canvas, "Tagline", "Hold the rail. Save the city.", 32.f);
    glow.SetColor(Color::Hex(0x7fdcff));
    glow.rectTransform().Band(Anchor::Top, 50.f, 282.f);

    engine::Button& play = Ui::CreateButton(canvas, "PlayButton", "PLAY");
    play.GetComponent<engine::RectTransform>()->Place(Anchor::Bottom, {0.f, 170.f}, {380.f, 104.f});
    if (auto* face = play.GetComponent<engine::Image>()) face->SetColor(Color::Hex(0x1aa6e6));
    if (auto* label = play.gameObject().transform().Find("Label")) {
        if (auto* text = label->gameObject().GetComponent<engine::Text>())
            text->SetFontSize(54.f).SetStyle(engine::FontStyle::Bold);
    }

    engine::Text& level = Ui::CreateText(canvas, "LevelLabel", "", 28.f);
    level.SetColor(Color::Hex(0xc9d6f2));
    level.rectTransform().Band(Anchor::Bottom, 40.f, 110.f);

    engine::Text& hint =
        Ui::CreateText(canvas, "Hint", "Enter or Space to play  ·  P saves a screenshot", 20.f);
    hint.SetColor(Color::Hex(0xc0cbe6));
    hint.rectTransform().Band(Anchor::Bottom, 30.f, 24.f);

    menu.playButton = &play;
    menu.levelLabel = &level;
}

}  // namespace

void RegisterMenuScene(engine::World& world) {
    world.RegisterScene(kMenuSceneName, [](engine::World& w) {
        // The first scene of a run makes the ad hook that every later scene change goes through.
        w.CreateObject("Utils").AddComponent<skyrail::LUtils>();
        BuildBackdrop(w);

        auto& sound = w.CreateObject("SoundManager").AddComponent<skyrail::SoundManager>();
        sound.music = {MenuMusic()};
        sound.selection = {ClickSound()};
        sound.explosion = {ExplosionSound()};

        auto& menu = w.CreateObject("TitleMenu").AddComponent<TitleMenu>();
        menu.gameObject().AddComponent<skyrail::SaveScreenshot>();
        BuildTitle(w, menu);
        AddScreenFade(w);
    });
}

}  // namespace content
