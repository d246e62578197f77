#include "content/hud/HudCanvas.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/hud/AlphaFollower.h"
#include "content/hud/ControllerIcon.h"
#include "content/hud/ControlsFade.h"
#include "content/hud/EndWindowLayout.h"
#include "content/menu/ReplayButtons.h"
#include "content/hud/FeedbackOverlay.h"
#include "content/hud/HealthBar.h"
#include "content/hud/HintsPanel.h"
#include "content/hud/HudAnimations.h"
#include "content/hud/PauseKey.h"
#include "content/hud/PowerUpButtons.h"
#include "content/hud/PowerUpTimerIcon.h"
#include "content/hud/TextShadow.h"
#include "content/ui/QuestionWindow.h"
#include "content/ui/Widgets.h"
#include "content/hud/WindowNavigation.h"
#include "content/menu/HowToPlayPage.h"
#include "content/menu/KeysPage.h"
#include "content/menu/OptionExtras.h"
#include "content/player/Robot.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SettingsManager.h"
#include "game/hud/EndWindow.h"
#include "game/hud/HudManager.h"
#include "game/hud/IntroSkip.h"
#include "game/hud/LevelBanner.h"
#include "game/hud/TimeViewer.h"
#include "game/menu/HowToPlay.h"
#include "game/menu/KeyBindingPage.h"
#include "game/platform/SaveScreenshot.h"
#include "game/player/Accelerometer.h"
#include "game/player/ControllerChoices.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"
#include "game/player/MovementArrowButton.h"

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
using skyrail::HudManager;

namespace {

using Window = HudManager::Window;
using namespace ui;

// The HUD's buttons play the scene's click before their action; the HUD may go before its buttons at the
// end of the scene, and its actions do nothing then.
void OnHudClick(Button& button, HudManager& hud, std::function<void(HudManager&)> action) {
    OnClick(button, hud, std::move(action), Sound::CLICK);
}

// --- The top of the screen ---------------------------------------------------------------------------------

void BuildScore(GameObject& top, HudManager& hud) {
    Text& score =
        Label(top, "Score", "0", HudManager::kScoreSize, Anchor::Center, HudManager::kScoreColor, true);
    score.rectTransform().Place(Anchor::Top, {0.f, -8.f}, {520.f, 72.f});
    score.SetRaycastTarget(false);
    TextShadow::Add(score, 3.f);
    hud.textScore = &score;

    // The enemy bar: the HUD manager shows it in white at the alpha it chooses; these materials colour it.
    RectTransform& bar = Ui::CreateRect(top, "EnemyBar");
    bar.Place(Anchor::Top, {0.f, -84.f}, {420.f, 20.f});
    Image& track = Ui::CreatePanel(bar.gameObject(), "Track", Color::White().WithAlpha(0.f));
    track.rectTransform().Stretch();
    track.SetCustomMaterial(TintMaterial(Color::Hex(0x1a0710, 0.9f)));
    track.SetRaycastTarget(false);
    Image& fill = FillBar(track.gameObject(), "Fill", Color::White().WithAlpha(0.f), 4.f);
    fill.SetCustomMaterial(TintMaterial(kEnemy));
    fill.SetFillAmount(0.f);
    hud.imgSecondHealthBarEnemy = &track;
    hud.imgHealthBarEnemy = &fill;
    // The boss's name over its bar, in its colour; it fades with the bar.
    Text& name = Label(bar.gameObject(), "Name", "", 22.f, Anchor::Center, Color::Hex(0xffb3c0).WithAlpha(0.f), true);
    name.rectTransform().Place(Anchor::Bottom, {0.f, -26.f}, {420.f, 26.f});
    hud.textEnemyName = &name;
}

Image& BuildPauseButton(GameObject& top, HudManager& hud) {
    Button& pause = Ui::CreateIconButton(top, "PauseButton", Icons::Get("pause"), kText);
    pause.GetComponent<RectTransform>()->Place(Anchor::TopRight, {-20.f, -16.f}, {64.f, 64.f});
    OnHudClick(pause, hud, [](HudManager& h) {
        if (h.currentWindow == static_cast<int>(Window::DEFAULT))
            h.ChangeLayout(static_cast<int>(Window::PAUSE));
    });
    return *pause.GetComponent<Image>();
}

void BuildPowerUpTimer(GameObject& top, HudManager& hud) {
    RectTransform& dial = Ui::CreateRect(top, "PowerUpTimer");
    dial.Place(Anchor::TopRight, {-100.f, -14.f}, {68.f, 68.f});
    Image& back = Ui::CreateImage(dial.gameObject(), "Back", Icons::Get("ring"), kTrack);
    back.rectTransform().Stretch();
    back.SetRaycastTarget(false);
    Image& ring = Ui::CreateImage(dial.gameObject(), "Dial", Icons::Get("ring"), kGold);
    ring.rectTransform().Stretch();
    ring.SetFilled(Image::FillMethod::Radial360, 1.f);
    ring.SetRaycastTarget(false);
    Image& icon = Ui::CreateImage(dial.gameObject(), "Icon", Icons::Get("energy"), kGold);
    icon.rectTransform().Stretch(18.f, 18.f, 18.f, 18.f);
    icon.SetRaycastTarget(false);
    dial.gameObject().AddComponent<PowerUpTimerIcon>().icon = &icon;
    auto& viewer = dial.gameObject().AddComponent<skyrail::TimeViewer>();
    viewer.img = &ring;
    dial.gameObject().SetActive(false);  // until a timed power-up starts it
    hud.timeViewer = &viewer;
}

// --- The on-screen controls --------------------------------------------------------------------------------
//
// The robot rides the lower part of the screen: at every window shape its arc reaches up to 29 % of the
// screen's height at its ends (and nearly to the side edges at 4:3). The on-screen controls stand above
// that line at the sides, below the top band: the arrows or the movement stick at the left, the aim stick at
// the right, and at the right edge the column kept for the power-up buttons. The middle and the bottom are
// the play area, where the mouse aims.

// Fractions of the screen's height between which the controls stand.
constexpr float kControlsFloor = 0.35f;
constexpr float kControlsCeiling = 0.84f;
// The column at the right edge kept for the five power-up buttons (content/hud/PowerUpButtons.h): its width
// with its margins, in canvas units. The aim stick's area stands left of it, half a ring away, so that the
// stick's ring and knob, brought under a finger anywhere in the area, never cover a power-up button.
constexpr float kPowerUpColumn = 16.f + kPowerUpButtonSize + 16.f;
// How wide each stick's area is, in canvas units.
constexpr float kStickAreaWidth = 330.f;

// A stick's base and knob; the ring drawn round the knob's full reach is this wide.
constexpr float kBase = 124.f;
constexpr float kKnob = 84.f;
constexpr float kStickReach = 2.f * kBase / skyrail::Joystick::kReach + kKnob;

// A stick over an area of the screen: a press anywhere in it brings the base under the finger. A faint mark
// in its middle shows where it is until it is used.
skyrail::Joystick& BuildStick(GameObject& controls, std::string name, bool right, std::string caption,
                              Color knobColor) {
    RectTransform& area = Ui::CreateRect(controls, std::move(name));
    const float side = right ? 1.f : 0.f;
    area.SetAnchors({side, kControlsFloor}, {side, kControlsCeiling})
        .SetPivot({side, 0.f})
        .SetAnchoredPosition({right ? -kPowerUpColumn - 0.5f * kStickReach : 12.f, 0.f})
        .SetSizeDelta({kStickAreaWidth, 0.f});
    area.gameObject().AddComponent<Image>().SetColor(Color::Clear());  // takes the presses

    // The first child is the base and the base's first child the knob (as the joystick finds them). The knob
    // reaches full input 1/1.2 of the base's size from its centre, past the base's own edge: an outer ring
    // drawn round that reach follows the base's fade.
    Image& base = Ui::CreateImage(area.gameObject(), "Base", Icons::Get("ring"), kText.WithAlpha(0.f));
    base.rectTransform().Place(Anchor::Center, {0.f, 0.f}, {kBase, kBase});
    base.SetRaycastTarget(false);
    Image& knob = Ui::CreateImage(base.gameObject(), "Knob", Icons::Get("circle"), knobColor.WithAlpha(0.f));
    knob.rectTransform().Place(Anchor::Center, {0.f, 0.f}, {kKnob, kKnob});
    knob.SetRaycastTarget(false);
    const float reach = kStickReach;
    Image& rim = Ui::CreateImage(base.gameObject(), "Reach", Icons::Get("ring"), kText.WithAlpha(0.f));
    rim.rectTransform().Place(Anchor::Center, {0.f, 0.f}, {reach, reach});
    rim.SetRaycastTarget(false);
    auto& follow = rim.gameObject().AddComponent<AlphaFollower>();
    follow.source = &base;
    follow.factor = 0.55f;

    Image& mark = Ui::CreateImage(area.gameObject(), "Mark", Icons::Get("ring"), kText.WithAlpha(0.22f));
    mark.rectTransform().Place(Anchor::Center, {0.f, 14.f}, {150.f, 150.f});
    mark.SetRaycastTarget(false);
    Image& dot = Ui::CreateImage(mark.gameObject(), "Dot", Icons::Get("circle"), knobColor.WithAlpha(0.3f));
    dot.rectTransform().Stretch(48.f, 48.f, 48.f, 48.f);
    dot.SetRaycastTarget(false);
    Text& hint =
        Label(mark.gameObject(), "Caption", std::move(caption), 20.f, Anchor::Center, kText.WithAlpha(0.7f));
    hint.rectTransform().Place(Anchor::Bottom, {0.f, -28.f}, {300.f, 28.f});
    hint.SetRaycastTarget(false);
    TextShadow::Add(hint, 1.5f);

    auto& stick = area.gameObject().AddComponent<skyrail::Joystick>();
    return stick;
}

skyrail::MovementArrow& BuildArrows(GameObject& controls, Image& pauseImage) {
    RectTransform& pad = Ui::CreateRect(controls, "Arrows");
    pad.Stretch();
    auto& arrows = pad.gameObject().AddComponent<skyrail::MovementArrow>();
    arrows.pauseImg = &pauseImage;
    struct Side {
        const char* name;
        const char* icon;
        float x;
        int dir;
    };
    // The right arrow is the first of the pair. Each is centred on its place and grows about its middle when
    // held, staying above the controls' floor.
    const float half = skyrail::MovementArrow::kPressedSize * 0.5f;
    const Side sides[] = {{"ArrowRight", "arrow_right", 20.f + 3.f * half, 1}, {"ArrowLeft", "arrow_left", 20.f + half, -1}};
    for (size_t i = 0; i < 2; ++i) {
        const Side& s = sides[i];
        Image& image = Ui::CreateImage(pad.gameObject(), s.name, Icons::Get(s.icon), kText);
        image.SetPreserveAspect(true);
        RectTransform& rect = image.rectTransform();
        rect.SetAnchors({0.f, kControlsFloor}, {0.f, kControlsFloor})
            .SetPivot({0.5f, 0.5f})
            .SetAnchoredPosition({s.x, half + 6.f})
            .SetSizeDelta({skyrail::MovementArrow::kRestSize, skyrail::MovementArrow::kRestSize});
        auto& button = image.gameObject().AddComponent<skyrail::MovementArrowButton>();
        button.arrows = &arrows;
        button.dir = s.dir;
        arrows.rects[i] = &rect;
        arrows.imgs[i] = &image;
    }
    return arrows;
}

void BuildControls(GameObject& root, Image& pauseImage, skyrail::InputManager& input) {
    RectTransform& controls = Ui::CreateRect(root, "Controls");
    controls.Stretch();
    const Color lime = DefaultRobotColors().accent;
    input.joystickMovement = &BuildStick(controls.gameObject(), "MoveStick", false, "MOVE", kAccent);
    input.joystickSentry = &BuildStick(controls.gameObject(), "AimStick", true, "DRAG TO AIM AND FIRE", lime);
    input.arrowMovement = &BuildArrows(controls.gameObject(), pauseImage);

    // Each control fades while a threat passes under it.
    auto& fade = controls.gameObject().AddComponent<ControlsFade>();
    for (skyrail::Joystick* stick : {input.joystickMovement.Get(), input.joystickSentry.Get()})
        fade.AddControl(stick->gameObject());
    for (auto& arrow : input.arrowMovement->rects) fade.AddControl(arrow->gameObject());
}

// --- The windows -------------------------------------------------------------------------------------------

void BuildBlur(GameObject& root, HudManager& hud) {
    Image& blur = Ui::CreateImage(root, "PauseBlur", {}, Color::White());
    blur.rectTransform().Stretch();
    engine::MaterialPtr blurred = engine::Material::Create("UI/GaussianBlur");
    blurred->SetFloat("_blurSizeXY", 6.f);
    blur.SetCustomMaterial(blurred);
    Image& shade = Ui::CreateImage(blur.gameObject(), "Shade", {}, Color::Hex(0x040714, 0.5f));
    shade.rectTransform().Stretch();
    shade.SetRaycastTarget(false);
    hud.objBlur = &blur.gameObject();
}

// An option's slider under its caption at the left of the pause window.
engine::Slider& OptionRow(GameObject& window, const char* name, const char* caption, float y, float min,
                          float max, bool whole) {
    return SliderRow(window, name, caption, 56.f, 250.f, y, min, max, whole);
}

void BuildControllerButtons(GameObject& window, HudManager& hud, skyrail::Accelerometer& tilt, float y) {
    Text& label = Label(window, "ControlsLabel", "Controls", 28.f, Anchor::Left, kText);
    label.rectTransform().Place(Anchor::TopLeft, {56.f, y - 24.f}, {200.f, 44.f});
    // One button per scheme, in the order of the choices; a scheme this device cannot use keeps its place in
    // the HUD's lists but its button is hidden, and the offered ones close up.
    const char* const names[] = {"Joystick", "Tilt", "Arrows", "Keyboard"};
    const auto offered = skyrail::ControllerChoices::Offered(window.world().input());
    int slot = 0;
    for (const skyrail::ControllerChoice& c : skyrail::ControllerChoices::All()) {
        const int index = static_cast<int>(c.controller);
        // The marker shows the chosen one, under its icon; the HUD turns the chosen icon white, the others
        // black.
        const ChoiceParts choice = ChoiceButton(
            window, names[index], {250.f + 124.f * static_cast<float>(slot), y}, std::string(c.caption), 18.f,
            [&c](GameObject& face) -> Image& { return AddControllerIcon(face, c, kChoiceFace, 18.f); });
        Button& button = *choice.button;
        hud.pointerDownObj.push_back(&choice.marker->gameObject());
        hud.iconToggle.push_back(choice.icon);
        OnHudClick(button, hud, [index](HudManager& h) { h.ChooseController(index); });
        const bool shown = std::any_of(offered.begin(), offered.end(), [&](const skyrail::ControllerChoice& o) {
            return o.controller == c.controller;
        });
        button.gameObject().SetActive(shown);
        if (shown) ++slot;
    }
    // Only tilting needs calibrating; its button takes the place after the choices.
    const Vec2 calibrateAt =
        slot < 4 ? Vec2{250.f + 124.f * static_cast<float>(slot), y - 18.f} : Vec2{56.f, y - 70.f};
    Button& calibrate =
        TextButton(window, "Calibrate", "CALIBRATE", kControl, {150.f, 56.f}, Anchor::TopLeft, calibrateAt);
    if (auto* t = calibrate.gameObject().transform().Find("Label"))
        t->gameObject().GetComponent<Text>()->SetFontSize(22.f);
    OnClick(calibrate, tilt, [](skyrail::Accelerometer& sensor) { sensor.Calibrate(); }, Sound::CLICK);
    hud.objBtnCalibrate = &calibrate.gameObject();
}

// The pause window's options: volumes with their numbers, quality, frame rate, the scene's resolution, the
// controls; How to play and
// the keys page open from the title's corners.
void BuildPauseWindow(GameObject& root, HudManager& hud, skyrail::Accelerometer& tilt, skyrail::HowToPlay& howToPlay,
                      skyrail::KeyBindingPage& keys) {
    Image& window = WindowPanel(root, "PauseWindow", {800.f, 660.f});
    window.gameObject().AddComponent<FitOnScreen>();
    GameObject& w = window.gameObject();
    Text& title = Label(w, "Title", "PAUSED", 52.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 70.f, 22.f);

    hud.sliderSound = &OptionRow(w, "Sound", "Master", -96.f, 0.f, 1.f, false);
    hud.sliderMusic = &OptionRow(w, "Music", "Music", -146.f, 0.f, 1.f, false);
    hud.sliderSfx = &OptionRow(w, "Effects", "Effects", -196.f, 0.f, 1.f, false);
    AddVolumeNumber(w, *hud.sliderSound, {600.f, -96.f});
    AddVolumeNumber(w, *hud.sliderMusic, {600.f, -146.f});
    AddVolumeNumber(w, *hud.sliderSfx, {600.f, -196.f});
    hud.sliderQuality = &OptionRow(w, "Quality", "Quality", -246.f, 0.f, 4.f, true);
    AddFrameRateRow(w, 56.f, 250.f, -296.f);
    AddFullscreenButton(w, 616.f, -296.f);
    AddPageButton(w, "HowToPlayButton", "HOW TO PLAY", false, howToPlay);
    AddPageButton(w, "KeysButton", "KEYS", true, keys);
    AddQualityName(w, *hud.sliderQuality, {600.f, -246.f}, 170.f);
    AddSceneScaleRow(w, 56.f, 250.f, -346.f);

    BuildControllerButtons(w, hud, tilt, -410.f);

    Button& restart =
        TextButton(w, "RestartButton", "RESTART", kControl, {210.f, 66.f}, Anchor::Bottom, {-240.f, 34.f});
    OnHudClick(restart, hud, [](HudManager& h) { h.Restart(); });
    Button& resume =
        TextButton(w, "ResumeButton", "RESUME", kAccent, {230.f, 66.f}, Anchor::Bottom, {0.f, 34.f});
    OnHudClick(resume, hud, [](HudManager& h) { h.Back(); });
    Button& quit =
        TextButton(w, "QuitButton", "QUIT", kControl, {210.f, 66.f}, Anchor::Bottom, {240.f, 34.f});
    OnHudClick(quit, hud, [](HudManager& h) { h.ChangeLayout(static_cast<int>(Window::QUIT)); });
    w.SetActive(false);
}

void BuildQuitQuestion(GameObject& root, HudManager& hud) {
    Question q;
    q.name = "QuitQuestion";
    q.title = "Leave this level?";
    q.note = "The score of this run will be lost.";
    q.yes = {"LeaveButton", "LEAVE", Call<HudManager>(hud, [](HudManager& h) { h.LoadMainMenu(); })};
    q.no = {"StayButton", "STAY",
            Call<HudManager>(hud, [](HudManager& h) { h.Back(); })};
    QuestionWindow(root, std::move(q)).gameObject().SetActive(false);
}

// The end window's size, and the margin its lines keep from its sides.
constexpr Vec2 kEndWindowSize{660.f, 540.f};
constexpr float kEndWindowMargin = 40.f;
// The room the end window leaves above it (and below) for the score at the top of the screen.
constexpr float kEndWindowScoreClearance = 84.f;

void BuildEndWindow(GameObject& root, HudManager& hud) {
    Image& window = WindowPanel(root, "EndWindow", kEndWindowSize);
    GameObject& w = window.gameObject();
    Text& title = Label(w, "Title", skyrail::EndWindow::kTitleComplete, 56.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 74.f, 26.f);
    Text& level = Label(w, "Level", "", 26.f, Anchor::Center, kAccentText);
    level.rectTransform().Band(Anchor::Top, 34.f, 100.f);
    Text& reason = Label(w, "Reason", "", 26.f, Anchor::Center, kWarning);
    reason.rectTransform().Band(Anchor::Top, 34.f, 140.f);
    // What a first clear earned ("+1 Pulsar"), in the place of the reason, which a completed level leaves empty.
    Text& reward = Label(w, "Reward", "", 28.f, Anchor::Center, kGold, true);
    reward.rectTransform().Band(Anchor::Top, 34.f, 140.f);
    reward.gameObject().SetActive(false);
    Text& caption = Label(w, "Caption", skyrail::EndWindow::kCaptionComplete, 30.f, Anchor::Center, kSubtle);
    caption.rectTransform().Band(Anchor::Top, 40.f, 184.f);
    Text& score = Label(w, "Score", "", 84.f, Anchor::Center, HudManager::kScoreColor, true);
    score.rectTransform().Band(Anchor::Top, 100.f, 222.f);

    RectTransform& best = Ui::CreateRect(w, "BestScore");
    best.Place(Anchor::Top, {0.f, -330.f}, {260.f, 44.f});
    Image& star = Ui::CreateImage(best.gameObject(), "Star", Icons::Get("star"), kGold);
    star.rectTransform().Place(Anchor::Left, {0.f, 0.f}, {40.f, 40.f});
    star.SetRaycastTarget(false);
    Text& bestLabel = Label(best.gameObject(), "Label", "NEW BEST!", 32.f, Anchor::Left, kGold, true);
    bestLabel.rectTransform().Stretch(52.f, 0.f, 0.f, 0.f);
    best.gameObject().SetActive(false);  // shown when the score beats the level's best

    Button& retry =
        TextButton(w, "RetryButton", "RESTART", kControl, {180.f, 70.f}, Anchor::Bottom, {-200.f, 44.f});
    OnHudClick(retry, hud, [](HudManager& h) { h.Restart(); });
    Button& next = TextButton(w, "NextButton", "NEXT", kAccent, {180.f, 70.f}, Anchor::Bottom, {0.f, 44.f});
    OnHudClick(next, hud, [](HudManager& h) { h.Next(); });
    Button& menu =
        TextButton(w, "MenuButton", "MENU", kControl, {180.f, 70.f}, Anchor::Bottom, {200.f, 44.f});
    OnHudClick(menu, hud, [](HudManager& h) { h.LoadMainMenu(); });

    auto& end = w.AddComponent<skyrail::EndWindow>();
    end.textTitle = &title;
    end.textCenterTitle = &caption;
    end.textScore = &score;
    end.textLevel = &level;
    end.textReason = &reason;
    end.textReward = &reward;
    end.bestScoreObj = &best.gameObject();
    end.nextObj = &next.gameObject();

    // The lines under the title, each under the one before; the reward breaks to fit the window.
    auto& layout = w.AddComponent<EndWindowLayout>();
    layout.top = 100.f;
    layout.lines = {{&level.rectTransform(), 34.f, 6.f},   {&reason.rectTransform(), 34.f, 6.f},
                    {&reward.rectTransform(), 34.f, 10.f}, {&caption.rectTransform(), 40.f, -2.f},
                    {&score.rectTransform(), 100.f, 8.f},  {&best, 44.f, 0.f, true}};
    layout.reward = &reward;
    layout.maxWidth = kEndWindowSize.x - 2.f * kEndWindowMargin;
    // On a screen too low for it (a 21:9 one) it shrinks, whole, to keep clear of the score at the top.
    window.gameObject().AddComponent<FitOnScreen>().margin = kEndWindowScoreClearance;
    AddWatchReplayButton(w);
    w.SetActive(false);  // the end of the level shows it, and it starts then
}

// The level's name over the city as the level opens, with how to skip the intro when it can be skipped.
void BuildBanner(GameObject& root, skyrail::IntroSkip& skip) {
    Image& band = Ui::CreateImage(root, "Banner", {}, Color::Hex(0x040916, 0.55f));
    band.rectTransform().SetAnchors({0.f, 0.62f}, {1.f, 0.62f}).SetPivot({0.5f, 0.5f}).SetSizeDelta({0.f, 104.f});
    band.SetRaycastTarget(false);
    Text& title = Label(band.gameObject(), "Title", "", 46.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 60.f, 8.f);
    title.SetRaycastTarget(false);
    TextShadow::Add(title, 2.5f);
    Text& hint = Label(band.gameObject(), "Hint", "", 22.f, Anchor::Center, kAccentText);
    hint.rectTransform().Band(Anchor::Bottom, 30.f, 8.f);
    hint.SetRaycastTarget(false);
    auto& banner = band.gameObject().AddComponent<skyrail::LevelBanner>();
    banner.title = &title;
    banner.hint = &hint;
    banner.backing = &band;
    banner.skip = &skip;
}

// "Screenshot saved to ..." for a few seconds under the top band.
void BuildNotice(GameObject& root, skyrail::SaveScreenshot& screenshots) {
    Text& notice = Label(root, "Notice", "", 24.f, Anchor::Center, kText, true);
    notice.rectTransform().Place(Anchor::Top, {0.f, -118.f}, {1100.f, 34.f});
    notice.SetRaycastTarget(false);
    TextShadow::Add(notice, 2.f);
    notice.gameObject().SetActive(false);
    screenshots.notice = &notice;
}

// The windows' controls for the d-pad and the arrow keys, row by row, and the focus frame that shows which.
void BuildNavigation(GameObject& root, HudManager& hud) {
    auto& nav = root.AddComponent<WindowNavigation>();
    nav.hud = &hud;
    auto find = [&root](const std::string& path) -> engine::Ref<GameObject> {
        engine::Transform* t = root.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    auto row = [&](const std::string& window, std::initializer_list<const char*> names) {
        std::vector<engine::Ref<GameObject>> out;
        for (const char* name : names) {
            if (auto ref = find(window + "/" + name)) out.push_back(ref);
        }
        return out;
    };
    nav.pause.rows = {row("PauseWindow", {"HowToPlayButton", "KeysButton"}),
                      row("PauseWindow", {"Sound"}),
                      row("PauseWindow", {"Music"}),
                      row("PauseWindow", {"Effects"}),
                      row("PauseWindow", {"Quality"}),
                      row("PauseWindow", {"FrameRate_30", "FrameRate_60", "FrameRate_Display"}),
                      row("PauseWindow", {"SceneScale_0", "SceneScale_1", "SceneScale_2", "SceneScale_3"}),
                      row("PauseWindow", {"Joystick", "Tilt", "Arrows", "Keyboard", "Calibrate"}),
                      row("PauseWindow", {"RestartButton", "ResumeButton", "QuitButton"})};
    nav.pause.startRow = 8;
    nav.pause.startColumn = 1;
    nav.quit.rows = {row("QuitQuestion", {"LeaveButton", "StayButton"})};
    nav.quit.startColumn = 1;
    nav.end.rows = {row("EndWindow", {"RetryButton", "NextButton", "MenuButton"})};
    nav.end.startColumn = 1;

    RectTransform& frame = Ui::CreateRect(root, "Focus");
    frame.Stretch();
    struct Edge {
        Vec2 min, max;
    };
    const Edge edges[] = {{{0.f, 1.f}, {1.f, 1.f}}, {{0.f, 0.f}, {1.f, 0.f}}, {{0.f, 0.f}, {0.f, 1.f}}, {{1.f, 0.f}, {1.f, 1.f}}};
    for (const Edge& e : edges) {
        Image& bar = Ui::CreateImage(frame.gameObject(), "Edge", {}, kGold);
        bar.rectTransform().SetAnchors(e.min, e.max).SetPivot({0.5f, 0.5f}).SetSizeDelta({4.f, 4.f});
        bar.SetRaycastTarget(false);
    }
    frame.gameObject().SetActive(false);
    nav.frame = &frame.gameObject();
}

}  // namespace

HudManager& AddHud(engine::World& world) {
    GameObject& inputObject = world.CreateObject(kInputManagerName);
    auto& input = inputObject.AddComponent<skyrail::InputManager>();
    auto& tilt = inputObject.AddComponent<skyrail::Accelerometer>();
    input.accelerometerMovement = &tilt;

    AddFeedbackOverlay(world);
    engine::Canvas& canvas = Ui::CreateCanvas(world, kHudName, kHudCanvasOrder);
    GameObject& root = canvas.gameObject();
    auto& hud = root.AddComponent<HudManager>();
    auto& screenshots = root.AddComponent<skyrail::SaveScreenshot>();
    root.AddComponent<PauseKey>().hud = &hud;
    auto& skip = root.AddComponent<skyrail::IntroSkip>();

    // Drawn in this order: the top bar, the controls (which stay clear of it), then the windows over them.
    RectTransform& top = Ui::CreateRect(root, "Top");
    top.Stretch();
    BuildHealthBar(top.gameObject(), hud);
    BuildScore(top.gameObject(), hud);
    Image& pauseImage = BuildPauseButton(top.gameObject(), hud);
    BuildPowerUpTimer(top.gameObject(), hud);
    BuildControls(root, pauseImage, input);
    AddPowerUpButtons(root);
    BuildBanner(root, skip);
    BuildNotice(root, screenshots);
    BuildHints(root);
    BuildBlur(root, hud);
    // How to play and the keys page lie over the pause window (built first for its buttons, drawn over it).
    skyrail::HowToPlay& howToPlay = AddHowToPlayPage(root);
    howToPlay.scheme = [ref = engine::Ref<HudManager>(&hud)] {
        return ref ? ref->controller : skyrail::SettingsManager::Controller();
    };
    skyrail::KeyBindingPage& keysPage = AddKeysPage(root);
    BuildPauseWindow(root, hud, tilt, howToPlay, keysPage);
    BuildQuitQuestion(root, hud);
    BuildEndWindow(root, hud);
    howToPlay.gameObject().transform().SetAsLastSibling();
    keysPage.gameObject().transform().SetAsLastSibling();
    AddMuteKey(root);
    BuildNavigation(root, hud);

    auto& animator = root.AddComponent<engine::Animator>(HudController());
    animator.SetUnscaledTime(true);
    hud.anim = &animator;
    return hud;
}

}  // namespace content
