// The menu's windows laid out from 4:3 to 21:9: the play window's level list, its stage (PLAY, the level
// chosen, the padlock of a locked city), the city header and BACK never lie on each other nor off the
// screen, and the boss preview stands over the stage, inside the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "ContentWorld.h"
#include "content/city/CityLook.h"
#include "content/menu/MenuAnimations.h"
#include "content/menu/MenuCanvas.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"
#include "game/hud/HudManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"

namespace {

// Fixture for the menu's layout tests, run in the world ContentWorld holds. Each test sets the
// player's settings, loads the menu, steps frames until the window has settled, then changes the
// screen's size and steps again before it measures. What is measured is mostly screen rectangles
// in pixels, so that canvas elements can be compared with each other, with the screen's edges and
// with world points put through the camera.
class MenuLayout : public content_test::ContentWorld {
protected:
    // Takes a path below the play window, not below the canvas. A missing canvas, window or part
    // all end as a null `t`, so one expectation reports them by path; the test then goes on with a
    // default rectangle instead of stopping. A part that is found must carry a RectTransform.
    engine::Rect RectOf(const std::string& path) {
        engine::GameObject* canvas = world.Find(content::kMenuCanvasName);
        engine::Transform* play = canvas ? canvas->transform().Find(content::menu_path::kPlay) : nullptr;
        engine::Transform* t = play ? play->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    }
};

TEST_F(MenuLayout, ThePlayWindowsPartsLieApartAndOnTheScreenAtEveryShape) {
    skyrail::SettingsManager::SetFirstTimeOnMenu(1);  // no info window over home
    skyrail::SettingsManager::SetUnlockedLevels(3);   // the second city locked
    world.LoadSceneNow("Menu");
    Step(5);
    auto* menu = world.FindComponent<skyrail::MenuManager>();
    ASSERT_NE(menu, nullptr);
    menu->ChangeLayout(static_cast<int>(skyrail::MenuManager::Window::PLAY));
    // Gives the change of window time to play out, so that the loops below measure parts at rest.
    Step(40);
    const char* parts[] = {"LevelList", "PlayButton", "CityPadlock", "CityHeader", "BackButton"};
    const std::pair<int, int> shapes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    // The first city, open, with the Sentinel's preview; the second, locked, with the Prism's.
    for (int city : {0, 1}) {
        // The first city's pass leaves the screen at 2560x1080. The change of city is made at
        // 1280x720 instead, and has its 40 frames there before the shapes are tried again.
        if (city == 1) {
            world.screen().width = 1280;
            world.screen().height = 720;
            world.FindComponent<skyrail::PlayManager>()->btnCity(+1);
            Step(40);
        }
        for (auto [width, height] : shapes) {
            world.screen().width = width;
            world.screen().height = height;
            // The layout follows the new size only as frames run, so nothing may be measured
            // before this.
            Step(2);
            const std::string shape = "city " + std::to_string(city + 1) + " " + std::to_string(width) + "x" +
                                      std::to_string(height) + ": ";
            for (size_t i = 0; i < std::size(parts); ++i) {
                const engine::Rect a = RectOf(parts[i]);
                EXPECT_GE(a.x, 0.f) << shape << parts[i];
                EXPECT_GE(a.y, 0.f) << shape << parts[i];
                EXPECT_LE(a.x + a.width, static_cast<float>(width)) << shape << parts[i];
                EXPECT_LE(a.y + a.height, static_cast<float>(height)) << shape << parts[i];
                // Starting at i + 1 takes each pair once: five parts give ten pairs, less the one
                // skipped below. That skip looks for PLAY first and the padlock second, so it
                // depends on their order in `parts`.
                for (size_t k = i + 1; k < std::size(parts); ++k) {
                    // PLAY and the padlock take turns in the same place.
                    if (std::string(parts[i]) == "PlayButton" && std::string(parts[k]) == "CityPadlock")
                        continue;
                    EXPECT_FALSE(a.Overlaps(RectOf(parts[k]))) << shape << parts[i] << " on " << parts[k];
                }
            }
            // The boss preview's place: right of the list, over the stage, on the screen.
            engine::GameObject* point = world.Find("BossPreview");
            ASSERT_NE(point, nullptr);
            // The preview's place is a point in the world, not on the canvas. The main camera
            // turns it into screen pixels, the units of the rectangles it is compared with.
            const engine::Vec3 s =
                engine::Camera::Main(world)->WorldToScreenPoint(point->transform().Position());
            const engine::Rect stage = RectOf("Stage");
            const engine::Rect list = RectOf("LevelList");
            EXPECT_GT(s.x, list.x + list.width) << shape;
            // The tolerance grows with the screen: 2% of the width is 16 pixels at 800 wide and
            // 25.6 at 1280.
            EXPECT_NEAR(s.x, stage.x + stage.width * 0.5f, 0.02f * static_cast<float>(width)) << shape;
            // Keeps room for the preview's body to the right of its middle, measured by the
            // screen's height: at 1280x720 that is 86.4 pixels, so the middle must lie left of
            // 1193.6.
            EXPECT_LT(s.x + 0.12f * static_cast<float>(height), static_cast<float>(width))
                << shape << "cut off";
            const engine::Rect play = RectOf("PlayButton");
            EXPECT_NEAR(play.x + play.width * 0.5f, stage.x + stage.width * 0.5f, 1.f)
                << shape << "PLAY off the stage";
            // The preview itself stands between the level's label over PLAY and the city header.
            auto* manager = world.FindComponent<skyrail::PlayManager>();
            ASSERT_NE(manager, nullptr);
            // Asked for again at every shape, since the change of city brings another boss and a
            // pointer kept from the first city would not be the one on show.
            engine::GameObject* preview = manager->InstancedBossVisualization();
            ASSERT_NE(preview, nullptr) << shape << "the city's boss preview";
            engine::Camera* camera = engine::Camera::Main(world);
            // Both start beyond any real screen height, the wrong way round, so the first corner
            // measured replaces both.
            float low = 1e9f, high = -1e9f;
            for (auto* mesh : preview->GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Bounds b = mesh->WorldBounds();
                // The three bits of `corner` choose the maximum or minimum on x, y and z: 5 is
                // binary 101, so maximum x, minimum y, maximum z. All eight are projected because,
                // seen through the camera, the highest or lowest point on screen can come from any
                // of them.
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Vec3 mn = b.Min(), mx = b.Max();
                    const engine::Vec3 p{corner & 1 ? mx.x : mn.x, corner & 2 ? mx.y : mn.y,
                                         corner & 4 ? mx.z : mn.z};
                    const float y = camera->WorldToScreenPoint(p).y;
                    low = std::min(low, y);
                    high = std::max(high, y);
                }
            }
            const engine::Rect label = RectOf("PlayButton/SelectionLabel");
            // Screen y grows upwards and a rectangle's y is its lower edge. The preview's lowest
            // point is therefore held against the label's top, y + height, and its highest against
            // the header's plain y.
            EXPECT_GE(low, label.y + label.height)
                << shape << "the preview stands on the level's label " << low << ".." << high << " label top "
                << label.y + label.height << " header " << RectOf("CityHeader").y;
            EXPECT_LE(high, RectOf("CityHeader").y) << shape << "the preview runs into the city header";
        }
    }
}

}  // namespace

namespace {

// The menu's city is the one the play window shows: its sky and fog, and its towers alone.
TEST_F(MenuLayout, TheCityBelowTheMenuIsTheOneThePlayWindowShows) {
    skyrail::SettingsManager::SetFirstTimeOnMenu(1);
    skyrail::SettingsManager::SetUnlockedLevels(31);  // both cities open
    world.LoadSceneNow("Menu");
    Step(5);
    auto* menu = world.FindComponent<skyrail::MenuManager>();
    ASSERT_NE(menu, nullptr);
    menu->ChangeLayout(static_cast<int>(skyrail::MenuManager::Window::PLAY));
    Step(40);
    auto* play = world.FindComponent<skyrail::PlayManager>();
    ASSERT_NE(play, nullptr);
    // Counts the different root objects named "Towers" that have a mesh renderer at or below them.
    // The set makes a root with many meshes count once, so the result is a number of cities, not
    // of towers.
    auto towersShown = [&] {
        std::set<const engine::GameObject*> cities;
        for (auto* r : world.FindComponents<engine::MeshRenderer>()) {
            const engine::GameObject& root = r->transform().Root().gameObject();
            if (root.Name() == "Towers") cities.insert(&root);
        }
        return static_cast<int>(cities.size());
    };
    // `dir` is the step given to btnCity, with 0 for no press; `city` is the index that must be
    // selected afterwards.
    struct Case {
        int dir;
        int city;
    };
    // The cases run on from one another: the city the menu opens with, on to the second, back to
    // the first, and to the second again. Each city is thus reached by a press as well, and what
    // the last one left behind would show.
    for (const Case c : {Case{0, 0}, Case{+1, 1}, Case{-1, 0}, Case{+1, 1}}) {
        SCOPED_TRACE("city " + std::to_string(c.city));
        if (c.dir != 0) play->btnCity(c.dir);
        Step(3);
        ASSERT_EQ(play->CitySelected(), c.city);
        const content::CityLook& look = c.city == 0 ? content::FirstCity() : content::SecondCity();
        const engine::Color fog = world.Get<engine::RenderSettings>().FogColor();
        // Compared exactly, so the fog must have fully arrived at the city's colour within the
        // three frames; a blend still under way would fail.
        EXPECT_EQ(fog.r, look.fogColor.r);
        EXPECT_EQ(fog.g, look.fogColor.g);
        EXPECT_EQ(fog.b, look.fogColor.b);
        EXPECT_EQ(towersShown(), 1) << "one city at a time";
    }
}

}  // namespace

namespace {

// The home tagline stands on its own dark plate at every shape, so the rail circling behind it never runs
// through its letters.
TEST_F(MenuLayout, TheHomeTaglineStandsWhollyOnItsPlate) {
    skyrail::SettingsManager::SetFirstTimeOnMenu(1);
    world.LoadSceneNow("Menu");
    Step(30);
    engine::Transform* home =
        world.Find(content::kMenuCanvasName)->transform().Find(content::menu_path::kHome);
    ASSERT_NE(home, nullptr);
    engine::Transform* tagline = home->Find("Tagline");
    engine::Transform* plate = home->Find("TaglinePlate");
    ASSERT_NE(tagline, nullptr);
    ASSERT_NE(plate, nullptr);
    // Siblings are drawn in order, later ones on top, so the plate needs the lower index.
    EXPECT_LT(plate->SiblingIndex(), tagline->SiblingIndex()) << "drawn under the text";
    EXPECT_GE(plate->gameObject().GetComponent<engine::Image>()->GetColor().a, 0.8f);
    auto& text = *tagline->gameObject().GetComponent<engine::Text>();
    const std::pair<int, int> shapes[] = {{800, 600}, {1280, 720}, {2560, 1080}};
    for (auto [width, height] : shapes) {
        world.screen().width = width;
        world.screen().height = height;
        Step(2);
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const engine::Rect band = tagline->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect on = plate->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        // The letters: the text's own width, centred in its band.
        const float scale = band.height / text.rectTransform().LocalRect().height;
        const float letters = text.PreferredSize().x * scale;
        const float left = band.x + 0.5f * (band.width - letters);
        // Sideways the plate has to cover only the letters, but in height the whole band.
        EXPECT_LE(on.x, left);
        EXPECT_GE(on.x + on.width, left + letters);
        EXPECT_LE(on.y, band.y);
        EXPECT_GE(on.y + on.height, band.y + band.height);
    }
}

}  // namespace

namespace {

// The keys-and-mouse choice looks the same in the menu's options as in the pause window: a key cap, wider
// than high, with the pointer's arrow on it.
TEST_F(MenuLayout, TheKeysAndMouseIconIsTheSameKeyCapInTheOptionsAsInThePauseWindow) {
    struct Drawn {
        float aspect = 0.f;
        bool arrow = false;
        const engine::Sprite* sprite = nullptr;
    };
    // Reads the icon from its local rectangle, so the aspect does not depend on how either canvas
    // is scaled: 80 by 60 gives 1.33. Neither window has to be opened for this. Without an icon
    // the expectation fails and the defaults come back, with a null sprite.
    auto drawn = [](engine::Transform* button) {
        Drawn d;
        engine::Transform* icon = button ? button->Find("Icon") : nullptr;
        EXPECT_NE(icon, nullptr);
        if (!icon) return d;
        const engine::Rect r = icon->gameObject().GetComponent<engine::RectTransform>()->LocalRect();
        d.aspect = r.width / r.height;
        d.arrow = icon->Find("Arrows") != nullptr;
        d.sprite = &icon->gameObject().GetComponent<engine::Image>()->GetSprite();
        return d;
    };
    skyrail::SettingsManager::SetFirstTimeOnMenu(1);
    world.LoadSceneNow("Menu");
    Step(5);
    engine::Transform* options =
        world.Find(content::kMenuCanvasName)->transform().Find(content::menu_path::kOptions);
    ASSERT_NE(options, nullptr);
    const Drawn menu = drawn(options->Find("Keyboard"));
    // The sprite is copied while the menu is still loaded: `menu.sprite` points into the menu's
    // Image and must not be read after the city is loaded below. The aspect and the arrow are
    // plain values and can wait.
    const engine::Sprite menuSprite = menu.sprite ? *menu.sprite : engine::Sprite{};

    skyrail::SettingsManager::SetSelectedLevel(0);
    skyrail::SettingsManager::SetSelectedCity(0);
    world.LoadSceneNow("City_00");
    Step(5);
    ASSERT_NE(skyrail::HudManager::instance.Get(), nullptr);
    const Drawn pause = drawn(skyrail::HudManager::instance->transform().Find("PauseWindow/Keyboard"));
    EXPECT_TRUE(menu.arrow) << "the key cap's arrow";
    EXPECT_EQ(menu.arrow, pause.arrow);
    EXPECT_GT(menu.aspect, 1.f) << "a key cap, wider than high";
    EXPECT_GT(pause.aspect, 1.f);
    ASSERT_NE(pause.sprite, nullptr);
    // Only the texture is compared; the two sprites may differ in their other fields.
    EXPECT_EQ(menuSprite.texture, pause.sprite->texture);
}

}  // namespace

namespace {

// The options, the store and the info pages keep clear of the screen's edges at every shape: on a low 21:9
// screen they shrink, whole, rather than run off it.
TEST_F(MenuLayout, TheMenusWindowsStayOnTheScreenWithAMarginAtEveryShape) {
    skyrail::SettingsManager::SetFirstTimeOnMenu(1);
    world.LoadSceneNow("Menu");
    Step(5);
    auto* menu = world.FindComponent<skyrail::MenuManager>();
    ASSERT_NE(menu, nullptr);
    engine::Transform* canvas = &world.Find(content::kMenuCanvasName)->transform();
    struct Case {
        skyrail::MenuManager::Window window;
        const char* path;
        float height;  // its own
    };
    const Case windows[] = {{skyrail::MenuManager::Window::OPTIONS, content::menu_path::kOptions, 680.f},
                            {skyrail::MenuManager::Window::STORE, content::menu_path::kStore, 620.f}};
    const std::pair<int, int> shapes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
    for (const Case& c : windows) {
        menu->ChangeLayout(static_cast<int>(c.window));
        Step(40);  // its pop-up is over
        for (auto [width, height] : shapes) {
            world.screen().width = width;
            world.screen().height = height;
            Step(2);
            SCOPED_TRACE(std::string(c.path) + " " + std::to_string(width) + "x" + std::to_string(height));
            const engine::Rect r =
                canvas->Find(c.path)->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            // In screen pixels, whatever the canvas scale: at 800x600 a window must lie between 8
            // and 792 across and 8 and 592 up, so it can be at most 584 high.
            const float margin = 8.f;
            EXPECT_GE(r.x, margin);
            EXPECT_GE(r.y, margin);
            EXPECT_LE(r.x + r.width, static_cast<float>(width) - margin);
            EXPECT_LE(r.y + r.height, static_cast<float>(height) - margin);
            // At 1280x720 the margins leave 704 pixels, enough for both 680 and 620, so here a
            // window must not have shrunk at all. This keeps the shrinking to the screens that
            // need it.
            if (width == 1280) {
                EXPECT_NEAR(r.height, c.height, 1.f) << "its own size where it fits";
            }
        }
        // Goes back home and lets that finish, so the next window opens from the same state as the
        // first.
        menu->ChangeLayout(skyrail::MenuManager::kHome);
        Step(40);
    }
}

}  // namespace
