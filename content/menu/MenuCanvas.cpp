/*
 * Builds the main menu in code. AddMenu creates the MenuManager and one canvas, then calls a Build
 * function for each window, plus two objects that ride with the camera: the preview robot and the
 * boss preview. The builders lay out widgets and store references to them in MenuManager,
 * PlayManager and similar components, while clicks travel back through small lambdas that call
 * those components. Sibling order is drawing order, so the order of the Build calls matters.
 * AddMenu looks several windows up again by their menu_path names, so they must be built under
 * those names before it hides them and adds the animator.
 */
#include "content/menu/MenuCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/bosses/Prism.h"
#include "content/bosses/Sentinel.h"
#include "content/city/CitySounds.h"
#include "content/hud/ControllerIcon.h"
#include "content/menu/ColorSets.h"
#include "content/menu/HowToPlayPage.h"
#include "content/menu/KeysPage.h"
#include "content/menu/OptionExtras.h"
#include "content/menu/SurvivorMenu.h"
#include "content/menu/ReplayButtons.h"
#include "content/menu/MenuAnimations.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/NameField.h"
#include "content/ui/QuestionWindow.h"
#include "content/ui/Widgets.h"
#include "content/player/Robot.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Ui.h"
#include "game/core/Campaign.h"
#include "game/core/Tags.h"
#include "game/effects/UIBlur.h"
#include "game/menu/LeaderboardWindow.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/HowToPlay.h"
#include "game/menu/KeyBindingPage.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayManager.h"
#include "game/menu/PlayerColor.h"
#include "game/menu/ShowInfoWindow.h"
#include "game/core/SettingsManager.h"
#include "game/menu/ToggleClass.h"
#include "game/menu/ToggleLevel.h"
#include "game/menu/ToggleStoreColors.h"
#include "game/menu/ToggleStoreColorsManager.h"
#include "game/menu/ToggleStoreScrolls.h"
#include "game/menu/ToggleStoreScrollsManager.h"
#include "game/player/ControllerChoices.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpsCount.h"

namespace content {

using engine::Anchor;
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Icons;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Ui;
using engine::Vec2;
using engine::Vec3;
using skyrail::MenuManager;
using namespace menu_ui;
using namespace ui;

namespace {

// ChangeLayout is called with plain numbers, so the window enum is cast once here and the click
// handlers use these.
constexpr int kOptions = static_cast<int>(MenuManager::Window::OPTIONS);
constexpr int kStore = static_cast<int>(MenuManager::Window::STORE);
constexpr int kPlay = static_cast<int>(MenuManager::Window::PLAY);

// The plate under the home tagline.
const Color kTaglinePlate = Color::Hex(0x070b1a, 0.84f);
// PLAY sits at the bottom middle of home, and of the play window's stage right of its level list.
constexpr Vec2 kPlayButtonOffset{0.f, 170.f};
constexpr Vec2 kPlayButtonSize{380.f, 104.f};
// The play window: the level list at the left under the city header, the stage right of it.
constexpr float kLevelListLeft = 40.f;
// Used twice: for the list panel's right edge (40 + 420 = 460) and for the stage's left edge (460
// + 20 = 480). Changing it moves both together.
constexpr float kLevelListWidth = 420.f;
// Both the level list and the stage stop this far below the top of the screen. The city header
// takes 24 to 96 of it, which leaves 14 units of air.
constexpr float kPlayHeaderDepth = 110.f;
// The city padlock panel takes this width as its own.
constexpr float kStageMinWidth = 560.f;
// The same margin stands on both sides of the stage, so it cancels out of the centre shift: (40 +
// 420 + 20 - 20) / 2 = 230 units right of the middle.
constexpr float kStageMargin = 20.f;
// The stage spans from the list's right edge (and a margin) to the screen's right edge less a margin: its
// middle lies this far right of the screen's, at every width.
constexpr float kStageCentreShift = (kLevelListLeft + kLevelListWidth + kStageMargin - kStageMargin) / 2.f;

// Keeps the boss preview (and its light), which ride with the camera, over the middle of the stage: their
// sideways place in the camera's view follows the stage's centre, whatever the window's shape.
// How tall a boss preview stands, whatever way it has turned, at its own size (world units).
constexpr float kBossPreviewSpan = 23.f;

// Works from the current rectangles in every LateUpdate, so a resized window needs no event. It
// overwrites the targets' x and, when `below` is set, their y and the first one's scale. Their z
// is left alone, because the projection is computed from it. The targets must be children of the
// camera, since their local positions are read as camera space.
class FollowStage : public engine::Component {
public:
    engine::Ref<RectTransform> stage;
    // The preview stands between the top of this (the level chosen, over PLAY) and the top of the stage.
    engine::Ref<RectTransform> below;
    // The first entry is the reference: the others are placed relative to it and only it is
    // scaled. The list must be complete before the first LateUpdate that gets past its checks, and
    // must not be empty while `below` is set.
    std::vector<engine::Ref<GameObject>> targets;
    // Without a main camera, a stage, a canvas or a canvas size above zero it returns early, and
    // the targets stay where they were. The size test also guards the divisions below.
    void LateUpdate() override {
        engine::Camera* camera = engine::Camera::Main(world());
        engine::Canvas* canvas = stage ? stage->FindCanvas() : nullptr;
        if (!camera || !canvas) return;
        const engine::Rect r = stage->CanvasRect();
        const engine::Vec2 size = canvas->Size();
        if (size.x <= 0.f || size.y <= 0.f) return;
        // Turns the stage's centre into view units, -1 at the left edge and 1 at the right. On a
        // canvas 1920 wide the stage runs from 480 to 1900, its centre is 1190, and the result is
        // about 0.24.
        const float ndc = (r.x + r.width * 0.5f) / size.x * 2.f - 1.f;
        // Upwards: halfway between the top of what lies below it and the stage's top (a low 21:9 screen has
        // less room over PLAY than a 16:9 one, and the preview must not stand on the level's label).
        float ndcY = 0.f;
        // Without a `below` rectangle, the height and the scale given by the builder stay
        // untouched.
        const bool placeUp = static_cast<bool>(below);
        if (placeUp) {
            const engine::Rect under = below->CanvasRect();
            // With the label's top at 330 and the stage's top at 970 on a canvas 1080 high, the
            // middle is 650, which gives an ndcY of about 0.2.
            const float middle = 0.5f * (under.y + under.height + r.y + r.height);
            ndcY = middle / size.y * 2.f - 1.f;
        }
        const float aspect = camera->Aspect();
        // Half the height the camera sees at distance 1; the factor turns degrees into radians.
        // Multiplied by a depth it gives half the visible height there, and by the aspect as well,
        // half the width.
        const float halfHeight = std::tan(camera->VerticalFieldOfView(aspect) * 0.5f * 0.017453292f);
        // The builder's positions are caught once, before this component has moved anything.
        // Reading them again later would add the shift of earlier frames. A missing target still
        // gets an entry, so the indexes keep matching.
        if (offsets_.empty()) {
            for (auto& t : targets) offsets_.push_back(t ? t->transform().LocalPosition() : engine::Vec3{});
        }
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!targets[i]) continue;
            engine::Transform& t = targets[i]->transform();
            engine::Vec3 p = t.LocalPosition();
            // The first target stands at the stage's centre; the others keep their distance from it.
            p.x = ndc * p.z * halfHeight * aspect + (offsets_[i].x - offsets_[0].x);
            // The height is worked out at the first target's depth for all of them, so the
            // differences in height stay as built. The light, at 8 against the preview's 1.5,
            // stays 6.5 above it.
            if (placeUp) p.y = ndcY * offsets_[0].z * halfHeight + (offsets_[i].y - offsets_[0].y);
            t.SetLocalPosition(p);
        }
        // The preview shrinks where the room over PLAY is lower than it.
        if (placeUp && targets[0]) {
            const engine::Rect under = below->CanvasRect();
            // The whole canvas height counts as 2, so 640 free units on a canvas of 1080 give
            // about 1.19.
            const float room = (r.y + r.height - under.y - under.height) / size.y * 2.f;  // in view units
            const float roomUnits = room * offsets_[0].z * halfHeight;
            // At depth 40 with a 60 degree field of view, a room of 0.8 is about 18.5 world units,
            // and 18.5 / 23 gives a scale of 0.8. More room than 23 units never enlarges the
            // preview. The floor of 0.2 keeps the scale positive even if the room is zero or
            // negative.
            const float fit = std::clamp(roomUnits / kBossPreviewSpan, 0.2f, 1.f);
            targets[0]->transform().SetLocalScale({fit, fit, fit});
        }
    }

private:
    // The targets' local positions as built, index for index with `targets`. It is filled once and
    // not refreshed, so a target added later would have no entry here.
    std::vector<engine::Vec3> offsets_;
};

// Fixes the receiver type to MenuManager, so the builders can pass bare lambdas. The question
// windows wrap their actions with Call instead, because they hand them over as data.
void OnMenuClick(Button& button, MenuManager& menu, std::function<void(MenuManager&)> action) {
    OnClick<MenuManager>(button, menu, std::move(action));
}

// Home and the play window each make one, with the same name and look. At home it opens the play
// window; there it starts the chosen level, and BuildPlay moves it off centre afterwards.
Button& PlayButton(GameObject& parent) {
    return TextButton(parent, "PlayButton", "PLAY", kAccent, kPlayButtonSize, Anchor::Bottom, kPlayButtonOffset, 54.f);
}

// --- Home --------------------------------------------------------------------------------------------------

void BuildHome(GameObject& root, MenuManager& menu, skyrail::HowToPlay& howToPlay) {
    // Home is not among the windows AddMenu hides, so it is what shows at the start.
    RectTransform& home = Ui::CreateRect(root, menu_path::kHome);
    home.Stretch();
    GameObject& h = home.gameObject();

    // A soft shade behind the title that fades out into the city, so the title reads over it.
    Image& band = Ui::CreateImage(h, "Shade", VerticalFade(0.62f), Color::Hex(0x03060f));
    band.rectTransform().Band(Anchor::Top, 430.f, 0.f);
    // Decoration gives up the pointer here and in the other builders. Otherwise it could catch
    // clicks meant for the controls it covers.
    band.SetRaycastTarget(false);

    Text& title = Label(h, "Title", "SKYRAIL", 150.f, Anchor::Center, Color::Hex(0xe9fbff), true);
    title.rectTransform().Band(Anchor::Top, 180.f, 100.f);
    // The tagline stands on a dark plate of its own: the rail and its arcs, which pass behind it as the camera
    // circles, never run through its letters.
    Image& plate = Ui::CreateImage(h, "TaglinePlate", Icons::Get("rounded"), kTaglinePlate);
    // Slicing keeps the rounded corners in shape while the plate is stretched to the width of the
    // text.
    plate.SetType(Image::Type::Sliced);
    plate.SetRaycastTarget(false);
    Text& tagline =
        Label(h, "Tagline", "Hold the rail. Save the city.", 32.f, Anchor::Center, Color::Hex(0x7fdcff));
    tagline.rectTransform().Band(Anchor::Top, 50.f, 282.f);
    // The plate is created before the tagline so that it draws behind it, but can only be sized
    // once the text exists. It adds 28 units on each side and repeats the tagline's depth of 282
    // and height of 50, so a change to one needs the other.
    plate.rectTransform().Place(Anchor::Top, {0.f, -282.f}, {tagline.PreferredSize().x + 56.f, 50.f});

    Button& play = PlayButton(h);
    OnMenuClick(play, menu, [](MenuManager& m) { m.ChangeLayout(kPlay); });

    Text& level = Label(h, "LevelLabel", "", 28.f, Anchor::Center, Color::Hex(0xc9d6f2));
    level.rectTransform().Band(Anchor::Bottom, 40.f, 122.f);
    // The text starts empty and is handed to a SelectionLabel; the play window has a second one
    // over its own PLAY button.
    level.gameObject().AddComponent<SelectionLabel>().label = &level;

    struct Entry {
        const char* name;
        const char* caption;
        std::function<void(MenuManager&)> action;
    };
    // How to play and the welcome pages (the info window) join the row: six buttons, 1048 units wide.
    engine::Ref<skyrail::HowToPlay> howTo = &howToPlay;
    // The How to play action ignores its MenuManager argument and tests its captured reference at
    // the click. Storing std::function lets it share the table with lambdas that capture nothing.
    const Entry entries[] = {
        {"HowToPlayButton", "HOW TO PLAY", [howTo](MenuManager&) { if (howTo) howTo->Open(); }},
        {"OptionsButton", "OPTIONS", [](MenuManager& m) { m.ChangeLayout(kOptions); }},
        {"StoreButton", "COLOURS", [](MenuManager& m) { m.ChangeLayout(kStore); }},
        {"ScoresButton", "SCORES", [](MenuManager& m) { m.LeaderboardUI(); }},
        {"InfoButton", "INFO", [](MenuManager& m) { m.ShowInfo(); }},
        {"QuitButton", "QUIT", [](MenuManager& m) { m.AskQuit(); }},
    };
    // The count must follow the table above.
    for (int i = 0; i < 6; ++i) {
        // The middles run from -440 to 440 in steps of 176, even on both sides of the screen's
        // middle. Buttons of 168 leave gaps of 8. A seventh entry would need a new start value to
        // stay centred.
        const float x = -440.f + 176.f * static_cast<float>(i);
        Button& b = TextButton(h, entries[i].name, entries[i].caption, kControl, {168.f, 60.f},
                               Anchor::Bottom, {x, 44.f}, 21.f);
        OnMenuClick(b, menu, entries[i].action);
    }
    // The escapes spell a middle dot in UTF-8. The space after each one also ends the hex escape:
    // a letter from A to F straight after it would be read as part of the number.
    Text& hint = Label(h, "Hint", "Enter plays  \xC2\xB7  Esc quits  \xC2\xB7  P saves a screenshot", 18.f,
                       Anchor::Center, kSubtle.WithAlpha(0.8f));
    hint.rectTransform().Band(Anchor::Bottom, 24.f, 10.f);
    // Key hints only where there are keys: a phone or a tablet has none to press.
    hint.gameObject().SetActive(h.world().input().HasKeyboard());
}

// --- Options -----------------------------------------------------------------------------------------------

// An option's slider under its caption at the left of the options window.
engine::Slider& OptionRow(GameObject& window, const char* name, const char* caption, float y, float max,
                          bool whole) {
    // Every slider made here starts at 0, and the columns 60 and 260 are the ones also given to
    // the rows from OptionExtras, so captions and controls line up.
    return SliderRow(window, name, caption, 60.f, 260.f, y, 0.f, max, whole);
}

// Places a button for each choice on offer. A button's position comes from its turn in the loop,
// but its slot in the manager's lists comes from the controller's number.
void BuildControllerChoices(GameObject& window, MenuManager& menu, engine::World& world, float y) {
    Text& label = Label(window, "ControlsLabel", "Controls", 28.f, Anchor::Left);
    label.rectTransform().Place(Anchor::TopLeft, {60.f, y - 24.f}, {200.f, 44.f});
    // Indexed by controller number, so the order must match the enum. These are object names; the
    // captions shown come from the choice itself.
    const char* const names[] = {"Joystick", "Tilt", "Arrows", "Keyboard"};
    // The choices this device can use (no tilt without a sensor, keys and mouse only with a keyboard), closed
    // up.
    const auto offered = skyrail::ControllerChoices::Offered(world.input());
    // The lists have a slot for each of the four controllers, whether offered or not. Slots of
    // those not offered stay empty, so code that reads the lists has to allow for that.
    menu.pointerDownObj.assign(4, {});
    menu.iconToggle.assign(4, {});
    menu.bgToggle.assign(4, {});
    float x = 260.f;
    for (const skyrail::ControllerChoice& c : offered) {
        // If controllers 0 and 2 are the first two offered, they stand side by side at 260 and
        // 382, yet still fill slots 0 and 2.
        const int i = static_cast<int>(c.controller);
        const ChoiceParts choice = ChoiceButton(
            window, names[i], {x, y}, std::string(c.caption), 19.f,
            [&c](GameObject& face) -> Image& { return AddControllerIcon(face, c, kChoiceFace, 20.f); });
        x += 122.f;
        const auto slot = static_cast<size_t>(i);
        menu.pointerDownObj[slot] = &choice.marker->gameObject();
        menu.iconToggle[slot] = choice.icon;
        menu.bgToggle[slot] = choice.button->GetComponent<Image>();
        // The number is captured by value because the click comes long after the loop has ended.
        // The icon lambda above holds its choice by reference, so it must run while the button is
        // being built.
        OnMenuClick(*choice.button, menu, [i](MenuManager& m) { m.ChooseController(i); });
    }
}

void BuildOptions(GameObject& root, MenuManager& menu, engine::World& world, skyrail::KeyBindingPage& keys,
                  skyrail::HowToPlay& howToPlay) {
    Image& window = WindowPanel(root, menu_path::kOptions, {820.f, 680.f});
    window.gameObject().AddComponent<FitOnScreen>();
    GameObject& w = window.gameObject();
    Text& title = Label(w, "Title", "OPTIONS", 52.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 70.f, 22.f);

    // Volumes with their numbers, quality, frame rate (OptionExtras), then the controls; the keys page and
    // How to play open from the title's corners.
    menu.sliderSound = &OptionRow(w, "Sound", "Master", -100.f, 1.f, false);
    menu.sliderMusic = &OptionRow(w, "Music", "Music", -154.f, 1.f, false);
    menu.sliderSfx = &OptionRow(w, "Effects", "Effects", -208.f, 1.f, false);
    // These need the slider pointers, so the rows above must be built first. Each number repeats
    // its slider's y to stay on the same line.
    AddVolumeNumber(w, *menu.sliderSound, {610.f, -100.f});
    AddVolumeNumber(w, *menu.sliderMusic, {610.f, -154.f});
    AddVolumeNumber(w, *menu.sliderSfx, {610.f, -208.f});
    // Whole steps from 0 to 4 give five settings, unlike the volumes, which slide freely from 0 to
    // 1.
    menu.sliderQuality = &OptionRow(w, "Quality", "Quality", -262.f, 4.f, true);
    AddFrameRateRow(w, 60.f, 260.f, -316.f);
    AddFullscreenButton(w, 626.f, -316.f);
    AddAttractSwitch(w, 626.f, -467.f);
    AddPageButton(w, "HowToPlayButton", "HOW TO PLAY", false, howToPlay);
    AddPageButton(w, "KeysButton", "KEYS", true, keys);
    AddQualityName(w, *menu.sliderQuality, {610.f, -262.f}, 180.f);

    // The 3D scene's resolution: automatic, or fixed.
    AddSceneScaleRow(w, 60.f, 260.f, -380.f);
    BuildControllerChoices(w, menu, world, -444.f);

    // The player's name, as the survivor boards show it: a click edits it.
    Label(w, "NameLabel", "Name", 28.f, Anchor::Left).rectTransform().Place(Anchor::BottomLeft, {60.f, 38.f}, {110.f, 48.f});
    // The name field is an ordinary button with an empty caption, whose text is restyled below to
    // look like an input line.
    Button& nameButton = TextButton(w, "NameField", "", kControl.WithAlpha(0.45f), {360.f, 48.f}, Anchor::BottomLeft,
                                    {170.f, 38.f}, 24.f);
    auto& name = nameButton.gameObject().AddComponent<NameField>();
    // Relies on TextButton naming its text child "Label", and has to come before the renaming on
    // the next line, after which that name finds nothing. The result is dereferenced without a
    // test.
    Text& user = *nameButton.gameObject().transform().Find("Label")->gameObject().GetComponent<Text>();
    user.gameObject().SetName("Username");
    user.SetAlignment(Anchor::Left).SetStyle(engine::FontStyle::Regular).SetColor(kSubtle);
    user.rectTransform().Stretch(14.f, 0.f, 14.f, 0.f);
    // Hidden at first and handed to NameField as its edge, together with the text, the face and
    // the area.
    Image& underline = Ui::CreatePanel(nameButton.gameObject(), "Edge", kAccent);
    underline.rectTransform().Band(Anchor::Bottom, 3.f, 0.f);
    underline.SetRaycastTarget(false);
    underline.gameObject().SetActive(false);
    name.label = &user;
    name.face = nameButton.GetComponent<Image>();
    name.edge = &underline;
    name.area = nameButton.GetComponent<RectTransform>();
    OnClick<NameField>(nameButton, name, [](NameField& f) { f.Begin(); });
    // The manager and the NameField share this one Text, so either of them can change what it
    // shows.
    menu.textUsername = &user;
    Button& back =
        TextButton(w, "BackButton", "BACK", kAccent, {220.f, 66.f}, Anchor::BottomRight, {-50.f, 30.f});
    OnMenuClick(back, menu, [](MenuManager& m) { m.Back(); });
}

// --- Store -------------------------------------------------------------------------------------------------

void BuildColorToggle(GameObject& row, const skyrail::PlayerColor::ColorSet& set, engine::ToggleGroup& group,
                      skyrail::ToggleStoreColorsManager& sets, float x) {
    // The face carries the toggle and is also the parent of the layers made below. Children draw
    // over their parent, in sibling order: the selection mark, the inner panel, then the two
    // discs.
    Image& face = Ui::CreatePanel(row, set.name, kControl);
    face.rectTransform().Place(Anchor::Left, {x, 0.f}, {132.f, 104.f});
    auto& toggle = face.gameObject().AddComponent<engine::Toggle>();
    engine::ColorBlock colors;
    colors.disabled = Color::White();  // the chosen set is not pressable, but looks as it is
    toggle.SetColors(colors);
    toggle.SetGroup(&group);

    Image& mark = Ui::CreatePanel(face.gameObject(), "Selected", kAccent);
    // Negative margins let the mark reach 5 units past the face on every side, 142 by 114 around a
    // face of 132 by 104.
    mark.rectTransform().Stretch(-5.f, -5.f, -5.f, -5.f);
    mark.SetRaycastTarget(false);
    mark.gameObject().transform().SetAsFirstSibling();
    // The mark is a child and so covers the face. This panel, in the face's own colour, covers the
    // mark again, so only its 5 unit rim is seen.
    Image& inner = Ui::CreatePanel(face.gameObject(), "Inner", kControl);
    inner.rectTransform().Stretch();
    inner.SetRaycastTarget(false);

    Image& first = Ui::CreateImage(face.gameObject(), "First", Icons::Get("circle"), set.first);
    // Discs of 62 with centres 52 apart overlap by 10, and the second lies over the first.
    first.rectTransform().Place(Anchor::Center, {-26.f, 0.f}, {62.f, 62.f});
    first.SetRaycastTarget(false);
    Image& second = Ui::CreateImage(face.gameObject(), "Second", Icons::Get("circle"), set.second);
    second.rectTransform().Place(Anchor::Center, {26.f, 0.f}, {62.f, 62.f});
    second.SetRaycastTarget(false);

    auto& choice = face.gameObject().AddComponent<skyrail::ToggleStoreColors>();
    choice.toggle = &toggle;
    choice.selectedImg = &mark;
    choice.imgColor = {&first, &second};
    // One flat list across all pages: if the first page has 8 sets, the first set of the second
    // page is number 8. The order of building therefore decides each set's index.
    sets.listToggeStoreColors.push_back(&choice);
}

// Reads the stock again each time the page is shown (the first-run gift may have come meanwhile).
class CountsOnShow : public engine::Component {
public:
    engine::Ref<skyrail::PowerUpsCount> counts;
    // Runs when the page object becomes active. The reference is assigned only after AddComponent
    // has returned, so the test also covers a call that comes before that.
    void OnEnable() override {
        if (counts) counts->Refresh();
    }
};

// The player's stock of each power-up, one row a kind in the order of their ids.
void BuildPowerUpPage(GameObject& page) {
    // Holds bare pointers into the strings below, so those must stay alive and unchanged for as
    // long as the table is used.
    struct Kind {
        const char* icon;
        const char* name;
    };
    // The names the HUD, the end window and How to play use.
    const std::string names[] = {skyrail::PowerUpManager::PowerUpName(0), skyrail::PowerUpManager::PowerUpName(1),
                                 skyrail::PowerUpManager::PowerUpName(2), skyrail::PowerUpManager::PowerUpName(3),
                                 skyrail::PowerUpManager::PowerUpName(4)};
    // Entry i pairs an icon with the name of power-up i. The same order numbers the rows, so a new
    // power-up has to go in at its id, and the loop's count must grow with it.
    const Kind kinds[] = {{"energy", names[0].c_str()},
                          {"sphere", names[1].c_str()},
                          {"pulsar", names[2].c_str()},
                          {"laser", names[3].c_str()},
                          {"double_laser", names[4].c_str()}};
    auto& counts = page.AddComponent<skyrail::PowerUpsCount>();
    for (int i = 0; i < 5; ++i) {
        RectTransform& row = Ui::CreateRect(page, std::string("Row_") + kinds[i].name);
        // Rows of 58 in steps of 64 leave gaps of 6. The fifth ends at 4 + 256 + 58 = 318, just
        // inside the 330 units the store leaves its pages, so a sixth would not fit.
        row.Place(Anchor::Top, {0.f, -4.f - 64.f * static_cast<float>(i)}, {560.f, 58.f});
        Image& icon = Ui::CreateImage(row.gameObject(), "Icon", Icons::Get(kinds[i].icon), kGold);
        icon.rectTransform().Place(Anchor::Left, {20.f, 0.f}, {48.f, 48.f});
        icon.SetRaycastTarget(false);
        Text& name = Label(row.gameObject(), "Name", kinds[i].name, 28.f, Anchor::Left, kText);
        name.rectTransform().Stretch(90.f, 0.f, 140.f, 0.f);
        Text& count = Label(row.gameObject(), "Count", "", 30.f, Anchor::Right, kGold, true);
        count.rectTransform().Stretch(300.f, 0.f, 20.f, 0.f);
        // The position in this list is the power-up's id, because the loop runs in that order.
        counts.listTexts.push_back(&count);
    }
    page.AddComponent<CountsOnShow>().counts = &counts;
}

void BuildStore(GameObject& root, MenuManager& menu) {
    // Placed 250 units right of the middle. The preview robot stands left of the camera's axis, so
    // it stays in view while colours are picked.
    Image& window = WindowPanel(root, menu_path::kStore, {700.f, 620.f}, {250.f, 0.f});
    window.gameObject().AddComponent<FitOnScreen>();
    GameObject& w = window.gameObject();
    Text& title = Label(w, "Title", "STORE", 46.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 64.f, 20.f);

    auto& pages = w.AddComponent<skyrail::ToggleStoreScrollsManager>();
    auto& sets = w.AddComponent<skyrail::ToggleStoreColorsManager>();
    menu.toggleStoreColorsManager = &sets;
    auto& colourGroup = w.AddComponent<engine::ToggleGroup>();
    // One group spans the sets of all colour pages, so a choice on one page clears a choice on
    // another. It must allow an empty selection, as no set is switched on here.
    colourGroup.SetAllowSwitchOff(true);

    // The tabs: their own row, so that a tab's place among its siblings is its page.
    RectTransform& tabs = Ui::CreateRect(w, "Tabs");
    tabs.Place(Anchor::Top, {0.f, -96.f}, {620.f, 56.f});
    auto& tabGroup = tabs.gameObject().AddComponent<engine::ToggleGroup>();
    RectTransform& pageArea = Ui::CreateRect(w, "Pages");
    // The 120 at the bottom clears the BACK button, which reaches up to 96, and the 170 at the top
    // clears the tabs, which end at 152.
    pageArea.Stretch(40.f, 120.f, 40.f, 170.f);

    const auto& colorPages = ColorPages();
    // Makes tab p together with its page and returns the page for the caller to fill. Both lists
    // grow by one in the same call, so toggle p and page p belong together. It has to be called
    // with p counting up from 0.
    auto addTab = [&](size_t p, const std::string& titleText) -> RectTransform& {
        Image& tab = Ui::CreateImage(tabs.gameObject(), "Tab_" + titleText, Icons::Get("rounded"), kControl);
        tab.SetType(Image::Type::Sliced);
        // Tabs of 186 in steps of 202: the third ends at 600 in a row of 620, and a fourth would
        // start at 616 and run out of it.
        tab.rectTransform().Place(Anchor::Left, {10.f + 202.f * static_cast<float>(p), 0.f}, {186.f, 52.f});
        auto& toggle = tab.gameObject().AddComponent<engine::Toggle>();
        engine::ColorBlock colors;
        colors.disabled = Color::White();
        toggle.SetColors(colors);
        Image& underline = Ui::CreateImage(tab.gameObject(), "Underline", {}, kAccent);
        underline.rectTransform().Band(Anchor::Bottom, 5.f, 0.f);
        underline.SetRaycastTarget(false);
        toggle.SetCheckGraphic(&underline);
        toggle.SetGroup(&tabGroup);
        // Sets the first tab without calling listeners, as the managers are still being filled. It
        // must agree with the page left active below.
        toggle.SetIsOnWithoutNotify(p == 0);
        Text& caption = Label(tab.gameObject(), "Caption", titleText, 24.f, Anchor::Center, kText, true);
        caption.rectTransform().Stretch();
        auto& scrolls = tab.gameObject().AddComponent<skyrail::ToggleStoreScrolls>();
        scrolls.sprite = {Icons::Get("rounded"), Icons::Get("rounded")};
        // Repeats the width given to the tab above; the two have to change together.
        scrolls.tabWidth = 186.f;
        pages.listToggle.push_back(&toggle);

        RectTransform& page = Ui::CreateRect(pageArea.gameObject(), "Page_" + titleText);
        page.Stretch();
        pages.listScrolls.push_back(&page.gameObject());
        page.gameObject().SetActive(p == 0);
        return page;
    };
    for (size_t p = 0; p < colorPages.size(); ++p) {
        const ColorPage& page = colorPages[p];
        RectTransform& grid = addTab(p, page.title);
        constexpr size_t kPerRow = 4;
        // Steps through the sets four at a time, so i / kPerRow is the row's number: set 4 opens
        // row 1, at -10 - 130 = -140.
        for (size_t i = 0; i < page.sets.size(); i += kPerRow) {
            RectTransform& row = Ui::CreateRect(grid.gameObject(), "Row_" + std::to_string(i / kPerRow));
            row.Place(Anchor::Top, {0.f, -10.f - 130.f * static_cast<float>(i / kPerRow)}, {600.f, 110.f});
            // Rows of all pages go into one list, in building order.
            sets.listHorizontal.push_back(&row.gameObject());
            // The second test stops a last row that is not full: 6 sets give a row of 4 and a row
            // of 2. A page without sets gets no rows.
            for (size_t k = 0; k < kPerRow && i + k < page.sets.size(); ++k)
                BuildColorToggle(row.gameObject(), page.sets[i + k], colourGroup, sets,
                                 8.f + 150.f * static_cast<float>(k));
        }
    }
    // Comes after the colour pages, so its tab number is their count. It adds nothing to the lists
    // of colour rows and sets.
    BuildPowerUpPage(addTab(colorPages.size(), "POWER-UPS").gameObject());

    Button& back = TextButton(w, "BackButton", "BACK", kAccent, {220.f, 66.f}, Anchor::Bottom, {0.f, 30.f});
    OnMenuClick(back, menu, [](MenuManager& m) { m.Back(); });
}

// --- Play --------------------------------------------------------------------------------------------------

constexpr float kRowHeight = 66.f;

// `level` is the level's number in the whole campaign, from 0, and names the row and its caption.
// `position` is its place in its own city's list and only sets the height. The parts come back
// bundled for the PlayManager.
skyrail::ToggleClass BuildLevelToggle(GameObject& list, engine::ToggleGroup& group, int level, int position) {
    Image& face = Ui::CreatePanel(list, "Level_" + std::to_string(level), kControl);
    // Hangs from the top of the list and follows its width, 8 units in from each side. The row at
    // position 2 starts at -4 - 132 = -136 and is 58 high, leaving 8 units to the next.
    face.rectTransform()
        .SetAnchors({0.f, 1.f}, {1.f, 1.f})
        .SetPivot({0.5f, 1.f})
        .SetSizeDelta({-16.f, kRowHeight - 8.f})
        .SetAnchoredPosition({0.f, -4.f - kRowHeight * static_cast<float>(position)});
    auto& toggle = face.gameObject().AddComponent<engine::Toggle>();
    engine::ColorBlock colors;
    colors.disabled = Color::White();  // locked and chosen levels show their own colours
    toggle.SetColors(colors);
    toggle.SetGroup(&group);

    // Made before the captions and the padlock, so those draw over it.
    Image& mark = Ui::CreatePanel(face.gameObject(), "Selected", Color::White().WithAlpha(0.85f));
    mark.rectTransform().Stretch();
    mark.SetRaycastTarget(false);
    // Covers all of the white mark but a 3 unit frame. As a child of the mark it appears and
    // disappears with it.
    Image& inner = Ui::CreatePanel(mark.gameObject(), "Inner", kPanel);
    inner.rectTransform().Stretch(3.f, 3.f, 3.f, 3.f);
    inner.SetRaycastTarget(false);
    mark.gameObject().SetActive(false);

    Text& label = Label(face.gameObject(), "Label", "LEVEL " + std::to_string(level + 1), 26.f, Anchor::Left,
                        kText, true);
    label.rectTransform().Stretch(20.f, 0.f, 150.f, 0.f);
    Text& score = Label(face.gameObject(), "Best", "", 22.f, Anchor::Right, kText);
    // The right margin of 56 keeps the score clear of the lock icon, which takes up the last 48
    // units.
    score.rectTransform().Stretch(150.f, 0.f, 56.f, 0.f);
    // A locked level: the row's padlock (dimmed with the row by the play window) holds a quieter label and
    // lock of its own, so the player still reads which level waits there.
    Image& lock = Ui::CreateImage(face.gameObject(), "Padlock", {}, Color::White());
    lock.rectTransform().Stretch();
    lock.SetRaycastTarget(false);
    // Stands exactly where the normal label does, with the same text, size and margins, so a
    // change to one has to be made to both.
    Text& lockedLabel = Label(lock.gameObject(), "Label", "LEVEL " + std::to_string(level + 1), 26.f,
                              Anchor::Left, kSubtle.WithAlpha(0.45f), true);
    lockedLabel.rectTransform().Stretch(20.f, 0.f, 150.f, 0.f);
    Image& lockIcon = Ui::CreateImage(lock.gameObject(), "Icon", Icons::Get("lock"), kSubtle.WithAlpha(0.6f));
    lockIcon.rectTransform().Place(Anchor::Right, {-14.f, 0.f}, {34.f, 34.f});
    lockIcon.SetRaycastTarget(false);

    auto& toggleLevel = face.gameObject().AddComponent<skyrail::ToggleLevel>();
    toggleLevel.index = level;
    toggleLevel.selectedImg = &mark;
    // The arguments go by position: toggle, face, label, padlock, score. The padlock image is the
    // parent of the locked label and the icon, so switching it switches all three.
    return skyrail::ToggleClass(&toggle, &face, &label, &lock, &score);
}

void BuildPlay(GameObject& root, MenuManager& menu, engine::World& world, GameObject& previewPoint,
               GameObject& robot) {
    RectTransform& play = Ui::CreateRect(root, menu_path::kPlay);
    play.Stretch();
    GameObject& w = play.gameObject();
    // Must sit on the play window's own object: AddMenu fetches it from there for the keyboard
    // control.
    auto& manager = w.AddComponent<skyrail::PlayManager>();
    // The robot and the rock beside the title make room for the boss preview.
    auto& hide = w.AddComponent<HideWhileShown>();
    // The rock is looked up by name beside the preview point, under the camera, so it has to exist
    // before the menu is built. If there is none, only the robot is hidden.
    hide.targets = {&robot};
    if (engine::Transform* rock = previewPoint.transform().Parent()->Find("MenuRock"))
        hide.targets.push_back(&rock->gameObject());

    Button& back =
        TextButton(w, "BackButton", "BACK", kControl, {160.f, 58.f}, Anchor::TopLeft, {30.f, -28.f}, 26.f);
    OnMenuClick(back, menu, [](MenuManager& m) { m.Back(); });

    // The city: its name between the previous and next buttons.
    Image& header = Ui::CreatePanel(w, "CityHeader", kPanel);
    // Set 170 units right of the middle, away from the BACK button in the top left corner.
    header.rectTransform().Place(Anchor::Top, {170.f, -24.f}, {560.f, 72.f});
    Text& cityName = Label(header.gameObject(), "CityName", "", 34.f, Anchor::Center, kText, true);
    cityName.rectTransform().Stretch(70.f, 0.f, 70.f, 0.f);
    Button& previous =
        Ui::CreateIconButton(header.gameObject(), "PreviousCity", Icons::Get("arrow_left"), kText);
    previous.GetComponent<RectTransform>()->Place(Anchor::Left, {10.f, 0.f}, {56.f, 56.f});
    Button& next = Ui::CreateIconButton(header.gameObject(), "NextCity", Icons::Get("arrow_right"), kText);
    next.GetComponent<RectTransform>()->Place(Anchor::Right, {-10.f, 0.f}, {56.f, 56.f});
    // The arrows pass a step, -1 or 1, rather than a city number.
    OnClick<skyrail::PlayManager>(previous, manager, [](skyrail::PlayManager& p) { p.btnCity(-1); });
    OnClick<skyrail::PlayManager>(next, manager, [](skyrail::PlayManager& p) { p.btnCity(1); });
    manager.listBtnCity = {&previous, &next};
    manager.textCityName = &cityName;
    // One name for each city, in city order.
    manager.cityNames = {"CITY 1  \xC2\xB7  NIGHT", "CITY 2  \xC2\xB7  DUSK"};

    // The level list, one list content per city under the same view.
    // It spans the height under the header, so that it fits a short window (21:9) and fills a tall one (4:3).
    Image& listPanel = WindowPanel(w, "LevelList", {kLevelListWidth, 560.f});
    // The height of 560 given above does not last: these anchors stretch the panel from 40 above
    // the bottom to 110 below the top, which is 930 on a canvas 1080 high. The offsets come last
    // because they are measured from the anchors.
    listPanel.rectTransform()
        .SetAnchors({0.f, 0.f}, {0.f, 1.f})
        .SetPivot({0.f, 0.f})
        .SetOffsetMin({kLevelListLeft, 40.f})
        .SetOffsetMax({kLevelListLeft + kLevelListWidth, -kPlayHeaderDepth});
    // The content is sized for the first city, with 66 for each row and 8 to spare. City 1 works
    // out its own height in the loop below.
    engine::ScrollRect& scroll =
        Ui::CreateScrollView(listPanel.gameObject(), "Scroll", static_cast<float>(skyrail::Campaign::kLevelsPerCity[0]) * kRowHeight + 8.f);
    scroll.GetComponent<RectTransform>()->Stretch(10.f, 10.f, 10.f, 10.f);
    RectTransform* viewport = scroll.Viewport();
    // The scroll view brings one content of its own, which becomes the first city's list; the
    // second list is added under the same viewport.
    RectTransform* firstContent = scroll.Content();
    manager.scrollRect = &scroll;
    const Color cityColors[] = {Color::Hex(0x1f6fb2), Color::Hex(0x8a3a8c)};
    manager.enableColorText = kText;
    // One colour for each city, in city order, like the names.
    manager.enableColorToggle = {cityColors[0], cityColors[1]};
    for (int city = 0; city < skyrail::Campaign::kCities; ++city) {
        const int levels = skyrail::Campaign::kLevelsPerCity[static_cast<size_t>(city)];
        RectTransform* content = firstContent;
        // The branch, the names and the colours are written for two cities, so a third needs all
        // of them extended.
        if (city == 1) {
            content = &Ui::CreateRect(viewport->gameObject(), "Content_City1");
            content->SetAnchors({0.f, 1.f}, {1.f, 1.f})
                .SetPivot({0.5f, 1.f})
                .SetAnchoredPosition({})
                .SetSizeDelta({0.f, static_cast<float>(levels) * kRowHeight + 8.f});
        } else {
            content->gameObject().SetName("Content_City0");
        }
        // Each city has its own group, so a choice in one list does not clear the other. An empty
        // selection is allowed, as no level is chosen here.
        auto& group = content->gameObject().AddComponent<engine::ToggleGroup>();
        group.SetAllowSwitchOff(true);
        skyrail::ListToggleClass list;
        for (int p = 0; p < levels; ++p)
            list.listToggleClass.push_back(BuildLevelToggle(content->gameObject(), group, skyrail::Campaign::LevelOf(city, p), p));
        // Both lists are filled once per city, so their index is the city's number.
        manager.listToggle.push_back(std::move(list));
        manager.scrollViewObj.push_back(&content->gameObject());
        // Matches the scroll view, whose content is still the first city's.
        content->gameObject().SetActive(city == 0);
    }

    // Right of the list, the stage: what the level chosen is, above PLAY; the padlock in PLAY's place while the
    // city is locked; and the boss preview over them.
    RectTransform& stage = Ui::CreateRect(w, "Stage");
    // An empty rectangle that draws nothing; FollowStage reads it to place the boss preview.
    stage.Stretch(kLevelListLeft + kLevelListWidth + kStageMargin, 0.f, kStageMargin, kPlayHeaderDepth);
    // PLAY stays a child of the window itself (the bot and the keys find it there), at the stage's middle.
    Button& playButton = PlayButton(w);
    // Overrides the centred place PlayButton gave it, keeping the height of 170 but moving it 230
    // to the right.
    playButton.GetComponent<RectTransform>()->SetAnchoredPosition(
        {kStageCentreShift, kPlayButtonOffset.y});
    Text& selection =
        Label(playButton.gameObject(), "SelectionLabel", "", 28.f, Anchor::Center, Color::Hex(0xc9d6f2));
    // A child of the PLAY button, so it disappears with it when the button is switched off.
    // FollowStage also uses its top edge as the lower limit of the preview.
    selection.rectTransform().Place(Anchor::Top, {0.f, 56.f}, {560.f, 40.f});
    selection.gameObject().AddComponent<SelectionLabel>().label = &selection;
    OnMenuClick(playButton, menu, [](MenuManager& m) { m.PlayChallenge(); });
    AddWatchBestRunButton(w, playButton);
    manager.playObj = &playButton.gameObject();
    // Opaque and made after PLAY, so it covers whatever lies beneath it.
    Image& padlockPanel = Ui::CreatePanel(w, "CityPadlock", kPanel.WithAlpha(1.f));
    RectTransform& padlock = padlockPanel.rectTransform();
    padlock.Place(Anchor::Bottom, {kStageCentreShift, 60.f}, {kStageMinWidth, 170.f});
    Image& lock = Ui::CreateImage(padlock.gameObject(), "Lock", Icons::Get("lock"), kGold);
    lock.rectTransform().Place(Anchor::Top, {0.f, -14.f}, {84.f, 84.f});
    lock.SetRaycastTarget(false);
    // Levels are numbered from 0 and shown from 1, hence the added 1: level 9 reads as "Clear
    // level 10". The text is put together once, here, and always speaks of city 1.
    Text& why =
        Label(padlock.gameObject(), "Why", "Clear level " + std::to_string(skyrail::Campaign::LevelThatOpensCity(1) + 1) + " to open this city", 28.f, Anchor::Center, kText);
    why.rectTransform().Band(Anchor::Bottom, 44.f, 14.f);
    padlock.gameObject().SetActive(false);
    manager.cityPadlock = &padlock.gameObject();

    // The boss of the city turns beside the list, lit by its own light, over the middle of the stage.
    manager.bossVisualizationPoint = &previewPoint;
    auto& place = stage.gameObject().AddComponent<FollowStage>();
    place.stage = &stage;
    place.below = &selection.rectTransform();
    // The preview point must come first, as the others take their places from it.
    place.targets = {&previewPoint};
    // The light is found by name next to the preview point. Without it only the preview is moved.
    if (engine::Transform* light = previewPoint.transform().Parent()->Find("BossPreviewLight"))
        place.targets.push_back(&light->gameObject());
    for (const char* path : {kSentinelPreviewPath, kPrismPreviewPath})
        manager.listBossesVisualization.push_back(world.LoadTemplate(path));
}

// --- Windows over home -------------------------------------------------------------------------------------

void BuildRate(GameObject& root, MenuManager& menu) {
    Question q;
    // AddMenu finds this window by this name to hide it at the start, so it must be a child of the
    // root, without a screen object around it as the quit question has.
    q.name = menu_path::kRate;
    q.size = {660.f, 330.f};
    q.titleName = "Title";
    q.title = "Enjoying Skyrail?";
    q.titleSize = 46.f;
    q.note = "Rate it and tell us what you think.";
    q.noteSize = 28.f;
    q.noteHeight = 44.f;
    q.noteTop = 110.f;
    q.answersBottom = 40.f;
    q.yes = {"RateButton", "RATE", Call<MenuManager>(menu, [](MenuManager& m) { m.Rate(); })};
    q.no = {"LaterButton", "LATER", Call<MenuManager>(menu, [](MenuManager& m) { m.CloseRate(); })};
    q.yesFirst = false;
    // The question has been moved from, so it must not be read after this call.
    menu.rateWindowObj = &QuestionWindow(root, std::move(q)).gameObject();
}

void BuildInfo(GameObject& root, MenuManager& menu) {
    Image& window = WindowPanel(root, menu_path::kInfo, {780.f, 460.f});
    window.gameObject().AddComponent<FitOnScreen>();
    GameObject& w = window.gameObject();
    auto& info = w.AddComponent<skyrail::ShowInfoWindow>();
    Text& title = Label(w, "Title", "WELCOME", 44.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 60.f, 22.f);
    // Three slots at -110, 0 and 110. The pages below use one or two pictures, so a slot can stay
    // empty, and all start hidden for that reason.
    for (int i = 0; i < 3; ++i) {
        Image& slot = Ui::CreateImage(w, "Picture_" + std::to_string(i), {}, kGold);
        slot.rectTransform().Place(Anchor::Top, {-110.f + 110.f * static_cast<float>(i), -96.f},
                                   {86.f, 86.f});
        slot.SetPreserveAspect(true);
        slot.SetRaycastTarget(false);
        slot.gameObject().SetActive(false);
        info.listImage.push_back(&slot);
    }
    Text& text = Label(w, "Text", "", 28.f, Anchor::Center, kText);
    text.SetWrap(true);
    // The 200 at the top keeps the text below the pictures, which end at 96 + 86 = 182.
    text.rectTransform().Stretch(50.f, 120.f, 50.f, 200.f);
    info.textInfo = &text;
    // One entry a welcome page (MenuManager::kInfoPages).
    info.listSprite = {skyrail::ListSprite{{Icons::Get("trophy")}}, skyrail::ListSprite{{Icons::Get("star")}},
                       skyrail::ListSprite{{Icons::Get("energy"), Icons::Get("pulsar")}}};
    Button& ok = TextButton(w, "OkButton", "OK", kAccent, {220.f, 66.f}, Anchor::Bottom, {0.f, 36.f});
    // Closes through the info window itself, not through the manager as the other windows' buttons
    // do. AddMenu gives that window the animator for this later.
    OnClick<skyrail::ShowInfoWindow>(ok, info, [](skyrail::ShowInfoWindow& i) { i.Close(); });
    menu.showInfoWindow = &info;
}

void BuildLeaderboard(GameObject& root, MenuManager& menu) {
    RectTransform& screen = Ui::CreateRect(root, "Leaderboard");
    screen.Stretch();
    GameObject& s = screen.gameObject();
    // Made before the window so that it lies behind it. Both hang on one full-screen object, so a
    // single switch shows or hides them together.
    Veil(s, "Veil", 0.6f);
    // The height of 640 is replaced at once by one that follows the screen: 1032 on a canvas 1080
    // high, with 24 free above and below.
    Image& window = WindowPanel(s, "Window", {720.f, 640.f});
    // As high as the screen allows, short of its edges (a 21:9 window is lower than the list would be).
    window.rectTransform().SetAnchors({0.5f, 0.f}, {0.5f, 1.f}).SetSizeDelta({720.f, -48.f});
    GameObject& w = window.gameObject();
    auto& board = w.AddComponent<skyrail::LeaderboardWindow>();
    Image& trophy = Ui::CreateImage(w, "Trophy", Icons::Get("trophy"), kGold);
    trophy.rectTransform().Place(Anchor::TopLeft, {40.f, -26.f}, {56.f, 56.f});
    Text& title = Label(w, "Title", "LEADERBOARD", 44.f, Anchor::Left, kText, true);
    title.rectTransform().Place(Anchor::TopLeft, {110.f, -24.f}, {400.f, 60.f});
    Text& user = Label(w, "Username", "", 24.f, Anchor::Left, kSubtle);
    user.rectTransform().Place(Anchor::TopLeft, {40.f, -90.f}, {400.f, 36.f});
    Text& total = Label(w, "Total", "", 24.f, Anchor::Right, kGold, true);
    total.rectTransform().Place(Anchor::TopRight, {-40.f, -90.f}, {260.f, 36.f});
    board.textUsername = &user;
    board.textTotal = &total;
    constexpr float kLine = 40.f;
    // One line for each level, so the content grows with the campaign and needs no other change.
    engine::ScrollRect& scroll = Ui::CreateScrollView(w, "Scroll", static_cast<float>(skyrail::Campaign::kLevels) * kLine);
    scroll.GetComponent<RectTransform>()->Stretch(30.f, 110.f, 30.f, 140.f);
    GameObject& content = scroll.Content()->gameObject();
    for (int level = 0; level < skyrail::Campaign::kLevels; ++level) {
        RectTransform& row = Ui::CreateRect(content, "Row_" + std::to_string(level));
        row.SetAnchors({0.f, 1.f}, {1.f, 1.f})
            .SetPivot({0.5f, 1.f})
            .SetSizeDelta({-20.f, kLine})
            .SetAnchoredPosition({0.f, -kLine * static_cast<float>(level)});
        Text& name = Label(row.gameObject(), "Level", "", 22.f, Anchor::Left, kText);
        name.rectTransform().Stretch(10.f, 0.f, 200.f, 0.f);
        Text& best = Label(row.gameObject(), "Best", "", 22.f, Anchor::Right, kText, true);
        best.rectTransform().Stretch(300.f, 0.f, 10.f, 0.f);
        // Row i belongs to level i. Both texts are empty until the board fills them.
        board.rows.push_back({&name, &best});
    }
    Button& close =
        TextButton(w, "CloseButton", "CLOSE", kAccent, {220.f, 66.f}, Anchor::Bottom, {0.f, 26.f});
    OnMenuClick(close, menu, [](MenuManager& m) { m.CloseLeaderboard(); });
    // Hidden here because AddMenu's list of windows to hide does not include it. The quit question
    // does the same.
    s.SetActive(false);
    menu.leaderboardObj = &s;
}

void BuildQuitQuestion(GameObject& root, MenuManager& menu) {
    RectTransform& screen = Ui::CreateRect(root, "QuitQuestion");
    screen.Stretch();
    GameObject& s = screen.gameObject();
    Veil(s, "Veil", 0.6f);
    Question q;
    q.name = "Window";
    q.size = {600.f, 300.f};
    q.title = "Quit Skyrail?";
    q.titleSize = 46.f;
    q.titleTop = 40.f;
    q.note = "Your progress is saved.";
    // The answers are stored in the question before its buttons exist, so Call wraps the manager
    // and the action into one callback.
    q.yes = {"QuitButton", "QUIT", Call<MenuManager>(menu, [](MenuManager& m) { m.QuitGame(); })};
    // The menu manager clicks as it closes the question.
    q.no = {"StayButton", "STAY", Call<MenuManager>(menu, [](MenuManager& m) { m.CancelQuit(); }), Sound::NONE};
    QuestionWindow(s, std::move(q));
    s.SetActive(false);
    menu.quitQuestionObj = &s;
}

// The window marks: which window is open, read by the menu manager.
void BuildMarks(GameObject& root, MenuManager& menu) {
    RectTransform& marks = Ui::CreateRect(root, "Marks");
    marks.Stretch();
    // Four empty objects that draw nothing: only their active state carries meaning, with Home
    // active at the start.
    for (const char* name : {"Home", "Options", "Store", "Play"}) {
        RectTransform& mark = Ui::CreateRect(marks.gameObject(), name);
        mark.SetSizeDelta({0.f, 0.f});
        mark.gameObject().SetActive(std::string(name) == "Home");
        // The marks end up in two lists, in the order of the names: Home and Options in
        // selectedImg, Store and Play in topTitle. Reordering the names changes the indexes the
        // manager sees.
        if (std::string(name) == "Home" || std::string(name) == "Options")
            menu.selectedImg.push_back(&mark.gameObject());
        else
            menu.topTitle.push_back(&mark.gameObject());
    }
}

// --- What rides with the camera ----------------------------------------------------------------------------

GameObject& BuildPreviewRobot(engine::World& world, GameObject& camera) {
    skyrail::Player& player = AddRobot(world);
    // A model to look at: it neither moves, fires nor becomes the scene's robot.
    player.SetEnabled(false);
    GameObject& robot = player.gameObject();
    robot.SetName("PreviewRobot");
    // Without a tag, a search for the player's tag does not find this robot.
    robot.SetTag(skyrail::Tags::kUntagged);
    // Comes before the position and rotation, which are then local to the camera: 8 to the left,
    // 3.7 down and 19 in front of it.
    robot.transform().SetParent(&camera.transform(), false);
    robot.transform().SetLocalPosition({-8.f, -3.7f, 19.f});
    // Its x axis points at the camera (yaw 90 turns +x to −z), turned a little towards the middle.
    robot.transform().SetLocalRotation(engine::Quat::Euler(0.f, 70.f, 0.f));
    AddPlayerColor(robot).palette.clear();  // the menu dresses it from its colour toggles
    return robot;
}

GameObject& BuildPreviewPoint(GameObject& camera) {
    GameObject& point = camera.AddChild("BossPreview");
    // Right of PLAY, between the city header and the bottom of the screen.
    point.transform().SetLocalPosition({20.f, 1.5f, 40.f});
    // Half a turn, so that what hangs here faces back towards the camera, which looks along +z.
    point.transform().SetLocalRotation(engine::Quat::Euler(0.f, 180.f, 0.f));
    // A sibling of the preview point, not a child, so shrinking the preview leaves the light's own
    // transform alone. BuildPlay looks it up by this name.
    GameObject& light = camera.AddChild("BossPreviewLight");
    light.SetTag(skyrail::PlayManager::kBossLightTag);
    light.transform().SetLocalPosition({15.f, 8.f, 32.f});
    auto& l = light.AddComponent<engine::Light>();
    l.SetType(engine::Light::Type::Point);
    l.SetColor(Color::Hex(0xd6e6ff));
    l.SetIntensity(1.6f);
    // As placed here the light is about 11.5 units from the preview point (5 across, 6.5 up, 8
    // nearer the camera), well within the range.
    l.SetRange(22.f);
    return point;
}

}  // namespace

// Expects the camera object to exist already, since the robot, the preview and the light become
// its children. The returned manager is owned by the world through its object.
MenuManager& AddMenu(engine::World& world, GameObject& camera) {
    GameObject& robot = BuildPreviewRobot(world, camera);
    GameObject& previewPoint = BuildPreviewPoint(camera);

    GameObject& managerObject = world.CreateObject(kMenuManagerName);
    auto& menu = managerObject.AddComponent<MenuManager>();
    menu.audioSource = &managerObject.AddComponent<engine::AudioSource>();
    menu.selectionClip = ClickSound();
    menu.skyboxMaterial = world.Get<engine::RenderSettings>().SkyMaterial();
    menu.SetRateUrl(SKYRAIL_RATE_URL);

    engine::Canvas& canvas = Ui::CreateCanvas(world, kMenuCanvasName, 10);
    GameObject& root = canvas.gameObject();
    // The pages over the windows: built first for the windows' buttons, drawn last (below).
    skyrail::HowToPlay& howToPlay = AddHowToPlayPage(root);
    // The callback stays with the page, so it holds a reference it can test. If the manager has
    // gone, it answers with the saved setting.
    howToPlay.scheme = [ref = engine::Ref<MenuManager>(&menu)] {
        return ref ? ref->ChosenController() : skyrail::SettingsManager::Controller();
    };
    skyrail::KeyBindingPage& keysPage = AddKeysPage(root);
    BuildMarks(root, menu);
    BuildHome(root, menu, howToPlay);
    // Built after home and before the windows, so it draws over the one and under the others.
    // Unlike the shade it stays a raycast target, which keeps clicks beside a window from reaching
    // home's buttons.
    Image& backdrop = Ui::CreateImage(root, menu_path::kBackdrop, {}, Color::White());
    backdrop.rectTransform().Stretch();
    backdrop.gameObject().AddComponent<skyrail::UIBlur>().blurSize = 6.f;
    Image& shade = Ui::CreateImage(backdrop.gameObject(), "Shade", {}, Color::Hex(0x040714, 0.45f));
    shade.rectTransform().Stretch();
    shade.SetRaycastTarget(false);
    BuildOptions(root, menu, world, keysPage, howToPlay);
    BuildStore(root, menu);
    BuildPlay(root, menu, world, previewPoint, robot);
    AddAttractMode(root);
    BuildRate(root, menu);
    BuildInfo(root, menu);
    BuildLeaderboard(root, menu);
    BuildQuitQuestion(root, menu);
    AddSurvivorMenu(root, menu);
    howToPlay.gameObject().transform().SetAsLastSibling();
    // Moved last after the How to play page, so it lies on top if both are open.
    keysPage.gameObject().transform().SetAsLastSibling();
    AddMuteKey(root);

    // Home alone until the state machine says otherwise.
    for (const char* path : {menu_path::kBackdrop, menu_path::kOptions, menu_path::kStore, menu_path::kPlay,
                             menu_path::kRate, menu_path::kInfo})
        root.transform().Find(path)->gameObject().SetActive(false);
    auto& animator = root.AddComponent<engine::Animator>(MenuController());
    // Keeps the transitions running even while the game's time is stopped or slowed.
    animator.SetUnscaledTime(true);
    menu.anim = &animator;
    // Needs BuildInfo to have run, which sets this pointer. The info window drives the same
    // animator as the manager.
    menu.showInfoWindow->anim = &animator;

    auto& keys = managerObject.AddComponent<skyrail::MenuKeys>();
    keys.menu = &menu;
    // The play window is already inactive here, but it can still be found by its path and its
    // component read.
    keys.playManager =
        root.transform().Find(menu_path::kPlay)->gameObject().GetComponent<skyrail::PlayManager>();
    keys.infoWindow = menu.showInfoWindow;
    keys.howToPlay = &howToPlay;
    keys.keysPage = &keysPage;
    return menu;
}

}  // namespace content
