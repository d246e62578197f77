/*
 * Builds the menu scene and keeps the city behind it in step with the play window. MenuBackdrop
 * builds a city the first time it is wanted and learns which objects belong to it by comparing the
 * world's roots before and after; from then on it only switches those roots on and off. The scene
 * builder makes the backdrop and camera first, because the menu scenery and the menu itself are
 * given that camera.
 */
#include "content/scenes/MenuScene.h"

#include <algorithm>
#include <set>
#include <vector>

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
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"
#include "game/platform/LUtils.h"
#include "game/platform/SaveScreenshot.h"

namespace content {

namespace {

const CityLook& LookOf(int city) {
    return city == 1 ? SecondCity() : FirstCity();
}

// The root objects that hold a component and were not in `before`.
std::vector<engine::GameObject*> NewRoots(engine::World& world, const std::set<engine::GameObject*>& before) {
    std::vector<engine::GameObject*> roots;
    // Every component is followed up to its topmost parent, so a root counts even when only a
    // descendant holds a component. Many components lead to the same root, and the search in
    // `roots` keeps it from being listed twice.
    for (engine::Component* c : world.FindComponents<engine::Component>()) {
        engine::Transform* t = &c->gameObject().transform();
        while (t->Parent())
            t = t->Parent();
        engine::GameObject* root = &t->gameObject();
        if (!before.contains(root) && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    }
    return roots;
}

// With an empty set nothing is filtered out, so NewRoots returns all the present roots.
std::set<engine::GameObject*> RootsNow(engine::World& world) {
    std::set<engine::GameObject*> roots;
    for (engine::GameObject* root : NewRoots(world, {}))
        roots.insert(root);
    return roots;
}

}  // namespace

void MenuBackdrop::Show(int city) {
    // Anything but 1 becomes 0, so the number can index the two lists: 5 and -1 both show the
    // first city.
    city = city == 1 ? 1 : 0;
    const CityLook& look = LookOf(city);
    for (size_t i = 0; i < cities_.size(); ++i) {
        if (static_cast<int>(i) == city) continue;
        for (auto& root : cities_[i]) {
            // A root may have been destroyed since it was listed, so each reference is tested
            // before use.
            if (root) root->SetActive(false);
        }
    }
    if (cities_[static_cast<size_t>(city)].empty()) {
        // An empty list means that this city has not been built yet. The snapshot must come before
        // the two builders: roots made earlier than it would count as old, and would stay visible
        // when the other city is shown.
        const std::set<engine::GameObject*> before = RootsNow(world());
        BuildCityScenery(world(), look);
        AddRailLine(world(), look).SetColor(look.railIdle);
        for (engine::GameObject* root : NewRoots(world(), before))
            cities_[static_cast<size_t>(city)].push_back(root);
    } else {
        for (auto& root : cities_[static_cast<size_t>(city)]) {
            if (root) root->SetActive(true);
        }
        // The sky is not one of the stored roots, so switching those on does not bring it back; it
        // has to be applied again.
        ApplyCitySky(world(), look);
    }
    shown_ = city;
}

void MenuBackdrop::Update() {
    // The play window names the city it shows: the city below the menu is that one.
    if (auto* play = world().FindComponent<skyrail::PlayManager>()) {
        // Show runs only when the window is ready and names another city than the one on display,
        // so an unchanged choice does no switching.
        if (play->Ready() && play->CitySelected() != shown_) Show(play->CitySelected());
    }
}

namespace {

engine::GameObject& BuildBackdrop(engine::World& world) {
    // The city below the menu is the one last chosen in the play window.
    engine::GameObject& backdrop = world.CreateObject("Backdrop");
    // The backdrop's own object exists before Show takes its snapshot, which keeps it out of the
    // city's roots. Otherwise hiding that city would also switch off the object that has to bring
    // it back.
    backdrop.AddComponent<MenuBackdrop>().Show(skyrail::SettingsManager::SelectedCity());

    engine::GameObject& camera = world.CreateObject("Main Camera");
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
        sound.music = {MenuMusic()};
        sound.selection = {ClickSound()};
        sound.explosion = {ExplosionSound()};

        AddMenu(w, camera).gameObject().AddComponent<skyrail::SaveScreenshot>();
        AddScreenFade(w);
    });
}

}  // namespace content
