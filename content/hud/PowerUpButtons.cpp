#include "content/hud/PowerUpButtons.h"

#include <string>

#include "content/hud/TextShadow.h"
#include "content/powerups/PowerUpLook.h"
#include "content/ui/Widgets.h"
#include "engine/core/Component.h"
#include "game/core/KeyBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/powerups/PowerUpKeys.h"
#include "game/powerups/PowerUpManager.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::GameObject;
using engine::Icons;
using engine::Image;
using engine::Ui;

namespace {

const Color kFace = ui::kPanel.WithAlpha(0.9f);
const Color kShade = Color::Hex(0x02040a, 0.62f);

// A button's key as bound now: the keys page may change it while the level is paused.
class KeyHint : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    int index = 0;
    void Update() override {
        if (!label) return;
        std::string name = skyrail::KeyBindings::KeyName(skyrail::KeyBindings::Bound(skyrail::KeyBindings::PowerUpAction(index)));
        // Long names ("Left Shift", "Right arrow") are cut to what fits over the button's corner.
        if (name.size() > 5) name = name.substr(0, 5);
        if (label->String() != name) label->SetString(name);
    }
};

}  // namespace

skyrail::PowerUpManager& AddPowerUpButtons(GameObject& canvasRoot) {
    engine::RectTransform& panel = Ui::CreateRect(canvasRoot, kPowerUpPanelName);
    constexpr int kCount = skyrail::PowerUpManager::kPowerUpCount;
    const float height = kCount * kPowerUpButtonSize + (kCount - 1) * kPowerUpButtonGap;
    panel.Place(Anchor::TopRight, {-16.f, -100.f}, {kPowerUpButtonSize, height});
    auto& manager = panel.gameObject().AddComponent<skyrail::PowerUpManager>();
    auto& keys = panel.gameObject().AddComponent<skyrail::PowerUpKeys>();
    keys.manager = &manager;

    engine::Ref<skyrail::PowerUpManager> ref = &manager;
    for (int i = 0; i < kCount; ++i) {
        engine::Button& button = Ui::CreateButton(panel.gameObject(), "PowerUp" + std::to_string(i), "");
        button.GetComponent<engine::RectTransform>()->Place(
            Anchor::Top, {0.f, -static_cast<float>(i) * (kPowerUpButtonSize + kPowerUpButtonGap)},
            {kPowerUpButtonSize, kPowerUpButtonSize});
        button.GetComponent<Image>()->SetColor(kFace);
        GameObject& b = button.gameObject();
        if (auto* empty = b.transform().Find("Label")) empty->gameObject().SetActive(false);
        const Color color = PowerUpColor(i);

        Image& rim = Ui::CreateImage(b, "Rim", Icons::Get("ring"), color.WithAlpha(0.55f));
        rim.rectTransform().Stretch(4.f, 4.f, 4.f, 4.f);
        rim.SetRaycastTarget(false);
        Image& icon = Ui::CreateImage(b, "Icon", Icons::Get(PowerUpIcon(i)), Color::White());
        icon.rectTransform().Stretch(14.f, 14.f, 14.f, 14.f);
        icon.SetPreserveAspect(true);
        // The manager tints the symbols white (ready) or half transparent (cooling down); their colour comes
        // from a material, as the HUD's enemy bar gets its own.
        icon.SetCustomMaterial(ui::TintMaterial(color));
        icon.SetRaycastTarget(false);
        // Drawn over the symbol: a dark sweep that empties as the cooldown runs out.
        Image& shade = Ui::CreateImage(b, "Cooldown", Icons::Get("circle"), kShade);
        shade.rectTransform().Stretch(6.f, 6.f, 6.f, 6.f);
        shade.SetFilled(Image::FillMethod::Radial360, 0.f);
        shade.SetRaycastTarget(false);

        engine::Text& count = Ui::CreateText(b, "Count", "00", 20.f, Anchor::BottomRight);
        count.SetStyle(engine::FontStyle::Bold).SetColor(Color::White());
        count.rectTransform().Stretch(0.f, 2.f, 6.f, 0.f);
        // The bound key, bold and nearly opaque with a shadow, so it reads over the bright symbols.
        engine::Text& key = Ui::CreateText(b, "Key", skyrail::KeyBindings::KeyName(skyrail::KeyBindings::Bound(
                                                         skyrail::KeyBindings::PowerUpAction(i))),
                                           19.f, Anchor::TopLeft);
        key.SetStyle(engine::FontStyle::Bold).SetColor(ui::kText.WithAlpha(0.95f));
        key.rectTransform().Stretch(6.f, 0.f, 0.f, 2.f);
        key.SetRaycastTarget(false);
        TextShadow::Add(key, 1.5f);
        auto& hint = key.gameObject().AddComponent<KeyHint>();
        hint.label = &key;
        hint.index = i;

        manager.powerUpsObj.push_back(&b);
        manager.imgPowerUps.push_back(&icon);
        manager.textPowerUpsCount.push_back(&count);
        manager.cooldownTimeViewer.push_back(&shade);
        button.onClick.AddListener([ref, i] {
            if (!ref || !ref->CanUse(i)) return;
            ui::PlayClick();
            ref->PowerUp(i);
        });
    }
    // The controller's selection: a bright frame that sits over the selected button.
    Image& frame = Ui::CreateImage(panel.gameObject(), "Selection", Icons::Get("ring"), Color::White());
    frame.rectTransform().Stretch(-6.f, -6.f, -6.f, -6.f);
    frame.SetRaycastTarget(false);
    frame.gameObject().SetActive(false);
    keys.selectionFrame = &frame.gameObject();
    return manager;
}

}  // namespace content
