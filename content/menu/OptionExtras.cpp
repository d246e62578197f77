/*
 * Builds rows and buttons for options windows out of the UI kit's labels and buttons. Each
 * function places its widgets, attaches the component that holds the behaviour, and wires the
 * clicks to it; most hand that component back to the caller. The choices share one pattern: a
 * button carries a thin accent strip along its bottom edge, and the strip's object is given to the
 * component as the mark of what is selected.
 */
#include "content/menu/OptionExtras.h"

#include <cmath>

#include "content/hud/SliderValueLabel.h"
#include "content/hud/TextShadow.h"
#include "content/ui/Widgets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneScaleChoice.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/menu/FrameRateChoice.h"
#include "game/menu/FullscreenToggle.h"
#include "game/menu/MuteKey.h"
#include "game/menu/SubPage.h"

namespace content {

using engine::Anchor;
using engine::GameObject;
using engine::Text;
using namespace ui;

namespace {

// The windows set their sliders without telling anyone, so the number reads its slider every frame.
class VolumeNumber : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<Text> label;
    void Update() override {
        if (!slider || !label) return;
        // Rounds to the nearest whole number, so a slider at 0.756 reads 76; a plain cast would
        // give 75.
        const std::string text = std::to_string(static_cast<int>(std::lround(slider->Value() * 100.f)));
        // The label is touched only when the number differs, though the check runs every frame.
        if (label->String() != text) label->SetString(text);
    }
};

}  // namespace

void AddVolumeNumber(GameObject& window, engine::Slider& slider, engine::Vec2 at) {
    // Starts empty and is filled by the component's first update. The slider's name goes into the
    // label's name, which keeps several volume labels in one window apart.
    Text& number = Label(window, slider.gameObject().Name() + "Value", "", 26.f, Anchor::Left, kText, true);
    number.rectTransform().Place(Anchor::TopLeft, at, {90.f, 44.f});
    auto& follow = number.gameObject().AddComponent<VolumeNumber>();
    follow.slider = &slider;
    follow.label = &number;
}

void AddQualityName(GameObject& window, engine::Slider& slider, engine::Vec2 at, float width) {
    Text& quality = Label(window, "QualityValue", "", 24.f, Anchor::Left, kSubtle);
    quality.rectTransform().Place(Anchor::TopLeft, at, {width, 44.f});
    auto& name = quality.gameObject().AddComponent<SliderValueLabel>();
    name.slider = &slider;
    name.label = &quality;
    // The words run from the lowest level to the highest; their order is what ties them to the
    // slider.
    name.names = {"Very low", "Low", "Medium", "High", "Very high"};
}

skyrail::FrameRateChoice& AddFrameRateRow(GameObject& window, float labelX, float x, float y) {
    Text& label = Label(window, "FrameRateLabel", "Frame rate", 28.f, Anchor::Left);
    label.rectTransform().Place(Anchor::TopLeft, {labelX, y}, {200.f, 44.f});
    auto& choice = window.AddComponent<skyrail::FrameRateChoice>();
    // Captions, widths, marks and kRates are matched by index, so a choice added or moved here
    // must change in all four.
    const char* const captions[] = {"30", "60", "Display"};
    const float widths[] = {96.f, 96.f, 140.f};
    for (size_t i = 0; i < 3; ++i) {
        engine::Button& b = TextButton(window, std::string("FrameRate_") + captions[i], captions[i], kControl,
                                       {widths[i], 44.f}, Anchor::TopLeft, {x, y}, 22.f);
        // Moves on by the button's own width and a gap of 12: from x = 300 the three buttons start
        // at 300, 408 and 516.
        x += widths[i] + 12.f;
        engine::Image& mark = engine::Ui::CreatePanel(b.gameObject(), "Marker", kAccent);
        mark.rectTransform().Band(Anchor::Bottom, 5.f, 0.f);
        // The strip lies on top of the button, so it is kept out of raycasts and does not come
        // between a press and the button.
        mark.SetRaycastTarget(false);
        choice.marks[i] = &mark.gameObject();
        // Copied into the click handler by value, because the handler runs long after the loop and
        // its index are gone.
        const int rate = skyrail::FrameRateChoice::kRates[i];
        OnClick<skyrail::FrameRateChoice>(b, choice, [rate](skyrail::FrameRateChoice& c) { c.Choose(rate); });
    }
    // Waits until the loop has assigned all three marks, so that none is missing when the choice
    // refreshes.
    choice.Refresh();
    return choice;
}

engine::SceneScaleChoice& AddSceneScaleRow(GameObject& window, float labelX, float x, float y) {
    Label(window, "SceneScaleLabel", "Scene", 28.f, Anchor::Left)
        .rectTransform()
        .Place(Anchor::TopLeft, {labelX, y}, {200.f, 44.f});
    auto& scale = window.AddComponent<engine::SceneScaleChoice>();
    // The number of buttons comes from the component's marks, and kCaptions is read with the same
    // index, so the two must stay the same length. The step of 108 is a width of 96 and a gap of
    // 12.
    for (size_t i = 0; i < scale.marks.size(); ++i) {
        engine::Button& b = TextButton(window, std::string("SceneScale_") + std::to_string(i),
                                       engine::SceneScaleChoice::kCaptions[i], kControl, {96.f, 44.f}, Anchor::TopLeft,
                                       {x + 108.f * static_cast<float>(i), y}, 22.f);
        engine::Image& mark = engine::Ui::CreatePanel(b.gameObject(), "Marker", kAccent);
        mark.rectTransform().Band(Anchor::Bottom, 5.f, 0.f);
        mark.SetRaycastTarget(false);
        scale.marks[i] = &mark.gameObject();
        OnClick<engine::SceneScaleChoice>(b, scale,
                                          [i](engine::SceneScaleChoice& c) { c.Choose(static_cast<int>(i)); });
    }
    return scale;
}

skyrail::FullscreenToggle& AddFullscreenButton(GameObject& window, float x, float y) {
    engine::Button& b =
        TextButton(window, "FullscreenButton", "Full screen", kControl, {156.f, 44.f}, Anchor::TopLeft, {x, y}, 22.f);
    engine::Image& mark = engine::Ui::CreatePanel(b.gameObject(), "Marker", kAccent);
    mark.rectTransform().Band(Anchor::Bottom, 5.f, 0.f);
    mark.SetRaycastTarget(false);
    // Sits on the button itself, while the frame-rate and scene choices sit on the window because
    // several buttons share them.
    auto& toggle = b.gameObject().AddComponent<skyrail::FullscreenToggle>();
    toggle.mark = &mark.gameObject();
    OnClick<skyrail::FullscreenToggle>(b, toggle, [](skyrail::FullscreenToggle& t) { t.Toggle(); });
    return toggle;
}

void AddPageButton(GameObject& window, const std::string& name, const std::string& caption, bool right,
                   skyrail::SubPage& page) {
    // The horizontal offset changes sign with the corner, which keeps the button 26 inside the
    // window on either side.
    engine::Button& b = TextButton(window, name, caption, kControl, {190.f, 48.f},
                                   right ? Anchor::TopRight : Anchor::TopLeft, {right ? -26.f : 26.f, -26.f}, 20.f);
    OnClick<skyrail::SubPage>(b, page, [](skyrail::SubPage& p) { p.Open(); });
}

skyrail::MuteKey& AddMuteKey(GameObject& canvasRoot) {
    Text& word = Label(canvasRoot, "MuteNotice", "", 30.f, Anchor::Center, kText, true);
    word.rectTransform().Place(Anchor::Top, {0.f, -150.f}, {400.f, 44.f});
    word.SetRaycastTarget(false);
    TextShadow::Add(word, 2.f);
    word.gameObject().SetActive(false);
    // Added to the canvas root and not to the word, which starts out inactive: hiding the word
    // must not put the key to sleep with it.
    auto& mute = canvasRoot.AddComponent<skyrail::MuteKey>();
    mute.notice = &word;
    return mute;
}

}  // namespace content
